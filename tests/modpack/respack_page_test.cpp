// The resource-pack page offscreen: its frame and cards, the settings its cards store, the
// folder choice, the restart notice, and the run control driven with a fake worker through a
// table of scripted presses and reports.
#include "common/config/config.h"
#include "common/modpack/resource_pack_thread.h"
#include "components/input_setting_card.h"
#include "kit/icons/icon.h"
#include "kit/settings/options_setting_card.h"
#include "kit/settings/push_setting_card.h"
#include "kit/settings/setting_card_group.h"
#include "kit/widgets/button.h"
#include "kit/widgets/combo_box.h"
#include "kit/widgets/expand_layout.h"
#include "kit/widgets/icon_widget.h"
#include "kit/widgets/info_bar.h"
#include "kit/widgets/line_edit.h"
#include "kit/widgets/message_box.h"
#include "kit/widgets/progress_bar.h"
#include "kit/widgets/state_tool_tip.h"
#include "resource/register_resources.h"
#include "support/test_config.h"
#include "view/resourcepack/generate_resourcepack_interface.h"

#include <QApplication>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include <memory>
#include <vector>

using namespace qm::kit;

namespace {

// A worker whose thread does nothing: the test sends its reports.
class FakeWorker : public GenerateResourcePackThread
{
public:
    using GenerateResourcePackThread::GenerateResourcePackThread;

protected:
    void run() override {}
};

// QIcon has no equality operator, so icons are compared by the pixels they give at 16 by 16.
QImage picture(const QIcon &icon)
{
    return icon.pixmap(QSize(16, 16)).toImage();
}

// Counts the bars at the top right of host that match both kind and title. Each comparison adds 0
// or 1: two matching success bars and one error bar give 2.
int barsOn(QWidget *host, InfoBarIcon kind, const QString &title)
{
    int n = 0;
    for (InfoBar *b : InfoBar::barsOn(host, InfoBarPosition::TopRight))
        n += b->iconKind() == kind && b->title() == title;
    return n;
}

// Takes direct children only, since the page hangs its tool tips on the window itself. Hidden and
// done ones are included, so callers test isVisible() and isDone() themselves.
QList<StateToolTip *> toolTips(QWidget *window)
{
    return window->findChildren<StateToolTip *>(QString(), Qt::FindDirectChildrenOnly);
}

const QStringList kVersionTexts = {
    "1.6.1~1.8.9",          "1.9~1.10.2",  "1.11~1.12.2", "1.13~1.14.4",
    "1.15~1.16.1",          "1.16.2~1.16.5", "1.17~1.17.1", "1.18~1.18.2",
    "1.19~1.19.2",          "1.19.3(22w42a~22w44a)", "1.19.3(22w45a)~1.19.4(快照23w07a)",
    "1.19.4-pre1~1.20(快照23w13a)", "1.20(23w14a)~1.20(23w16a)", "1.20(23w17a)~"};
// Paired by index with kVersionTexts, 14 entries each. There is no "10", so a value is not simply
// index plus one: index 5 gives "6", but index 9 gives "11".
const QStringList kVersionValues = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "11", "12", "13", "14", "15"};

} // namespace

// Qt Test calls init before and cleanup after each test function and each data row, so every case
// starts with a new window, default settings and no workers. The class is declared in a cpp file
// with Q_OBJECT, which is why the moc output is included at the end.
class RespackPageTest : public QObject
{
    Q_OBJECT
    qm::config::Config &c = qm::cfg();
    // The page stands in a window of its own beside another page, as in the main window.
    std::unique_ptr<QWidget> window;
    QStackedWidget *stack = nullptr;
    QWidget *otherPage = nullptr;
    GenerateResourcepackInterface *page = nullptr;
    // Workers in the order the page asked for them; they are not owned here. Only the last one is
    // used, as an earlier one may be gone once its job has been replaced.
    std::vector<FakeWorker *> made;
    // The bridge to the message box hook: a test sets the answer beforehand and reads the texts of
    // the last box afterwards.
    struct Box
    {
        QString title, content;
        // Accepted by default, so a press starts a job unless the test asks for a refusal.
        int answer = QDialog::Accepted;
        int calls = 0;
    } box;

