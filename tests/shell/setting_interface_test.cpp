// The settings page: groups and cards in order with their texts, the values each choice
// stores, masking, which back-end cards show for each translation API, the restart notice,
// the folder choosers, live theme and accent colour, and the about and feedback buttons.
#include "test_registry.h"
#include "url_catcher.h"

#include "common/config/config.h"
#include "common/version.h"
#include "components/input_setting_card.h"
#include "kit/settings/color_setting_card.h"
#include "kit/settings/expand_setting_card.h"
#include "kit/settings/options_setting_card.h"
#include "kit/settings/push_setting_card.h"
#include "kit/settings/setting_card_group.h"
#include "kit/settings/switch_setting_card.h"
#include "kit/theme/theme_manager.h"
#include "kit/widgets/button.h"
#include "kit/widgets/info_bar.h"
#include "kit/widgets/line_edit.h"
#include "view/settings/setting_interface.h"

#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include <utility>
#include <vector>

using namespace qm::kit;

namespace {

// Counts a bar only if its place, icon, title, content and duration all match, so bars of another
// kind, such as errors, stay out. If one of these texts changes in the page, the count drops to 0.
int restartNotices(const QWidget *page)
{
    int n = 0;
    for (InfoBar *b : InfoBar::barsOn(page, InfoBarPosition::TopRight))
        if (b->iconKind() == InfoBarIcon::Success && b->title() == "更新成功"
            && b->content() == "如未生效可以尝试重启软件" && b->duration() == 1500)
            ++n;
    return n;
}

// The row that shows a card's icon, title and content (an expandable card has it on top).
SettingCard *header(QWidget *card)
{
    // The plain card is tried first and is its own header. A widget that is neither kind of card
    // gives null, which the callers here do not expect.
    if (auto *plain = qobject_cast<SettingCard *>(card))
        return plain;
    auto *expandable = qobject_cast<ExpandSettingCard *>(card);
    return expandable ? expandable->card() : nullptr;
}

// Hidden cards are listed too, unlike in shown() of apiChoiceShowsItsCards(). Each card must be of
// a kind header() knows.
QStringList titles(const SettingCardGroup *group)
{
    QStringList out;
    for (QWidget *w : group->cards())
        out << header(w)->title();
    return out;
}

} // namespace

// Drives the real settings page by clicking its buttons, then compares the shared configuration,
// the page's cards and its notice bars. The configuration outlives each page, so init() and
// cleanup() both put it back to its defaults. The folder dialog and the colour picker are static
// hooks that the tests replace, so no dialog opens and waits for a user. Most checks read the page
// right after the click, without waiting.
class SettingInterfaceTest : public QObject
{
    Q_OBJECT
    qm::config::Config &c = qm::cfg();
    std::unique_ptr<SettingInterface> page;
    // Stands in for the folder chooser: init() installs a function that records the title and
    // start folder it was given, counts the call and returns `answer`. An empty answer means that
    // the user cancelled.
    struct Dialog
    {
        QString title, dir, answer;
        int calls = 0;
    } dialog;
    std::unique_ptr<UrlCatcher> urls;

    // Credentials are passed over and keep their values. The other items are set through the
    // configuration itself.
    void restoreDefaults()
    {
        for (ConfigItem *item : c.items())
            if (!c.is_credential(*item))
                c.set(*item, item->defaultValue());
    }

private slots:
    void init()
    {
        // Comes before the page is built, so that the cards start from the defaults, which
        // cardTexts() and other tests expect.
        restoreDefaults();
        setTheme(Theme::Light);
        // Clears the recorded call and sets the answer back to empty, so a test that sets no
        // answer behaves like a cancelled dialog.
        dialog = {};
        // The hook is static and refers to this test object. It is set again for each test, before
        // the page that uses it exists.
        SettingInterface::folderDialog = [this](QWidget *, const QString &title, const QString &dir) {
            ++dialog.calls;
            dialog.title = title;
            dialog.dir = dir;
            return dialog.answer;
        };
        urls = std::make_unique<UrlCatcher>();
        page = std::make_unique<SettingInterface>();
        page->show();
        // The layout is done once the window is exposed. Tests that compare y positions depend on
        // that.
        QVERIFY(QTest::qWaitForWindowExposed(page.get()));
    }
    void cleanup()
    {
        // The page goes first, so that putting the defaults back does not reach cards that are
        // still alive.
        page.reset();
        urls.reset();
        restoreDefaults();
        setTheme(Theme::Light);
    }

