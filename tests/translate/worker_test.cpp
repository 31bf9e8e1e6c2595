// The translation worker driven by a scripted translator: the reports of a run, failures, stops
// and the GUI thread editing the same rows while the worker writes them.
#include "common/json/json.h"
#include "common/lang/lang.h"
#include "common/translate/lang_translate_thread.h"
#include "common/util/percent.h"
#include "scripted_translator.h"
#include "worker_fixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <thread>

using qm::lang::Column;
using qm::lang::Lang;
using qm::test::ScriptedTranslator;
using qm::translate::LangTranslateThread;
using qm::translate::TimeoutError;
using qm::translate::Translation;

namespace {

using qm::test::Entries;

class WorkerTest : public qm::test::WorkerFixture
{
protected:
    // The answer depends on the source text alone, so a test can read the expected translation off
    // its entries: "one" gives "ONE".
    static std::unique_ptr<ScriptedTranslator> upper_case()
    {
        return std::make_unique<ScriptedTranslator>(
            [](const QString &text, int, ScriptedTranslator &) { return Translation{text.toUpper()}; });
    }
};

} // namespace

TEST_F(WorkerTest, ReportsOfTwoDocumentsInOrder)
{
    // The second source has three Chinese characters, a blank and two letters. It counts as 6,
    // which takes the running total from 5 to 11.
    auto first = document("a", {{"k1", "Hello"}, {"k2", "绿宝石 ok"}});
    auto second = document("b", {{"k3", "Stone"}});
    // The notices come from another thread, as they would from a timed call's own thread.
    auto translator = std::make_unique<ScriptedTranslator>([](const QString &text, int call, ScriptedTranslator &self) {
        if (call == 2) {
            // The thread is joined inside the call, so both notices are emitted before the
            // translation returns. They must therefore appear between that row's source line and
            // its remaining-time line.
            std::thread([&] {
                self.notice("notice one");
                self.notice("notice two");
            }).join();
        }
        return Translation{text.toUpper(), 0.0};
    });
    LangTranslateThread worker({*first, *second}, std::move(translator));
    // The count covers the rows of all documents, here 2 + 1.
    EXPECT_EQ(worker.count(), 3);
    int thread_ends = 0;
    QObject context;
    // This is the thread's own finished signal, distinct from the worker's end report. The context
    // object lives on the GUI thread, so the counter is only touched there and needs no lock.
    QObject::connect(&worker, &QThread::finished, &context, [&] { ++thread_ends; });

    const QStringList log = run(worker);
    // Progress, row number and character total start again with each document: the first goes 50,
    // 100 and the second goes straight to 100 with row 1 and 5 characters. A single "finished"
    // closes the run.
    const QStringList expected = {
        "progress:50", "index:翻译进度:1,已耗字符：5", "info:正在翻译:Hello", "remain:预计还需: 0分0秒",
        "info:翻译结果为:HELLO",
        "progress:100", "index:翻译进度:2,已耗字符：11", "info:正在翻译:绿宝石 ok", "info:notice one",
        "info:notice two", "remain:预计还需: 0分0秒", "info:翻译结果为:绿宝石 OK",
        "progress:100", "index:翻译进度:1,已耗字符：5", "info:正在翻译:Stone", "remain:预计还需: 0分0秒",
        "info:翻译结果为:STONE",
        "finished"};
    EXPECT_EQ(log, expected);
    EXPECT_EQ(thread_ends, 1);

    EXPECT_EQ(first->lang_bilingual_list->row(1).translation, "绿宝石 OK");
    EXPECT_EQ(first->lang_bilingual_list->row(1).machine_translation, "绿宝石 OK");
    EXPECT_EQ(cache_of(*first), QStringList({"k1=HELLO", "k2=绿宝石 OK"}));
    EXPECT_EQ(cache_of(*second), QStringList({"k3=STONE"}));
}

