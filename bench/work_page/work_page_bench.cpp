// The work page in an offscreen window, timed the way the translator meets it: opening a
// document until both views are filled (200 progress caches in the work folder), scrolling the
// opened document in both views, one log message on a long log, a whole run through the page
// with an instant back end, and a glossary search from Enter to the tree shown.
#include "common/config/config.h"
#include "common/glossary/terms.h"
#include "common/json/json.h"
#include "common/lang/lang.h"
#include "common/lang/lang_file.h"
#include "common/translate/lang_translate_thread.h"
#include "kit/widgets/item_views.h"
#include "kit/widgets/line_edit.h"
#include "translate/scripted_translator.h"
#include "view/work/browse_lang_widget.h"
#include "view/work/pivot_interface.h"
#include "view/work/review_lang_widget.h"
#include "view/work/search_interface.h"
#include "view/work/work_interface.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <benchmark/benchmark.h>

#include <algorithm>

namespace {

// A work folder with 200 progress caches of 500 entries and documents of 2,000, 10,000 and
// 50,000 entries.
struct Fixture
{
    QTemporaryDir dir;
    QString work = dir.filePath(QStringLiteral("work"));

    Fixture()
    {
        qm::cfg().set(qm::cfg().workFolder, work);
        const QString caches = work + QStringLiteral("/.vesk/cache");
        QDir().mkpath(caches);
        for (int c = 0; c < 200; ++c) {
            boost::json::object cache;
            for (int i = 0; i < 500; ++i) {
                const std::string n = std::to_string(c * 500 + i);
                cache["item.mod" + std::to_string(c) + ".thing_" + n] = {{"ori", "Thing " + n},
                                                                         {"trans", "物品 " + n}};
            }
            qm::lang::save_lang_file(cache, caches + QStringLiteral("/%1.json").arg(c, 32, 16, QLatin1Char('0')));
        }
    }
    QString document(int entries)
    {
        const QString path = work + QStringLiteral("/mods/m%1/lang/en_us.json").arg(entries);
        if (!QFileInfo::exists(path)) {
            QDir().mkpath(QFileInfo(path).path());
            boost::json::object data;
            for (int i = 0; i < entries; ++i) {
                const std::string n = std::to_string(i);
                data["item.examplemod.material_" + n + ".name"] = "Refined Material " + n + " \xC2\xA7" "7(tier)";
            }
            qm::lang::save_lang_file(data, path);
        }
        return path;
    }
};

Fixture &fixture()
{
    static Fixture f;
    return f;
}

struct Window
{
    WorkInterface page;
    Window()
    {
        page.resize(1900, 1040);
        page.show();
        QTest::qWaitForWindowExposed(&page);
    }
};

void BM_Open(benchmark::State &state)
{
    const QString path = fixture().document(int(state.range(0)));
    Window w;
    for (auto _ : state) {
        w.page.handle_choose_file(path);
        QApplication::processEvents();
    }
    if (w.page.langBrowser->browseInterface->table->rowCount() != state.range(0))
        state.SkipWithError("the browse view was not filled");
}
BENCHMARK(BM_Open)->Arg(2000)->Arg(50000)->Unit(benchmark::kMillisecond)->Iterations(5);

// One step of scrolling each view over the 50,000-row document: the browse table a page down
// (with its repaint), the review view to its next entry. Reported: the mean; the slowest step
// is the counter "max_ms".
void BM_Scroll(benchmark::State &state)
{
    Window w;
    w.page.handle_choose_file(fixture().document(50000));
    const bool browse = state.range(0) == 0;
    if (!browse)
        w.page.langBrowser->handleJumpToReview(0);
    QScrollBar *bar = w.page.langBrowser->browseInterface->table->verticalScrollBar();
    double slowest = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        if (browse) {
            bar->setValue(bar->value() + bar->pageStep() >= bar->maximum() ? 0 : bar->value() + bar->pageStep());
            w.page.langBrowser->browseInterface->table->viewport()->repaint();
        } else {
            w.page.langBrowser->reviewInterface->next_data();
            w.page.langBrowser->reviewInterface->repaint();
        }
        slowest = std::max(slowest, t.nsecsElapsed() / 1e6);
    }
    state.counters["max_ms"] = slowest;
}
BENCHMARK(BM_Scroll)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(300);

void BM_LogAppend(benchmark::State &state)
{
    Window w;
    for (int i = 0; i < 100000; ++i)
        w.page.update_trans_log(QStringLiteral("翻译结果为:精炼材料 %1 <b>§7(tier)</b>").arg(i));
    w.page.flush_log();
    QApplication::processEvents();
    // Each message written on its own, as a slow run writes them.
    int i = 0;
    for (auto _ : state) {
        w.page.update_trans_log(QStringLiteral("正在翻译:Refined Material %1").arg(i++));
        w.page.flush_log();
    }
}
BENCHMARK(BM_LogAppend)->Unit(benchmark::kMicrosecond)->Iterations(2000);

// F1 to the end handled (views refreshed) for 10,000 rows and a back end that answers at once.
void BM_Run(benchmark::State &state)
{
    Window w;
    w.page.handle_choose_file(fixture().document(10000));
    w.page.set_worker_factory([](const WorkInterface::Worker::Documents &documents) {
        return std::make_unique<WorkInterface::Worker>(
            documents, std::make_unique<qm::test::ScriptedTranslator>(
                           [](const QString &text, int, qm::test::ScriptedTranslator &) {
                               return qm::translate::Translation{text};
                           }));
    });
    for (auto _ : state) {
        w.page.handle_translate_start(w.page.lang);
        while (w.page.is_translating())
            QApplication::processEvents(QEventLoop::WaitForMoreEvents);
        state.PauseTiming();
        w.page.translator_thread->wait();
        w.page.transLog->clear();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Run)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void BM_GlossarySearch(benchmark::State &state)
{
    qm::glossary::TERMS();
    SearchDictInterface panel;
    panel.setFixedHeight(400);
    panel.show();
    QTest::qWaitForWindowExposed(&panel);
    const QStringList words = {QStringLiteral("iron ingot"), QStringLiteral("spawner"), QStringLiteral("Redstone"),
                               QStringLiteral("crafting table")};
    int i = 0;
    for (auto _ : state) {
        panel.lineEdit->setText(words.at(i++ % words.size()));
        QTest::keyClick(panel.lineEdit, Qt::Key_Return);
        panel.tree->repaint();
    }
}
BENCHMARK(BM_GlossarySearch)->Unit(benchmark::kMillisecond)->Iterations(8);

} // namespace