    void groupsAndCardsInPageOrder()
    {
        QCOMPARE(page->settingLabel->text(), QString("通用配置"));
        // The heading belongs to the page and not to the scrolled widget, which is why it stays in
        // place in frame().
        QCOMPARE(page->settingLabel->parentWidget(), static_cast<QWidget *>(page.get()));
        // The style sheet addresses the heading by this name, as QLabel#settingLabel.
        QCOMPARE(page->settingLabel->objectName(), QString("settingLabel"));
        QCOMPARE(page->scrollWidget->objectName(), QString("scrollWidget"));
        QCOMPARE(page->widget(), page->scrollWidget);
        QCOMPARE(QString(page->metaObject()->className()), QString("SettingInterface"));

        const QList<SettingCardGroup *> groups = {page->workSpaceGroup, page->translateGroup, page->personalGroup,
                                                  page->updateSoftwareGroup, page->aboutGroup};
        const QStringList groupTitles = {"目录配置", "机翻配置", "个性化", "软件更新", "关于"};
        // Starts below zero so that a first group at y = 0 passes as well.
        int lastY = -1;
        for (int i = 0; i < groups.size(); ++i) {
            QCOMPARE(groups[i]->titleLabel()->text(), groupTitles[i]);
            QCOMPARE(groups[i]->parentWidget(), page->scrollWidget);
            QVERIFY(groups[i]->y() > lastY); // stacked top to bottom in this order
            lastY = groups[i]->y();
        }
        QCOMPARE(titles(page->workSpaceGroup), QStringList({"工作目录", "缓存目录"}));
        // All eight cards are there from the start, whatever API is chosen. The choice only hides
        // or shows them.
        QCOMPARE(titles(page->translateGroup), QStringList({"预翻译保留原文", "翻译API", "AppKey", "AppSecret", "接口地址",
                                                            "模型名称", "OrganizationID", "SecretKey"}));
        QCOMPARE(titles(page->personalGroup), QStringList({"软件主题", "主题颜色", "界面缩放"}));
        QCOMPARE(titles(page->updateSoftwareGroup), QStringList({"在软件启动时自动检查更新"}));
        QCOMPARE(titles(page->aboutGroup), QStringList({"帮助", "提供反馈", "关于"}));
    }

