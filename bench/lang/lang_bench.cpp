// Reading, caching and building the rows of a 50,000-entry language file, and writing the
// translations and the progress cache back, for ".json" and ".lang"; each step of a read on its
// own; a folder of 2,000 small files with their caches; and Python's json module doing the same
// work in the same run (bench/lang/python_same_work.py, Debian's /usr/bin/python3).
//
// Every write goes through QSaveFile, which syncs the file to disk before it replaces the
// target. The "Tmpfs" variants run the same code with the files in /dev/shm, where a sync costs
// nothing: the difference is the price of the sync.
#include "common/config/config.h"
#include "common/json/json.h"
#include "common/lang/cache_rows.h"
#include "common/lang/lang.h"
#include "common/lang/lang_file.h"
#include "common/lang/progress_cache.h"
#include "common/lang/row_list.h"
#include "common/text/utf8.h"
#include "common/text/atomic_write.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <memory>
#include <random>

namespace {

constexpr int kEntries = 50000;
constexpr int kFolderFiles = 2000;

const QString kPython = QStringLiteral("/usr/bin/python3");
const QString kPythonScript = QStringLiteral(QM_BENCH_LANG_DIR "/python_same_work.py");

void use_work_folder(const QString &folder)
{
    qm::cfg().set(qm::cfg().workFolder, folder);
}

// Writes a file and its progress cache the way the program leaves them after every row was
// translated, without syncing each of them (only the setting up is faster that way).
void write_translated(const QString &path, const boost::json::object &data, const QString &cacheFolder)
{
    qm::lang::save_lang_file(data, path);
    boost::json::object cache;
    cache.reserve(data.size());
    std::size_t i = 0;
    for (const auto &kv : data) {
        std::string trans;
        qm::json::append_utf8(trans, QStringLiteral("精炼材料 %1 “译”").arg(i++));
        cache[kv.key()] = boost::json::object{{"ori", kv.value()}, {"trans", trans}};
    }
    const QString name = qm::lang::encode_to_MD5(path) + QStringLiteral(".json");
    const std::string text = qm::json::dumps(cache, 1);
    QDir().mkpath(cacheFolder);
    QFile file(cacheFolder + QLatin1Char('/') + name);
    file.open(QIODevice::WriteOnly);
    file.write(text.data(), static_cast<qint64>(text.size()));
}

boost::json::object big_document()
{
    boost::json::object data;
    data.reserve(kEntries);
    for (int i = 0; i < kEntries; ++i) {
        const std::string n = std::to_string(i);
        data["item.examplemod.material_" + n + ".name"] =
            "Refined Material " + n + " \xC2\xA7" "7(tier " + std::to_string(i % 9) + ")";
    }
    return data;
}

// One set of files under a root folder: the 50,000-entry document as ".json" and ".lang", each
// with the cache of a translated document (reopening a translated file is the heavy case).
struct Files
{
    std::unique_ptr<QTemporaryDir> dir;
    QString work;
    QString json;
    QString lang;

    explicit Files(const QString &root)
    {
        dir = root.isEmpty() ? std::make_unique<QTemporaryDir>()
                             : std::make_unique<QTemporaryDir>(root + QStringLiteral("/qm-bench-XXXXXX"));
        work = dir->filePath(QStringLiteral("work"));
        const QString folder = dir->filePath(QStringLiteral("mods/examplemod/lang"));
        QDir().mkpath(folder);
        json = folder + QStringLiteral("/en_us.json");
        lang = folder + QStringLiteral("/en_us.lang");
        const boost::json::object data = big_document();
        write_translated(json, data, qm::lang::cache_folder_of(work));
        write_translated(lang, data, qm::lang::cache_folder_of(work));
    }
    QString out(const char *name) const { return dir->filePath(QStringLiteral("mods/examplemod/lang/") + QLatin1String(name)); }
};

Files &files()
{
    static Files f = [] {
        // The settings file is written into the working folder: keep it in a folder of ours.
        static QTemporaryDir home;
        QDir::setCurrent(home.path());
        return Files(QString());
    }();
    use_work_folder(f.work);
    return f;
}

Files &tmpfs_files()
{
    static Files f(QStringLiteral("/dev/shm"));
    use_work_folder(f.work);
    return f;
}

// A folder as real modpacks have them: 2,000 ".json" files of 2 to 50 KB, each with its cache.
struct Folder
{
    QTemporaryDir dir;
    QString work;
    QStringList paths;
    QString list; // the paths, one a line, for the Python run