    // The settings live in one object for the whole process and are written to its file, so a
    // value left by one test would show up on the next test's page.
    void restoreDefaults()
    {
        for (ConfigItem *item : {static_cast<ConfigItem *>(&c.gameVersion), &c.metaName, &c.metaDesc, &c.workFolder})
            c.set(*item, item->defaultValue());
    }

    // Can be called again within a test. The new window replaces the old one, which takes its
    // stack, page and cards with it, so pointers taken from page before the call are dead
    // afterwards.
    void build()
    {
        window = std::make_unique<QWidget>();
        window->resize(1200, 900);
        auto *layout = new QVBoxLayout(window.get());
        stack = new QStackedWidget(window.get());
        layout->addWidget(stack);
        page = new GenerateResourcepackInterface(stack);
        otherPage = new QWidget(stack);
        // Added first and therefore the page shown; otherPage is there to be switched to.
        stack->addWidget(page);
        stack->addWidget(otherPage);
        // Called when a job starts, with the folder that holds at that moment. The page gets the
        // worker and made remembers it, so that the test can send reports in its name.
        page->workerFactory = [this](const QString &folder) {
            made.push_back(new FakeWorker(folder));
            return made.back();
        };
        window->show();
        // A failed QVERIFY returns from build() only; the calling function goes on, with the
        // failure already recorded.
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }

    // Goes through a real mouse click, not a direct call, so a disabled button ignores it. The row
    // with a press during a job rests on that and expects one worker.
    void press() { QTest::mouseClick(page->buttonBoxCard->button(), Qt::LeftButton); }

private slots:
    void initTestCase()
    {
        // These durations are static, so setting them once serves all the pages built later.
        InfoBar::setFadeDuration(0);
        StateToolTip::setFadeDuration(0);
        // Done tool tips stay long enough to be looked at.
        StateToolTip::setDoneDelay(60000);
        // Stands in for the modal run of a box. The hook captures this and stays set for the whole
        // run, which holds because the test object lives in main until qExec has returned.
        MessageBoxBase::setExecHook([this](MessageBoxBase &b) {
            ++box.calls;
            box.title = b.titleLabel()->text();
            box.content = b.contentLabel()->text();
            return box.answer;
        });
    }
    // The defaults come back before build(), because the page reads its settings while it is
    // constructed.
    void init()
    {
        restoreDefaults();
        box = {};
        made.clear();
        build();
    }
    void cleanup()
    {
        // A running job is ended while its page still exists; only then is the window destroyed.
        page->stop_and_wait();
        window.reset();
        // The dialog hook is static, while the lambdas put there capture locals of a test function
        // by reference. Left in place, it would refer to variables that are gone.
        GenerateResourcepackInterface::folderDialog = {};
        restoreDefaults();
    }