    void cardTexts()
    {
        // Goes through header(), as the expandable cards keep their text in the row on top.
        const auto content = [](QWidget *card) { return header(card)->content(); };
        QCOMPARE(content(page->workFolderCard), QString("work"));
        QCOMPARE(content(page->cacheFolderCard), QString("cache"));
        QCOMPARE(content(page->keepOriginalCard), QString(""));
        QCOMPARE(content(page->translateAPICard), QString("选择使用的翻译API"));
        QCOMPARE(content(page->appKeyCard), QString("请在这里输入你的百度翻译api的AppKey"));
        QCOMPARE(content(page->appSecretCard), QString("请在这里输入你的百度翻译api的AppSecret"));
        QCOMPARE(content(page->openaiUrlCard), QString("请在这里输入你OpenAI接口地址"));
        QCOMPARE(content(page->modelNameCard), QString("请在这里输入你的OpenAI模型名称"));
        QCOMPARE(content(page->orgIdCard), QString("请在这里输入你的OpenAI组织名(本地模型可不填)"));
        QCOMPARE(content(page->secretKeyCard), QString("请在这里输入你的OpenAI密钥(本地模型可不填)"));
        QCOMPARE(content(page->themeCard), QString("修改软件外观"));
        QCOMPARE(content(page->themeColorCard), QString("修改你应用的主题色"));
        QCOMPARE(content(page->zoomCard), QString("修改界面与字体大小"));
        QCOMPARE(content(page->updateOnStartUpCard), QString("新版本将提供更稳定和更多的功能"));
        QCOMPARE(content(page->helpCard), QString("查看Quillmere的帮助文档"));
        QCOMPARE(content(page->feedbackCard), QString("帮助我们改进Quillmere"));
        QCOMPARE(content(page->aboutCard), QString("版本 v1.1.0"));
        // The card has no content text, and its label is hidden rather than left as an empty line.
        QVERIFY(page->keepOriginalCard->contentLabel()->isHidden());
        QVERIFY(!page->translateAPICard->isHidden());
        QCOMPARE(page->workFolderCard->button()->text(), QString("选择目录"));
        QCOMPARE(page->cacheFolderCard->button()->text(), QString("选择目录"));
        QCOMPARE(page->feedbackCard->button()->text(), QString("提供反馈"));
        QCOMPARE(page->aboutCard->button()->text(), QString("请作者喝杯快乐水？"));
        QCOMPARE(page->helpCard->linkButton()->text(), QString("打开帮助页面"));
        QCOMPARE(page->themeColorCard->defaultRadioButton()->text(), QString("默认颜色"));
        QCOMPARE(page->themeColorCard->customRadioButton()->text(), QString("自定义颜色"));
        QCOMPARE(page->themeColorCard->customLabel()->text(), QString("选择颜色"));

        // The two Baidu keys and the OpenAI key are masked. The address, the model and the
        // organisation in the next loop stay readable.
        for (PushEditSettingCard *card : {page->appKeyCard, page->appSecretCard, page->secretKeyCard})
            QCOMPARE(card->lineEdit->echoMode(), QLineEdit::Password);
        for (PushEditSettingCard *card : {page->openaiUrlCard, page->modelNameCard, page->orgIdCard})
            QCOMPARE(card->lineEdit->echoMode(), QLineEdit::Normal);
        // Every line-edit card shows its item, never its fallback text.
        QCOMPARE(page->orgIdCard->lineEdit->text(), QString("Your OrgId"));
        QCOMPARE(page->modelNameCard->lineEdit->text(), QString("gpt-3.5-turbo"));
        // The card must hold the configuration's own item and not a copy. The cast gives both
        // sides the same pointer type.
        QCOMPARE(page->appKeyCard->configItem, static_cast<ConfigItem *>(&c.appKey));
    }

    void choicesStoreTheirOptions_data()
    {
        QTest::addColumn<QString>("card");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QVariant>("stored");
        // The API is stored as text, not as a number. The last check of the test tells the two
        // apart.
        QTest::newRow("百度翻译") << "api" << "百度翻译" << QVariant("0");
        QTest::newRow("离线翻译") << "api" << "离线翻译" << QVariant("1");
        QTest::newRow("OpenAI") << "api" << "OpenAI" << QVariant("2");
        // Zoom factors are stored as numbers, while the automatic choice in the same item is the
        // text "Auto".
        QTest::newRow("100%") << "zoom" << "100%" << QVariant(1.0);
        QTest::newRow("125%") << "zoom" << "125%" << QVariant(1.25);
        QTest::newRow("150%") << "zoom" << "150%" << QVariant(1.5);
        QTest::newRow("175%") << "zoom" << "175%" << QVariant(1.75);
        QTest::newRow("200%") << "zoom" << "200%" << QVariant(2.0);
        QTest::newRow("自动") << "zoom" << "自动" << QVariant("Auto");
        QTest::newRow("明亮") << "theme" << "明亮" << QVariant::fromValue(Theme::Light);
        QTest::newRow("黑暗") << "theme" << "黑暗" << QVariant::fromValue(Theme::Dark);
        QTest::newRow("跟随系统设置") << "theme" << "跟随系统设置" << QVariant::fromValue(Theme::Auto);
    }
    void choicesStoreTheirOptions()
    {
        QFETCH(QString, card);
        QFETCH(QString, text);
        QFETCH(QVariant, stored);
        // The card column is a short key: "api", "zoom", and the theme card for anything else.
        OptionsSettingCard *options = card == "api" ? page->translateAPICard
                                      : card == "zoom" ? page->zoomCard
                                                       : page->themeCard;
        // Start from another choice so that this one is a change.
        options->buttons().at(stored == options->configItem()->options().first() ? 1 : 0)->click();
        RadioButton *button = nullptr;
        // The button is found by its text and not by its index, so each row ties a label the user
        // sees to the value it stores.
        for (RadioButton *b : options->buttons())
            if (b->text() == text)
                button = b;
        QVERIFY(button);
        button->click();
        const QVariant now = c.get(*options->configItem());
        // Types are compared before values because QVariant may convert when it compares: the text
        // "1.5" and the number 1.5 could pass as equal.
        QCOMPARE(now.userType(), stored.userType());
        QCOMPARE(now, stored);
    }

