// The extraction page offscreen: its cards, texts, icons and frame; the restart notice; the
// folder choice; scripted runs with stand-in workers (tool tip, progress bar, cards, bars,
// workers made); and the translator's road with the real workers.
#include "support/file_fixtures.h"

#include "common/config/config.h"
#include "common/modpack/check_thread.h"
#include "common/modpack/process_thread.h"
#include "kit/settings/push_setting_card.h"
#include "kit/settings/setting_card_group.h"
#include "kit/settings/switch_setting_card.h"
#include "kit/widgets/button.h"
#include "kit/widgets/icon_widget.h"
#include "kit/widgets/info_bar.h"
#include "kit/widgets/message_box.h"
#include "kit/widgets/progress_bar.h"
#include "kit/widgets/state_tool_tip.h"
#include "view/extract/folder_list_card.h"
#include "view/extract/modpack_extract_interface.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace qm::kit;
using qm::modpack::CheckThread;
using qm::modpack::ProcessThread;
using Page = ModpackExtractInterface;

namespace {

// Scripted reports: "info:text", "progress:n", "finished:text", "error:text".
void play(QThread *worker, const QStringList &script, const std::function<void(const QString &, const QString &)> &emitOne)
{
    Q_UNUSED(worker);
    for (const QString &step : script) {
        // Splits at the first colon alone, so a text may hold more of them: "progress:50" gives
        // "progress" and "50", "error:a:b" gives "error" and "a:b".
        const int colon = step.indexOf(':');
        emitOne(step.left(colon), step.mid(colon + 1));
    }
}

// A scan that reads no files: run() plays the script on the worker thread, as the real one would
// report, and puts a prepared result in place. The folder still goes to the base class, which is
// why folderChoice() can check the worker's packFolder.
class FakeScan : public CheckThread
{
public:
    FakeScan(const QString &folder, QStringList script, qm::modpack::ScanResult result)
        : CheckThread(folder), m_script(std::move(script)), m_scripted(std::move(result))
    {
    }
    // run() reads the members of this class: it must have ended before they go, which the
    // base class's own wait would be too late for.
    ~FakeScan() override
    {
        wait();
        // run() holds this mutex from its first line to its last, so getting it here means that no
        // script is still being played. The mutex is inherited and therefore outlives the members
        // declared in this class.
        std::lock_guard ran(m_running);
    }

protected:
    void run() override
    {
        std::lock_guard running(m_running);
        play(this, m_script, [this](const QString &kind, const QString &text) {
            if (kind == "info")
                emit info(text);
            else if (kind == "error") {
                m_result = m_scripted; // a failed scan may leave part of its lists behind
                emit error(text);
            } else {
                // Stored before the signal goes out, because the page may read the result as soon
                // as it handles finished(). Kinds other than "info" and "error" end up here too.
                m_result = m_scripted;
                emit finished(text);
            }
        });
    }

private:
    QStringList m_script;
    qm::modpack::ScanResult m_scripted;
};

// The extraction's counterpart of FakeScan, with the same rule for its end: run() must be over
// before the script and the report are destroyed. It writes nothing to the work folder, so tests
// that look for extracted files need the real worker.
class FakeExtract : public ProcessThread
{
public:
    FakeExtract(qm::modpack::ExtractInput input, QStringList script, qm::modpack::ExtractReport report)
        : ProcessThread(std::move(input.un_trans_mod_list), input.ftbq_list, input.bq_list, input.ftbq_folder),
          m_script(std::move(script)), m_scripted(std::move(report))
    {
    }
    ~FakeExtract() override
    {
        wait();
        std::lock_guard ran(m_running);
    }

protected:
    void run() override
    {
        std::lock_guard running(m_running);
        play(this, m_script, [this](const QString &kind, const QString &text) {
            // Knows "progress" in place of "info"; an "info:" step would fall through to the last
            // branch and count as the end. Unlike the scan, a failure leaves m_report as it was.
            if (kind == "progress")
                emit progress(text.toInt());
            else if (kind == "error")
                emit error(text);
            else {
                m_report = m_scripted;
                emit finished(text);
            }
        });
    }

private:
    QStringList m_script;
    qm::modpack::ExtractReport m_scripted;
};

bool sameIcon(const IconWidget *w, Icon i)
{
    // QIcon has no equality operator, so both icons are drawn at 16 x 16 and compared pixel by
    // pixel.
    return w->icon().pixmap(16, 16).toImage() == qm::kit::icon(i).pixmap(16, 16).toImage();
}

QStringList barTexts(const QWidget *page, InfoBarPosition at, InfoBarIcon kind)
{
    // Gives "title|content" for each bar of one kind at one position. Comparing the whole list
    // therefore also catches a bar too many, not just a missing one.
    QStringList out;
    for (InfoBar *b : InfoBar::barsOn(page, at))
        if (b->iconKind() == kind)
            out << b->title() + "|" + b->content();
    return out;
}

// Lets every queued report of a worker that has ended reach the page.
void drain(QThread *worker)
{
    // The pointer is null as long as no job has been made. Once wait() returns, everything the
    // worker emitted is already in the page's event queue, so handling events afterwards delivers
    // all of it; the other way round, late reports could be missed.
    if (worker)
        worker->wait();
    QCoreApplication::processEvents();
    // Objects handed to deleteLater() are not sure to be gone after processEvents() when no event
    // loop runs, so their deletion is asked for explicitly.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

const QString kDone = QStringLiteral("完成，你可以在主工作台中查看! 😆");

} // namespace

// Drives the page through its buttons and reads the outcome from its public cards, tool tip and
// bars. The members below are the script of the next job: the factories installed by useFakes()
// copy them into a worker at the moment it is made, so a test must change them before the click.
// The factories, the folder chooser, the message box hook and the settings are global, and init()
// and cleanup() set most of them anew around each test function and data row.
class ExtractPageTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_chosen;
    int m_chooserCalls = 0;
    int m_scans = 0;
    int m_extracts = 0;
    // The lists handed to the latest extraction. init() does not reset it, so check m_extracts as
    // well to know that it belongs to the current test.
    qm::modpack::ExtractInput m_lastInput;
    QStringList m_scanScript;
    QStringList m_extractScript;
    // The two lists are filled once in initTestCase() and shared by all tests; init() clears only
    // `skipped`. A test that changes the lists has to put them back.
    qm::modpack::ScanResult m_scanResult;
    qm::modpack::ExtractReport m_extractReport;

