// What the work page's saving, folder batch and migration cost on modpack-sized data: F3 of a
// 50,000-row document, reading a batch folder of 1,000 files (100,000 entries), and a migration
// of 50,000 rows against 50,000-entry older files.
#include "common/config/config.h"
#include "common/lang/lang.h"
#include "common/lang/lang_file.h"
#include "common/lang/migration.h"
#include "common/lang/save_target.h"
#include "common/translate/batch_collection.h"

#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <string>

namespace {

constexpr int kRows = 50000;

boost::json::object english(int entries, const std::string &prefix)
{
    boost::json::object data;
    data.reserve(entries);
    for (int i = 0; i < entries; ++i) {
        const std::string n = std::to_string(i);
        data[prefix + ".material_" + n + ".name"] = "Refined Material " + n + " \xC2\xA7" "7(tier " + std::to_string(i % 9) + ")";
    }
    return data;
}

struct Work
{
    QTemporaryDir dir;
    Work() { qm::cfg().set(qm::cfg().workFolder, dir.filePath(QStringLiteral("work"))); }
    QString path(const QString &relative) const
    {
        const QString p = dir.filePath(relative);
        QDir().mkpath(QFileInfo(p).path());
        return p;
    }
};

// F3: the table of translated rows from one snapshot, written as the Chinese ".json" file.
void save_document(benchmark::State &state)
{
    Work work;
    const QString source = work.path(QStringLiteral("mods/examplemod/lang/en_us.json"));
    qm::lang::save_lang_file(english(kRows, "item.examplemod"), source);
    qm::lang::Lang doc;
    doc.read_lang(source);
    for (qsizetype i = 0; i < doc.lang_bilingual_list->size(); ++i)
        doc.lang_bilingual_list->set_machine_result(i, QStringLiteral("精炼材料 %1 §7（%2 级）").arg(i).arg(i % 9));
    const QString target = qm::lang::chinese_file_target(source);
    for (auto _ : state) {
        const boost::json::object table = qm::lang::translation_table(doc.lang_bilingual_list->snapshot());
        qm::lang::write_translations(table, target, std::nullopt);
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(save_document)->Unit(benchmark::kMillisecond);

// A batch folder of 1,000 language files of 100 entries, in 50 mod folders; every file read
// into its document with its progress cache.
void read_batch_folder(benchmark::State &state)
{
    Work work;
    for (int mod = 0; mod < 50; ++mod)
        for (int file = 0; file < 20; ++file) {
            const std::string prefix = "mod" + std::to_string(mod) + ".f" + std::to_string(file);
            const QString name = QStringLiteral("pack/mods/mod%1/lang/part%2_en_us.%3")
                                     .arg(mod)
                                     .arg(file)
                                     .arg(file % 2 ? QStringLiteral("lang") : QStringLiteral("json"));
            qm::lang::save_lang_file(english(100, prefix), work.path(name));
        }
    const QString folder = work.dir.filePath(QStringLiteral("pack"));
    const bool fresh = state.range(0) == 1;
    qm::translate::read_batch(qm::translate::collect_batch(folder));
    for (auto _ : state) {
        if (fresh) {
            state.PauseTiming();
            QDir(work.dir.filePath(QStringLiteral("work/.vesk"))).removeRecursively();
            state.ResumeTiming();
        }
        const auto documents = qm::translate::read_batch(qm::translate::collect_batch(folder));
        benchmark::DoNotOptimize(documents.documents.size());
    }
    state.SetItemsProcessed(state.iterations() * 100000);
}
// 0: every file's progress cache is there already; 1: the first batch, which writes all 1,000.
BENCHMARK(read_batch_folder)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The older English and Chinese files of 50,000 entries each (keys renamed since, texts kept),
// read and matched against a 50,000-row document.
void migrate_document(benchmark::State &state)
{
    Work work;
    const QString source = work.path(QStringLiteral("mods/examplemod/lang/en_us.json"));
    qm::lang::save_lang_file(english(kRows, "item.examplemod"), source);
    qm::lang::save_lang_file(english(kRows, "old.examplemod"), work.path(QStringLiteral("mods/examplemod/lang/old/en_us.json")));
    boost::json::object chinese;
    chinese.reserve(kRows);
    for (int i = 0; i < kRows; ++i)
        chinese["old.examplemod.material_" + std::to_string(i) + ".name"] = "精炼材料 " + std::to_string(i);
    qm::lang::save_lang_file(chinese, work.path(QStringLiteral("mods/examplemod/lang/old/zh_cn.json")));
    qm::lang::Lang doc;
    doc.read_lang(source);
    for (auto _ : state) {
        const std::optional<int> count = qm::lang::migrate_from_old(doc);
        if (count != kRows)
            state.SkipWithError("not every row matched");
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(migrate_document)->Unit(benchmark::kMillisecond);

} // namespace
