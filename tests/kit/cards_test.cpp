// Setting cards and groups bound to configuration items.
#include "kit_test_store.h"

#include "kit/settings/color_setting_card.h"
#include "kit/settings/expand_setting_card.h"
#include "kit/settings/options_setting_card.h"
#include "kit/settings/push_setting_card.h"
#include "kit/settings/setting_card_group.h"
#include "kit/settings/switch_setting_card.h"
#include "kit/style/style_sheet.h"
#include "kit/theme/theme_manager.h"
#include "kit/widgets/button.h"
#include "kit/widgets/combo_box.h"
#include "kit/widgets/expand_layout.h"
#include "kit/widgets/scroll_area.h"

#include <QDesktopServices>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QtTest>

using namespace qm::kit;

// Catches what the desktop would open.
class UrlCatcher : public QObject
{
    Q_OBJECT
public:
    // Takes over https for the whole process. QDesktopServices calls the slot by its name, so
    // open() must remain a slot that takes a QUrl.
    UrlCatcher()
    {
        QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "open");
    }
    // Gives https back to the desktop, so later tests do not depend on this object.
    ~UrlCatcher() override { QDesktopServices::unsetUrlHandler(QStringLiteral("https")); }
    QList<QUrl> opened;
public Q_SLOTS:
    void open(const QUrl &url) { opened << url; }
};

// The colour a button is filled with, read on its window beside its text at half its height.
QColor fillOf(QWidget *button, int x = 4)
{
    // Grabs the whole window, not the button alone, so that a button without a fill shows what
    // lies behind it. x counts from the button's left edge, and a negative x reads the pixels
    // outside it.
    QWidget *window = button->window();
    const QPoint at = button->mapTo(window, QPoint(x, button->height() / 2));
    return window->grab().toImage().pixelColor(at);
}

// Allows a difference of up to 5 in each channel: 200 matches 205 but not 206. Alpha is not
// compared.
bool near(const QColor &a, const QColor &b)
{
    return std::abs(a.red() - b.red()) < 6 && std::abs(a.green() - b.green()) < 6 && std::abs(a.blue() - b.blue()) < 6;
}

// Qt Test runs each private slot as a test of its own, and a slot ending in _data fills the table
// whose rows its namesake runs through. Tests that need configuration items make their own
// KitTestStore, so no stored value passes from one to another; theme and accent are shared by the
// whole process.
class CardsTest : public QObject
{
    Q_OBJECT
private slots:
    void baseCardShowsContentOnlyWhenGiven()
    {
        // A card is 70 high with content and 50 without, and must change over when the content is
        // cleared later. isHidden() can be asked of a card that was never shown, where isVisible()
        // would be false in either case.
        SettingCard card(Icon::Brush, "标题", "内容");
        QCOMPARE(card.height(), 70);
        QVERIFY(!card.contentLabel()->isHidden());
        card.setContent(QString());
        QVERIFY(card.contentLabel()->isHidden());
        QCOMPARE(card.height(), 50);
        SettingCard bare(Icon::Brush, "标题");
        QVERIFY(bare.contentLabel()->isHidden());
        QCOMPARE(bare.height(), 50);
    }

    void pushCardReportsClicksAndLinkCardOpensItsAddress()
    {
        PushSettingCard push("选择目录", Icon::Download, "工作目录", "work");
        QSignalSpy clicked(&push, &PushSettingCard::clicked);
        // The click goes to the inner button, so this also tests that the card passes it on as its
        // own signal.
        QTest::mouseClick(push.button(), Qt::LeftButton);
        QCOMPARE(clicked.count(), 1);
        QCOMPARE(push.button()->text(), QStringLiteral("选择目录"));
        PrimaryPushSettingCard primary("提供反馈", Icon::Feedback, "提供反馈");
        QVERIFY(qobject_cast<PrimaryPushButton *>(primary.button()));

        // Must exist before the click, or the address would go to the desktop's browser.
        UrlCatcher catcher;
        HyperlinkSettingCard link("https://example.org/help", "打开帮助页面", Icon::Help, "帮助", "内容");
        QCOMPARE(link.linkButton()->text(), QStringLiteral("打开帮助页面"));
        QTest::mouseClick(link.linkButton(), Qt::LeftButton);
        QCOMPARE(catcher.opened, QList<QUrl>{QUrl("https://example.org/help")});
    }

