// Translation runs through the real page with a scripted translator: reports, the end of a run
// (finished, stopped, failed, timed out), one run at a time, a worker that cannot be built, a
// file opened mid-run, the entry on show following the worker, and closing mid-run.
#include "gate.h"
#include "page_fixture.h"

#include "common/error.h"
#include "common/json/json.h"
#include "kit/widgets/item_views.h"
#include "kit/widgets/line_edit.h"
#include "kit/widgets/progress_bar.h"
#include "kit/widgets/state_tool_tip.h"
#include "view/work/browse_lang_widget.h"
#include "view/work/file_browser.h"
#include "view/work/mc_color_edit.h"
#include "view/work/pivot_interface.h"
#include "view/work/review_lang_widget.h"
#include "view/work/search_interface.h"

#include <QFile>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>

#include <atomic>
#include <thread>

using qm::lang::Column;
using qm::test::ScriptedTranslator;
using qm::translate::Translation;
using workpage_test::Gate;
using workpage_test::Harness;

namespace {

QStringList stateTips(QWidget *window)
{
    QStringList out;
    for (auto *tip : window->findChildren<qm::kit::StateToolTip *>())
        out << tip->title() + "|" + tip->content() + (tip->isDone() ? "|done" : "|running");
    return out;
}

QString cacheText(const qm::lang::Lang &doc)
{
    QFile f(doc.cache_file_path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString("(none)");
}

} // namespace

class RunTest : public QObject
{
    Q_OBJECT
    Harness h;

    // A document of three rows, open on the page.
    std::shared_ptr<qm::lang::Lang> openThree()
    {
        h.page->handle_choose_file(h.file("mods/x/lang/en_us.json", R"({"a": "one", "b": "two", "c": "three"})"));
        Harness::takeBars(h.page);
        return h.page->lang;
    }
    // A key with the focus in the file browser's tree.
    void press(Qt::Key key)
    {
        h.page->fileBrowser->tree_view->setFocus();
        QTest::keyClick(h.page->fileBrowser->tree_view, key);
    }
    // F1 with a translator that upper-cases each text and holds call `held` until the gate opens;
    // true once that call has arrived.
    bool startHeld(Gate &gate, int held)
    {
        h.script([&gate, held](const QString &text, int call, ScriptedTranslator &) {
            if (call == held)
                gate.pass(call);
            return Translation{text.toUpper()};
        });
        press(Qt::Key_F1);
        return gate.waitUntilReached(held);
    }
    QStringList logLines() const { return h.page->transLog->toPlainText().split('\n'); }

private slots:
    // Tool tips stay after their end so that their last state can be read.
    void initTestCase() { qm::kit::StateToolTip::setDoneDelay(600000); }
    void cleanupTestCase() { qm::kit::StateToolTip::setDoneDelay(0); }
    void init() { h.open(); }
    void cleanup() { h.close(); }

    void aRunOfThreeRows()
    {
        auto doc = openThree();
        h.script([](const QString &text, int, ScriptedTranslator &self) {
            if (text == "two")
                self.notice("注意:<b>markup</b> & <player>\nsecond line");
            return Translation{text.toUpper()};
        });
        QSignalSpy values(h.page->progressBar, &QProgressBar::valueChanged);
        press(Qt::Key_F1);
        QCOMPARE(stateTips(h.window()), QStringList{"翻译|执行中,请耐心等待|running"});
        QVERIFY(h.page->stateTooltip);
        QVERIFY(h.waitForEnd());

        QList<int> seen;
        for (const auto &v : values)
            seen << v.at(0).toInt();
        QCOMPARE(seen, QList<int>({33, 66, 100}));
        QVERIFY(h.page->progressBar->isHidden());
        QCOMPARE(stateTips(h.window()), QStringList{"翻译|完成，你可以在编辑视图中查看! 😆|done"});
        QVERIFY(!h.page->stateTooltip);
        QCOMPARE(h.page->remain_time_label->text(), QString());
        ReviewLangWidget *review = h.page->langBrowser->reviewInterface;
        QCOMPARE(review->current_trans_info->text(), QString("翻译进度:3,已耗字符：11"));
        // One line per message, markup shown as written.
        QCOMPARE(logLines(), QStringList({"正在翻译:one", "翻译结果为:ONE", "正在翻译:two",
                                          "注意:<b>markup</b> & <player>\\nsecond line", "翻译结果为:TWO",
                                          "正在翻译:three", "翻译结果为:THREE"}));
        const auto rows = doc->lang_bilingual_list->snapshot();
        QCOMPARE(rows[2].translation, QString("THREE"));
        QCOMPARE(rows[2].machine_translation, QString("THREE"));
        QVERIFY(cacheText(*doc).contains("\"trans\": \"TWO\""));
        // Both views refreshed from the document: the review view back at its first entry.
        QCOMPARE(review->data_array, doc->lang_bilingual_list);
        QCOMPARE(review->text_edit_trans->toPlainText(), QString("ONE"));
        QVERIFY(Harness::takeBars(h.page).isEmpty());
    }

