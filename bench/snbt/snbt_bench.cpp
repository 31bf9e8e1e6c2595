// Reading and writing a large FTB Quests chapter (made here, at the size asked for) with the
// SNBT codec. Sizes of 1, 5 and 10 MB show whether the cost stays linear.
#include "snbt/snbt.h"

#include <benchmark/benchmark.h>

#include <QHash>
#include <QString>

namespace {

// Multiplies the number and prints the product as 16 upper-case hex digits: hexId(1) gives
// 000000009E3779B1 and hexId(0) gives sixteen zeros. The factor is odd, so different numbers give
// different ids.
QString hexId(int n)
{
    // The cast comes first so that the product is formed in 64 bits; from n = 2 on it no longer
    // fits in 32.
    const quint64 scrambled = static_cast<quint64>(n) * 2654435761u;
    return QStringLiteral("%1").arg(scrambled, 16, 16, QLatin1Char('0')).toUpper();
}

// The tabs, line breaks and key order must match what qm::snbt::dumps writes, because BM_Write
// compares the whole text with its output. chapter() counts n from 1, so hexId(n - 1) starts at 0
// and is never given a negative number.
QString quest(int n)
{
    QString q;
    q += QStringLiteral("\t\t{\n");
    q += QStringLiteral("\t\t\tdependencies: [\"%1\"]\n").arg(hexId(n - 1));
    q += QStringLiteral("\t\t\tdescription: [\n"
                        "\t\t\t\t\"Chop some trees and bring back &6%1&r logs, then build a \\\"hut\\\".\"\n"
                        "\t\t\t\t\"\"\n"
                        "\t\t\t\t\"{image:ftbquests:textures/q%1.png width:100 height:50}\"\n"
                        "\t\t\t\t\"Line with 中文 and more text to make it realistic in length.\"\n"
                        "\t\t\t]\n")
             .arg(n);
    q += QStringLiteral("\t\t\thidden: true\n");
    q += QStringLiteral("\t\t\tid: \"%1\"\n").arg(hexId(n));
    q += QStringLiteral("\t\t\tprogress: [I;\n\t\t\t\t1\n\t\t\t\t2\n\t\t\t\t%1\n\t\t\t]\n").arg(n);
    q += QStringLiteral("\t\t\trewards: [\n"
                        "\t\t\t\t{\n\t\t\t\t\tid: \"%1\"\n\t\t\t\t\ttype: \"xp\"\n\t\t\t\t\txp: 100\n\t\t\t\t}\n"
                        "\t\t\t]\n")
             .arg(hexId(n + 7));
    q += QStringLiteral("\t\t\ttasks: [\n"
                        "\t\t\t\t{\n"
                        "\t\t\t\t\tcount: 16L\n"
                        "\t\t\t\t\tid: \"%1\"\n"
                        "\t\t\t\t\titem: {\n"
                        "\t\t\t\t\t\tCount: 1b\n"
                        "\t\t\t\t\t\tid: \"minecraft:oak_log\"\n"
                        "\t\t\t\t\t\ttag: {\n\t\t\t\t\t\t\tdisplay: {\n\t\t\t\t\t\t\t\tName: \"Log %2\"\n"
                        "\t\t\t\t\t\t\t}\n\t\t\t\t\t\t}\n"
                        "\t\t\t\t\t}\n"
                        "\t\t\t\t\ttype: \"item\"\n"
                        "\t\t\t\t}\n"
                        "\t\t\t]\n")
             .arg(hexId(n + 3))
             .arg(n);
    // For n = 41 this gives x: 1.5d and y: -41.0d; x starts again after 40 quests while y keeps
    // growing.
    q += QStringLiteral("\t\t\ttitle: \"Quest number %1\"\n\t\t\tx: %2.5d\n\t\t\ty: -%1.0d\n\t\t}\n")
             .arg(n)
             .arg(n % 40);
    return q;
}

// A chapter of at least `megabytes` MB as a UTF-8 file, in the writer's own layout.
QString chapter(int megabytes)
{
    // Keeps the finished texts by size, so that both benchmarks, and repeated calls of either,
    // build each size once.
    static QHash<int, QString> made;
    auto it = made.find(megabytes);
    if (it != made.end())
        return *it;
    QString text = QStringLiteral("{\n\tdefault_hide_dependency_lines: false\n\tfilename: \"big\"\n"
                                  "\tgroup: \"\"\n\ticon: \"minecraft:oak_log\"\n\tid: \"0123456789ABCDEF\"\n"
                                  "\torder_index: 0\n\tquests: [\n");
    // The product is an int, so the size asked for has to stay below 2048.
    const int target = megabytes * 1024 * 1024;
    int n = 1;
    // Measures UTF-8 bytes, not QString length, because the quests hold Chinese text. The size is
    // checked once per 200 quests, since each check converts the whole text; the result can
    // therefore pass the target by up to one batch.
    while (text.toUtf8().size() < target) {
        for (int k = 0; k < 200; ++k)
            text += quest(n++);
    }
    text += QStringLiteral("\t]\n\ttitle: \"Big chapter\"\n}\n");
    made.insert(megabytes, text);
    return text;
}

void BM_Read(benchmark::State &state)
{
    const QString text = chapter(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        // The tree is destroyed at the end of each pass, so the timing covers freeing it as well
        // as parsing.
        auto tree = qm::snbt::loads(text);
        benchmark::DoNotOptimize(tree);
    }
    state.SetBytesProcessed(state.iterations() * text.toUtf8().size());
}

void BM_Write(benchmark::State &state)
{
    const QString text = chapter(static_cast<int>(state.range(0)));
    const auto tree = qm::snbt::loads(text);
    // Writing is only timed when the text survives a full round trip. The null test stands first
    // because the comparison dereferences the tree.
    if (!tree || qm::snbt::dumps(*tree) != text) {
        state.SkipWithError("the chapter does not write back as it was read");
        return;
    }
    for (auto _ : state) {
        QString out = qm::snbt::dumps(*tree);
        benchmark::DoNotOptimize(out);
    }
    state.SetBytesProcessed(state.iterations() * text.toUtf8().size());
}

} // namespace

BENCHMARK(BM_Read)->Arg(1)->Arg(5)->Arg(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Write)->Arg(1)->Arg(5)->Arg(10)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
