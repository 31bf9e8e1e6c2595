// The extraction over small game folders: the tree it writes (against golden files), files it
// passes over, targets it refuses, and what a stop or a rerun leaves.
#include "extract_fixtures.h"

#include "common/error.h"
#include "common/json/json.h"
#include "common/lang/progress_cache.h"
#include "common/modpack/extract.h"
#include "common/modpack/scan.h"
#include "snbt/snbt.h"

#include <QDir>
#include <QDateTime>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

using qm::modpack::ExtractInput;
using qm::modpack::ExtractReport;

namespace {

const QByteArray kChapter = "{\n"
                            "\tid: \"0001\"\n"
                            "\ttitle: \"Getting Started\"\n"
                            "\tquests: [\n"
                            "\t\t{\n"
                            "\t\t\ttitle: \"First \\\"steps\\\"\"\n"
                            "\t\t\tdescription: [\"Line one\", \"\", \"{image:x.png}\"]\n"
                            "\t\t\tx: 0.5d\n"
                            "\t\t}\n"
                            "\t\t{ title: \"Second\", subtitle: \"Ünïcode 中文\" }\n"
                            "\t]\n"
                            "}\n";

class ExtractTest : public qm::test::ModpackTest
{
protected:
    QString game() const { return at(QStringLiteral("game")); }
    QString g(const QString &rel) const { return QStringLiteral("game/") + rel; }

    ExtractInput scanned()
    {
        auto r = qm::modpack::scan_modpack(game(), {});
        EXPECT_TRUE(r && r->skipped.empty());
        if (!r)
            return {};
        return {r->un_trans_mod_list, r->ftbq_list, r->bq_list, r->ftbq_folder};
    }
    ExtractReport extract(const ExtractInput &input, std::vector<int> *progress = nullptr)
    {
        qm::modpack::Observer observer;
        observer.progress = [progress](int p) {
            if (progress)
                progress->push_back(p);
        };
        auto report = qm::modpack::extract_modpack(input, work(), observer);
        EXPECT_TRUE(report.has_value());
        return report ? std::move(*report) : ExtractReport{};
    }
    QString error_of(const ExtractInput &input)
    {
        try {
            qm::modpack::extract_modpack(input, work(), {});
        } catch (const qm::Error &e) {
            return e.message();
        }
        return {};
    }