    // The card sheet's rule for plain Qt buttons (the line-edit card's "保存") must not
    // outrank the kit's own buttons placed in cards: the primary button keeps the accent
    // colour in both themes and after an accent change, the link button stays flat.
    void kitButtonsInCardsKeepTheirOwnLook_data()
    {
        // QFETCH looks the columns up by these names and types, so both have to match.
        QTest::addColumn<Theme>("theme");
        QTest::addColumn<QColor>("accent");
        QTest::newRow("light, default accent") << Theme::Light << ThemeManager::defaultAccent();
        QTest::newRow("dark, default accent") << Theme::Dark << ThemeManager::defaultAccent();
        QTest::newRow("light, accent changed") << Theme::Light << QColor(200, 30, 60);
        QTest::newRow("dark, accent changed") << Theme::Dark << QColor(40, 160, 60);
    }
    void kitButtonsInCardsKeepTheirOwnLook()
    {
        QFETCH(Theme, theme);
        QFETCH(QColor, accent);
        QWidget host;
        auto *layout = new QVBoxLayout(&host);
        auto *primary = new PrimaryPushSettingCard("提供反馈", Icon::Feedback, "提供反馈", "内容", &host);
        auto *push = new PushSettingCard("选择目录", Icon::Download, "工作目录", "work", &host);
        auto *link = new HyperlinkSettingCard("https://example.org/help", "打开帮助页面", Icon::Help, "帮助", "内容", &host);
        auto *plainCard = new SettingCard(Icon::Brush, "AppKey", "内容", &host);
        // A bare QPushButton that is a child of the card, so the card's sheet reaches it and its
        // rule for plain buttons applies.
        auto *plain = new QPushButton("保存", plainCard);
        plainCard->hBoxLayout()->addWidget(plain);
        plainCard->hBoxLayout()->addSpacing(16);
        for (QWidget *w : {static_cast<QWidget *>(primary), static_cast<QWidget *>(push), static_cast<QWidget *>(link),
                           static_cast<QWidget *>(plainCard)})
            layout->addWidget(w);
        host.resize(800, 400);
        host.show();
        // The checks read rendered pixels, so the window has to be laid out and on screen first.
        QVERIFY(QTest::qWaitForWindowExposed(&host));

        // Set after the cards exist: the change has to reach buttons already shown.
        setTheme(theme);
        setThemeColor(accent);
        // The sheets may use a shade that depends on the theme, not the accent itself, so the
        // expected colour goes through the same substitution of "--Accent".
        const QColor expected = QColor(substituteAccent("--Accent", accent, theme));
        QVERIFY2(near(fillOf(primary->button()), expected),
                 qPrintable(fillOf(primary->button()).name() + " != " + expected.name()));

        // The link button draws neither frame nor fill: at its left edge and beside its text
        // it shows the card behind it.
        QWidget *lb = link->linkButton();
        // Three pixels to the left of the button lies the bare card.
        const QColor behind = fillOf(lb, -3);
        for (int x : {0, 4})
            QVERIFY2(near(fillOf(lb, x), behind), qPrintable(fillOf(lb, x).name() + " != " + behind.name()));

        // The plain Qt button of a card looks like the kit's push button, not like the primary one.
        QVERIFY(near(fillOf(plain), fillOf(push->button())));
        // Needed beside the check before it, which would also hold if both buttons had the accent
        // colour.
        QVERIFY(!near(fillOf(plain), expected));

        // Theme and accent outlive this test, so they are put back for the ones that follow.
        setTheme(Theme::Light);
        setThemeColor(ThemeManager::defaultAccent());
    }

    void switchCardStoresEveryToggleAndFollowsTheItem()
    {
        KitTestStore store;
        store.set(store.flag, true);
        SwitchSettingCard card(Icon::BackgroundFill, "预翻译保留原文", QString(), &store.flag);
        QVERIFY(card.isChecked()); // shows the stored value
        QSignalSpy changed(&card, &SwitchSettingCard::checkedChanged);

        // Card and item are bound both ways. A change made in code or on the inner switch writes
        // the item and emits one signal each time; a write to the store moves the switch.
        card.setChecked(false);
        QCOMPARE(store.get(store.flag).toBool(), false);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.last().at(0).toBool(), false);
        card.switchButton()->toggle();
        QCOMPARE(store.get(store.flag).toBool(), true);
        QCOMPARE(changed.count(), 2);