    void frameAndCards()
    {
        QCOMPARE(page->packLabel->text(), QString("生成汉化资源包"));
        QCOMPARE(page->packLabel->objectName(), QString("packLabel"));
        QCOMPARE(page->packLabel->parentWidget(), static_cast<QWidget *>(page));
        QCOMPARE(page->packLabel->pos(), QPoint(36, 30));
        QCOMPARE(page->scrollWidget->objectName(), QString("scrollWidget"));
        QCOMPARE(page->widget(), page->scrollWidget);
        QCOMPARE(page->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        // The 80 pixels kept free above the viewport hold the title label at y 30, so the title
        // does not scroll with the cards. The distances are taken from contentsRect(), which
        // leaves a frame around the area out of the sum.
        QCOMPARE(page->viewport()->geometry().top(), page->contentsRect().top() + 80);
        QCOMPARE(page->viewport()->geometry().bottom(), page->contentsRect().bottom() - 20);
        QCOMPARE(page->viewport()->geometry().left(), page->contentsRect().left());
        QCOMPARE(page->expandLayout->spacing(), 28);
        QCOMPARE(page->expandLayout->contentsMargins(), QMargins(36, 10, 36, 0));

        // Top to bottom: the bar, the folder card, the two groups.
        const QList<QWidget *> order = {page->progressBar, page->packFolderCard, page->metaGroup, page->funcGroup};
        // Checks the order only, so a change in a card's height does not break the test.
        for (int i = 1; i < order.size(); ++i)
            QVERIFY(order[i]->y() > order[i - 1]->y());
        QVERIFY(page->progressBar->isVisible());
        QCOMPARE(page->progressBar->value(), 0);
        QCOMPARE(page->metaGroup->titleLabel()->text(), QString("配置资源包信息"));
        QCOMPARE(page->funcGroup->titleLabel()->text(), QString("执行操作"));
        QCOMPARE(page->metaGroup->cards(),
                 QList<QWidget *>({page->metaNameCard, page->metaVersionCard, page->metaDescCard}));
        QCOMPARE(page->funcGroup->cards(), QList<QWidget *>({page->buttonBoxCard}));

        struct Card
        {
            // The common base type lets cards of different classes stand in one table.
            SettingCard *card;
            Icon icon;
            // An empty button text means that the card has no push button to check, as with the
            // version card and its combo box.
            QString title, content, button;
        };
        const Card cards[] = {
            {page->packFolderCard, Icon::BookShelf, "汉化文件目录--默认为工作目录 自定义需子目录分类", "work",
             "选择目录"},
            {page->metaNameCard, Icon::Brush, "资源包名称(可选)", "不修改则使用默认配置,自定义请不要包含空格", "保存"},
            {page->metaDescCard, Icon::Brush, "资源包介绍(可选)", "不修改则使用默认配置", "保存"},
            {page->metaVersionCard, Icon::Globe, "游戏版本", "用于匹配此资源包对应的整合包游戏版本，大致范围正确即可", ""},
            {page->buttonBoxCard, Icon::Feedback, "开始生成", "生成游戏可用资源包", "生成资源包"},
        };
        for (const Card &card : cards) {
            QCOMPARE(card.card->title(), card.title);
            QCOMPARE(card.card->content(), card.content);
            QCOMPARE(picture(card.card->iconLabel()->icon()), picture(icon(card.icon)));
            if (!card.button.isEmpty()) {
                const auto *button = card.card->findChild<QPushButton *>();
                QVERIFY(button);
                QCOMPARE(button->text(), card.button);
            }
        }
        QCOMPARE(page->metaNameCard->lineEdit->text(), QString("Quillmere-Pack"));
        QCOMPARE(page->metaDescCard->lineEdit->text(), QString("generated by &aQuillmere"));
        // The text for the stored value "6", at index 5 of the two version lists.
        QCOMPARE(page->metaVersionCard->comboBox()->currentText(), QString("1.16.2~1.16.5"));
        QCOMPARE(page->packFolder, QString("work"));
    }

    void versionsAreStoredAndShownAfterAReload()
    {
        ComboBox *combo = page->metaVersionCard->comboBox();
        QStringList texts;
        for (int i = 0; i < combo->count(); ++i)
            texts << combo->itemText(i);
        QCOMPARE(texts, kVersionTexts);
        // The page starts at index 5, so every round is a real change: 5 to 0, then 0 to 1 and on
        // to 13. No round relies on choosing an entry that is already current.
        for (int i = 0; i < kVersionTexts.size(); ++i) {
            // Fetched anew in each round, since build() has destroyed the page that combo belonged
            // to.
            page->metaVersionCard->comboBox()->setCurrentIndex(i);
            // The choice is stored at once; this card has no save button to press.
            QCOMPARE(c.get(c.gameVersion).toString(), kVersionValues[i]);
            // A new page reads the stored value back from the settings file.
            const QString file = c.filePath();
            // Reads the file back into the configuration, so the text on the new page shows that
            // the value was written out and not merely kept in memory.
            c.load_file(file);
            build();
            QCOMPARE(page->metaVersionCard->comboBox()->currentText(), kVersionTexts[i]);
        }
    }

    void saveStoresTheEditedTextEvenUnchangedOrEmpty()
    {
        struct Case
        {
            PushEditSettingCard *card;
            ConfigItem *item;
            QString key, text;
        };
        // The first case saves the default text unchanged and must still be confirmed. The second
        // must store an empty name instead of falling back to the default. The third carries a
        // section sign, Chinese and quotes through the JSON escaping.
        const Case cases[] = {
            {page->metaNameCard, &c.metaName, "Name", "Quillmere-Pack"},
            {page->metaNameCard, &c.metaName, "Name", ""},
            {page->metaDescCard, &c.metaDesc, "Desc", QString::fromUtf8("§a汉化 \"包\"")},
        };
        for (const Case &cs : cases) {
            cs.card->lineEdit->setText(cs.text);
            // Counted before the click, because the name card is used twice and a bar from its
            // first save may still be up.
            const int before = barsOn(cs.card, InfoBarIcon::Success, "更新成功");
            QTest::mouseClick(cs.card->button, Qt::LeftButton);
            QCOMPARE(c.get(*cs.item).toString(), cs.text);
            // The card's own rules decide how many; at least one confirms.
            QVERIFY(barsOn(cs.card, InfoBarIcon::Success, "更新成功") > before);
            QFile f(c.filePath());
            QVERIFY(f.open(QIODevice::ReadOnly));
            // Looks into the file itself, past the configuration object checked above, to see that
            // saving reaches the disk under the right key.
            const QJsonObject meta = QJsonDocument::fromJson(f.readAll()).object().value("Meta").toObject();
            QCOMPARE(meta.value(cs.key).toString(), cs.text);
        }
    }

    void folderChoiceChangesOnlyThePage()
    {
        struct Call
        {
            QWidget *parent = nullptr;
            QString title, dir;
        } call;
        // Captured by reference, so a later assignment changes what the next dialog returns. It
        // starts empty, which stands for a dialog closed without a choice and must leave card and
        // page as they were.
        QString answer;
        GenerateResourcepackInterface::folderDialog = [&](QWidget *parent, const QString &title, const QString &dir) {
            call = {parent, title, dir};
            return answer;
        };
        QTest::mouseClick(page->packFolderCard->button(), Qt::LeftButton);
        QCOMPARE(call.parent, static_cast<QWidget *>(page));
        QCOMPARE(call.title, QString("自定义工作目录"));
        // The dialog opens at "./" and not at the folder currently chosen.
        QCOMPARE(call.dir, QString("./"));
        QCOMPARE(page->packFolderCard->content(), QString("work"));
        QCOMPARE(page->packFolder, QString("work"));

        answer = "/games/pack/work";
        QTest::mouseClick(page->packFolderCard->button(), Qt::LeftButton);
        QCOMPARE(page->packFolderCard->content(), answer);
        QCOMPARE(page->packFolder, answer);
        // The choice belongs to this page alone; the stored work folder is not touched.
        QCOMPARE(c.get(c.workFolder).toString(), QString("work"));

        // A later change of the setting does not reach the page.
        c.set(c.workFolder, "elsewhere");
        QCOMPARE(page->packFolder, answer);
    }

    void restartNotice()
    {
        // The signal is emitted by hand, so the notice is tested without changing a setting that
        // would cause it.
        emit c.appRestartSig();
        const auto bars = InfoBar::barsOn(page, InfoBarPosition::TopRight);
        QCOMPARE(bars.size(), 1);
        QCOMPARE(bars[0]->iconKind(), InfoBarIcon::Success);
        QCOMPARE(bars[0]->title(), QString("更新成功"));
        QCOMPARE(bars[0]->content(), QString("如未生效可以尝试重启软件"));
        QCOMPARE(bars[0]->duration(), 1500);
    }

    void runControl_data()
    {
        // Steps: "yes"/"no" press with that answer, "pN" a progress report, "ok" success,
        // "skip" success with two files passed over, "fail" failure, "folder" a folder chosen,
        // "away" a switch to another page.
        QTest::addColumn<QStringList>("steps");
        // runControl fetches the columns by name, while each row streams its values in this order,
        // so a new column needs a value in every row.
        QTest::addColumn<int>("workers");
        QTest::addColumn<QString>("tip"); // the last tool tip: none, running, done, closed
        QTest::addColumn<QString>("tipContent");
        QTest::addColumn<bool>("barVisible");
        QTest::addColumn<int>("barValue");
        QTest::addColumn<int>("errorBars");
        QTest::addColumn<int>("skippedBars");
        QTest::addColumn<bool>("buttonEnabled");

        // "ZIP" stands for the zip's path.
        const QString done = "完成，资源包已生成：ZIP";
        // Answering no leaves everything idle: no worker is made, no tool tip appears, and the
        // button can be pressed again.
        QTest::newRow("refusal") << QStringList{"no"} << 0 << "none" << "" << true << 0 << 0 << 0 << true;
        QTest::newRow("running") << QStringList{"yes", "p33"} << 1 << "running" << "请耐心等待" << true << 33 << 0 << 0
                                 << false;
        // The end hides the progress bar but leaves its value, hence not visible with 100.
        QTest::newRow("success") << QStringList{"yes", "p50", "p100", "ok"} << 1 << "done" << done << false << 100 << 0
                                 << 0 << true;
        QTest::newRow("success with files passed over") << QStringList{"yes", "p100", "skip"} << 1 << "done" << done
                                                        << false << 100 << 0 << 1 << true;
        // A failure never shows the check mark, and nothing covers its bar.
        QTest::newRow("failure") << QStringList{"yes", "p50", "fail"} << 1 << "closed" << "" << false << 50 << 1 << 0
                                 << true;
        // The second press changes nothing. The bar stays at the 20 last reported, since a
        // finished report does not fill it up.
        QTest::newRow("press during a job") << QStringList{"yes", "p20", "yes", "ok"} << 1 << "done" << done << false
                                            << 20 << 0 << 0 << true;
        // Starting a job shows the bar again but does not reset it: 100 stands until the new
        // worker's first progress report.
        QTest::newRow("next job keeps the bar's value") << QStringList{"yes", "p100", "ok", "yes"} << 2 << "running"
                                                        << "请耐心等待" << true << 100 << 0 << 0 << false;
        // The next job takes the last one's bars down.
        QTest::newRow("a failure, then a job") << QStringList{"yes", "fail", "yes", "ok"} << 2 << "done" << done
                                               << false << 0 << 0 << 0 << true;
        QTest::newRow("files passed over, then a job") << QStringList{"yes", "skip", "yes"} << 2 << "running"
                                                       << "请耐心等待" << true << 0 << 0 << 0 << false;
        // The failure arrives while the page is hidden. It must close the tool tip, put up its bar
        // and free the button all the same.
        QTest::newRow("page switch") << QStringList{"yes", "away", "fail"} << 1 << "closed" << "" << false << 0 << 1 << 0
                                     << true;
    }

    // Plays the steps of one row in order, as the user's presses and the worker's reports, and
    // then compares page, window and report file with the expected state.
    void runControl()
    {
        QFETCH(QStringList, steps);
        QFETCH(int, workers);
        QFETCH(QString, tip);
        QFETCH(QString, tipContent);
        QFETCH(bool, barVisible);
        QFETCH(int, barValue);
        QFETCH(int, errorBars);
        QFETCH(int, skippedBars);
        QFETCH(bool, buttonEnabled);

        QTemporaryDir packs;
        // No zip is ever written here, but its folder must exist, because the list of files passed
        // over is saved beside it.
        const QString zip = packs.filePath("Quillmere-Pack.zip");
        const QString report = packs.filePath("生成资源包时跳过的文件.txt");
        const qm::util::SkippedList skipped = {
            {"/w/a/lang/zh_cn.json", "无法打开文件 /w/a/lang/zh_cn.json：不是普通文件，而是命名管道"},
            {"/w/b/lang/zh_cn.json", "文件 /w/b/lang/zh_cn.json 过大（64.0 MiB（67108865 字节）），超过 64 MiB 的上限，已拒绝读取"}};
        // Becomes null when the tool tip is deleted, so the checks below can tell a deleted one
        // from a hidden one without touching freed memory.
        QPointer<StateToolTip> lastTip;
        // Noted after every step: a tool tip that showed its check mark and then closed would look
        // the same at the end as one that never did.
        bool lastTipEverDone = false;
        for (const QString &step : steps) {
            if (step == "yes" || step == "no") {
                box.answer = step == "yes" ? QDialog::Accepted : QDialog::Rejected;
                press();
                // A refused press leaves no tool tip, so lastTip stays as it was. For a new job
                // the note about the check mark starts over.
                if (page->stateTooltip) {
                    lastTip = page->stateTooltip;
                    lastTipEverDone = false;
                }
            } else if (step.startsWith('p')) {
                // The number follows the letter: "p33" reports 33. No other step name begins with
                // p.
                emit made.back()->progress(step.mid(1).toInt());
            } else if (step == "ok" || step == "skip") {
                emit made.back()->finished(zip, step == "skip" ? skipped : qm::util::SkippedList{});
            } else if (step == "fail") {
                emit made.back()->error("无法写入压缩包 /x/Quillmere-Pack.zip：设备上没有空间");
            } else if (step == "away") {
                stack->setCurrentWidget(otherPage);
            }
            if (lastTip && lastTip->isDone())
                lastTipEverDone = true;
        }
        // Lets posted events such as pending layout run before visibility and geometry are
        // compared.
        QApplication::processEvents();

        QCOMPARE(int(made.size()), workers);
        if (workers > 0) {
            QCOMPARE(box.title, QString("注意"));
            QCOMPARE(box.content, QString("此操作会将工作目录下所有zh_cn文件打包。另外后续使用时，任务部分除资源包外还需将原任务替换为"
                                          "local目录下使用本地化键的任务！！！"));
            // Holds in the rows whose job has ended too: the page keeps the last worker until a
            // new job replaces it.
            QCOMPARE(page->processThread.get(), static_cast<GenerateResourcePackThread *>(made.back()));
        }
        if (tip == "none") {
            QVERIFY(toolTips(window.get()).isEmpty());
        } else if (tip == "closed") {
            // Closed may mean deleted or merely hidden; either will do, as long as the check mark
            // was never seen.
            QVERIFY(!lastTip || !lastTip->isVisible());
            QVERIFY(!lastTipEverDone);
            QVERIFY(!page->stateTooltip);
        } else {
            QVERIFY(lastTip);
            QCOMPARE(lastTip->parentWidget(), window.get());
            QCOMPARE(lastTip->title(), QString("生成中"));
            // The rows are built before the temporary folder exists, so the real path is put in
            // for ZIP only here.
            QCOMPARE(lastTip->content(), QString(tipContent).replace("ZIP", zip));
            QCOMPARE(lastTip->isDone(), tip == "done");
            QVERIFY(lastTip->isVisible());
            // The page drops its pointer once the tool tip is done, though the tool tip itself
            // stays on screen, and keeps it while the job runs.
            QCOMPARE(page->stateTooltip.isNull(), tip == "done");
            // A longer end text must not push the tool tip out of the window.
            QVERIFY(window->rect().contains(lastTip->geometry()));
        }
        // Never more than one running tool tip.
        int running = 0;
        for (StateToolTip *t : toolTips(window.get()))
            running += t->isVisible() && !t->isDone();
        QCOMPARE(running, tip == "running" ? 1 : 0);
        // Asks whether the bar would show if the page did. After a page switch isVisible() would
        // be false for every widget on the page and prove nothing.
        QCOMPARE(page->progressBar->isVisibleTo(page), barVisible);
        QCOMPARE(page->progressBar->value(), barValue);
        const auto errors = InfoBar::barsOn(page, InfoBarPosition::TopRight);
        QCOMPARE(int(errors.size()), errorBars);
        // Compares a bar with the tool tips in the window's coordinates: the bar is mapped there,
        // and the tool tips, as direct children of the window, already have their geometry in
        // them.
        for (InfoBar *b : errors) {
            QCOMPARE(b->iconKind(), InfoBarIcon::Error);
            QCOMPARE(b->title(), QString("生成失败"));
            QCOMPARE(b->content(), QString("无法写入压缩包 /x/Quillmere-Pack.zip：设备上没有空间"));
            QCOMPARE(b->duration(), 10000);
            const QRect bar(b->mapTo(window.get(), QPoint()), b->size());
            for (StateToolTip *t : toolTips(window.get()))
                QVERIFY(!t->isVisible() || !t->geometry().intersects(bar));
        }
        // Files passed over are told at the top, errors at the top right, so the two counts do not
        // mix.
        const auto warnings = InfoBar::barsOn(page, InfoBarPosition::Top);
        QCOMPARE(int(warnings.size()), skippedBars);
        for (InfoBar *b : warnings) {
            QCOMPARE(b->iconKind(), InfoBarIcon::Warning);
            QCOMPARE(b->title(), QString("部分文件未打包"));
            // Two files are few enough for the bar to give both reasons in full, after their
            // number and before the path of the list.
            QCOMPARE(b->content(), "以下 2 个文件未能打包，已跳过：\n" + skipped[0].reason + "\n" + skipped[1].reason
                                       + "\n完整列表已写入 " + report);
            QVERIFY(b->duration() < 0);
            QFile file(report);
            QVERIFY(file.open(QIODevice::ReadOnly));
            // The file holds the reasons alone, one to a line, with a line break after the last
            // one too.
            QCOMPARE(QString::fromUtf8(file.readAll()), skipped[0].reason + "\n" + skipped[1].reason + "\n");
        }
        QCOMPARE(page->buttonBoxCard->button()->isEnabled(), buttonEnabled);
    }

    // A job keeps the folder it was started with. Choosing another during the job is allowed and
    // shows on the card at once, but reaches only the next worker.
    void aFolderChosenMidJobCountsForTheNextJob()
    {
        QString answer = "/first";
        GenerateResourcepackInterface::folderDialog = [&](QWidget *, const QString &, const QString &) { return answer; };
        QTest::mouseClick(page->packFolderCard->button(), Qt::LeftButton);
        press();
        answer = "/second";
        QVERIFY(page->packFolderCard->button()->isEnabled());
        QTest::mouseClick(page->packFolderCard->button(), Qt::LeftButton);
        QCOMPARE(page->packFolderCard->content(), QString("/second"));
        // Read after the second choice, so it shows that the running worker was not redirected.
        QCOMPARE(made.back()->work_folder, QString("/first"));
        // Ends the first job and so frees the button. Without it the next press would be ignored
        // and made would stay at one worker.
        emit made.back()->finished("/x/Quillmere-Pack.zip", {});
        press();
        QCOMPARE(int(made.size()), 2);
        QCOMPARE(made.back()->work_folder, QString("/second"));
    }
};

int main(int argc, char **argv)
{
    qm::register_resources();
    QApplication app(argc, argv);
    QTemporaryDir dir;
    if (!dir.isValid())
        return 1;
    // Static, so it outlives dir, app and the test object.
    static qm::config::MemoryCredentialStore credentials;
    qm::test::use_test_config(dir.path(), credentials);
    // Declared after app and therefore destroyed before it, as widgets must not outlive the
    // application object.
    RespackPageTest test;
    // The result is the number of failed tests, so the process exits with 0 only when none failed.
    return QTest::qExec(&test, argc, argv);
}

#include "respack_page_test.moc"