TEST_F(WorkerTest, FailureInTheSecondOfThreeDocuments)
{
    auto first = document("a", {{"a1", "one"}, {"a2", "two"}});
    auto second = document("b", {{"b1", "three"}, {"b2", "four"}, {"b3", "five"}});
    auto third = document("c", {{"c1", "six"}});
    // The last row of the second document gets old values in both columns, so the checks can tell
    // "left alone" from "cleared" when its call fails.
    second->lang_bilingual_list->set_translations(2, "旧", "旧机");
    auto translator = std::make_unique<ScriptedTranslator>([](const QString &text, int call, ScriptedTranslator &) {
        // Calls are counted through the whole run: two rows of the first document, then three of
        // the second, so call 5 is "five".
        if (call == 5)
            throw qm::Error("后端失败");
        return Translation{text.toUpper()};
    });
    LangTranslateThread worker({*first, *second, *third}, std::move(translator));
    const QStringList log = run(worker);

    EXPECT_EQ(log.back(), "error:后端失败");
    EXPECT_EQ(count_of(log, "error:"), 1);
    EXPECT_EQ(count_of(log, "finished"), 0);
    EXPECT_EQ(cache_of(*first), QStringList({"a1=ONE", "a2=TWO"}));
    // Two rows of this document were translated, but its cache is written only once the document
    // is complete, so the failure leaves it empty. The finished rows still keep their results in
    // memory, as the row checks below show.
    EXPECT_TRUE(cache_of(*second).isEmpty());
    EXPECT_TRUE(cache_of(*third).isEmpty());
    const auto rows = second->lang_bilingual_list->snapshot();
    EXPECT_EQ(rows[0].translation, "THREE");
    EXPECT_EQ(rows[1].machine_translation, "FOUR");
    EXPECT_EQ(rows[2].translation, "旧");
    EXPECT_EQ(rows[2].machine_translation, "旧机");
    EXPECT_EQ(third->lang_bilingual_list->row(0).translation, "");
}

