// BetterQuesting database of about 5 MB, generated here: reading and keying it, and writing the
// localised database.
#include "common/sources/better_quest.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// A database shaped like the ones modpacks ship: quests with texts, icons, tasks and rewards,
// and quest lines; about 1.1 KB per quest.
QByteArray make_database(int quests)
{
    QByteArray out = "{\n  \"format:8\": \"2.0.0\",\n  \"questDatabase:9\": {\n";
    for (int i = 0; i < quests; ++i) {
        // One quest, built from i alone. Quest 5 requires quests 4 and 3; quests 0 and 1 have no
        // two predecessors, so 0 fills the gaps and both list [0, 0]. isMain is 1 for 0, 7, 14 and
        // so on. The last quest gets no trailing comma, which JSON does not allow. The doubled
        // backslash in the description leaves a JSON \n escape in the file, not a raw line break.
        out += QStringLiteral(
                   "    \"%1:10\": {\n"
                   "      \"questID:3\": %1,\n"
                   "      \"preRequisites:11\": [%2, %3],\n"
                   "      \"properties:10\": {\n"
                   "        \"betterquesting:10\": {\n"
                   "          \"name:8\": \"Quest number %1: gather the iron\",\n"
                   "          \"desc:8\": \"Collect %1 iron ingots. §6Smelt§r the ore in a furnace, then come back.\\nIt takes a while.\",\n"
                   "          \"isMain:1\": %4,\n"
                   "          \"partySingleReward:1\": 0,\n"
                   "          \"questLogic:8\": \"AND\",\n"
                   "          \"repeatTime:3\": -1,\n"
                   "          \"icon:10\": { \"id:8\": \"minecraft:iron_ingot\", \"Count:3\": 1, \"Damage:2\": 0, \"OreDict:8\": \"\" }\n"
                   "        }\n"
                   "      },\n"
                   "      \"tasks:9\": {\n"
                   "        \"0:10\": { \"index:3\": 0, \"taskID:8\": \"bq_standard:retrieval\", \"consume:1\": 0,\n"
                   "          \"requiredItems:9\": { \"0:10\": { \"id:8\": \"minecraft:iron_ingot\", \"Count:3\": %1, \"Damage:2\": 0 } } }\n"
                   "      },\n"
                   "      \"rewards:9\": {\n"
                   "        \"0:10\": { \"index:3\": 0, \"rewardID:8\": \"bq_standard:item\", \"weight:5\": 1.0,\n"
                   "          \"rewards:9\": { \"0:10\": { \"id:8\": \"minecraft:emerald\", \"Count:3\": 2 } } }\n"
                   "      }\n"
                   "    }%5\n")
                   .arg(i)
                   .arg(i > 0 ? i - 1 : 0)
                   .arg(i > 1 ? i - 2 : 0)
                   .arg(i % 7 == 0 ? 1 : 0)
                   .arg(i + 1 < quests ? "," : "")
                   .toUtf8();
    }
    out += "  },\n  \"questLines:9\": {\n";
    // The number of quest lines is fixed at 50, whatever the number of quests; the comma is again
    // left out after the last one.
    for (int i = 0; i < 50; ++i)
        out += QStringLiteral("    \"%1:10\": { \"lineID:3\": %1, \"properties:10\": { \"betterquesting:10\": { \"name:8\": \"Line %1\", \"desc:8\": \"Chapter %1 of the pack\" } } }%2\n")
                   .arg(i)
                   .arg(i + 1 < 50 ? "," : "")
                   .toUtf8();
    out += "  }\n}\n";
    return out;
}

// Owns the temporary folder and the database file in it, so the path is valid only as long as this
// object lives. The QFile is local to the constructor: its destructor flushes and closes the file
// before a benchmark can open it.
struct Database
{
    QTemporaryDir dir;
    QString path;
    qint64 bytes = 0;
    Database()
    {
        path = dir.filePath("DefaultQuests.json");
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        const QByteArray data = make_database(5200);
        bytes = data.size();
        f.write(data);
    }
};

// Built on the first call and then shared by the open and dumps benchmarks, so the file is
// generated once; the folder goes when statics are destroyed at exit.
Database &database()
{
    static Database db;
    return db;
}

void BM_BetterQuestOpen(benchmark::State &state)
{
    Database &db = database();
    for (auto _ : state) {
        // Constructed inside the loop on purpose: each pass reads the file anew, and the object's
        // destruction is timed too.
        qm::sources::BetterQuest bq(db.path);
        benchmark::DoNotOptimize(bq.key_table().size());
    }
    state.SetBytesProcessed(state.iterations() * db.bytes);
    state.counters["MB"] = double(db.bytes) / 1e6;
}
BENCHMARK(BM_BetterQuestOpen)->Unit(benchmark::kMillisecond);

void BM_BetterQuestDumps(benchmark::State &state)
{
    Database &db = database();
    // Opened once, outside the loop, so that reading is not part of the time for writing.
    const qm::sources::BetterQuest bq(db.path);
    for (auto _ : state)
        benchmark::DoNotOptimize(qm::sources::BetterQuest::dumps(bq.quest_local()));
    // The throughput is counted in bytes of the source file, not of the text that dumps produces.
    state.SetBytesProcessed(state.iterations() * db.bytes);
}
BENCHMARK(BM_BetterQuestDumps)->Unit(benchmark::kMillisecond);

// One object with very many members: the walk and the key table must stay linear.
void BM_BetterQuestWideObject(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("DefaultQuests.json");
    // Builds one flat object; two members give {"name:0":"text 0","name:1":"text 1"}. The comma
    // goes before each member but the first, so the end needs no special case.
    QByteArray data = "{";
    for (int i = 0; i < state.range(0); ++i)
        data += (i ? ",\"name:" : "\"name:") + QByteArray::number(i) + "\":\"text " + QByteArray::number(i) + "\"";
    data += "}";
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(data);
    // The file object lives until the function ends, so it has to be closed here for the buffered
    // data to reach the disk before the loop reads it.
    f.close();
    for (auto _ : state) {
        qm::sources::BetterQuest bq(path);
        benchmark::DoNotOptimize(bq.key_table().size());
    }
    state.SetComplexityN(state.range(0));
}
// With the library's default multiplier of 8 this runs 4096, 32768 and 131072 members, and
// Complexity() fits a growth curve to the times.
BENCHMARK(BM_BetterQuestWideObject)->Range(1 << 12, 1 << 17)->Complexity()->Unit(benchmark::kMillisecond);

} // namespace