    Folder()
    {
        work = dir.filePath(QStringLiteral("work"));
        std::mt19937 rng(11);
        std::uniform_int_distribution<int> size(2 * 1024, 50 * 1024);
        for (int f = 0; f < kFolderFiles; ++f) {
            const QString folder = dir.filePath(QStringLiteral("mods/mod%1/lang").arg(f));
            QDir().mkpath(folder);
            boost::json::object data;
            const int want = size(rng);
            int bytes = 2;
            for (int i = 0; bytes < want; ++i) {
                std::string key = "block.mod" + std::to_string(f) + ".thing_" + std::to_string(i);
                std::string value = "Thing " + std::to_string(i) + (i % 3 ? " of the Deep" : " \xC2\xA7" "6Legendary");
                bytes += static_cast<int>(key.size() + value.size() + 8);
                data[key] = value;
            }
            paths.append(folder + QStringLiteral("/en_us.json"));
            write_translated(paths.last(), data, qm::lang::cache_folder_of(work));
        }
        list = dir.filePath(QStringLiteral("files.txt"));
        QFile file(list);
        file.open(QIODevice::WriteOnly);
        file.write(paths.join(QLatin1Char('\n')).toUtf8());
    }
};

Folder &folder()
{
    files(); // the working folder
    static Folder f;
    use_work_folder(f.work);
    return f;
}

// Runs the Python script once per iteration and takes the time it reports for the work itself.
void python(benchmark::State &state, const QStringList &args)
{
    for (auto _ : state) {
        QProcess p;
        p.start(kPython, QStringList{kPythonScript} + args);
        if (!p.waitForFinished(-1) || p.exitCode() != 0) {
            state.SkipWithError(QString::fromUtf8(p.readAllStandardError()).toStdString().c_str());
            return;
        }
        state.SetIterationTime(p.readAllStandardOutput().trimmed().toDouble());
    }
}

boost::json::object translations_of(const qm::lang::Lang &doc);

// --- Whole reads and writes ---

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
        // What the work page saves: key to translation of every translated row, and the cache.
        qm::lang::save_lang_file(translations_of(doc), out);
        doc.save_cache();
    }
}

void BM_ReadJson(benchmark::State &state) { read_rows(state, files().json); }
void BM_ReadLang(benchmark::State &state) { read_rows(state, files().lang); }
void BM_PythonReadJson(benchmark::State &state)
{
    python(state, {QStringLiteral("read"), files().work, files().json});
}

void BM_WriteJson(benchmark::State &state) { write_back(state, files().json, files().out("zh_cn.json")); }
void BM_WriteJsonTmpfs(benchmark::State &state)
{
    write_back(state, tmpfs_files().json, tmpfs_files().out("zh_cn.json"));
}
void BM_WriteLang(benchmark::State &state) { write_back(state, files().lang, files().out("zh_cn.lang")); }
void BM_PythonWriteJson(benchmark::State &state)
{
    python(state, {QStringLiteral("write"), files().work, files().json, files().out("zh_cn_py.json")});
}
void BM_PythonWriteJsonTmpfs(benchmark::State &state)
{
    python(state, {QStringLiteral("write"), tmpfs_files().work, tmpfs_files().json, tmpfs_files().out("zh_cn_py.json")});
}

// 2,000 small files read in turn, as the work page's folder batch does.
void BM_ReadFolder(benchmark::State &state)
{
    const Folder &f = folder();
    for (auto _ : state) {
        for (const QString &path : f.paths) {
            qm::lang::Lang doc;
            doc.read_lang(path);
            benchmark::DoNotOptimize(doc.lang_bilingual_list->size());
        }
    }
}
void BM_PythonReadFolder(benchmark::State &state)
{
    python(state, {QStringLiteral("folder"), folder().work, folder().list});
}

// --- The steps of a read and a write, to see where the time goes ---

QByteArray json_bytes()
{
    return qm::text::read_file_bytes(files().json);
}

