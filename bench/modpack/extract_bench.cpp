// The scan and the extraction over a generated modpack of translator size: 300 jars of ~360
// entries, 2 pack zips of 5,000 entries, 200 quest files (5 MB), a 5 MB BetterQuesting
// database and 5,000 other files. Opening the jars is also measured with TZ unset and named.
// The mods' extraction runs beside a plain Python script doing the same work, in the same run:
// on a memory file system against plain writes, on disk against writes replaced atomically with
// a sync each; the "ratio" counter is the script's time over ours (1 or more: we are as fast).
#include "../support/python_peer.h"
#include "support/file_fixtures.h"

#include "common/config/config.h"
#include "common/modpack/extract.h"
#include "common/modpack/scan.h"
#include "common/sources/mod.h"

#include "common/json/json.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <ctime>
#include <optional>

namespace {

QByteArray lang_json(int mod, int entries)
{
    QByteArray out = "{\n";
    for (int i = 0; i < entries; ++i)
        out += QStringLiteral("  \"item.mod%1.thing_%2\": \"Thing number %2 of mod %1\",\n").arg(mod).arg(i).toUtf8();
    out += "  \"end\": \"end\"\n}\n";
    return out;
}

QByteArray chapter(int file, int quests)
{
    QByteArray out = QStringLiteral("{\n\tid: \"%1\"\n\ttitle: \"Chapter %1\"\n\tquests: [\n").arg(file).toUtf8();
    for (int i = 0; i < quests; ++i)
        out += QStringLiteral("\t\t{\n\t\t\tid: \"%1%2\"\n\t\t\ttitle: \"Quest %2 of chapter %1\"\n"
                              "\t\t\tdescription: [\"Gather the parts for machine %2.\", \"\", \"It needs power.\"]\n"
                              "\t\t\tx: %2.5d\n\t\t\ty: -2.0d\n"
                              "\t\t\ttasks: [{ id: \"T%2\", type: \"item\", item: \"minecraft:iron_ingot\", count: 16L }]\n"
                              "\t\t}\n")
                   .arg(file)
                   .arg(i)
                   .toUtf8();
    return out + "\t]\n}\n";
}

QByteArray default_quests(qsizetype bytes)
{
    QByteArray out = "{\"questDatabase:9\": {";
    for (int i = 0; out.size() < bytes; ++i) {
        if (i)
            out += ", ";
        out += QStringLiteral("\"%1:10\": {\"questID:3\": %1, \"properties:10\": {\"betterquesting:10\": "
                              "{\"name:8\": \"Quest number %1\", \"desc:8\": \"Do the thing number %1 and then "
                              "come back for your reward.\", \"icon:10\": {\"id:8\": \"minecraft:stone\"}}}}")
                   .arg(i)
                   .toUtf8();
    }
    return out + "}}";
}

struct Modpack
{
    QTemporaryDir dir;
    QString game;