    void apiChoiceShowsItsCards()
    {
        const auto shown = [this] {
            QStringList out;
            for (QWidget *w : page->translateGroup->cards())
                if (!w->isHidden())
                    out << header(w)->title();
            return out;
        };
        // The default is the offline API, "1", which has no cards of its own.
        QCOMPARE(shown(), QStringList({"预翻译保留原文", "翻译API"}));
        // The y position of the group below serves as a measure of how much room the visible cards
        // take.
        const int personalY = page->personalGroup->y();

        page->translateAPICard->buttons().at(0)->click(); // 百度翻译
        QCOMPARE(shown(), QStringList({"预翻译保留原文", "翻译API", "AppKey", "AppSecret"}));
        const int baiduY = page->personalGroup->y();
        QVERIFY(baiduY > personalY); // the groups below moved down at once

        page->translateAPICard->buttons().at(2)->click(); // OpenAI
        QCOMPARE(shown(),
                 QStringList({"预翻译保留原文", "翻译API", "接口地址", "模型名称", "OrganizationID", "SecretKey"}));
        // Four OpenAI cards need more room than the two for Baidu, so the group below lies lower
        // than before.
        QVERIFY(page->personalGroup->y() > baiduY);

        page->translateAPICard->buttons().at(1)->click(); // 离线翻译
        QCOMPARE(shown(), QStringList({"预翻译保留原文", "翻译API"}));
        // Back at the exact starting position: the hidden cards leave no gap behind.
        QCOMPARE(page->personalGroup->y(), personalY);
    }

    void unknownApiValueLeavesCardsAsTheyWere()
    {
        // Brings the two Baidu cards up first, so that there is a state which the odd value could
        // disturb.
        page->translateAPICard->buttons().at(0)->click();
        // An item that holds none of the three texts (the rule reads the value as text).
        OptionsConfigItem odd(QStringLiteral("Test"), QStringLiteral("Api"), QStringLiteral("7"),
                              {QStringLiteral("7")});
        // Called directly with an item made for the test, whose only option is "7". That matches
        // none of "0", "1" and "2", so the page must neither hide the Baidu cards nor show the
        // OpenAI ones.
        page->handle_api_change(&odd);
        QVERIFY(!page->appKeyCard->isHidden());
        QVERIFY(page->openaiUrlCard->isHidden());
    }

    void restartNotice()
    {
        page->keepOriginalCard->setChecked(true);
        QCOMPARE(c.get(c.keepOriginal).toBool(), true);
        page->keepOriginalCard->setChecked(false);
        QCOMPARE(c.get(c.keepOriginal).toBool(), false);
        // One notice for each change, on and off. The counts in this test add up, so it relies on
        // the earlier bars still being there when the later ones are counted.
        QCOMPARE(restartNotices(page.get()), 2);

        page->zoomCard->buttons().at(2)->click(); // 150%
        QCOMPARE(restartNotices(page.get()), 3);

        // Theme, colour and the update switch show none.
        page->themeCard->buttons().at(1)->click();
        page->updateOnStartUpCard->setChecked(false);
        // Shows that the switch did store its value, so the unchanged count below is not due to a
        // click without effect.
        QCOMPARE(c.get(c.checkUpdateAtStartUp).toBool(), false);
        QCOMPARE(restartNotices(page.get()), 3);
    }