    void aStopDuringABlockedRow()
    {
        auto doc = openThree();
        Gate gate;
        h.page->langBrowser->reviewInterface->next_data();
        QVERIFY(startHeld(gate, 2));
        h.page->remain_time_label->setText("预计还需: 0分1秒");
        QTest::keyClick(h.page->searchDictInterface->lineEdit, Qt::Key_F2);
        QCOMPARE(h.page->remain_time_label->text(), QString());
        QVERIFY(h.page->is_translating());
        gate.open();
        QVERIFY(h.waitForEnd());

        const auto rows = doc->lang_bilingual_list->snapshot();
        QCOMPARE(rows[0].translation, QString("ONE"));
        QCOMPARE(rows[1].translation, QString("TWO"));
        QCOMPARE(rows[2].translation, QString());
        QCOMPARE(cacheText(*doc), QString("{}"));
        // Stopped, not finished: the tool tip tells so, with the rows done of all.
        QCOMPARE(stateTips(h.window()), QStringList{"翻译|已终止，已完成 2/3 条|done"});
        QVERIFY(h.page->progressBar->isHidden());
        QCOMPARE(h.page->langBrowser->reviewInterface->current_index, 0);
        QVERIFY(Harness::takeBars(h.page).isEmpty());

        // A stop after the end: only the label is emptied; nothing is handled again.
        h.page->remain_time_label->setText("x");
        h.page->langBrowser->reviewInterface->next_data();
        press(Qt::Key_F2);
        QApplication::processEvents();
        QCOMPARE(h.page->remain_time_label->text(), QString());
        QCOMPARE(h.page->langBrowser->reviewInterface->current_index, 1);
        QCOMPARE(stateTips(h.window()).size(), 1);
        QVERIFY(Harness::takeBars(h.page).isEmpty());
    }

    void failures_data()
    {
        QTest::addColumn<int>("limitMs");
        QTest::addColumn<QString>("bar");
        QTest::newRow("failure at row 2") << 0 << "error|API调用失败|错误信息:服务不可用|10000";
        QTest::newRow("time-out") << 50 << "error|API调用失败|错误信息:  请求超时，请检查你的接口配置是否正确|10000";
    }
    void failures()
    {
        QFETCH(int, limitMs);
        QFETCH(QString, bar);
        auto doc = openThree();
        h.script(
            [limitMs](const QString &text, int call, ScriptedTranslator &) {
                if (call == 2) {
                    if (limitMs == 0)
                        throw qm::Error("服务不可用");
                    // A back end slower than the limit.
                    std::this_thread::sleep_for(std::chrono::milliseconds(limitMs * 3));
                }
                return Translation{text.toUpper()};
            },
            limitMs);
        ReviewLangWidget *review = h.page->langBrowser->reviewInterface;
        review->next_data();
        press(Qt::Key_F1);
        QVERIFY(h.waitForEnd());
        QCOMPARE(Harness::takeBars(h.page), QStringList{bar});
        // No tool tip is left to say "running" or to show a check mark: the error bar tells.
        QTRY_COMPARE(stateTips(h.window()), QStringList{});
        QVERIFY(!h.page->stateTooltip);
        QVERIFY(h.page->progressBar->isHidden());
        // The estimate of the row before stays; the views are not refreshed.
        QCOMPARE(h.page->remain_time_label->text(), QString("预计还需: 0分0秒"));
        QCOMPARE(review->current_index, 1);
        QCOMPARE(doc->lang_bilingual_list->value(0, Column::Translation), QString("ONE"));
        QCOMPARE(doc->lang_bilingual_list->value(1, Column::Translation), QString());
        QCOMPARE(cacheText(*doc), QString("{}"));
    }