    Modpack()
    {
        game = dir.filePath(QStringLiteral("pack"));
        QDir().mkpath(game + "/mods");
        for (int m = 0; m < 300; ++m) {
            std::vector<qm::test::ZipEntry> entries;
            const QByteArray id = "mod" + QByteArray::number(m);
            entries.push_back({"META-INF/MANIFEST.MF", "Manifest-Version: 1.0\n"});
            for (int e = 0; e < 356; ++e)
                entries.push_back({"assets/" + id + "/textures/item/t" + QByteArray::number(e) + ".png", "PNG"});
            entries.push_back({"assets/" + id + "/lang/de_de.json", lang_json(m, 20)});
            entries.push_back({"assets/" + id + "/lang/en_us.json", lang_json(m, 120)});
            entries.push_back({"data/" + id + "/recipes/r.json", "{}"});
            qm::test::write_zip(QStringLiteral("%1/mods/%2.jar").arg(game, QString::fromLatin1(id)), entries);
        }
        QDir().mkpath(game + "/resourcepacks");
        for (int p = 0; p < 2; ++p) {
            std::vector<qm::test::ZipEntry> entries;
            // Each pack translates 25 of the mods.
            for (int e = 0; e < 5000; ++e) {
                const QByteArray id = "mod" + QByteArray::number((e % 25) + p * 25);
                const QByteArray name = e < 25 ? "lang/zh_cn.json" : "textures/x" + QByteArray::number(e) + ".png";
                entries.push_back({"assets/" + id + "/" + name, "{}"});
            }
            qm::test::write_zip(QStringLiteral("%1/resourcepacks/pack%2.zip").arg(game).arg(p), entries);
        }
        const QString quests = game + "/config/ftbquests/quests";
        QDir().mkpath(quests + "/chapters");
        for (int f = 0; f < 200; ++f)
            qm::test::write_bytes(QStringLiteral("%1/chapters/c%2.snbt").arg(quests).arg(f), chapter(f, 76));
        QDir().mkpath(game + "/config/betterquesting");
        qm::test::write_bytes(game + "/config/betterquesting/DefaultQuests.json", default_quests(5 << 20));
        for (int d = 0; d < 50; ++d) {
            const QString folder = QStringLiteral("%1/config/other%2").arg(game).arg(d);
            QDir().mkpath(folder);
            for (int f = 0; f < 100; ++f)
                qm::test::write_bytes(QStringLiteral("%1/f%2.cfg").arg(folder).arg(f), "key=value\n");
        }
    }
};

Modpack &modpack()
{
    static Modpack pack;
    return pack;
}

// The scan of the modpack, made once for the benchmarks that start from its result.
const qm::modpack::ScanResult &scanned_modpack()
{
    static const qm::modpack::ScanResult scanned = *qm::modpack::scan_modpack(modpack().game, {});
    return scanned;
}

void BM_Scan(benchmark::State &state)
{
    Modpack &pack = modpack();
    std::size_t mods = 0;
    for (auto _ : state) {
        auto result = qm::modpack::scan_modpack(pack.game, {});
        mods = result->un_trans_mod_list.size();
        benchmark::DoNotOptimize(result);
    }
    state.counters["untranslated"] = double(mods);
}
BENCHMARK(BM_Scan)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// A fresh work folder each time: the first extraction also makes every progress cache. The
// longest pause between two progress reports (or before the first, or after the last while the
// pass is written) tells whether the bar moves throughout.
void BM_Extract(benchmark::State &state)
{
    const qm::modpack::ScanResult &scanned = scanned_modpack();
    const qm::modpack::ExtractInput input{scanned.un_trans_mod_list, scanned.ftbq_list, scanned.bq_list,
                                          scanned.ftbq_folder};
    double worst_gap = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir work;
        qm::cfg().set(qm::cfg().workFolder, work.path());
        state.ResumeTiming();
        QElapsedTimer clock;
        clock.start();
        qint64 last = 0;
        qm::modpack::Observer observer;
        observer.progress = [&](int) {
            worst_gap = std::max(worst_gap, double(clock.elapsed() - last));
            last = clock.elapsed();
        };
        auto report = qm::modpack::extract_modpack(input, work.path(), observer);
        worst_gap = std::max(worst_gap, double(clock.elapsed() - last));
        benchmark::DoNotOptimize(report);
    }
    state.counters["items"] = double(input.un_trans_mod_list.size() + input.ftbq_list.size() + input.bq_list.size());
    state.counters["max_gap_ms"] = worst_gap;
}
BENCHMARK(BM_Extract)->Unit(benchmark::kMillisecond)->Iterations(3);

// The peer: for each (jar, entry, target) opens the jar with zipfile, reads the entry and writes
// it below the root, making its folders; "atomic" writes a file beside the target, syncs it and
// replaces the target with it. Prints the seconds the loop took (start-up not counted).
const char kPeerScript[] = R"(import json, os, sys, time, zipfile
with open(sys.argv[1], encoding='utf-8') as f:
    jobs = json.load(f)
root, atomic = sys.argv[2], sys.argv[3] == 'atomic'
start = time.perf_counter()
for jar, entry, rel in jobs:
    with zipfile.ZipFile(jar) as z:
        data = z.read(entry)
    out = os.path.join(root, rel)
    os.makedirs(os.path.dirname(out), exist_ok=True)
    if atomic:
        tmp = out + '.tmp'
        with open(tmp, 'wb') as f:
            f.write(data)
            f.flush()
            os.fsync(f.fileno())
        os.replace(tmp, out)
    else:
        with open(out, 'wb') as f:
            f.write(data)