        store.set(store.flag, false); // a change from elsewhere
        QVERIFY(!card.isChecked());
    }

    void switchButtonToggleOnClick()
    {
        SwitchButton b;
        QSignalSpy spy(&b, &SwitchButton::checkedChanged);
        // The button is never shown, so nothing else gives it a size. mouseClick aims at the
        // widget's centre, which has to lie on the switch.
        b.resize(b.sizeHint());
        QTest::mouseClick(&b, Qt::LeftButton);
        QVERIFY(b.isChecked());
        QCOMPARE(b.text(), QStringLiteral("开"));
        b.setChecked(true); // no change, no signal
        QCOMPARE(spy.count(), 1);
    }

    void optionsCardStoresThePairedOption()
    {
        KitTestStore store;
        // Texts and options are paired by position: a click on the third button stores "2", and
        // writing "0" selects the first. The item's default selects index 1.
        OptionsSettingCard card(&store.api, Icon::Brush, "翻译API", "选择使用的翻译API",
                                {"百度翻译", "离线翻译", "OpenAI"});
        QCOMPARE(card.currentIndex(), 1);
        QCOMPARE(card.choiceText(), QStringLiteral("离线翻译"));
        QSignalSpy changed(&card, &OptionsSettingCard::optionChanged);
        // Filled while the signal is being emitted. Reading the store after the click could not
        // tell whether the value was written before or after the report.
        QStringList seen;
        connect(&card, &OptionsSettingCard::optionChanged, this,
                [&](OptionsConfigItem *item) { seen << store.get(*item).toString(); });

        card.buttons().at(2)->click();
        QCOMPARE(store.get(store.api), QVariant("2"));
        QCOMPARE(seen, QStringList{"2"}); // the item is already set when the card reports
        QCOMPARE(changed.last().at(0).value<OptionsConfigItem *>(), &store.api);
        QCOMPARE(card.choiceText(), QStringLiteral("OpenAI"));

        store.set(store.api, QStringLiteral("0"));
        QCOMPARE(card.currentIndex(), 0);
        QCOMPARE(changed.count(), 1); // following the item is no choice of the user
    }

    void optionsCardStoresNumbersAsNumbers_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QVariant>("stored");
        // The row name is the text of the button at that index. 100% stands for the number 1 and
        // 150% for 1.5, while the last option is a word among numbers.
        QTest::newRow("100%") << 0 << QVariant(1);
        QTest::newRow("150%") << 2 << QVariant(1.5);
        QTest::newRow("200%") << 4 << QVariant(2);
        QTest::newRow("自动") << 5 << QVariant(QStringLiteral("Auto"));
    }
    void optionsCardStoresNumbersAsNumbers()
    {
        QFETCH(int, index);
        QFETCH(QVariant, stored);
        KitTestStore store;
        // None of the rows picks 1.75, so each click is a real change and the restart signal is
        // due exactly once.
        store.set(store.zoom, 1.75);
        OptionsSettingCard card(&store.zoom, Icon::Zoom, "界面缩放", "修改界面与字体大小",
                                {"100%", "125%", "150%", "175%", "200%", "自动"});
        QCOMPARE(card.currentIndex(), 3);
        QSignalSpy restart(&store, &ConfigStore::appRestartSig);
        card.buttons().at(index)->click();
        const QVariant now = store.get(store.zoom);
        QVERIFY2(same_value(now, stored), qPrintable(now.toString()));
        // Keeps numbers apart from text: a stored "1.5" must not pass for 1.5.
        QCOMPARE(is_number(now), is_number(stored));
        QCOMPARE(restart.count(), 1);
    }

    void comboBoxCardStoresThePairedOption()
    {
        KitTestStore store;
        ComboBoxSettingCard card(&store.api, Icon::Globe, "版本", "内容", {"a", "b", "c"});
        QCOMPARE(card.comboBox()->currentIndex(), 1);
        QSignalSpy changed(&card, &ComboBoxSettingCard::optionChanged);
        // A change made on the box counts as a choice: it is stored and reported. The later write
        // to the store moves the box too, but must not come back as a second report, so the count
        // stays at 1.
        card.comboBox()->setCurrentIndex(2);
        QCOMPARE(store.get(store.api), QVariant("2"));
        QCOMPARE(changed.count(), 1);
        store.set(store.api, QStringLiteral("0"));
        QCOMPARE(card.comboBox()->currentIndex(), 0);
        QCOMPARE(changed.count(), 1);
    }

    void colorCardSwitchesBetweenDefaultAndCustom()
    {
        KitTestStore store;
        const QColor def = store.themeColor.defaultValue().value<QColor>();
        CustomColorSettingCard card(&store.themeColor, Icon::Palette, "主题颜色", "修改你应用的主题色");
        QVERIFY(card.defaultRadioButton()->isChecked());
        QVERIFY(!card.chooseColorButton()->isEnabled());
        QSignalSpy changed(&card, &CustomColorSettingCard::colorChanged);

        int asked = 0;
        QColor answer(200, 10, 10);
        // Takes the place of the colour dialog, which would wait for a user. The picker is static
        // and so shared by all cards of this class, and it refers to two local variables, which is
        // why it is cleared before the test ends.
        CustomColorSettingCard::setColorPicker([&](const QColor &, QWidget *) {
            ++asked;
            return answer;
        });
        card.customRadioButton()->click();
        QVERIFY(card.chooseColorButton()->isEnabled());
        QCOMPARE(changed.count(), 0); // the custom colour is still the default one
        card.chooseColorButton()->click();
        QCOMPARE(asked, 1);
        QCOMPARE(store.get(store.themeColor).value<QColor>(), answer);
        QCOMPARE(changed.last().at(0).value<QColor>(), answer);

        // A default-made QColor is invalid, and that is how the picker reports a cancel.
        answer = QColor(); // the user cancels: nothing changes
        card.chooseColorButton()->click();
        QCOMPARE(changed.count(), 1);

        // The item now holds the default, but the card keeps its custom colour apart from it. That
        // is why the next click can bring back 200, 10, 10 without asking the picker.
        card.defaultRadioButton()->click();
        QCOMPARE(store.get(store.themeColor).value<QColor>(), def);
        QCOMPARE(changed.count(), 2);
        card.customRadioButton()->click(); // back to the last custom colour
        QCOMPARE(store.get(store.themeColor).value<QColor>(), QColor(200, 10, 10));
        CustomColorSettingCard::setColorPicker({});

        // A card built on a stored custom colour starts on the custom choice.
        CustomColorSettingCard again(&store.themeColor, Icon::Palette, "主题颜色");
        QVERIFY(again.customRadioButton()->isChecked());
        QCOMPARE(again.color(), QColor(200, 10, 10));
    }

    void expandCardGrowsByItsView()
    {
        ExpandSettingCard card(Icon::Folder, "文件夹", "内容");
        card.resize(600, card.height());
        QCOMPARE(card.height(), 70);
        QList<FolderItem *> items;
        // Two rows carry the same path, so a row has to be told by its pointer, as the removed
        // signal does, and not by its folder.
        for (const char *p : {"/a", "/b", "/a"}) {
            auto *item = new FolderItem(p, card.view());
            card.viewLayout()->addWidget(item);
            items << item;
        }
        // Called after the rows have changed, here and again after the deletion, so that the card
        // takes their new total height.
        card.adjustViewSize();
        QCOMPARE(card.height(), 70); // collapsed: the header alone
        QSignalSpy expanded(&card, &ExpandSettingCard::expandChanged);
        QTest::mouseClick(card.expandButton(), Qt::LeftButton);
        QVERIFY(card.isExpand());
        // The header's 70 plus three rows of 53 make 229. There is no wait after the click, so the
        // full height has to be set at once.
        QCOMPARE(card.height(), 70 + 3 * 53);
        QCOMPARE(expanded.count(), 1);

        // The row only reports the wish to be removed and still exists after the click. Taking it
        // out of the layout and deleting it is left to the receiver, as done below.
        QSignalSpy removed(items.at(1), &FolderItem::removed);
        QTest::mouseClick(items.at(1)->removeButton(), Qt::LeftButton);
        QCOMPARE(removed.count(), 1);
        QCOMPARE(removed.last().at(0).value<FolderItem *>(), items.at(1));
        QCOMPARE(items.at(2)->folder(), QStringLiteral("/a"));

        card.viewLayout()->removeWidget(items.at(1));
        delete items.at(1);
        card.adjustViewSize();
        // Two rows are left: 70 + 106 = 176.
        QCOMPARE(card.height(), 70 + 2 * 53);
        card.setExpand(false);
        QCOMPARE(card.height(), 70);
    }

    void groupReflowsWhenCardsHideOrExpand()
    {
        QWidget page;
        auto *layout = new ExpandLayout(&page);
        layout->setSpacing(28);
        layout->setContentsMargins(0, 0, 0, 0);
        auto *g1 = new SettingCardGroup("机翻配置", &page);
        auto *g2 = new SettingCardGroup("个性化", &page);
        auto *a = new SettingCard(Icon::Brush, "A", "a", g1);
        auto *b = new SettingCard(Icon::Brush, "B", "b", g1);
        auto *c = new SettingCard(Icon::Brush, "C", QString(), g1);
        g1->addSettingCards({a, b, c});
        auto *expand = new ExpandSettingCard(Icon::Folder, "E", "e", g2);
        auto *row = new QWidget(expand->view());
        row->setFixedHeight(100);
        expand->viewLayout()->addWidget(row);
        // Measures the row while the card is still collapsed, so that expanding it later adds
        // exactly these 100 pixels.
        expand->adjustViewSize();
        g2->addSettingCard(expand);
        layout->addWidget(g1);
        layout->addWidget(g2);
        page.resize(800, layout->heightForWidth(800));
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));

        // The cards begin 46 below the group's top and stand 2 apart. C has no content and is 50
        // high, so the sum is 240 and the second group starts at 268.
        const int full = 46 + 70 + 2 + 70 + 2 + 50;
        QCOMPARE(g1->height(), full);
        QCOMPARE(g2->y(), full + 28);
        QCOMPARE(g1->cards(), (QList<QWidget *>{a, b, c}));

        // Hiding B frees its 70 and one gap of 2, which leaves 168 for the first group and puts
        // the second at 196.
        b->hide();
        g1->adjustSize();
        QCOMPARE(g1->height(), full - 72);
        QCOMPARE(g2->y(), full - 72 + 28); // the groups below follow at once
        // The cards may move only once events are processed, hence the retry. C then stands where
        // B was: A's 70 plus the gap of 2.
        QTRY_COMPARE(c->y(), a->y() + 72);

        const int g2Height = g2->height();
        // The growth has to pass from the card to its group without a call to adjustSize(), unlike
        // the hiding above.
        expand->setExpand(true);
        QCOMPARE(g2->height(), g2Height + 100);
    }

    void pageInAScrollAreaFollowsItsGroups()
    {
        // The settings page's arrangement: a resizable scroll area whose widget carries the
        // expanding layout with the groups.
        ScrollArea area;
        // Lets the area size its widget by the layout, so the content's height can follow the
        // groups.
        area.setWidgetResizable(true);
        area.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // Has no parent yet; setWidget() below hands it to the area, which then owns it.
        auto *content = new QWidget;
        auto *layout = new ExpandLayout(content);
        layout->setContentsMargins(36, 10, 36, 0);
        layout->setSpacing(28);
        QList<SettingCard *> cards;
        QList<SettingCardGroup *> groups;
        for (int g = 0; g < 3; ++g) {
            auto *group = new SettingCardGroup(QString::number(g), content);
            for (int c = 0; c < 6; ++c) {
                auto *card = new SettingCard(Icon::Brush, "t", "c", group);
                group->addSettingCard(card);
                cards << card;
            }
            layout->addWidget(group);
            groups << group;
        }
        area.setWidget(content);
        area.resize(900, 500);
        area.show();
        QVERIFY(QTest::qWaitForWindowExposed(&area));
        // Each group comes to 46 + 6 x 70 + 5 x 2 = 476, so three of them are far above 1000 once
        // the layout has run. The starting height must not be read before that.
        QTRY_VERIFY(content->height() > 1000);
        const int before = content->height();
        // This 72 is the left and right margin of 36 each; the 72 further down is a card of 70
        // with its gap of 2.
        QCOMPARE(groups.at(0)->width(), area.viewport()->width() - 72);

        // The list is filled group by group, so indexes 0 to 5 are the first group's cards and two
        // of them stay visible.
        for (int c = 2; c < 6; ++c)
            cards.at(c)->hide();
        groups.at(0)->adjustSize();
        // QRect::bottom() is y + height - 1, so adding 1 gives the first pixel below the group; 28
        // is the layout's spacing.
        QCOMPARE(groups.at(1)->y(), groups.at(0)->geometry().bottom() + 1 + 28);
        // Four cards with their gaps free 288 pixels. The area resizes its content through events,
        // so the check waits.
        QTRY_COMPARE(content->height(), before - 4 * 72);
        area.verticalScrollBar()->setValue(area.verticalScrollBar()->maximum());
        // Even without the hidden cards the content is taller than the 500 of the area, so
        // something must be left to scroll.
        QVERIFY(area.verticalScrollBar()->maximum() > 0);
    }
};

// The Q_OBJECT classes are defined in this .cpp, so their moc output has to be included after
// them, or their meta-object code would be missing at link time.
QTEST_MAIN(CardsTest)
#include "cards_test.moc"