    // A stop in a folder batch counts the rows done over all its documents.
    void aStoppedBatchCountsTheRowsOfEveryDocument()
    {
        h.file("flat/1.json", R"({"a": "1a", "b": "1b", "c": "1c"})");
        h.file("flat/2.json", R"({"a": "2a", "b": "2b"})");
        Gate gate;
        h.script([&gate](const QString &text, int call, ScriptedTranslator &) {
            if (call == 4)
                gate.pass(call);
            return Translation{text.toUpper()};
        });
        h.page->handle_choose_folder(h.work() + "/flat");
        QVERIFY(gate.waitUntilReached(4));
        h.page->handle_translate_stop();
        gate.open();
        QVERIFY(h.waitForEnd());
        QCOMPARE(stateTips(h.window()), QStringList{"翻译|已终止，已完成 4/5 条|done"});
        Harness::takeBars(h.page);
    }

    // The end of a run that completed rebuilds the page's document's progress cache as its file
    // holds it, so a refused file afterwards reports it; a stopped run saved nothing, and a
    // failed one neither.
    void theEndOfARunLeavesTheCacheOnTheDocument_data()
    {
        QTest::addColumn<QString>("end");
        QTest::addColumn<QStringList>("bars");
        const QString refused = "info|无法读取|暂时只支持lang与snbt任务文件|3000";
        QTest::newRow("completed") << "completed" << QStringList{refused, "success|读取到进度缓存||3000"};
        QTest::newRow("stopped") << "stopped" << QStringList{refused};
        QTest::newRow("failed") << "failed" << QStringList{refused};
    }
    void theEndOfARunLeavesTheCacheOnTheDocument()
    {
        QFETCH(QString, end);
        QFETCH(QStringList, bars);
        auto doc = openThree();
        QVERIFY(doc->cache_dic.empty());
        Gate gate;
        h.script([&gate, end](const QString &text, int call, ScriptedTranslator &) {
            if (end == "failed" && call == 3)
                throw qm::Error("服务不可用");
            if (end == "stopped" && call == 2)
                gate.pass(call);
            return Translation{text.toUpper()};
        });
        press(Qt::Key_F1);
        if (end == "stopped") {
            QVERIFY(gate.waitUntilReached(2));
            press(Qt::Key_F2);
            gate.open();
        }
        QVERIFY(h.waitForEnd());
        Harness::takeBars(h.page);
        if (end == "completed") {
            QCOMPARE(cacheText(*doc), QString::fromUtf8(qm::json::dumps(doc->cache_dic, 1).c_str()));
            QCOMPARE(qm::json::to_qstring(doc->cache_dic.at("b").at("trans").as_string()), QString("TWO"));
        } else {
            QVERIFY(doc->cache_dic.empty());
        }
        h.page->handle_choose_file(h.file("notes.txt", "x"));
        QCOMPARE(Harness::takeBars(h.page), bars);
    }

    // Before any file: the page's empty document runs and finishes at once; the views leave the
    // instruction rows for its (no) rows, and nothing is written.
    void aRunBeforeAnyFile()
    {
        h.script([](const QString &text, int, ScriptedTranslator &) { return Translation{text}; });
        const auto before = h.files();
        press(Qt::Key_F1);
        QVERIFY(h.waitForEnd());
        QCOMPARE(stateTips(h.window()), QStringList{"翻译|完成，你可以在编辑视图中查看! 😆|done"});
        QCOMPARE(h.page->langBrowser->reviewInterface->data_array, h.page->lang->lang_bilingual_list);
        QCOMPARE(h.page->langBrowser->browseInterface->table->rowCount(), 0);
        QVERIFY(h.page->transLog->toPlainText().startsWith("快捷键："));
        QCOMPARE(h.files(), before);
        QVERIFY(Harness::takeBars(h.page).isEmpty());
    }

    void stopBeforeAnyRun()
    {
        h.page->remain_time_label->setText("x");
        press(Qt::Key_F2);
        QCOMPARE(Harness::takeBars(h.page),
                 QStringList{"warning|终止出错|错误信息:还没有开始过翻译，没有可以终止的任务|10000"});
        QCOMPARE(h.page->remain_time_label->text(), QString("x"));
    }

