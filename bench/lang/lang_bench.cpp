// Reading, caching and building the rows of a 50,000-entry language file, and writing the
// translations and the progress cache back, for ".json" and ".lang".
#include "common/config/config.h"
#include "common/json/json.h"
#include "common/lang/lang.h"
#include "common/lang/lang_file.h"
#include "common/lang/progress_cache.h"
#include "common/lang/row_list.h"
#include "common/text/utf8.h"
#include "common/text/atomic_write.h"

#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int kEntries = 50000;

struct Files
{
    QTemporaryDir dir;
    QString json;
    QString lang;

    Files()
    {
        qm::cfg().set(qm::cfg().workFolder, dir.filePath(QStringLiteral("work")));
        boost::json::object data;
        data.reserve(kEntries);
        for (int i = 0; i < kEntries; ++i) {
            const std::string n = std::to_string(i);
            data["item.examplemod.material_" + n + ".name"] =
                "Refined Material " + n + " \xC2\xA7" "7(tier " + std::to_string(i % 9) + ")";
        }
        json = dir.filePath(QStringLiteral("mods/examplemod/lang/en_us.json"));
        lang = dir.filePath(QStringLiteral("mods/examplemod/lang/en_us.lang"));
        QDir().mkpath(dir.filePath(QStringLiteral("mods/examplemod/lang")));
        qm::lang::save_lang_file(data, json);
        qm::lang::save_lang_file(data, lang);
        // Reopening a translated file is the heavy case: every row finds its cache entry.
        for (const QString &path : {json, lang}) {
            qm::lang::Lang doc;
            doc.read_lang(path);
            for (qsizetype i = 0; i < doc.lang_bilingual_list->size(); ++i)
                doc.lang_bilingual_list->set_machine_result(i, QStringLiteral("精炼材料 %1").arg(i));
            doc.save_cache();
        }
    }
};

Files &files()
{
    static Files f;
    return f;
}

void read_rows(benchmark::State &state, const QString &path)
{
    for (auto _ : state) {
        qm::lang::Lang doc;
        doc.read_lang(path);
        benchmark::DoNotOptimize(doc.lang_bilingual_list->size());
    }
}

void write_back(benchmark::State &state, const QString &path, const QString &out)
{
    qm::lang::Lang doc;
    doc.read_lang(path);
    for (auto _ : state) {
        // What the work page saves: key to translation of every translated row.
        boost::json::object translated;
        const auto rows = doc.lang_bilingual_list->snapshot();
        translated.reserve(static_cast<std::size_t>(rows.size()));
        for (const auto &row : rows)
            if (!row.translation.isEmpty())
                translated.insert_or_assign(qm::json::to_json_string(row.key), qm::json::to_json_value(row.translation));
        qm::lang::save_lang_file(translated, out);
        doc.save_cache();
    }
}

void BM_ReadJson(benchmark::State &state) { read_rows(state, files().json); }
void BM_ReadLang(benchmark::State &state) { read_rows(state, files().lang); }
void BM_WriteJson(benchmark::State &state)
{
    write_back(state, files().json, files().dir.filePath(QStringLiteral("mods/examplemod/lang/zh_cn.json")));
}
void BM_WriteLang(benchmark::State &state)
{
    write_back(state, files().lang, files().dir.filePath(QStringLiteral("mods/examplemod/lang/zh_cn.lang")));
}

// The steps of a read, to see where the time goes.
void BM_Md5(benchmark::State &state)
{
    const QByteArray bytes = qm::text::read_file_bytes(files().json);
    for (auto _ : state)
        benchmark::DoNotOptimize(qm::lang::encode_to_MD5(files().json, bytes));
}
void BM_ParseJson(benchmark::State &state)
{
    const QByteArray bytes = qm::text::read_file_bytes(files().json);
    for (auto _ : state)
        benchmark::DoNotOptimize(qm::json::parse(std::string_view(bytes.constData(), bytes.size())));
}
void BM_ParseLang(benchmark::State &state)
{
    const QByteArray bytes = qm::text::read_file_bytes(files().lang);
    for (auto _ : state) {
        boost::json::object o;
        qm::lang::parse_lang_bytes(bytes, o, files().lang);
        benchmark::DoNotOptimize(o.size());
    }
}
void BM_ParseCache(benchmark::State &state)
{
    qm::lang::Lang doc;
    doc.read_lang(files().json);
    for (auto _ : state)
        benchmark::DoNotOptimize(qm::lang::parse_json_file(doc.cache_file_path));
}
void BM_SaveCache(benchmark::State &state)
{
    qm::lang::Lang doc;
    doc.read_lang(files().json);
    for (auto _ : state)
        benchmark::DoNotOptimize(doc.save_cache());
}

// What the row lock is held for when the progress cache is saved while the GUI edits: taking the
// snapshot, then the first edit while the snapshot is still held (which must not copy every row).
qm::lang::RowList &big_row_list()
{
    static qm::lang::RowList list([] {
        QVector<qm::lang::Row> rows;
        rows.reserve(kEntries);
        for (int i = 0; i < kEntries; ++i)
            rows.append({QStringLiteral("item.examplemod.material_%1.name").arg(i),
                         QStringLiteral("Refined Material %1").arg(i), QStringLiteral("精炼材料 %1").arg(i),
                         QStringLiteral("精炼材料 %1").arg(i)});
        return rows;
    }());
    return list;
}
void BM_RowSnapshot(benchmark::State &state)
{
    qm::lang::RowList &list = big_row_list();
    for (auto _ : state)
        benchmark::DoNotOptimize(list.snapshot().size());
}
void BM_EditWhileSnapshotHeld(benchmark::State &state)
{
    qm::lang::RowList &list = big_row_list();
    qsizetype i = 0;
    for (auto _ : state) {
        const auto snapshot = list.snapshot();
        list.set_translation((i++ * 7919) % kEntries, QStringLiteral("手改"));
        benchmark::DoNotOptimize(snapshot.size());
    }
}

} // namespace

BENCHMARK(BM_RowSnapshot)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EditWhileSnapshotHeld)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Md5)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ParseJson)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ParseLang)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ParseCache)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SaveCache)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ReadJson)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ReadLang)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_WriteJson)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_WriteLang)->Unit(benchmark::kMillisecond)->UseRealTime();