    // Writes a jar with one English language file, so that jar("a.jar", "a") puts {"k": "a text"}
    // at assets/a/lang/en_us.json and returns the jar's path.
    QString jar(const QString &name, const QString &id)
    {
        const QString path = m_dir.filePath("game/mods/" + name);
        QDir().mkpath(QFileInfo(path).path());
        qm::test::write_zip(path, {{"assets/" + id.toUtf8() + "/lang/en_us.json", "{\"k\": \"" + id.toUtf8() + " text\"}"}});
        return path;
    }
    // The lambdas capture `this` and read the members when called, not when installed. A test can
    // therefore still change a script or a result after init() has run.
    void useFakes()
    {
        Page::workerFactory.scan = [this](const QString &folder) {
            ++m_scans;
            return new FakeScan(folder, m_scanScript, m_scanResult);
        };
        Page::workerFactory.extract = [this](std::vector<qm::sources::Mod> mods, QStringList ftbq, QStringList bq,
                                             QString folder) {
            ++m_extracts;
            // Has to come before the next statement, which moves `mods` away; recorded afterwards,
            // the list could be found empty.
            m_lastInput = {mods, ftbq, bq, folder};
            return new FakeExtract({std::move(mods), ftbq, bq, folder}, m_extractScript, m_extractReport);
        };
    }
    // A shown window around one page. `top` is declared before `page` because the constructor
    // passes its address on; the page is a child of `top` and is deleted with it, so nobody else
    // may delete it.
    struct Window
    {
        QWidget top;
        Page *page;
        Window() : page(new Page(&top))
        {
            top.resize(1200, 900);
            page->resize(1200, 900);
            // Shown last: a child made after its parent was shown stays hidden until it is shown
            // itself, and isVisible() is true only when the ancestors are visible too.
            top.show();
        }
    };
    void scan(Window &w)
    {
        w.page->packFolderCard->button()->click();
        drain(w.page->checkThread.get());
    }
    // Extracts what the cards list at this moment. The hook from init() accepts the confirmation,
    // without which the page makes no worker.
    void extract(Window &w)
    {
        w.page->buttonBoxCard->button()->click();
        drain(w.page->processThread.get());
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        qm::cfg().set(qm::cfg().workFolder, m_dir.filePath("work"));
        Page::folderChooser = [this](QWidget *, const QString &caption, const QString &dir) {
            ++m_chooserCalls;
            // A failing QCOMPARE runs a plain "return;", which does not compile in a function
            // returning a QString. The inner lambda returns nothing and takes that return, so a
            // wrong caption is recorded as a failure and the chooser still answers.
            [&] {
                QCOMPARE(caption, QStringLiteral("请选择整合包目录"));
                QCOMPARE(dir, QStringLiteral("./"));
            }();
            return m_chosen;
        };
        m_scanResult.un_trans_mod_list = {qm::sources::Mod(jar("a.jar", "a")), qm::sources::Mod(jar("b.jar", "b"))};
        m_scanResult.ftbq_list = QStringList{m_dir.filePath("game/q.snbt")};
    }

    // QtTest calls this before each test function and before each row of a data-driven one, so
    // counters start at zero and every row begins with jobs that succeed.
    void init()
    {
        m_chosen = m_dir.filePath("game");
        m_chooserCalls = m_scans = m_extracts = 0;
        m_scanScript = QStringList{"finished:初始化完成"};
        m_extractScript = QStringList{"finished:" + kDone};
        m_extractReport = {};
        m_scanResult.skipped.clear();
        useFakes();
        // Answers message boxes at once. Without a hook, exec() would wait for a click that no one
        // makes.
        MessageBoxBase::setExecHook([](MessageBoxBase &) { return int(QDialog::Accepted); });
    }