void BM_ReadBytes(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(json_bytes());
}
void BM_Md5(benchmark::State &state)
{
    const QByteArray bytes = json_bytes();
    for (auto _ : state)
        benchmark::DoNotOptimize(qm::lang::encode_to_MD5(files().json, bytes));
}
void BM_ParseJson(benchmark::State &state)
{
    const QByteArray bytes = json_bytes();
    for (auto _ : state)
        benchmark::DoNotOptimize(qm::json::parse(std::string_view(bytes.constData(), bytes.size()), qm::json::make_arena()));
}
void BM_ParseLang(benchmark::State &state)
{
    const QByteArray bytes = qm::text::read_file_bytes(files().lang);
    for (auto _ : state) {
        boost::json::object o(qm::json::make_arena());
        qm::lang::parse_lang_bytes(bytes, o, files().lang);
        benchmark::DoNotOptimize(o.size());
    }
}
void BM_ParseCache(benchmark::State &state)
{
    qm::lang::Lang doc;
    doc.read_lang(files().json);
    const QByteArray bytes = qm::text::read_file_bytes(doc.cache_file_path);
    for (auto _ : state)
        benchmark::DoNotOptimize(qm::lang::parse_json_bytes(bytes, doc.cache_file_path,
                                                            qm::json::make_arena(3 * static_cast<std::size_t>(bytes.size()))));
}
// What freeing a read document costs (part of every read above, as of Python's).
void BM_FreeDocument(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto doc = std::make_unique<qm::lang::Lang>();
        doc->read_lang(files().json);
        state.ResumeTiming();
        doc.reset();
    }
}
// The translations of the rows read straight from the cache's bytes (beside the map's parse).
void BM_CacheRows(benchmark::State &state)
{
    qm::lang::Lang doc;
    doc.read_lang(files().json);
    const QByteArray bytes = qm::text::read_file_bytes(doc.cache_file_path);
    std::vector<qm::lang::CacheRow> rows;
    for (auto _ : state)
        benchmark::DoNotOptimize(qm::lang::read_cache_rows(bytes, doc.lang_dic, rows));
}
// Keys, sources and cached translations of every entry turned into rows.
void BM_BuildRows(benchmark::State &state)
{
    qm::lang::Lang doc;
    doc.read_lang(files().json);
    for (auto _ : state) {
        doc.init_bilingual();
        benchmark::DoNotOptimize(doc.lang_bilingual_list->size());
    }
}
// The key and translation of every row in UTF-8 and the cache text, nothing written.
void BM_Utf16ToUtf8(benchmark::State &state)
{
    qm::lang::Lang doc;
    doc.read_lang(files().json);
    const auto rows = doc.lang_bilingual_list->snapshot();
    std::string out;
    for (auto _ : state) {
        out.clear();
        for (const auto &row : rows) {
            qm::json::append_utf8(out, row.key);
            qm::json::append_utf8(out, row.translation);
        }
        benchmark::DoNotOptimize(out.size());
    }
}
void BM_DumpCache(benchmark::State &state)
{
    qm::lang::Lang doc;
    doc.read_lang(files().json);
    for (auto _ : state)
        benchmark::DoNotOptimize(qm::json::dumps(doc.cache_dic, 1));
}
// The page's save of the translations alone, its map made beforehand.
boost::json::object translations_of(const qm::lang::Lang &doc)
{
    boost::json::object translated;
    const auto rows = doc.lang_bilingual_list->snapshot();
    translated.reserve(static_cast<std::size_t>(rows.size()));
    for (const auto &row : rows)
        if (!row.translation.isEmpty())
            translated.insert_or_assign(qm::json::to_json_string(row.key), qm::json::to_json_value(row.translation));
    return translated;
}
void BM_TranslationsMap(benchmark::State &state)
{
    qm::lang::Lang doc;
    doc.read_lang(files().json);
    for (auto _ : state)
        benchmark::DoNotOptimize(translations_of(doc));
}
void save_translations(benchmark::State &state, const Files &f)
{
    qm::lang::Lang doc;
    doc.read_lang(f.json);
    const boost::json::object translated = translations_of(doc);
    for (auto _ : state)
        qm::lang::save_lang_file(translated, f.out("zh_cn.json"));
}
void save_cache(benchmark::State &state, const Files &f)
{
    qm::lang::Lang doc;
    doc.read_lang(f.json);
    for (auto _ : state)
        benchmark::DoNotOptimize(doc.save_cache());
}
void BM_SaveTranslations(benchmark::State &state) { save_translations(state, files()); }
void BM_SaveTranslationsTmpfs(benchmark::State &state) { save_translations(state, tmpfs_files()); }
void BM_SaveCache(benchmark::State &state) { save_cache(state, files()); }
void BM_SaveCacheTmpfs(benchmark::State &state) { save_cache(state, tmpfs_files()); }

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
BENCHMARK(BM_ReadBytes)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Md5)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ParseJson)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ParseLang)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ParseCache)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CacheRows)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FreeDocument)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BuildRows)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Utf16ToUtf8)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DumpCache)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_TranslationsMap)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SaveTranslations)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SaveTranslationsTmpfs)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SaveCache)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SaveCacheTmpfs)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ReadJson)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PythonReadJson)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_ReadLang)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_WriteJson)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_WriteJsonTmpfs)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PythonWriteJson)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_PythonWriteJsonTmpfs)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_WriteLang)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ReadFolder)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PythonReadFolder)->Unit(benchmark::kMillisecond)->UseManualTime();