    // The back end and its model are read at start-up: a new choice says so, the same one does not.
    void backEndChoiceShowsTheRestartNotice_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<int>("notices");
        // The first word picks the branch of the test and the rest is the value to choose. "api 1"
        // and "gpt-3.5-turbo" are the defaults that init() has put back, so choosing them is no
        // change.
        QTest::newRow("another API") << "api 0" << 1;
        QTest::newRow("the API already chosen") << "api 1" << 0;
        QTest::newRow("another model") << "model gpt-4o" << 1;
        QTest::newRow("the model already held") << "model gpt-3.5-turbo" << 0;
    }
    void backEndChoiceShowsTheRestartNotice()
    {
        QFETCH(QString, change);
        QFETCH(int, notices);
        // Takes everything after the first space: "model gpt-4o" gives "gpt-4o".
        const QString value = change.section(' ', 1);
        if (change.startsWith("api")) {
            page->translateAPICard->buttons().at(value.toInt())->click();
            QCOMPARE(c.get(c.translateApi).toString(), value);
        } else {
            page->translateAPICard->buttons().at(2)->click(); // OpenAI shows the model card
            // Changing the API to OpenAI raises a notice of its own, so the count is taken after
            // it and only the difference is compared.
            const int before = restartNotices(page.get());
            page->modelNameCard->lineEdit->setText(value);
            page->modelNameCard->button->click();
            QCOMPARE(c.get(c.modelName).toString(), value);
            QCOMPARE(restartNotices(page.get()) - before, notices);
            // The comparison after the branches expects the total count, which here would include
            // the notice for the API.
            return;
        }
        QCOMPARE(restartNotices(page.get()), notices);
    }

    void folderChoosers_data()
    {
        QTest::addColumn<bool>("work");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("expected");
        QTest::newRow("work: chosen") << true << "/tmp/modpack/work" << "/tmp/modpack/work";
        // An empty answer must leave the stored folder and the text on the card as they were.
        QTest::newRow("work: cancelled") << true << "" << "work";
        // Here the user confirms the folder already stored, so the value is kept and no change is
        // signalled.
        QTest::newRow("work: same text") << true << "work" << "work";
        QTest::newRow("cache: chosen") << false << "/tmp/cache2" << "/tmp/cache2";
        QTest::newRow("cache: cancelled") << false << "" << "cache";
    }
    void folderChoosers()
    {
        QFETCH(bool, work);
        QFETCH(QString, answer);
        QFETCH(QString, expected);
        dialog.answer = answer;
        ConfigItem &item = work ? c.workFolder : c.cacheFolder;
        PushSettingCard *card = work ? page->workFolderCard : page->cacheFolderCard;
        // Set up before the click, as a spy sees only the signals sent after it was made.
        QSignalSpy changed(&item, &ConfigItem::valueChanged);
        card->button()->click();
        QCOMPARE(dialog.calls, 1);
        QCOMPARE(dialog.title, QString(work ? "请选择工作目录" : "请选择缓存目录"));
        // The chooser opens at the program's current folder, whichever folder is stored.
        QCOMPARE(dialog.dir, QString("./"));
        QCOMPARE(c.get(item).toString(), expected);
        QCOMPARE(card->content(), expected);
        // One signal is due only for a new folder. "/tmp/cache2" was accepted, is not empty and is
        // not the default, so 1. A cancelled row has "work" against "", so 0. The row with the
        // same text equals the default, so 0 as well.
        QCOMPARE(changed.count(), expected == answer && !answer.isEmpty() && answer != item.defaultValue() ? 1 : 0);
        // A change of folder shows neither the restart notice nor an error.
        QVERIFY(InfoBar::barsOn(page.get(), InfoBarPosition::TopRight).isEmpty());
    }

    void themeAndAccentApplyAtOnce()
    {
        page->themeCard->buttons().at(1)->click(); // 黑暗
        QCOMPARE(ThemeManager::instance().mode(), Theme::Dark);
        // The open page itself takes on the dark sheet, without being built again.
        QVERIFY(page->styleSheet().contains("color: white"));
        page->themeCard->buttons().at(0)->click(); // 明亮
        QCOMPARE(ThemeManager::instance().mode(), Theme::Light);

        // Replaces the colour dialog by a function that returns a fixed colour at once, so the
        // click below does not wait for a user.
        CustomColorSettingCard::setColorPicker([](const QColor &, QWidget *) { return QColor(200, 30, 60); });
        page->themeColorCard->customRadioButton()->click();
        page->themeColorCard->chooseColorButton()->click();
        // The hook is static. Left in place, it would answer for the pages of later tests too.
        CustomColorSettingCard::setColorPicker({});
        QCOMPARE(c.get(c.themeColor).value<QColor>(), QColor(200, 30, 60));
        QCOMPARE(ThemeManager::instance().accent(), QColor(200, 30, 60));
        page->themeColorCard->defaultRadioButton()->click();
        QCOMPARE(ThemeManager::instance().accent(), ThemeManager::defaultAccent());
    }

    void aboutFeedbackAndHelp()
    {
        QSignalSpy check(page.get(), &SettingInterface::checkUpdateSig);
        page->aboutCard->button()->click();
        QCOMPARE(check.count(), 1);
        // The button only sends the signal. The page opens no link for it.
        QVERIFY(urls->opened.isEmpty());
        page->feedbackCard->button()->click();
        QCOMPARE(urls->opened, QList<QUrl>{QUrl(QString::fromLatin1(qm::config::FEEDBACK_URL))});
        page->helpCard->linkButton()->click();
        QCOMPARE(urls->opened.last(), QUrl(QString::fromLatin1(qm::config::HELP_URL)));
        // Still 1 after the other two buttons: feedback and help do not ask for an update check.
        QCOMPARE(check.count(), 1);
    }

    void unwritableSettingsFileIsReported()
    {
        const QString before = c.filePath();
        QTemporaryDir dir;
        QFile blocker(dir.filePath("config")); // a file where the settings folder should be
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        // The path runs through "config", which is a file, so the settings folder cannot be made.
        // Unlike a folder without write permission, this fails for any user, even root.
        c.load_file(dir.filePath("config/config.json"));

        const auto errors = [](const QWidget *host) {
            int n = 0;
            // The comparison adds 1 or 0 for each bar. Only the beginning of the text is compared,
            // so whatever follows it may vary.
            for (InfoBar *b : InfoBar::barsOn(host, InfoBarPosition::TopRight))
                n += b->iconKind() == InfoBarIcon::Error && b->content().startsWith("保存配置失败");
            return n;
        };
        page->updateOnStartUpCard->setChecked(false);
        // The counts are stored first and compared at the end, after the proper settings file is
        // back.
        const int afterSwitch = errors(page.get());
        dialog.answer = QStringLiteral("/tmp/elsewhere");
        page->workFolderCard->button()->click();
        const int afterFolder = errors(page.get());
        // A line-edit card reports on itself, not a second time on the page.
        page->translateAPICard->buttons().at(2)->click();
        page->modelNameCard->lineEdit->setText(QStringLiteral("other"));
        page->modelNameCard->button->click();
        const int afterCard = errors(page.get());
        // Asks for the bars on the card itself, which are counted apart from those on the page.
        const int onCard = errors(page->modelNameCard);
        // Must come before the comparisons: a failed QCOMPARE leaves the function at once, and the
        // tests that follow would go on with the path that cannot be written.
        c.load_file(before);

        QCOMPARE(afterSwitch, 1);
        QCOMPARE(afterFolder, 2);
        // One each for the switch, the folder and the API. The model name adds none here, as its
        // error is on the card.
        QCOMPARE(afterCard, 3); // the API choice itself could not be written either
        QCOMPARE(onCard, 1);
        // A choice that was not kept is no update waiting for a restart.
        QCOMPARE(restartNotices(page.get()), 0);
    }

    void frame()
    {
        QCOMPARE(page->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        const int frame = page->frameWidth();
        // The cards are scrolled in an area that starts 80 pixels below the frame, which leaves
        // the band on top free for the heading.
        QCOMPARE(page->viewport()->y(), frame + 80);
        // bottom() is the last row inside the rectangle, so 1 is taken off as well. Without a
        // frame, a page 400 high whose viewport ends at row 379 leaves 400 - 379 - 1 = 20.
        QCOMPARE(page->height() - page->viewport()->geometry().bottom() - 1, frame + 20);
        QVERIFY(page->widgetResizable());
        QCOMPARE(page->settingLabel->pos(), QPoint(36, 30));
        // The header stays put while the cards scroll below the 80-pixel band.
        page->resize(1000, 400);
        page->verticalScrollBar()->setValue(200);
        QCOMPARE(page->settingLabel->pos(), QPoint(36, 30));
        QCOMPARE(page->viewport()->y(), frame + 80);
    }
};

SHELL_TEST(SettingInterfaceTest);
#include "setting_interface_test.moc"