TEST_F(WorkerTest, FailuresAndTheirReports)
{
    struct Case
    {
        const char *name;
        std::function<void()> fail;
        QString expected;
    };
    // The three kinds differ in what the user reads: a time-out gives a fixed message whatever its
    // own text, a qm::Error passes its text on unchanged, and another standard exception gets a
    // prefix, so "boom" becomes "翻译失败：boom".
    const Case cases[] = {
        {"time-out", [] { throw TimeoutError("x"); }, LangTranslateThread::kTimeoutMessage},
        {"back-end failure", [] { throw qm::Error("网络请求失败：服务器拒绝连接"); }, "网络请求失败：服务器拒绝连接"},
        {"foreign exception", [] { throw std::runtime_error("boom"); }, "翻译失败：boom"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto doc = document(c.name, {{"k", "v"}});
        // The translator's lambda takes its own copy, so it holds no reference to the loop's case
        // while it runs on the worker's thread.
        auto fail = c.fail;
        LangTranslateThread worker({*doc}, std::make_unique<ScriptedTranslator>(
                                              [fail](const QString &, int, ScriptedTranslator &) -> Translation {
                                                  fail();
                                                  return {};
                                              }));
        const QStringList log = run(worker);
        EXPECT_EQ(log.back(), "error:" + c.expected);
        EXPECT_EQ(count_of(log, "error:"), 1);
        EXPECT_EQ(count_of(log, "finished"), 0);
        EXPECT_TRUE(cache_of(*doc).isEmpty());
    }
}

TEST_F(WorkerTest, ServiceErrorTextNeverReplacesATranslation)
{
    auto doc = document("a", {{"k1", "Hello"}, {"k2", "World"}});
    // One row starts with a translation and the other without, because the error text must neither
    // replace the first nor fill the second.
    doc->lang_bilingual_list->set_translations(0, "你好", "你好");
    auto translator = std::make_unique<ScriptedTranslator>([](const QString &text, int, ScriptedTranslator &) {
        return Translation{"翻译出错：回复中没有 result", 0, true};
    });
    LangTranslateThread worker({*doc}, std::move(translator));
    const QStringList log = run(worker);
    EXPECT_EQ(log.back(), "finished");
    EXPECT_TRUE(log.contains("info:翻译结果为:翻译出错：回复中没有 result"));
    const auto rows = doc->lang_bilingual_list->snapshot();
    EXPECT_EQ(rows[0].translation, "你好");
    EXPECT_EQ(rows[0].machine_translation, "翻译出错：回复中没有 result");
    EXPECT_EQ(rows[1].translation, "");
    // The cache takes the translation column and leaves out rows where it is empty. So k1 keeps
    // its old text, k2 is missing, and the error text is not saved.
    EXPECT_EQ(cache_of(*doc), QStringList({"k1=你好"}));
}

// The GUI thread edits a row's translation while the worker stores the service's error text for
// that row: every edit stays, read back at once and at the end. The translator holds each row
// until the editor has begun a burst of edits on it, so the worker's store lands inside the burst.
TEST_F(WorkerTest, EditsDuringAServiceErrorAreKept)
{
    constexpr int kRows = 100;
    constexpr int kEdits = 2000;
    Entries entries;
    for (int r = 0; r < kRows; ++r)
        entries.append({QString("k%1").arg(r), QString("Source %1").arg(r)});
    auto doc = document("edits", entries);
    auto rows = doc->lang_bilingual_list;

    // The mutex guards the four variables below and nothing else; the rows are deliberately edited
    // outside it. Each side waits for the other once per row, so the two threads stay on the same
    // row.
    std::mutex m;
    std::condition_variable changed;
    int at_row = -1;       // the row the translator has been asked for
    int editing_row = -1;  // the row the editor has begun on
    int edited_rows = 0;   // rows the editor is done with
    bool over = false;     // the run ended (a failing run must not leave the editor waiting)
    auto translator = std::make_unique<ScriptedTranslator>([&](const QString &text, int call, ScriptedTranslator &) {
        const int r = call - 1;
        std::unique_lock lock(m);
        // For row 1 this waits until edited_rows is 1, meaning the burst on row 0 is over. Without
        // it the translator could run ahead and its store would miss the burst meant for it.
        changed.wait(lock, [&] { return edited_rows >= r; });
        at_row = r;
        changed.notify_all();
        // Returning only after the editor has claimed the row is what puts the worker's store next
        // to the edits. The lock is local and is released on return, so the store itself happens
        // without it.
        changed.wait(lock, [&] { return editing_row >= r; });
        return Translation{"翻译出错：" + text, 0, true};
    });

    int lost = 0;
    std::thread editor([&] {
        for (int r = 0; r < kRows; ++r) {
            {
                std::unique_lock lock(m);
                // The wait also ends with the run. After a complete run that cuts nothing short,
                // because the translator could only answer the last row once the editor had begun
                // on it.
                changed.wait(lock, [&] { return at_row >= r || over; });
                if (over)
                    return;
                editing_row = r;
            }
            // The lock's scope has closed here, so the translator can wake and answer while the
            // burst below is running.
            changed.notify_all();
            for (int v = 1; v <= kEdits; ++v) {
                const QString edit = QString("手改 %1.%2").arg(r).arg(v);
                rows->set_translation(r, edit);
                // Adds 1 when the value read back is not the one just written. Only this thread
                // writes lost, and the test reads it after join(), so a plain int is enough.
                lost += rows->value(r, Column::Translation) != edit;
            }
            {
                const std::lock_guard lock(m);
                edited_rows = r + 1;
            }
            changed.notify_all();
        }
    });
    LangTranslateThread worker({*doc}, std::move(translator));
    const QStringList log = run(worker);
    {
        const std::lock_guard lock(m);
        over = true;
    }
    // The editor must be woken and joined before the test ends, since it refers to local variables
    // and since destroying a joinable std::thread terminates the program.
    changed.notify_all();
    editor.join();

    EXPECT_EQ(log.back(), "finished");
    EXPECT_EQ(lost, 0);
    for (int r = 0; r < kRows; ++r) {
        const auto row = rows->row(r);
        // The last edit of each burst must win, for example "手改 0.2000" on row 0, while the error
        // text goes to the machine column only.
        EXPECT_EQ(row.translation, QString("手改 %1.%2").arg(r).arg(kEdits));
        EXPECT_EQ(row.machine_translation, QString("翻译出错：Source %1").arg(r));
    }
}

TEST_F(WorkerTest, EmptyDocumentsReportNothing)
{
    auto empty = document("empty", {});
    auto full = document("full", {{"k1", "a"}, {"k2", "b"}, {"k3", "c"}});
    {
        LangTranslateThread worker(LangTranslateThread::Documents{}, upper_case());
        EXPECT_EQ(run(worker), QStringList({"finished"}));
    }
    {
        LangTranslateThread worker({*empty}, upper_case());
        EXPECT_EQ(run(worker), QStringList({"finished"}));
        EXPECT_TRUE(cache_of(*empty).isEmpty());
    }
    {
        // Empty documents around a full one must not disturb its figures: three rows give 33, 66
        // and 100, cut rather than rounded, and the end is still reported once.
        LangTranslateThread worker({*empty, *full, *empty}, upper_case());
        EXPECT_EQ(worker.count(), 3);
        const QStringList log = run(worker);
        EXPECT_EQ(log.filter("progress:"), QStringList({"progress:33", "progress:66", "progress:100"}));
        EXPECT_EQ(log.back(), "finished");
        EXPECT_EQ(count_of(log, "finished"), 1);
    }
    // A row with an empty source goes to the translator and adds nothing to the count.
    auto blank = document("blank", {{"k1", ""}, {"k2", "ab"}});
    LangTranslateThread worker({*blank}, upper_case());
    const QStringList log = run(worker);
    EXPECT_EQ(log.filter("index:"), QStringList({"index:翻译进度:1,已耗字符：0", "index:翻译进度:2,已耗字符：2"}));
    // Two calls for two rows show that the blank source was not skipped. The cast to a reference
    // throws if the worker holds another type, so it cannot yield a null pointer.
    EXPECT_EQ(dynamic_cast<ScriptedTranslator &>(worker.translator()).calls(), 2);
}

TEST_F(WorkerTest, StopBeforeDuringAndAfter)
{
    struct Case
    {
        const char *name;
        int stop_at_call; // 0: before the start; -1: after the end
        QStringList first_cache;
        QStringList second_cache;
        int calls;
    };
    // A cache is filled only when its document's last row completes. Stopping in call 1 thus
    // leaves both empty, while stopping in call 2 saves the first document and never begins the
    // second.
    const Case cases[] = {
        {"before the first row", 0, {}, {}, 0},
        {"during a middle row", 1, {}, {}, 1},
        {"during the last row of the first document", 2, {"a1=ONE", "a2=TWO"}, {}, 2},
        {"during the last row of the run", 4, {"a1=ONE", "a2=TWO"}, QStringList{"b1=THREE", "b2=FOUR"}, 4},
        {"after the end", -1, {"a1=ONE", "a2=TWO"}, QStringList{"b1=THREE", "b2=FOUR"}, 4},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Documents and caches of the previous case must go, or their contents could pass for this
        // case's result. The folder removed is also the current directory, so it has to be made
        // and entered again.
        QDir(m_dir.path()).removeRecursively();
        QDir().mkpath(m_dir.path());
        QDir::setCurrent(m_dir.path());
        auto first = document("a", {{"a1", "one"}, {"a2", "two"}});
        auto second = document("b", {{"b1", "three"}, {"b2", "four"}});
        // The lambda needs the worker, which does not exist until the lambda has been handed over.
        // It therefore captures this pointer by reference, and the pointer is set before run()
        // starts the thread.
        LangTranslateThread *self = nullptr;
        const int stop_at = c.stop_at_call;
        LangTranslateThread worker(
            {*first, *second}, std::make_unique<ScriptedTranslator>([&self, stop_at](const QString &text, int call,
                                                                                    ScriptedTranslator &) {
                if (call == stop_at) {
                    self->stop();
                    // The repeated call checks that a second stop changes nothing: there must
                    // still be exactly one "finished" report.
                    self->stop();
                }
                return Translation{text.toUpper()};
            }));
        self = &worker;
        // A stop made before the start must hold: the run then ends with zero calls instead of
        // forgetting the request when the thread starts.
        if (stop_at == 0)
            worker.stop();
        QStringList log = run(worker);
        if (stop_at == -1) {
            worker.stop();
            QCoreApplication::processEvents();
        }
        EXPECT_EQ(log.back(), "finished");
        EXPECT_EQ(count_of(log, "finished"), 1);
        EXPECT_EQ(count_of(log, "error:"), 0);
        // The row during which the stop comes still reports its result and remaining time, so both
        // counts equal the number of calls.
        EXPECT_EQ(count_of(log, "info:翻译结果为:"), c.calls);
        EXPECT_EQ(count_of(log, "remain:"), c.calls);
        EXPECT_EQ(cache_of(*first), c.first_cache);
        EXPECT_EQ(cache_of(*second), c.second_cache);
        EXPECT_EQ(dynamic_cast<ScriptedTranslator &>(worker.translator()).calls(), c.calls);
        if (c.calls > 0) { // the row under way completes: both columns
            EXPECT_EQ(first->lang_bilingual_list->row(0).machine_translation, "ONE");
        }
    }
}

TEST_F(WorkerTest, FailureAfterAStopIsLoggedBeforeTheOneEndReport)
{
    // The stop comes during a row whose call then fails.
    {
        auto doc = document("a", {{"a1", "one"}, {"a2", "two"}});
        LangTranslateThread *self = nullptr;
        LangTranslateThread worker({*doc}, std::make_unique<ScriptedTranslator>(
                                              [&self](const QString &, int, ScriptedTranslator &) -> Translation {
                                                  self->stop();
                                                  throw qm::Error("后端失败");
                                              }));
        self = &worker;
        const QStringList log = run(worker);
        ASSERT_GE(log.size(), 2);
        // After a stop the failure is only worth a log line: it comes as "info" directly before
        // "finished", and no "error" may appear, or the run would report two ends.
        EXPECT_EQ(log[log.size() - 2], "info:终止时出错:后端失败");
        EXPECT_EQ(log.back(), "finished");
        EXPECT_EQ(count_of(log, "error:"), 0);
        EXPECT_EQ(doc->lang_bilingual_list->row(0).translation, "");
    }
    // The stop comes during the last row and the cache write then fails.
    {
        auto doc = document("b", {{"b1", "one"}});
        QFile blocker(m_dir.filePath("blocker"));
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        // "blocker" is a plain file, so no cache can be created beneath it. The path is changed
        // after document() has read the entries and before the worker gets the document, so only
        // the run's own cache write fails.
        doc->cache_file_path = m_dir.filePath("blocker/cache.json");
        LangTranslateThread *self = nullptr;
        LangTranslateThread worker({*doc}, std::make_unique<ScriptedTranslator>(
                                              [&self](const QString &text, int, ScriptedTranslator &) {
                                                  self->stop();
                                                  return Translation{text};
                                              }));
        self = &worker;
        const QStringList log = run(worker);
        ASSERT_GE(log.size(), 2);
        EXPECT_TRUE(log[log.size() - 2].startsWith("info:终止时出错:")) << log.join('\n').toStdString();
        EXPECT_EQ(log.back(), "finished");
        EXPECT_EQ(count_of(log, "error:"), 0);
    }
    // Without a stop the same cache failure is the run's error.
    {
        auto doc = document("c", {{"c1", "one"}});
        // Relies on the "blocker" file made in the block above, which is still in the temporary
        // folder.
        doc->cache_file_path = m_dir.filePath("blocker/cache.json");
        LangTranslateThread worker({*doc}, upper_case());
        const QStringList log = run(worker);
        EXPECT_TRUE(log.back().startsWith("error:")) << log.join('\n').toStdString();
        EXPECT_EQ(count_of(log, "finished"), 0);
    }
}

TEST_F(WorkerTest, GuiThreadEditsRowsWhileTheWorkerWritesThem)
{
    Entries entries;
    for (int i = 0; i < 400; ++i)
        entries.append({QString("k%1").arg(i), QString("text %1").arg(i)});
    auto doc = document("shared", entries);
    auto rows = doc->lang_bilingual_list;
    LangTranslateThread worker({*doc}, upper_case());

    // The "GUI": a zero-interval timer edits and reads rows and saves the page's document
    // between the queued reports.
    int tick = 0;
    QTimer editor;
    QObject::connect(&editor, &QTimer::timeout, [&] {
        // The step of 7 shares no factor with 400, so the edits go 0, 7, 14 and so on and reach
        // every row within 400 ticks instead of circling among a few.
        const qsizetype i = (tick++ * 7) % rows->size();
        rows->set_translation(i, QStringLiteral("手改"));
        (void)rows->row((i + 3) % rows->size());
        if (tick % 50 == 0) // the page saving progress (F5) meanwhile
            doc->save_cache();
    });
    // A zero interval makes the timer fire whenever the event loop in run() is free, so the edits
    // mix with the queued reports while the worker's thread writes.
    editor.start(0);
    const QStringList log = run(worker);
    editor.stop();

    EXPECT_EQ(log.back(), "finished");
    // Guards against an empty success: if the timer had never fired, no edit would have met the
    // worker's writes.
    EXPECT_GT(tick, 0);
    const auto snapshot = rows->snapshot();
    for (qsizetype i = 0; i < snapshot.size(); ++i) {
        // The edits touch only the translation column, so the machine column must hold the
        // worker's text in every row. The translation may be either value, depending on who wrote
        // last.
        EXPECT_EQ(snapshot[i].machine_translation, QString("TEXT %1").arg(i));
        EXPECT_TRUE(snapshot[i].translation == QString("TEXT %1").arg(i) || snapshot[i].translation == "手改");
    }
}

TEST(WorkerEstimate, RemainingTimeAndPercentage)
{
    struct Time
    {
        long long rows;
        double seconds;
        const char *text;
    };
    // Minutes are cut and seconds are rounded on their own, with halves going to the even number:
    // 5 x 0.5 = 2.5 gives 2, but 7 x 0.5 = 3.5 gives 4. Seconds do not carry over, so 119 x 0.5 =
    // 59.5 shows as 0 minutes 60 seconds, and 60.5 as 1 minute 0.
    const Time times[] = {
        {0, 3.0, "预计还需: 0分0秒"},    {10, 0.53, "预计还需: 0分5秒"},  {5, 0.5, "预计还需: 0分2秒"},
        {7, 0.5, "预计还需: 0分4秒"},    {150, 1.23, "预计还需: 3分4秒"}, {121, 0.5, "预计还需: 1分0秒"},
        {119, 0.5, "预计还需: 0分60秒"}, {1000, 7.5, "预计还需: 125分0秒"},
    };
    for (const Time &t : times)
        EXPECT_EQ(LangTranslateThread::remaining_time_text(t.rows, t.seconds), QString::fromUtf8(t.text))
            << t.rows << " x " << t.seconds;

    struct Percent
    {
        int i, n, expected;
    };
    // The quotient is formed in floating point and then cut, and these values pin that down:
    // 29/100 times 100 falls just below 29 and gives 28, and 57/100 gives 56 in the same way.
    // Integer arithmetic would give 29 and 57.
    for (const Percent &p : {Percent{1, 3, 33}, Percent{2, 3, 66}, Percent{3, 3, 100}, Percent{29, 100, 28},
                             Percent{1, 150, 0}, Percent{57, 100, 56}})
        EXPECT_EQ(qm::util::percent(p.i, p.n), p.expected) << p.i << "/" << p.n;
}
