// An FTB chapter generated here: opening it (read, walk, key table) and back-filling every key.
#include "common/json/json.h"
#include "common/sources/ftb_quest.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// Line breaks separate the outer entries and commas the inner ones, so the reader meets both
// forms. The text is only read here, never compared with written output.
QByteArray make_chapter(int quests)
{
    QByteArray out = "{\n\tid: \"0123456789ABCDEF\"\n\tgroup: \"\"\n\torder_index: 0\n\tfilename: \"big\"\n\ttitle: \"Big Chapter\"\n\tquests: [\n";
    for (int i = 0; i < quests; ++i) {
        // %1 is the plain number, %2 the previous quest's id and %3 its own, both as 16 hex
        // digits. Quest 10 has the id 000000000000000a, depends on 0000000000000009, and its task
        // and reward put T and R before the same digits. Quest 0 has no predecessor and names id
        // 0.
        out += QStringLiteral(
                   "\t\t{\n"
                   "\t\t\ttitle: \"Quest %1\"\n"
                   "\t\t\tx: %1.5d\n"
                   "\t\t\ty: -2.0d\n"
                   "\t\t\tshape: \"hexagon\"\n"
                   "\t\t\thide: false\n"
                   "\t\t\tdescription: [\n"
                   "\t\t\t\t\"Gather the parts for machine %1.\"\n"
                   "\t\t\t\t\"\"\n"
                   "\t\t\t\t\"It needs \\\"power\\\" to run.\"\n"
                   "\t\t\t\t\"{image:ftbquests:textures/q%1.png width:100 height:60 align:center}\"\n"
                   "\t\t\t]\n"
                   "\t\t\tdependencies: [\"%2\"]\n"
                   "\t\t\tid: \"%3\"\n"
                   "\t\t\ttasks: [{\n"
                   "\t\t\t\tid: \"T%3\"\n"
                   "\t\t\t\ttype: \"item\"\n"
                   "\t\t\t\titem: { id: \"minecraft:iron_ingot\", Count: 1b, tag: { display: { Name: \"Part %1\" } } }\n"
                   "\t\t\t\tcount: 16L\n"
                   "\t\t\t}]\n"
                   "\t\t\trewards: [{ id: \"R%3\", type: \"xp\", xp: 100, title: \"Reward %1\" }]\n"
                   "\t\t}\n")
                   .arg(i)
                   .arg(i > 0 ? i - 1 : 0, 16, 16, QLatin1Char('0'))
                   .arg(i, 16, 16, QLatin1Char('0'))
                   .toUtf8();
    }
    out += "\t]\n}\n";
    return out;
}

// Unlike a shared static, each benchmark call makes its own chapter, sized by its argument, and
// the folder is removed when that call returns. The constructor's local QFile closes the file
// before the path is used.
struct Chapter
{
    QTemporaryDir dir;
    QString path;
    qint64 bytes = 0;
    explicit Chapter(int quests)
    {
        path = dir.filePath("big.snbt");
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        const QByteArray data = make_chapter(quests);
        bytes = data.size();
        f.write(data);
    }
};

void BM_FTBChapterOpen(benchmark::State &state)
{
    const Chapter chapter(int(state.range(0)));
    for (auto _ : state) {
        // A new object per pass, so that each one repeats the read, the walk and the key table.
        qm::sources::FTBQuest q(chapter.path);
        benchmark::DoNotOptimize(q.key_table().size());
    }
    state.SetBytesProcessed(state.iterations() * chapter.bytes);
    state.counters["KB"] = double(chapter.bytes) / 1e3;
}
BENCHMARK(BM_FTBChapterOpen)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);

void BM_FTBChapterBackFill(benchmark::State &state)
{
    const Chapter chapter(int(state.range(0)));
    const qm::sources::FTBQuest q(chapter.path);
    qm::sources::Translations translations;
    // Gives each key of the table a translation: its own text between Chinese quotation marks.
    // Each value therefore differs from the source and holds non-ASCII characters. This is done
    // before the loop and is not timed.
    for (const auto &entry : q.key_table())
        translations.emplace_back(qm::json::to_qstring(entry.key()), QStringLiteral("译文：“") + qm::json::text_of(entry.value()) + QStringLiteral("”"));
    for (auto _ : state)
        benchmark::DoNotOptimize(q.back_fill(translations));
    state.SetBytesProcessed(state.iterations() * chapter.bytes);
    state.counters["keys"] = double(translations.size());
    // The fit is made against the number of quests, while the "keys" counter shows how many
    // entries were filled in.
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_FTBChapterBackFill)->Arg(100)->Arg(1000)->Arg(5000)->Complexity()->Unit(benchmark::kMillisecond);

} // namespace