    void cleanup()
    {
        // scriptedRuns() installs a hook that captures its local variables by reference. They are
        // gone by the time this runs, so the hook must not survive into the next test.
        MessageBoxBase::setExecHook({});
        Page::workerFactory = Page::defaultWorkerFactory();
    }

    void cardsTextsAndFrame()
    {
        Window w;
        Page &p = *w.page;
        QCOMPARE(p.packLabel->text(), QStringLiteral("整合包待翻部分提取"));
        QCOMPARE(p.packLabel->parentWidget(), &p);
        QCOMPARE(p.packLabel->pos(), QPoint(36, 30));
        QCOMPARE(p.packLabel->objectName(), QStringLiteral("packLabel"));
        QCOMPARE(p.scrollWidget->objectName(), QStringLiteral("scrollWidget"));
        QCOMPARE(p.viewport()->geometry().top(), 80);
        // QRect::bottom() is top + height - 1, hence the extra 1: in a page 900 high a viewport
        // ending at 879 leaves 900 - 879 - 1 = 20 pixels.
        QCOMPARE(p.height() - p.viewport()->geometry().bottom() - 1, 20);
        QCOMPARE(p.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QVERIFY(p.progressBar->isVisible());
        QCOMPARE(p.progressBar->value(), 0);

        QCOMPARE(p.packFolderCard->button()->text(), QStringLiteral("选择目录"));
        QCOMPARE(p.packFolderCard->title(), QStringLiteral("整合包版本目录（.minecraft或版本目录，需包含mods、config等）"));
        // As long as no modpack has been chosen, the card shows the work folder from the settings.
        QCOMPARE(p.packFolderCard->content(), qm::cfg().get(qm::cfg().workFolder).toString());
        QVERIFY(sameIcon(p.packFolderCard->iconLabel(), Icon::BookShelf));

        QCOMPARE(p.extractFileGroup->titleLabel()->text(), QStringLiteral("检测到的待提文件"));
        const QList<QWidget *> lists{p.modFolderCard, p.ftbqFolderCard, p.bqFolderCard};
        // The lists are compared as a whole, so the order of the cards and the absence of further
        // ones are checked along with their presence.
        QCOMPARE(p.extractFileGroup->cards(), lists);
        QCOMPARE(p.modFolderCard->card()->title(), QStringLiteral("Mods(可匹配已有汉化资源包)"));
        QCOMPARE(p.modFolderCard->card()->content(),
                 QStringLiteral("检测到以下未汉化的模组文件，如果存在i18n模组请将其生成的汉化资源包放到resourcepack目录下,"
                                "默认i18n资源包位于C:/Users/用户名/.i18nupdatemod下"));
        QCOMPARE(p.ftbqFolderCard->card()->title(), QStringLiteral("FTBQuests"));
        QCOMPARE(p.ftbqFolderCard->card()->content(),
                 QStringLiteral("检测到以下FTBQuests任务文件,使用前请确保任务没有使用键值，如果已使用键值可以将lang手动导入工作目录中"));
        QCOMPARE(p.bqFolderCard->card()->title(), QStringLiteral("BetterQuesting"));
        QCOMPARE(p.bqFolderCard->card()->content(), QStringLiteral("检测到以下BetterQuesting任务文件"));
        for (FolderListCard *card : {p.modFolderCard, p.ftbqFolderCard, p.bqFolderCard}) {
            QVERIFY(card->folders.isEmpty());
            QVERIFY(sameIcon(card->card()->iconLabel(), Icon::Folder));
        }

        QCOMPARE(p.configGroup->titleLabel()->text(), QStringLiteral("配置"));
        QCOMPARE(p.configGroup->cards(), QList<QWidget *>{p.lowVersionLangFormatCard});
        QCOMPARE(p.lowVersionLangFormatCard->title(), QStringLiteral("是否保留为.lang类型语言文件"));
        QCOMPARE(p.lowVersionLangFormatCard->content(), QStringLiteral("如果整合包版本为1.13及以下请开启此选项"));
        QVERIFY(sameIcon(p.lowVersionLangFormatCard->iconLabel(), Icon::DateTime));
        QVERIFY(!p.lowVersionLangFormatCard->isChecked());

        QCOMPARE(p.funcGroup->titleLabel()->text(), QStringLiteral("执行操作"));
        QCOMPARE(p.funcGroup->cards(), QList<QWidget *>{p.buttonBoxCard});
        QCOMPARE(p.buttonBoxCard->button()->text(), QStringLiteral("提取"));
        QCOMPARE(p.buttonBoxCard->title(), QStringLiteral("开始提取"));
        QCOMPARE(p.buttonBoxCard->content(), QStringLiteral("从上述内容提取lang文件"));
        QVERIFY(sameIcon(p.buttonBoxCard->iconLabel(), Icon::Feedback));

        // From the top: progress bar, folder card, then the three groups.
        QCoreApplication::processEvents();
        // Each widget must end above the start of the next one. The loop begins at 1 because it
        // looks back at i - 1, and its message names the index of the lower widget of a failing
        // pair.
        const QList<QWidget *> order{p.progressBar, p.packFolderCard, p.extractFileGroup, p.configGroup, p.funcGroup};
        for (int i = 1; i < order.size(); ++i)
            QVERIFY2(order[i - 1]->geometry().bottom() < order[i]->y(), qPrintable(QString::number(i)));
        QCOMPARE(p.progressBar->x(), 36);
        QCOMPARE(p.progressBar->y(), 10);
    }

    void restartNotice()
    {
        Window w;
        // Counts the success bars with exactly this title and content. The bars add up instead of
        // replacing each other, so every change of a setting shows as one more.
        auto notices = [&] {
            return barTexts(w.page, InfoBarPosition::TopRight, InfoBarIcon::Success)
                .count(QStringLiteral("更新成功|如未生效请尝试重启软件"));
        };
        // Two changes give two notices, and ending on false leaves the global setting as the other
        // tests expect it: cardsTextsAndFrame() requires the switch to be off.
        w.page->lowVersionLangFormatCard->setChecked(true);
        w.page->lowVersionLangFormatCard->setChecked(false);
        QCOMPARE(notices(), 2);
        QCOMPARE(qm::cfg().get(qm::cfg().lowVersionLangFormat).toBool(), false);
        // The signal alone, without any card involved, must bring up the third notice.
        emit qm::cfg().appRestartSig();
        QCOMPARE(notices(), 3);
        for (InfoBar *b : InfoBar::barsOn(w.page, InfoBarPosition::TopRight))
            QCOMPARE(b->duration(), 1500);
    }

    void folderChoice()
    {
        Window w;
        // A cancelled choice: the dialog was opened once, but no worker is made and both the
        // folder and the card's text stay as they were.
        m_chosen.clear();
        w.page->packFolderCard->button()->click();
        QCOMPARE(m_chooserCalls, 1);
        QCOMPARE(m_scans, 0);
        QVERIFY(w.page->packFolder.isEmpty());
        QCOMPARE(w.page->packFolderCard->content(), qm::cfg().get(qm::cfg().workFolder).toString());

        m_chosen = m_dir.filePath("game");
        // Choosing the same folder again is not skipped. The second scan is a new job, which makes
        // two in all.
        scan(w);
        scan(w);
        QCOMPARE(m_scans, 2);
        QCOMPARE(w.page->packFolder, m_chosen);
        QCOMPARE(w.page->packFolderCard->content(), m_chosen);
        QCOMPARE(w.page->checkThread->packFolder, m_chosen);
    }

    // One row per course of a job. `midJob` names what the user tries while it runs, and `workers`
    // stays at 1 in those rows because the attempt must not start a second job. `modRows` is what
    // the mod card holds at the end: 2 after a scan that finished, 0 when the one scan failed.
    void scriptedRuns_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QStringList>("script");
        QTest::addColumn<int>("skipped");
        QTest::addColumn<bool>("accept");
        QTest::addColumn<QString>("midJob");
        QTest::addColumn<QString>("tip");      // "title|content" after the end, "" for none
        QTest::addColumn<QString>("errorBar"); // content, "" for none
        QTest::addColumn<bool>("warningBar");
        QTest::addColumn<int>("modRows");
        QTest::addColumn<int>("workers"); // made for the job under test

        const QString scanning = "检测到模组，正在处理中...";
        QTest::newRow("scan") << "scan" << QStringList{"info:" + scanning, "info:模组：a", "finished:初始化完成"} << 0
                              << true << "" << "初始化中|初始化完成" << "" << false << 2 << 1;
        // A failure closes the tool tip without its check mark ("closed").
        QTest::newRow("failing scan") << "scan" << QStringList{"info:" + scanning, "error:无法打开压缩包 x"} << 0 << true
                                      << "" << "closed" << "无法打开压缩包 x" << false << 0 << 1;
        QTest::newRow("scan that fails at once") << "scan" << QStringList{"error:所选目录不存在：/x"} << 0 << true << ""
                                                 << "closed" << "所选目录不存在：/x" << false << 0 << 1;
        QTest::newRow("scan with skipped files") << "scan" << QStringList{"finished:初始化完成"} << 2 << true << ""
                                                 << "初始化中|初始化完成" << "" << true << 2 << 1;
        QTest::newRow("press during a scan") << "scan" << QStringList{"finished:初始化完成"} << 0 << true << "press"
                                             << "初始化中|初始化完成" << "" << false << 2 << 1;
        QTest::newRow("choice during a scan") << "scan" << QStringList{"finished:初始化完成"} << 0 << true << "choose"
                                              << "初始化中|初始化完成" << "" << false << 2 << 1;
        QTest::newRow("extraction") << "extract" << QStringList{"progress:50", "progress:100", "finished:" + kDone} << 0
                                    << true << "" << "提取中|" + kDone << "" << false << 2 << 1;
        QTest::newRow("failing extraction") << "extract" << QStringList{"progress:50", "error:无法写入 work"} << 0
                                            << true << "" << "closed" << "无法写入 work" << false << 2 << 1;
        QTest::newRow("extraction with skipped files") << "extract" << QStringList{"finished:" + kDone} << 1 << true
                                                       << "" << "提取中|" + kDone << "" << true << 2 << 1;
        // Saying no in the confirmation leaves everything as the scan before it did: no tool tip,
        // no worker, and still two mods in the card.
        QTest::newRow("refused extraction") << "extract" << QStringList{"finished:" + kDone} << 0 << false << ""
                                            << "" << "" << false << 2 << 0;
        QTest::newRow("press during an extraction") << "extract" << QStringList{"finished:" + kDone} << 0 << true
                                                    << "press" << "提取中|" + kDone << "" << false << 2 << 1;
        QTest::newRow("choice during an extraction") << "extract" << QStringList{"finished:" + kDone} << 0 << true
                                                     << "choose" << "提取中|" + kDone << "" << false << 2 << 1;
    }