    // Two mods (one ".lang" file with CR LF kept), FTB quests in "chapters" and
    // "reward_tables" with a "lang" folder beside them, and a BetterQuesting database.
    void build_modern()
    {
        zip(g("mods/alpha.jar"), {{"assets/alpha/lang/de_de.json", "{\"a.b\": \"Hallo\"}"},
                                  {"assets/alpha/lang/EN_US.json", "{\n  \"a.b\": \"Hello\"\n}\n"}});
        jar(g("mods/beta.jar"), "beta", "en_us.lang", "tile.beta.name=Beta Block\r\nitem.beta=Beta\r\n");
        file(g("config/ftbquests/quests/data.snbt"), "{\n\tdisable_gui: false\n\ttitle: \"My Pack\"\n}\n");
        file(g("config/ftbquests/quests/chapter_groups.snbt"),
             "{\n\tchapter_groups: [{ id: \"g1\", title: \"Group\" }]\n}\n");
        file(g("config/ftbquests/quests/chapters/start.snbt"), kChapter);
        file(g("config/ftbquests/quests/reward_tables/loot.snbt"),
             "{\n\tloot_size: 1\n\ttitle: \"Loot\"\n\trewards: [{ item: \"minecraft:apple\" }]\n}\n");
        file(g("config/ftbquests/quests/lang/en_us.snbt"), "{\n\tquest.0001.title: \"In a lang file\"\n}\n");
        file(g("config/betterquesting/DefaultQuests.json"),
             "{\"questDatabase:9\": {\"0:10\": {\"properties:10\": {\"betterquesting:10\": "
             "{\"name:8\": \"Quest one\", \"desc:8\": \"Do it\\nnow\", \"icon:10\": {\"id:8\": \"x\"}}}}}}");
    }
    // The older layout: a folder per chapter with its "chapter.snbt".
    void build_older()
    {
        file(g("config/ftbquests/normal/chapters/one/chapter.snbt"), "{ title: \"Chapter one\" }");
        file(g("config/ftbquests/normal/chapters/one/quest.snbt"), "{ title: \"Quest of one\" }");
        file(g("config/ftbquests/normal/chapters/two/chapter.snbt"), "{ title: \"Chapter two\" }");
        file(g("config/ftbquests/normal/chapters/two/other.snbt"), "{ description: [\"a\", \"b\"] }");
    }
    void expect_golden(const QString &name)
    {
        const auto expected = qm::test::tree(QStringLiteral(QM_TEST_DATA_DIR "/extract_golden/") + name);
        const auto actual = qm::test::tree(work());
        EXPECT_EQ(actual.keys(), expected.keys());
        for (auto it = expected.begin(); it != expected.end(); ++it)
            EXPECT_EQ(actual.value(it.key()).toStdString(), it.value().toStdString()) << it.key().toStdString();
    }
};

// Keys of every written quest, read back: each stands once in the key table with its text.
void expect_quests_match_key_table(const QString &work)
{
    QFile table(work + QStringLiteral("/ftbquests/lang/en_us.json"));
    ASSERT_TRUE(table.open(QIODevice::ReadOnly));
    const auto keys = qm::json::parse(table.readAll().toStdString()).as_object();
    std::size_t placeholders = 0;
    QDirIterator it(work + QStringLiteral("/ftbquests/local"), {QStringLiteral("*.snbt")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile f(it.next());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(f.readAll());
        EXPECT_TRUE(qm::snbt::loads(text).has_value()) << it.filePath().toStdString();
        for (int at = text.indexOf(QLatin1String("\"{ftbquests.")); at >= 0;
             at = text.indexOf(QLatin1String("\"{ftbquests."), at + 1)) {
            const int end = text.indexOf(QLatin1String("}\""), at);
            EXPECT_TRUE(keys.contains(text.mid(at + 2, end - at - 2).toStdString()));
            ++placeholders;
        }
    }
    EXPECT_EQ(placeholders, keys.size());
}

TEST_F(ExtractTest, ModernLayoutGivesTheGoldenTree)
{
    build_modern();
    std::vector<int> progress;
    const ExtractReport report = extract(scanned(), &progress);
    EXPECT_TRUE(report.skipped.empty());
    EXPECT_TRUE(report.quest_lang_files);
    expect_golden(QStringLiteral("modern"));
    expect_quests_match_key_table(work());
    // 2 mods, 5 quest files, 1 database.
    EXPECT_EQ(progress, (std::vector<int>{12, 25, 37, 50, 62, 75, 87, 100}));
}

TEST_F(ExtractTest, OlderLayoutKeepsChapterFoldersAndNamesRepeatedFilesByPath)
{
    build_older();
    const ExtractReport report = extract(scanned());
    EXPECT_TRUE(report.skipped.empty());
    EXPECT_FALSE(report.quest_lang_files);
    expect_golden(QStringLiteral("older"));
    expect_quests_match_key_table(work());
}

TEST_F(ExtractTest, RerunGivesTheSameTreeAndLeavesCachesAlone)
{
    build_modern();
    extract(scanned());
    const auto first = qm::test::tree(work(), true);
    QMap<QString, QDateTime> cacheTimes;
    for (const QFileInfo &fi : QDir(work() + QStringLiteral("/.vesk/cache")).entryInfoList(QDir::Files))
        cacheTimes.insert(fi.fileName(), fi.lastModified());
    EXPECT_EQ(cacheTimes.size(), 6); // five quest files and the database
    extract(scanned());
    EXPECT_EQ(qm::test::tree(work(), true), first);
    for (const QFileInfo &fi : QDir(work() + QStringLiteral("/.vesk/cache")).entryInfoList(QDir::Files))
        EXPECT_EQ(fi.lastModified(), cacheTimes.value(fi.fileName())) << fi.fileName().toStdString();
}

TEST_F(ExtractTest, NothingListedWritesNothing)
{
    std::vector<int> progress;
    const ExtractReport report = extract({}, &progress);
    EXPECT_TRUE(report.skipped.empty());
    EXPECT_TRUE(progress.empty());
    EXPECT_FALSE(QFileInfo::exists(work()));
}

// Names from a downloaded jar that are no plain path component: the jar is skipped and nothing
// lands outside the work folder.
TEST_F(ExtractTest, HostileNamesSkipTheirJar)
{
    const QByteArray entries[] = {
        "assets/../lang/en_us.json",
        "assets/a\\b/lang/en_us.json",
        "assets/C:/lang/en_us.json",
        "assets/ok/lang/..\\..\\..\\x.json",
        "assets/ok2/lang/..",
        "assets/ok3/lang/C:x.json",
    };
    int n = 0;
    for (const QByteArray &entry : entries)
        zip(g(QStringLiteral("mods/%1.jar").arg(++n)), {{entry, kChapter}});
    jar(g("mods/fine.jar"), "fine", "en_us.json", "{\"k\": \"fine\"}");
    const auto outside = qm::test::tree(dir.path());
    const ExtractInput input = scanned();
    ASSERT_EQ(input.un_trans_mod_list.size(), std::size(entries) + 1);

    const ExtractReport report = extract(input);
    ASSERT_EQ(report.skipped.size(), std::size(entries));
    for (std::size_t i = 0; i < std::size(entries); ++i)
        EXPECT_EQ(QFileInfo(report.skipped[i].path).fileName(), QStringLiteral("%1.jar").arg(i + 1));
    auto after = qm::test::tree(dir.path());
    for (auto it = after.begin(); it != after.end();) {
        if (it.key().startsWith(QLatin1String("work/")))
            it = after.erase(it);
        else
            ++it;
    }
    EXPECT_EQ(after, outside);
    EXPECT_EQ(qm::test::tree(work()).keys(), QStringList{QStringLiteral("mods/fine/lang/en_us.json")});
}

TEST_F(ExtractTest, EmptyModIdWritesBelowModsLang)
{
    zip(g("mods/noid.jar"), {{"lang/en_us.json", "{\"k\": \"no id here\"}"}});
    extract(scanned());
    EXPECT_EQ(qm::test::tree(work()).keys(), QStringList{QStringLiteral("mods/lang/en_us.json")});
}

TEST_F(ExtractTest, SharedTargetsStopBeforeAnythingIsWritten)
{
    const QString a = jar(g("mods/a.jar"), "same", "en_us.json", "{\"k\": \"first\"}");
    const QString b = jar(g("mods/b.jar"), "same", "en_us.json", "{\"k\": \"second\"}");
    file(g("config/ftbquests/quests/chapters/c.snbt"), kChapter);
    EXPECT_EQ(error_of(scanned()), QStringLiteral("两个模组的ID相同：%1 与 %2，请在列表中移除其一后重试").arg(a, b));
    EXPECT_FALSE(QFileInfo::exists(work()));

    // Two quest folders that hold the same path below them.
    QFile::remove(b);
    const QString q1 = file(g("config/ftbquests/one/chapters/x.snbt"), "{ title: \"one\" }");
    const QString q2 = file(g("config/ftbquests/two/chapters/x.snbt"), "{ title: \"two\" }");
    ExtractInput input = scanned();
    input.ftbq_list = QStringList{q1, q2};
    const QString message = error_of(input);
    EXPECT_TRUE(message.contains(q1) && message.contains(q2)) << message.toStdString();
    EXPECT_FALSE(QFileInfo::exists(work()));
}

TEST_F(ExtractTest, UnreadableQuestsAreSkippedAndTheRestWritten)
{
    file(g("config/ftbquests/quests/chapters/a.snbt"), "{ title: \"A\" }");
    const QString broken = file(g("config/ftbquests/quests/chapters/b.snbt"), "{ title: \"B\\");
    const QString cached = file(g("config/ftbquests/quests/chapters/c.snbt"), "{ title: \"C\" }");
    file(g("config/ftbquests/quests/chapters/d.snbt"), "{ title: \"D\" }");
    const QString badJson = file(g("config/betterquesting/DefaultQuests.json"), "{\"name:8\": ");
    file(QStringLiteral("work/.vesk/cache/") + qm::lang::encode_to_MD5(cached) + QStringLiteral(".json"), "not json");

    const ExtractReport report = extract(scanned());
    QStringList skipped;
    for (const auto &s : report.skipped)
        skipped.append(s.path);
    EXPECT_EQ(skipped, (QStringList{broken, cached, badJson}));
    EXPECT_EQ(qm::test::tree(work()).keys(),
              (QStringList{QStringLiteral("ftbquests/lang/en_us.json"), QStringLiteral("ftbquests/local/chapters/a.snbt"),
                           QStringLiteral("ftbquests/local/chapters/d.snbt")}));
    EXPECT_EQ(qm::test::tree(work()).value(QStringLiteral("ftbquests/lang/en_us.json")),
              QByteArray("{\n  \"ftbquests.chapter.a.title\": \"A\",\n  \"ftbquests.chapter.d.title\": \"D\"\n}"));
}

// A work folder that cannot be written is no file to skip: the job fails.
TEST_F(ExtractTest, WriteFailureEndsTheJob)
{
    jar(g("mods/a.jar"), "a", "en_us.json", "{\"k\": \"a text\"}");
    file(QStringLiteral("work"), "a file where the work folder should be");
    EXPECT_FALSE(error_of(scanned()).isEmpty());
}

// A stop between two items: the pass under way writes nothing, passes before it stay.
TEST_F(ExtractTest, StopDuringAPassWritesNothingOfIt)
{
    jar(g("mods/a.jar"), "a", "en_us.json", "{\"k\": \"a text\"}");
    file(g("config/ftbquests/quests/chapters/a.snbt"), "{ title: \"A\" }");
    file(g("config/ftbquests/quests/chapters/b.snbt"), "{ title: \"B\" }");
    std::vector<int> progress;
    qm::modpack::Observer observer;
    observer.progress = [&](int p) { progress.push_back(p); };
    observer.stop_requested = [&] { return progress.size() == 2; };
    EXPECT_FALSE(qm::modpack::extract_modpack(scanned(), work(), observer).has_value());
    EXPECT_EQ(qm::test::tree(work()).keys(), QStringList{QStringLiteral("mods/a/lang/en_us.json")});
}

// With QM_REAL_QUESTS naming a folder of game folders (real modpacks' "config" trees), every
// one extracts without a failure, each quest file lands where its path below the quest folder
// says, and no two files share a key.
TEST_F(ExtractTest, RealQuestSets)
{
    const QString root = qEnvironmentVariable("QM_REAL_QUESTS");
    if (root.isEmpty())
        GTEST_SKIP() << "QM_REAL_QUESTS is not set";
    for (const QString &name : QDir(root).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        SCOPED_TRACE(name.toStdString());
        QDir(work()).removeRecursively();
        auto scan = qm::modpack::scan_modpack(QDir(root).filePath(name), {});
        ASSERT_TRUE(scan);
        const ExtractReport report = extract({{}, scan->ftbq_list, {}, scan->ftbq_folder});
        EXPECT_TRUE(report.skipped.empty()) << qm::modpack::skipped_text(report.skipped).toStdString();
        if (!scan->ftbq_list.isEmpty())
            expect_quests_match_key_table(work());
    }
}

TEST(QuestTargets, PathBelowTheQuestFolder)
{
    const QString f = QStringLiteral("/pack/config/ftbquests");
    const auto targets = qm::modpack::plan_quest_targets(
        {f + "/quests/data.snbt", f + "/x/data.snbt", f + "/a.b.snbt.snbt", QStringLiteral("/elsewhere/q.snbt"),
         QStringLiteral("/elsewhere/chapter_groups.snbt")},
        f);
    std::vector<std::pair<QString, QString>> got;
    for (const auto &t : targets)
        got.emplace_back(t.components.join(QLatin1Char('/')), t.quest_name);
    // No folder exists here, so the FTB Quests folder is every file's quest folder.
    const std::vector<std::pair<QString, QString>> want = {
        {"ftbquests/local/quests/data.snbt", "quests.data"},
        {"ftbquests/local/x/data.snbt", "x.data"},
        {"ftbquests/local/a.b.snbt", "a.b"},
        {"ftbquests/local/chapters/q.snbt", "q"},
        {"ftbquests/local/chapter_groups.snbt", "chapter_groups"},
    };
    EXPECT_EQ(got, want);
}

} // namespace