    void aSecondStartDuringARunIsRefused()
    {
        openThree();
        Gate gate;
        int built = 0;
        h.page->set_worker_factory([&](const WorkInterface::Worker::Documents &documents) {
            ++built;
            return std::make_unique<WorkInterface::Worker>(
                documents, std::make_unique<ScriptedTranslator>([&](const QString &text, int call, ScriptedTranslator &) {
                    gate.pass(call);
                    return Translation{text};
                }));
        });
        press(Qt::Key_F1);
        QVERIFY(gate.waitUntilReached(1));
        QPointer<WorkInterface::Worker> first = h.page->translator_thread;
        press(Qt::Key_F1);
        QCOMPARE(built, 1);
        QCOMPARE(h.page->translator_thread, first);
        QCOMPARE(stateTips(h.window()).size(), 1);
        const QStringList bars = Harness::takeBars(h.page);
        QCOMPARE(bars.size(), 1);
        QVERIFY(bars.first().startsWith("warning|翻译进行中|"));
        gate.open();
        QVERIFY(h.waitForEnd());
        // The next start after the end runs, and the first worker goes once its thread is over.
        press(Qt::Key_F1);
        QVERIFY(h.waitForEnd());
        QCOMPARE(built, 2);
        QVERIFY(QTest::qWaitFor([&] { return first.isNull(); }));
    }

    void aWorkerThatCannotBeBuiltChangesNothing()
    {
        openThree();
        h.page->set_worker_factory([](const WorkInterface::Worker::Documents &) -> std::unique_ptr<WorkInterface::Worker> {
            throw qm::Error("本地模型加载失败：./models/minecraft-en-zh/config.json：文件不存在");
        });
        h.page->remain_time_label->setText("预计还需: 0分3秒");
        press(Qt::Key_F1);
        QCOMPARE(Harness::takeBars(h.page),
                 QStringList{"error|无法开始翻译|错误信息:本地模型加载失败：./models/minecraft-en-zh/config.json：文件不存在|10000"});
        QVERIFY(!h.page->is_translating());
        QVERIFY(!h.page->translator_thread);
        QVERIFY(stateTips(h.window()).isEmpty());
        QVERIFY(h.page->progressBar->isVisible());
        QCOMPARE(h.page->remain_time_label->text(), QString("预计还需: 0分3秒"));
        // And F2 still finds no worker.
        press(Qt::Key_F2);
        QCOMPARE(Harness::takeBars(h.page).size(), 1);
    }

    // A language file opened while the open document is being translated goes into a document of
    // its own: the worker's rows and its cache stay the translated document's.
    void aFileOpenedMidRun()
    {
        auto doc = openThree();
        Gate gate;
        QVERIFY(startHeld(gate, 1));
        const QString other = h.file("mods/y/lang/en_us.json", R"({"p": "Pig", "q": "Quartz"})");
        h.page->handle_choose_file(other);
        Harness::takeBars(h.page);
        QVERIFY(h.page->lang != doc);
        QCOMPARE(h.page->lang->file_path, other);
        QCOMPARE(doc->file_path, h.work() + "/mods/x/lang/en_us.json");
        gate.open();
        QVERIFY(h.waitForEnd());

        QCOMPARE(doc->lang_bilingual_list->value(2, Column::Translation), QString("THREE"));
        QVERIFY(cacheText(*doc).contains("\"trans\": \"THREE\""));
        const auto rows = h.page->lang->lang_bilingual_list->snapshot();
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows[0].translation, QString());
        QCOMPARE(rows[1].translation, QString());
        QCOMPARE(cacheText(*h.page->lang), QString("{}"));
        // The end refreshes the views from the document now open.
        QCOMPARE(h.page->langBrowser->reviewInterface->data_array, h.page->lang->lang_bilingual_list);
    }

    void theEntryOnShowFollowsTheWorker()
    {
        openThree();
        Gate gate;
        McColorEdit *box = h.page->langBrowser->reviewInterface->text_edit_trans;
        QVERIFY(startHeld(gate, 2));
        QVERIFY(QTest::qWaitFor([&] { return box->toPlainText() == "ONE"; }));
        QCOMPARE(h.page->lang->lang_bilingual_list->value(0, Column::Translation), QString("ONE"));
        gate.open();
        QVERIFY(h.waitForEnd());
    }

    void closingMidRun()
    {
        auto doc = openThree();
        Gate gate;
        QVERIFY(startHeld(gate, 2));
        // The call under way returns once the page has asked its workers to stop.
        QPointer<WorkInterface::Worker> worker = h.page->translator_thread;
        h.page->workers.add(worker, [&] { gate.open(); });
        h.close();
        QVERIFY(worker.isNull());
        QCOMPARE(doc->lang_bilingual_list->value(1, Column::Translation), QString("TWO"));
        QCOMPARE(doc->lang_bilingual_list->value(2, Column::Translation), QString());
        QCOMPARE(cacheText(*doc), QString("{}"));
    }
};

WORKPAGE_TEST(RunTest);
#include "run_test.moc"