    // Runs one row in three stages: start the job, try to disturb it, let it end and read the
    // page. No events are handled between the click and drain(), so the page is still in its
    // running state in the first two stages even if the worker has long played its script.
    void scriptedRuns()
    {
        QFETCH(QString, kind);
        QFETCH(QStringList, script);
        QFETCH(int, skipped);
        QFETCH(bool, accept);
        QFETCH(QString, midJob);
        QFETCH(QString, tip);
        QFETCH(QString, errorBar);
        QFETCH(bool, warningBar);
        QFETCH(int, modRows);
        QFETCH(int, workers);

        Window w;
        Page &p = *w.page;
        const bool extraction = kind == "extract";
        if (extraction) {
            scan(w); // the cards hold two mods before the extraction
            m_scans = 0;
            m_extractScript = script;
            // Filled in before the click, because the factory copies the report into the worker
            // when it makes it.
            for (int i = 0; i < skipped; ++i)
                m_extractReport.skipped.push_back({"/x/bad.snbt", "任务文件 /x/bad.snbt 无法解析"});
        } else {
            m_scanScript = script;
            for (int i = 0; i < skipped; ++i)
                m_scanResult.skipped.push_back({QString("/x/%1.jar").arg(i), "无法打开压缩包"});
        }
        int asked = 0;
        // Replaces the hook from init() to count the questions and check their wording. The inner
        // lambda is there for the same reason as in the folder chooser: QCOMPARE needs a function
        // that returns nothing.
        MessageBoxBase::setExecHook([&](MessageBoxBase &box) {
            ++asked;
            [&] {
                QCOMPARE(box.titleLabel()->text(), QStringLiteral("注意混淆"));
                QCOMPARE(box.contentLabel()->text(),
                         QStringLiteral("此操作将会把语言文件提取到工作目录中，请尽量确保工作目录下为空，否则可能会因混淆而产生其它问题！！！"));
            }();
            return accept ? int(QDialog::Accepted) : int(QDialog::Rejected);
        });
        // A scan leaves the progress bar as it finds it, while an extraction shows it. What was
        // visible beforehand decides what to expect during a scan and after a refusal.
        const bool barBefore = p.progressBar->isVisible();
        (extraction ? p.buttonBoxCard : p.packFolderCard)->button()->click();
        // A QPointer, because the page may delete the tool tip when the job ends; it then turns
        // null instead of dangling.
        QPointer<StateToolTip> running = p.stateTooltip;
        QCOMPARE(bool(running), !tip.isEmpty());
        if (running) {
            // Still the opening text, even in rows whose script sends "info" first: those reports
            // wait in the queue until drain() handles events.
            QCOMPARE(running->content(), QStringLiteral("请耐心等待"));
            QVERIFY(!p.packFolderCard->button()->isEnabled());
            QVERIFY(!p.buttonBoxCard->button()->isEnabled());
            QCOMPARE(p.progressBar->isVisible(), extraction || barBefore);
        }
        const int chooserBefore = m_chooserCalls;
        // The buttons are disabled now and click() would do nothing on them. Emitting the card's
        // signal gets past that and tests the page's own guard against a second job.
        if (midJob == "press")
            emit p.buttonBoxCard->clicked();
        else if (midJob == "choose")
            emit p.packFolderCard->clicked();
        // The attempt opened no folder dialog, asked no second question and left the same tool tip
        // in place.
        QCOMPARE(m_chooserCalls, chooserBefore);
        QCOMPARE(asked, extraction ? 1 : 0);
        QCOMPARE(p.stateTooltip, running);

        // The two workers have different types, and the conditional operator needs a common one;
        // casting one side to QThread * lets the other convert.
        drain(extraction ? static_cast<QThread *>(p.processThread.get()) : p.checkThread.get());
        QCOMPARE(extraction ? m_extracts : m_scans, workers);
        if (tip == "closed") {
            // On failure the tool tip is either deleted already or hidden without ever being
            // marked as done. The page has dropped its pointer in both cases, and the extract
            // button works again.
            QVERIFY(!running || (!running->isVisible() && !running->isDone()));
            QVERIFY(!p.stateTooltip);
            QVERIFY(p.buttonBoxCard->button()->isEnabled());
        } else if (running) {
            QCOMPARE(running->title() + "|" + running->content(), tip);
            QVERIFY(running->isDone());
            // A longer end text must not push the tool tip out of the window.
            QVERIFY(w.top.rect().contains(running->geometry()));
            QVERIFY(!p.stateTooltip);
            QVERIFY(!p.progressBar->isVisible());
            QVERIFY(p.packFolderCard->button()->isEnabled());
            QVERIFY(p.buttonBoxCard->button()->isEnabled());
        } else {
            QCOMPARE(p.progressBar->isVisible(), barBefore);
        }
        if (extraction && script.contains("progress:100"))
            QCOMPARE(p.progressBar->value(), 100);
        // Failed scans and failed extractions share this title. In rows without an expected error
        // the list must be empty.
        QCOMPARE(barTexts(&p, InfoBarPosition::TopRight, InfoBarIcon::Error),
                 errorBar.isEmpty() ? QStringList{} : QStringList{"提取失败|" + errorBar});
        for (InfoBar *b : InfoBar::barsOn(&p, InfoBarPosition::TopRight)) {
            if (b->iconKind() != InfoBarIcon::Error)
                continue;
            QCOMPARE(b->duration(), 10000);
            // Nothing stands over the failure.
            const QRect bar(b->mapTo(&w.top, QPoint()), b->size());
            // The bar's rectangle was mapped to the window above, so that it can be compared with
            // the tool tips found there. Hidden tool tips may overlap it.
            for (StateToolTip *t : w.top.findChildren<StateToolTip *>())
                QVERIFY(!t->isVisible() || !t->geometry().intersects(bar));
        }
        const QList<InfoBar *> warnings = InfoBar::barsOn(&p, InfoBarPosition::Top);
        QCOMPARE(warnings.size(), warningBar ? 1 : 0);
        if (warningBar) {
            QCOMPARE(warnings[0]->iconKind(), InfoBarIcon::Warning);
            QVERIFY(warnings[0]->duration() < 0);
            // The heading, the files, where the whole list went.
            QCOMPARE(warnings[0]->content().count('\n'), skipped + 1);
        }
        QCOMPARE(int(p.modFolderCard->folders.size()), modRows);
    }

