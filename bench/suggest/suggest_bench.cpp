// Reading and folding the progress caches of a large work folder, and one row's cached
// suggestions from the folded pool.
#include "common/json/json.h"
#include "common/suggest/cache_pool.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace {

// `files` caches of `entries` entries each, laid out like the program writes them. One key
// in ten is shared by every file (the same mod read again), so keys collide, and "Stone" is
// the source of one entry in 8 files.
struct Folder
{
    QTemporaryDir dir;
    QString cache;

    Folder(int files, int entries)
    {
        cache = dir.filePath(QStringLiteral("work/.vesk/cache"));
        for (int f = 0; f < files; ++f) {
            const QString sub = QDir(cache).filePath(f % 10 == 0 ? QStringLiteral("old") : QString());
            QDir().mkpath(sub);
            boost::json::object o;
            o.reserve(std::size_t(entries));
            for (int e = 0; e < entries; ++e) {
                const std::string key = e % 10 == 0 ? "item.shared." + std::to_string(e) + ".name"
                                                    : "item.mod" + std::to_string(f) + ".thing_" + std::to_string(e) + ".name";
                boost::json::object entry;
                entry["ori"] = e % 10 == 0     ? "Shared Block " + std::to_string(e)
                               : e == 1 && f % 125 == 0 ? std::string("Stone")
                                                        : "Refined Material " + std::to_string(f) + "-" + std::to_string(e) + " \xC2\xA7" "7(tier " + std::to_string(e % 9) + ")";
                entry["trans"] = "精炼材料 " + std::to_string(e) + " \xC2\xA7" "7（" + std::to_string(e % 9) + " 级）";
                o[key] = std::move(entry);
            }
            const std::string text = qm::json::dumps(o, 1);
            QFile file(QDir(sub).filePath(QStringLiteral("%1.json").arg(f, 32, 16, QLatin1Char('0'))));
            if (!file.open(QIODevice::WriteOnly) || file.write(text.data(), qint64(text.size())) != qint64(text.size()))
                std::abort();
        }
    }
};

void BM_ReadAndFold(benchmark::State &state)
{
    const Folder folder(int(state.range(0)), int(state.range(1)));
    std::size_t size = 0;
    for (auto _ : state) {
        const auto pool = qm::suggest::CachePool::read_folder(folder.cache);
        size = pool.table().size();
        benchmark::DoNotOptimize(size);
    }
    state.counters["table"] = double(size);
}
BENCHMARK(BM_ReadAndFold)->Args({1000, 300})->Args({300, 300})->Args({200, 500})->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_OneRowsSuggestions(benchmark::State &state)
{
    static const Folder folder(1000, 300);
    static const auto pool = qm::suggest::CachePool::read_folder(folder.cache);
    const QString source = QStringLiteral("Stone");
    qsizetype cards = 0;
    for (auto _ : state) {
        const QStringList t = pool.translations_for(source);
        cards = t.size();
        benchmark::DoNotOptimize(cards);
    }
    state.counters["cards"] = double(cards);
}
BENCHMARK(BM_OneRowsSuggestions)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