print(time.perf_counter() - start)
)";

// Where the work folders go: a memory file system, or the disk the temporary folder is on.
QString bench_root(bool memory)
{
    if (!memory)
        return QDir::tempPath();
    return QFileInfo(QStringLiteral("/dev/shm")).isDir() ? QStringLiteral("/dev/shm") : QString();
}

// The mods' extraction against the Python peer. Arg 0: 1 on a memory file system (peer writes
// plainly), 0 on disk (peer syncs each file). Arg 1: 1 with the mods as the scan hands them over
// (their English entry already read), 0 with mods that hold nothing, so that the extraction
// opens every jar and inflates the entry itself, exactly the peer's work.
void BM_ExtractModsAgainstPython(benchmark::State &state)
{
    const bool memory = state.range(0) == 1;
    const bool as_scanned = state.range(1) == 1;
    const QString root = bench_root(memory);
    if (root.isEmpty() || qm::bench::python3().isEmpty()) {
        state.SkipWithError(root.isEmpty() ? "no memory file system at /dev/shm" : "python3 not found");
        return;
    }
    qm::modpack::ExtractInput input;
    boost::json::array jobs;
    for (const qm::sources::Mod &mod : scanned_modpack().un_trans_mod_list) {
        input.un_trans_mod_list.push_back(as_scanned ? mod : qm::sources::Mod(mod.path()));
        const QString lang = qm::modpack::chosen_lang(mod);
        jobs.push_back(boost::json::array{mod.path().toStdString(), mod.lang_entry_name(lang).toStdString(),
                                          QStringLiteral("mods/%1/lang/%2").arg(mod.modName(), lang).toStdString()});
    }
    QTemporaryDir jobs_dir;
    const QString job_file = jobs_dir.filePath(QStringLiteral("jobs.json"));
    qm::test::write_bytes(job_file, QByteArray::fromStdString(qm::json::dumps(jobs)));

    double ours = 0, peer = 0;
    for (auto _ : state) {
        QTemporaryDir work(root + QStringLiteral("/qm-extract-XXXXXX"));
        QElapsedTimer clock;
        clock.start();
        auto report = qm::modpack::extract_modpack(input, work.path(), {});
        const double seconds = double(clock.nsecsElapsed()) / 1e9;
        state.SetIterationTime(seconds);
        ours += seconds;
        if (!report || !report->skipped.empty()) {
            state.SkipWithError("the extraction skipped files");
            return;
        }

        QTemporaryDir out(root + QStringLiteral("/qm-peer-XXXXXX"));
        const std::optional<double> peer_seconds = qm::bench::run_python_peer(
            kPeerScript, {job_file, out.path(), memory ? QStringLiteral("plain") : QStringLiteral("atomic")}, 600000);
        if (!peer_seconds) {
            state.SkipWithError("the Python peer failed");
            return;
        }
        peer += *peer_seconds;
    }
    const double n = double(state.iterations());
    state.counters["files"] = double(jobs.size());
    state.counters["python_ms"] = peer / n * 1e3;
    state.counters["ratio"] = ours > 0 ? peer / ours : 0;
}
BENCHMARK(BM_ExtractModsAgainstPython)
    ->ArgNames({"memory_fs", "as_scanned"})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Args({0, 0})
    ->Args({0, 1})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

// Reading the entry lists of all 300 jars, with TZ as the start-up helper leaves it and unset.
void BM_OpenJars(benchmark::State &state)
{
    Modpack &pack = modpack();
    const QStringList jars = qm::modpack::find_files(pack.game + "/mods", QStringLiteral(".jar"));
    const QByteArray saved = qgetenv("TZ");
    if (state.range(0) == 0)
        qunsetenv("TZ");
    else
        qputenv("TZ", ":/etc/localtime");
    tzset();
    for (auto _ : state) {
        for (const QString &jar : jars)
            benchmark::DoNotOptimize(qm::sources::Mod(jar));
    }
    if (saved.isNull())
        qunsetenv("TZ");
    else
        qputenv("TZ", saved);
    tzset();
}
BENCHMARK(BM_OpenJars)->Arg(0)->Arg(1)->ArgName("tz_named")->Unit(benchmark::kMillisecond)->MinTime(1.0);

} // namespace