    // The end bar of a job that passed files over names ten of them at most, writes them all to a
    // report file in the work folder and names that file; it fits a 1366 x 768 window.
    void skippedFilesGoToAReport_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("skipped");
        QTest::addColumn<bool>("writable"); // whether the work folder can take the report
        QTest::addColumn<QString>("report");
        QTest::newRow("one file of a scan") << "scan" << 1 << true << "扫描时跳过的文件.txt";
        QTest::newRow("ten files") << "extract" << 10 << true << "提取时跳过的文件.txt";
        QTest::newRow("thirty files") << "extract" << 30 << true << "提取时跳过的文件.txt";
        QTest::newRow("thirty files of a scan") << "scan" << 30 << true << "扫描时跳过的文件.txt";
        QTest::newRow("a report that cannot be written") << "extract" << 12 << false << "提取时跳过的文件.txt";
    }
    void skippedFilesGoToAReport()
    {
        QFETCH(QString, kind);
        QFETCH(int, skipped);
        QFETCH(bool, writable);
        QFETCH(QString, report);

        QTemporaryDir dir;
        // For the failing case the work folder lies below a plain file. No folder can be created
        // there, whatever rights the user running the tests has.
        const QString work = writable ? dir.filePath("work") : dir.filePath("a-file/work");
        if (!writable)
            qm::test::write_bytes(dir.filePath("a-file"), "not a folder");
        qm::cfg().set(qm::cfg().workFolder, work);
        qm::modpack::SkippedList list;
        for (int i = 0; i < skipped; ++i) {
            // Long paths, which each reason repeats, make the bar as wide as real ones would, for
            // the check at the end that it fits.
            const QString path = QString("/home/player/.minecraft/mods/some-long-named-mod-for-minecraft-%1.jar").arg(i);
            list.push_back({path, QString("无法打开压缩包 %1：不是 zip 压缩包").arg(path)});
        }
        // Both sides are lvalues of the same type, so the conditional picks which list is assigned
        // to. The other one stays empty from init(), and only the job under test brings up a bar.
        const bool extraction = kind == "extract";
        (extraction ? m_extractReport.skipped : m_scanResult.skipped) = list;

        Window w;
        w.top.resize(1366, 768);
        w.page->resize(1366, 768);
        Page &p = *w.page;
        scan(w);
        if (extraction)
            extract(w);
        // Put back before the first check, since a failing QCOMPARE leaves the function and later
        // tests would go on with a work folder inside a deleted temporary one.
        qm::cfg().set(qm::cfg().workFolder, m_dir.filePath("work"));

        const QList<InfoBar *> bars = InfoBar::barsOn(&p, InfoBarPosition::Top);
        QCOMPARE(bars.size(), 1);
        InfoBar *bar = bars[0];
        QCOMPARE(bar->title(), QStringLiteral("部分文件已跳过"));
        const QStringList lines = bar->content().split('\n');
        const int named = std::min(skipped, 10);
        QCOMPARE(lines.value(0), QStringLiteral("以下 %1 个文件无法读取，已跳过：").arg(skipped));
        for (int i = 0; i < named; ++i)
            QCOMPARE(lines.value(1 + i), list[i].reason);
        int next = 1 + named;
        if (skipped > 10)
            QCOMPARE(lines.value(next++), QStringLiteral("等另外 %1 个文件").arg(skipped - 10));
        const QString reportPath = QDir(work).filePath(report);
        if (writable) {
            QCOMPARE(lines.value(next++), QStringLiteral("完整列表已写入 %1").arg(QDir::toNativeSeparators(reportPath)));
            QFile file(reportPath);
            QVERIFY(file.open(QIODevice::ReadOnly));
            // SkipEmptyParts drops the empty piece after a final line break, which would otherwise
            // count as one file more; trimmed() below also accepts lines that end in a carriage
            // return.
            QStringList written = QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
            QCOMPARE(written.size(), skipped);
            for (int i = 0; i < skipped; ++i)
                QCOMPARE(written[i].trimmed(), list[i].reason);
        } else {
            // Only the beginning is compared: the message goes on after the words for a folder
            // that could not be created, and the test does not fix that part.
            QVERIFY2(lines.value(next).startsWith(QStringLiteral("完整列表未能写入 %1：无法创建文件夹")
                                                      .arg(QDir::toNativeSeparators(reportPath))),
                     qPrintable(lines.value(next)));
            ++next;
        }
        QCOMPARE(lines.size(), next);
        QCoreApplication::processEvents();
        QVERIFY2(p.rect().contains(bar->geometry()),
                 qPrintable(QString("%1x%2 at %3,%4").arg(bar->width()).arg(bar->height()).arg(bar->x()).arg(bar->y())));
    }

    void mergedFilesAreTold()
    {
        m_extractReport.merged_files = 3;
        {
            // The inner block destroys this window before the second one is made, so the bars
            // looked at later belong to one page alone.
            Window w;
            scan(w);
            extract(w);
            QCOMPARE(barTexts(w.page, InfoBarPosition::Top, InfoBarIcon::Information),
                     QStringList{"语言文件已合并|3 个模组 ID 相同，已合并其语言文件"});
            // The next extraction takes the last one's end bar down.
            m_extractReport.merged_files = 0;
            extract(w);
            QVERIFY(InfoBar::barsOn(w.page, InfoBarPosition::Top).isEmpty());
            m_extractReport.merged_files = 3;
        }
        // With quest language files reported as well, the two messages share a single warning
        // instead of an information bar: the merged files come first, then a line break and the
        // rest.
        m_extractReport.quest_lang_files = true;
        Window w;
        scan(w);
        extract(w);
        const QStringList warnings = barTexts(w.page, InfoBarPosition::Top, InfoBarIcon::Warning);
        QCOMPARE(warnings.size(), 1);
        QVERIFY2(warnings[0].startsWith("部分文本未提取|3 个模组 ID 相同，已合并其语言文件\n"), qPrintable(warnings[0]));
    }

    // A failed scan leaves the page's lists and cards alone, and a later extraction refills the
    // cards from the last scan that finished, not from the failed one's partial lists.
    void failedScanKeepsTheLastLists()
    {
        Window w;
        Page &p = *w.page;
        scan(w);
        // The failing scan gets shortened lists of one mod and no quest file, which FakeScan
        // stores before it emits the error. Had the page taken them over, the sizes checked below
        // would be 1 and 0 instead of 2 and 1.
        const qm::modpack::ScanResult good = m_scanResult;
        m_scanResult.un_trans_mod_list.pop_back();
        m_scanResult.ftbq_list.clear();
        m_scanScript = QStringList{"error:无法打开压缩包 y"};
        scan(w);
        // Restored ahead of the checks, as a failing one returns early and init() would not bring
        // the lists back for the tests that follow.
        m_scanResult = good;
        QCOMPARE(p.un_trans_mod_list.size(), std::size_t(2));
        QCOMPARE(p.modFolderCard->folders.size(), 2);
        extract(w);
        QCOMPARE(p.modFolderCard->folders.size(), 2);
        QCOMPARE(p.ftbqFolderCard->folders, good.ftbq_list);
    }

    // What is still listed goes to the extraction, and a removal during it changes nothing of it.
    void extractionTakesWhatIsListed()
    {
        Window w;
        Page &p = *w.page;
        // Before any scan the job gets three empty lists and ends as usual.
        extract(w);
        QCOMPARE(m_extracts, 1);
        QVERIFY(m_lastInput.un_trans_mod_list.empty() && m_lastInput.ftbq_list.isEmpty());

        scan(w);
        // Strikes a.jar and the only quest file. The extraction must then receive b.jar alone,
        // which was at index 1 of the scan's list, and no quests.
        p.modFolderCard->rows().at(0)->removeButton()->click();
        p.ftbqFolderCard->rows().at(0)->removeButton()->click();
        QCoreApplication::processEvents();
        QCOMPARE(p.modFolderCard->folders.size(), 1);
        extract(w);
        QCOMPARE(m_lastInput.un_trans_mod_list.size(), std::size_t(1));
        QCOMPARE(m_lastInput.un_trans_mod_list[0].path(), m_scanResult.un_trans_mod_list[1].path());
        QVERIFY(m_lastInput.ftbq_list.isEmpty());
        // After the extraction the cards are filled again from the last scan, struck entries
        // included: 2 mods and 1 quest file.
        QCOMPARE(p.modFolderCard->folders.size(), 2);
        QCOMPARE(p.ftbqFolderCard->folders.size(), 1);
    }

    // The translator's road with the real workers: choose a modpack, strike a mod, extract.
    void realWorkers()
    {
        Page::workerFactory = Page::defaultWorkerFactory();
        QTemporaryDir dir;
        const QString game = dir.filePath("pack");
        for (const char *id : {"alpha", "beta", "gamma"}) {
            const QString path = game + "/mods/" + id + ".jar";
            QDir().mkpath(QFileInfo(path).path());
            qm::test::write_zip(path, {{QByteArray("assets/") + id + "/lang/en_us.json", "{\"k\": \"some text\"}"}});
        }
        QDir().mkpath(game + "/config/ftbquests/quests/chapters");
        qm::test::write_bytes(game + "/config/ftbquests/quests/chapters/c.snbt", "{ title: \"Hello\" }");
        const QString work = dir.filePath("work");
        qm::cfg().set(qm::cfg().workFolder, work);
        m_chosen = game;

        Window w;
        Page &p = *w.page;
        scan(w);
        QCOMPARE(p.modFolderCard->folders.size(), 3);
        QCOMPARE(p.ftbqFolderCard->folders.size(), 1);
        // Looks the row up by its path, so the test does not depend on the order in which the scan
        // lists the jars. The card holds paths with the platform's separators, hence the
        // conversion.
        const int beta = int(p.modFolderCard->folders.indexOf(QDir::toNativeSeparators(game + "/mods/beta.jar")));
        QVERIFY(beta >= 0);
        p.modFolderCard->rows().at(beta)->removeButton()->click();
        QCoreApplication::processEvents();
        QCOMPARE(p.modFolderCard->folders.size(), 2);
        extract(w);
        QVERIFY(QFileInfo::exists(work + "/mods/alpha/lang/en_us.json"));
        QVERIFY(QFileInfo::exists(work + "/mods/gamma/lang/en_us.json"));
        // The struck mod must leave no trace in the work folder, although the card lists it again
        // after the extraction, which is why three rows are expected below.
        QVERIFY(!QFileInfo::exists(work + "/mods/beta"));
        QVERIFY(QFileInfo::exists(work + "/ftbquests/local/chapters/c.snbt"));
        QVERIFY(QFileInfo::exists(work + "/ftbquests/lang/en_us.json"));
        QCOMPARE(p.modFolderCard->folders.size(), 3);
        QVERIFY(barTexts(&p, InfoBarPosition::TopRight, InfoBarIcon::Error).isEmpty());
        // `dir` is deleted on return, so the global setting goes back to the folder that lasts for
        // the whole run.
        qm::cfg().set(qm::cfg().workFolder, m_dir.filePath("work"));
    }

    // Closing the window while a real scan runs: the page stops its worker and waits, and the
    // scan's reports die with the page.
    void closeMidScan()
    {
        Page::workerFactory = Page::defaultWorkerFactory();
        QTemporaryDir dir;
        const QString game = dir.filePath("pack");
        QDir().mkpath(game + "/mods");
        // Two hundred jars give the scan enough work to make it likely that it is still running
        // when the page is told to stop.
        for (int i = 0; i < 200; ++i)
            qm::test::write_zip(QString("%1/mods/m%2.jar").arg(game).arg(i),
                                {{QString("assets/m%1/lang/en_us.json").arg(i).toUtf8(), "{\"k\": \"some text\"}"}});
        m_chosen = game;
        // Held by pointer so that the window can be destroyed in the middle of the test, before
        // events are handled.
        auto w = std::make_unique<Window>();
        w->page->packFolderCard->button()->click();
        QVERIFY(w->page->checkThread);
        w->page->stop_and_wait();
        QVERIFY(w->page->checkThread->isFinished());
        w.reset();
        // Qt discards events still queued for a destroyed object, so handling events now must
        // deliver nothing to the deleted page.
        QCoreApplication::processEvents();
    }
};

// The class is local to this source file, so the test program's main() gets it through this
// function as a plain QObject. The caller owns the object.
QObject *make_extract_page_test() { return new ExtractPageTest; }

#include "extract_page_test.moc"
