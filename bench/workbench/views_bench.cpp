// The work page's views at the size of a large modpack: filling the browse table with 50,000
// entries, scrolling it, searching it; refreshing the review view over 50,000 rows with 200
// progress caches of 500 entries; showing the next entry with 8 suggestion cards; and one key
// release in a 5,000-character entry.
#include "common/config/config.h"
#include "common/json/json.h"
#include "common/lang/row_list.h"
#include "kit/widgets/item_views.h"
#include "kit/widgets/line_edit.h"
#include "view/work/browse_lang_widget.h"
#include "view/work/link_card.h"
#include "view/work/mc_color_edit.h"
#include "view/work/review_lang_widget.h"

#include <QApplication>
#include <QVBoxLayout>
#include <QDir>
#include <QFile>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextCursor>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace {

constexpr int kEntries = 50000;

QTemporaryDir &temp()
{
    static QTemporaryDir dir;
    return dir;
}

qm::lang::RowListPtr big_rows()
{
    static const qm::lang::RowListPtr rows = [] {
        QVector<qm::lang::Row> out;
        out.reserve(kEntries);
        for (int i = 0; i < kEntries; ++i) {
            // Every thousandth row is a text that the caches and the glossary know.
            const QString source = i % 1000 == 1 ? QStringLiteral("Mossy Cobblestone Wall")
                                                 : QStringLiteral("Refined Material %1 \u00A77(tier %2)").arg(i).arg(i % 9);
            out.push_back({QStringLiteral("item.examplemod.material_%1.name").arg(i), source,
                           QStringLiteral("精炼材料 %1").arg(i), i % 1000 == 1 ? QStringLiteral("苔石墙（机翻）") : QString()});
        }
        return std::make_shared<qm::lang::RowList>(out);
    }();
    return rows;
}

// 200 caches of 500 entries under the work folder; that text is in 2 of them (2 cache cards).
void write_caches()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    const QString work = temp().filePath(QStringLiteral("work"));
    const QString cache = work + QStringLiteral("/.vesk/cache");
    QDir().mkpath(cache);
    for (int f = 0; f < 200; ++f) {
        boost::json::object o;
        for (int e = 0; e < 500; ++e) {
            boost::json::object entry;
            entry["ori"] = e == 7 && f % 100 == 0 ? std::string("Mossy Cobblestone Wall") : "Material " + std::to_string(f) + "-" + std::to_string(e);
            entry["trans"] = "材料 " + std::to_string(f) + "-" + std::to_string(e);
            o["item.mod" + std::to_string(f) + ".thing_" + std::to_string(e)] = std::move(entry);
        }
        const std::string text = qm::json::dumps(o, 1);
        QFile file(QDir(cache).filePath(QStringLiteral("%1.json").arg(f, 32, 16, QLatin1Char('0'))));
        if (!file.open(QIODevice::WriteOnly) || file.write(text.data(), qint64(text.size())) != qint64(text.size()))
            std::abort();
    }
    qm::cfg().set(qm::cfg().workFolder, work);
}

void BM_BrowseFill(benchmark::State &state)
{
    BrowseLangWidget view(big_rows());
    for (auto _ : state)
        view.update_table(big_rows());
    state.counters["rows"] = view.table->rowCount();
}
BENCHMARK(BM_BrowseFill)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// One page down the filled table, painted.
void BM_BrowseScrollPage(benchmark::State &state)
{
    BrowseLangWidget view(big_rows());
    view.update_table(big_rows());
    view.resize(1600, 720);
    view.show();
    QApplication::processEvents();
    QScrollBar *bar = view.table->verticalScrollBar();
    int at = 0;
    for (auto _ : state) {
        at = (at + bar->pageStep()) % bar->maximum();
        bar->setValue(at);
        view.table->viewport()->repaint();
    }
}
BENCHMARK(BM_BrowseScrollPage)->Unit(benchmark::kMillisecond);

void BM_BrowseSearch(benchmark::State &state)
{
    BrowseLangWidget view(big_rows());
    view.update_table(big_rows());
    view.searchWorkEdit->setText(QStringLiteral("  TIER 3 "));
    for (auto _ : state)
        view.handle_work_search();
}
BENCHMARK(BM_BrowseSearch)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The refresh as the GUI thread sees it (argument 0; these caches are read aside), and until
// the cache cards of the first entry are in (argument 1).
void BM_ReviewRefresh(benchmark::State &state)
{
    write_caches();
    const bool untilCards = state.range(0) == 1;
    ReviewLangWidget view(big_rows());
    QSignalSpy ready(&view, &ReviewLangWidget::cacheTableReady);
    for (auto _ : state) {
        ready.clear();
        view.update_table(big_rows());
        if (!untilCards)
            state.PauseTiming();
        if (ready.isEmpty() && !ready.wait(10000))
            state.SkipWithError("the caches never came in");
        if (!untilCards)
            state.ResumeTiming();
    }
    state.counters["cache_entries"] = double(view.all_cache_dic->table().size());
}
BENCHMARK(BM_ReviewRefresh)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// From the row before the known text to it and back: 2 cache cards, the machine translation
// and 5 glossary cards are shown each time (8 cards), the old ones deleted.
void BM_ReviewNextWithEightCards(benchmark::State &state)
{
    write_caches();
    ReviewLangWidget view(big_rows());
    QSignalSpy ready(&view, &ReviewLangWidget::cacheTableReady);
    view.update_table(big_rows());
    if (ready.isEmpty())
        ready.wait(10000);
    view.resize(1600, 900);
    view.show();
    QApplication::processEvents();
    view.jump_index_edit->setText(QStringLiteral("1"));
    view.jump_to();
    int cards = 0;
    for (auto _ : state) {
        view.next_data(); // row 1: the known text
        cards = view.suggestPanel->vBoxLayout->count();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
        view.prev_data();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
    }
    state.counters["cards"] = cards;
}
BENCHMARK(BM_ReviewNextWithEightCards)->Unit(benchmark::kMillisecond);

// One typed character and its undo near the start of a 5000-character line: the line is
// rendered again for each, then painted.
void BM_KeystrokeIn5000Characters(benchmark::State &state)
{
    QString text;
    while (text.size() < 5000)
        text += QStringLiteral("&6Gold &lbold&r plain text §a绿色 <tag> & more. ");
    text.truncate(5000);
    McColorEdit edit;
    edit.resize(800, 100);
    edit.show();
    edit.setText(text);
    QTextCursor at = edit.textCursor();
    at.setPosition(10);
    edit.setTextCursor(at);
    QApplication::processEvents();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    for (auto _ : state) {
        QApplication::sendEvent(&edit, &press);
        edit.viewport()->repaint();
        edit.undo();
        edit.viewport()->repaint();
    }
}
BENCHMARK(BM_KeystrokeIn5000Characters)->Unit(benchmark::kMillisecond);

} // namespace
