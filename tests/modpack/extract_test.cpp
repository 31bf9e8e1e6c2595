// The extraction over small game folders: the tree it writes (against golden files), files it
// passes over, targets it refuses, and what a stop or a rerun leaves.
#include "extract_fixtures.h"

#include "common/error.h"
#include "common/json/json.h"
#include "common/lang/progress_cache.h"
#include "common/modpack/extract.h"
#include "common/modpack/scan.h"
#include "snbt/snbt.h"
#include "support/hostile_files.h"

#include <QDir>
#include <QDateTime>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <tuple>

using qm::modpack::ExtractInput;
using qm::modpack::ExtractReport;

namespace {

// The chapter puts awkward text in one file: escaped quotes inside a title, an empty description
// line, a line that is an image tag, a number with a type suffix, and non-ASCII text. Entries are
// parted by line breaks without commas. The golden "modern" tree depends on these exact bytes, so
// a change here needs new golden files. The jar test with odd entry names also uses it as filler.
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

// Each test builds a game folder under "game" and extracts into work(), both below one temporary
// folder. The usual path is build files, scanned(), extract(), then compare the tree of the work
// folder with what is wanted. Nothing is shared between tests but the helpers.
class ExtractTest : public qm::test::ModpackTest
{
protected:
    // The full path, as a scan needs it. The file builders below take paths relative to the
    // temporary folder instead, which is what g() gives; the two must not be mixed up.
    QString game() const { return at(QStringLiteral("game")); }
    QString g(const QString &rel) const { return QStringLiteral("game/") + rel; }

    // Runs the real scan, so the extraction gets lists in the scan's own order. It also expects
    // that the scan passed over nothing; a test whose files the scan refuses has to call
    // scan_modpack itself, as HostileFolderExtractsTheRest does.
    ExtractInput scanned()
    {
        auto r = qm::modpack::scan_modpack(game(), {});
        EXPECT_TRUE(r && r->skipped.empty());
        if (!r)
            return {};
        // The order of the fields matters: jars, FTB quest files, BetterQuesting files, then the
        // FTB Quests folder against which the quest files' places are worked out.
        return {r->un_trans_mod_list, r->ftbq_list, r->bq_list, r->ftbq_folder};
    }
    // Extracts with no stop function, so an empty result is always a failure here. That failure is
    // only recorded: the caller gets an empty report and goes on. Passing a vector collects each
    // reported percentage in order.
    ExtractReport extract(const ExtractInput &input, std::vector<int> *progress = nullptr)
    {
        qm::modpack::Observer observer;
        // The callback is set even when no vector was passed, so the null check has to stand
        // inside it.
        observer.progress = [progress](int p) {
            if (progress)
                progress->push_back(p);
        };
        auto report = qm::modpack::extract_modpack(input, work(), observer);
        EXPECT_TRUE(report.has_value());
        return report ? std::move(*report) : ExtractReport{};
    }
    // Gives the message of a qm::Error thrown by the extraction, or an empty string when none was
    // thrown. An exception of another type is not caught here and fails the test.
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
        // The English entry stands second and is spelled in capitals, so neither the place in the
        // jar nor a plain lower-case name gives it away.
        zip(g("mods/alpha.jar"), {{"assets/alpha/lang/de_de.json", "{\"a.b\": \"Hallo\"}"},
                                  {"assets/alpha/lang/EN_US.json", "{\n  \"a.b\": \"Hello\"\n}\n"}});
        jar(g("mods/beta.jar"), "beta", "en_us.lang", "tile.beta.name=Beta Block\r\nitem.beta=Beta\r\n");
        file(g("config/ftbquests/quests/data.snbt"), "{\n\tdisable_gui: false\n\ttitle: \"My Pack\"\n}\n");
        file(g("config/ftbquests/quests/chapter_groups.snbt"),
             "{\n\tchapter_groups: [{ id: \"g1\", title: \"Group\" }]\n}\n");
        file(g("config/ftbquests/quests/chapters/start.snbt"), kChapter);
        file(g("config/ftbquests/quests/reward_tables/loot.snbt"),
             "{\n\tloot_size: 1\n\ttitle: \"Loot\"\n\trewards: [{ item: \"minecraft:apple\" }]\n}\n");
        // A file below "lang" counts as a quest file like the others, which makes five of them,
        // and it is the one that separates this layout from the older one when the report's
        // quest_lang_files is checked.
        file(g("config/ftbquests/quests/lang/en_us.snbt"), "{\n\tquest.0001.title: \"In a lang file\"\n}\n");
        // The name and the description are texts, the latter with an escaped line break, while the
        // icon's id is a string too but no text for a player.
        file(g("config/betterquesting/DefaultQuests.json"),
             "{\"questDatabase:9\": {\"0:10\": {\"properties:10\": {\"betterquesting:10\": "
             "{\"name:8\": \"Quest one\", \"desc:8\": \"Do it\\nnow\", \"icon:10\": {\"id:8\": \"x\"}}}}}}");
    }
    // The older layout: a folder per chapter with its "chapter.snbt".
    void build_older()
    {
        // Both chapters have a "chapter.snbt", so the bare file name cannot serve in their keys,
        // while "quest" and "other" occur once each.
        file(g("config/ftbquests/normal/chapters/one/chapter.snbt"), "{ title: \"Chapter one\" }");
        file(g("config/ftbquests/normal/chapters/one/quest.snbt"), "{ title: \"Quest of one\" }");
        file(g("config/ftbquests/normal/chapters/two/chapter.snbt"), "{ title: \"Chapter two\" }");
        file(g("config/ftbquests/normal/chapters/two/other.snbt"), "{ description: [\"a\", \"b\"] }");
    }
    // Compares the work folder with the stored tree in both directions. The list of paths catches
    // files too many or too few; the loop then compares bytes for each expected path, where a file
    // that was not written reads as empty. The caches below ".vesk" are not part of this view of
    // the tree.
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
        // Putting placeholders in place of texts must leave a file that still parses, with quotes
        // and escapes intact.
        EXPECT_TRUE(qm::snbt::loads(text).has_value()) << it.filePath().toStdString();
        // Finds each placeholder together with its opening quote. For
        // "{ftbquests.chapter.z.title}" with the quote at 0, the closing brace is at 27, so mid(2,
        // 25) cuts out the bare key ftbquests.chapter.z.title. The search then resumes one
        // character on, which cannot find the same placeholder again.
        for (int at = text.indexOf(QLatin1String("\"{ftbquests.")); at >= 0;
             at = text.indexOf(QLatin1String("\"{ftbquests."), at + 1)) {
            const int end = text.indexOf(QLatin1String("}\""), at);
            EXPECT_TRUE(keys.contains(text.mid(at + 2, end - at - 2).toStdString()));
            ++placeholders;
        }
    }
    // The loop showed that every placeholder has a key. The count adds the other direction: a key
    // that no quest uses makes the table larger than the count, and one key used by two quests
    // makes the count larger than the table.
    EXPECT_EQ(placeholders, keys.size());
}

// Covers all three kinds of input in one run. The golden comparison fixes the exact output, and
// the key table check holds whatever the golden files say.
TEST_F(ExtractTest, ModernLayoutGivesTheGoldenTree)
{
    build_modern();
    // Progress is one whole percentage per finished item, counted over all kinds together and
    // rounded down. With eight items the first step is 100 / 8 = 12.5, reported as 12, the third
    // is 37.5, reported as 37, and the last is exactly 100.
    std::vector<int> progress;
    const ExtractReport report = extract(scanned(), &progress);
    EXPECT_TRUE(report.skipped.empty());
    EXPECT_TRUE(report.quest_lang_files);
    expect_golden(QStringLiteral("modern"));
    expect_quests_match_key_table(work());
    // 2 mods, 5 quest files, 1 database.
    EXPECT_EQ(progress, (std::vector<int>{12, 25, 37, 50, 62, 75, 87, 100}));
}

// The chapter folders stay in the output path, and only names that occur more than once are
// replaced by their path in the keys. There is no "lang" folder in this layout, so
// quest_lang_files must stay false.
TEST_F(ExtractTest, OlderLayoutKeepsChapterFoldersAndNamesRepeatedFilesByPath)
{
    build_older();
    const ExtractReport report = extract(scanned());
    EXPECT_TRUE(report.skipped.empty());
    EXPECT_FALSE(report.quest_lang_files);
    expect_golden(QStringLiteral("older"));
    expect_quests_match_key_table(work());
}

// The second run meets the caches of the first. It must give the same bytes everywhere and must
// not write the caches again, since they are what a later step finds its progress in.
TEST_F(ExtractTest, RerunGivesTheSameTreeAndLeavesCachesAlone)
{
    build_modern();
    extract(scanned());
    // The second argument takes in the ".vesk" folder too, so the caches are compared by content
    // along with the output.
    const auto first = qm::test::tree(work(), true);
    QMap<QString, QDateTime> cacheTimes;
    for (const QFileInfo &fi : QDir(work() + QStringLiteral("/.vesk/cache")).entryInfoList(QDir::Files))
        cacheTimes.insert(fi.fileName(), fi.lastModified());
    // Only quests and databases have a cache; the two mods add none.
    EXPECT_EQ(cacheTimes.size(), 6); // five quest files and the database
    extract(scanned());
    EXPECT_EQ(qm::test::tree(work(), true), first);
    // Equal bytes do not show whether a file was written again, but its modification time does. A
    // cache file that is new in the second run has no stored time and fails as well.
    for (const QFileInfo &fi : QDir(work() + QStringLiteral("/.vesk/cache")).entryInfoList(QDir::Files))
        EXPECT_EQ(fi.lastModified(), cacheTimes.value(fi.fileName())) << fi.fileName().toStdString();
}

// With no items there is no percentage to report, and not even an empty work folder may appear.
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
    // The first three entries put the bad part in the mod id: a parent folder, a backslash and a
    // drive-like colon. The last three put it in the file name. Backslash and colon are ordinary
    // characters on Linux but separate paths on Windows, so they have to be refused on both.
    const QByteArray entries[] = {
        "assets/../lang/en_us.json",
        "assets/a\\b/lang/en_us.json",
        "assets/C:/lang/en_us.json",
        "assets/ok/lang/..\\..\\..\\x.json",
        "assets/ok2/lang/..",
        "assets/ok3/lang/C:x.json",
    };
    int n = 0;
    // The jars are numbered from 1 in the order of the entries, which lets the report be matched
    // by index below.
    for (const QByteArray &entry : entries)
        zip(g(QStringLiteral("mods/%1.jar").arg(++n)), {{entry, kChapter}});
    jar(g("mods/fine.jar"), "fine", "en_us.json", "{\"k\": \"fine\"}");
    // Taken after the jars are written and before the extraction, so any later difference outside
    // the work folder comes from the extraction.
    const auto outside = qm::test::tree(dir.path());
    const ExtractInput input = scanned();
    // The scan still lists all six jars and the good one. The refusal belongs to the extraction,
    // where the names become a path.
    ASSERT_EQ(input.un_trans_mod_list.size(), std::size(entries) + 1);

    const ExtractReport report = extract(input);
    ASSERT_EQ(report.skipped.size(), std::size(entries));
    for (std::size_t i = 0; i < std::size(entries); ++i)
        EXPECT_EQ(QFileInfo(report.skipped[i].path).fileName(), QStringLiteral("%1.jar").arg(i + 1));
    auto after = qm::test::tree(dir.path());
    // erase() returns the iterator to the next entry, so the loop may step forward only when
    // nothing was erased.
    for (auto it = after.begin(); it != after.end();) {
        if (it.key().startsWith(QLatin1String("work/")))
            it = after.erase(it);
        else
            ++it;
    }
    EXPECT_EQ(after, outside);
    EXPECT_EQ(qm::test::tree(work()).keys(), QStringList{QStringLiteral("mods/fine/lang/en_us.json")});
}

// The entry lies in a "lang" folder at the top of the jar, so there is no id to take from its
// path. The id's folder is left out of the target instead of becoming an empty path component.
TEST_F(ExtractTest, EmptyModIdWritesBelowModsLang)
{
    zip(g("mods/noid.jar"), {{"lang/en_us.json", "{\"k\": \"no id here\"}"}});
    extract(scanned());
    EXPECT_EQ(qm::test::tree(work()).keys(), QStringList{QStringLiteral("mods/lang/en_us.json")});
}

// Quest files that would still write one file: every such file is named at once with the
// others of its target, none of them is written, and the rest of the modpack is.
TEST_F(ExtractTest, SharedQuestTargetsAreSkippedAndTheRestWritten)
{
    jar(g("mods/a.jar"), "a", "en_us.json", "{\"k\": \"a text\"}");
    const QString x1 = file(g("config/ftbquests/one/chapters/x.snbt"), "{ title: \"one x\" }");
    const QString x2 = file(g("config/ftbquests/two/chapters/x.snbt"), "{ title: \"two x\" }");
    const QString y1 = file(g("config/ftbquests/one/chapters/y.snbt"), "{ title: \"one y\" }");
    const QString y2 = file(g("config/ftbquests/two/chapters/y.snbt"), "{ title: \"two y\" }");
    file(g("config/ftbquests/one/chapters/z.snbt"), "{ title: \"only z\" }");
    const ExtractInput input = scanned();
    ASSERT_EQ(input.ftbq_list.size(), 5);

    const ExtractReport report = extract(input);
    QMap<QString, QString> skipped;
    for (const auto &s : report.skipped)
        skipped.insert(s.path, s.reason);
    // The map sorts by path, so this checks which files are named and not their order in the
    // report.
    EXPECT_EQ(skipped.keys(), (QStringList{x1, y1, x2, y2}));
    const QString target = QDir::cleanPath(work() + QStringLiteral("/ftbquests/local/chapters/x.snbt"));
    // Each reason has to name the other file as well as the shared target, so that a user can tell
    // which one to remove.
    EXPECT_TRUE(skipped.value(x1).contains(x2) && skipped.value(x1).contains(target)) << skipped.value(x1).toStdString();
    EXPECT_TRUE(skipped.value(x2).contains(x1)) << skipped.value(x2).toStdString();
    // Collisions are told apart by target: the reason for x says nothing of y, though both are
    // found in the same run.
    EXPECT_FALSE(skipped.value(x1).contains(y1));
    const auto written = qm::test::tree(work());
    EXPECT_EQ(written.keys(), (QStringList{QStringLiteral("ftbquests/lang/en_us.json"),
                                          QStringLiteral("ftbquests/local/chapters/z.snbt"),
                                          QStringLiteral("mods/a/lang/en_us.json")}));
    // The skipped files leave no keys behind in the table, so a translator is not given texts that
    // no written quest uses.
    EXPECT_EQ(written.value(QStringLiteral("ftbquests/lang/en_us.json")),
              QByteArray("{\n  \"ftbquests.chapter.z.title\": \"only z\"\n}"));
}

// A newer quest set keeps per-locale copies of its chapters below "lang": they keep their path
// below the real quest folder, so nothing is shared and every key stays its own.
TEST_F(ExtractTest, PerLocaleChapterCopiesKeepTheirPlace)
{
    file(g("config/ftbquests/quests/data.snbt"), "{\n\tdisable_gui: false\n\ttitle: \"Pack\"\n}\n");
    file(g("config/ftbquests/quests/chapters/a.snbt"), "{ title: \"A\" }");
    file(g("config/ftbquests/quests/chapters/b.snbt"), "{ title: \"B\" }");
    file(g("config/ftbquests/quests/lang/en_us.snbt"), "{ title: \"Texts\" }");
    file(g("config/ftbquests/quests/lang/en_us/chapters/a.snbt"), "{ title: \"A en\" }");
    file(g("config/ftbquests/quests/lang/en_us/chapters/b.snbt"), "{ title: \"B en\" }");
    file(g("config/ftbquests/quests/lang/de_de/chapters/a.snbt"), "{ title: \"A de\" }");

    const ExtractReport report = extract(scanned());
    EXPECT_TRUE(report.skipped.empty()) << qm::modpack::skipped_text(report.skipped).toStdString();
    EXPECT_TRUE(report.quest_lang_files);
    const auto written = qm::test::tree(work());
    EXPECT_EQ(written.keys(), (QStringList{QStringLiteral("ftbquests/lang/en_us.json"),
                                          QStringLiteral("ftbquests/local/chapters/a.snbt"),
                                          QStringLiteral("ftbquests/local/chapters/b.snbt"),
                                          QStringLiteral("ftbquests/local/data.snbt"),
                                          QStringLiteral("ftbquests/local/lang/de_de/chapters/a.snbt"),
                                          QStringLiteral("ftbquests/local/lang/en_us.snbt"),
                                          QStringLiteral("ftbquests/local/lang/en_us/chapters/a.snbt"),
                                          QStringLiteral("ftbquests/local/lang/en_us/chapters/b.snbt")}));
    expect_quests_match_key_table(work());
    const auto keys = qm::json::parse(written.value(QStringLiteral("ftbquests/lang/en_us.json")).toStdString()).as_object();
    // Three files are called "a", so their keys carry the path below the quest folder with dots
    // for slashes: lang/en_us/chapters/a.snbt gives lang.en_us.chapters.a. The leading
    // "ftbquests.chapter." stands before it in every case, hence the repeated word here.
    EXPECT_EQ(keys.at("ftbquests.chapter.chapters.a.title"), "A");
    EXPECT_EQ(keys.at("ftbquests.chapter.lang.en_us.chapters.a.title"), "A en");
    EXPECT_EQ(keys.at("ftbquests.chapter.lang.de_de.chapters.a.title"), "A de");
}

// A relative game folder, as the core can be given one: no part of it reaches a target.
TEST_F(ExtractTest, RelativeGameFolderIsMadeAbsolute)
{
    jar(g("mods/a.jar"), "a", "en_us.json", "{\"k\": \"a text\"}");
    file(g("config/ftbquests/quests/chapters/a.snbt"), "{ title: \"A\" }");
    file(g("config/ftbquests/quests/data.snbt"), "{\n\tdisable_gui: false\n\ttitle: \"Pack\"\n}\n");
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    auto scan = qm::modpack::scan_modpack(QStringLiteral("game"), {});
    // The plan of the core API's own relative lists.
    const auto targets = qm::modpack::plan_quest_targets(
        {QStringLiteral("game/config/ftbquests/quests/chapters/a.snbt"), QStringLiteral("./game/config/ftbquests/quests/data.snbt")},
        QStringLiteral("game/config/ftbquests"));
    // The current folder belongs to the whole process. It is put back before the scan's result is
    // asserted, so a failure there does not leave later tests in the wrong folder.
    ASSERT_TRUE(QDir::setCurrent(before));
    ASSERT_TRUE(scan);
    EXPECT_TRUE(QDir::isAbsolutePath(scan->ftbq_folder)) << scan->ftbq_folder.toStdString();
    // From here on "game" no longer resolves, so this works only if the scan handed out absolute
    // paths.
    const ExtractReport report = extract({scan->un_trans_mod_list, scan->ftbq_list, scan->bq_list, scan->ftbq_folder});
    EXPECT_TRUE(report.skipped.empty());
    EXPECT_EQ(qm::test::tree(work()).keys(),
              (QStringList{QStringLiteral("ftbquests/lang/en_us.json"), QStringLiteral("ftbquests/local/chapters/a.snbt"),
                           QStringLiteral("ftbquests/local/data.snbt"), QStringLiteral("mods/a/lang/en_us.json")}));
    ASSERT_EQ(targets.size(), 2u);
    EXPECT_EQ(targets[0].components.join(QLatin1Char('/')), QStringLiteral("ftbquests/local/chapters/a.snbt"));
    EXPECT_EQ(targets[1].components.join(QLatin1Char('/')), QStringLiteral("ftbquests/local/data.snbt"));
}

// Jars whose chosen language files meet at one target, in list order.
struct SharedIdCase
{
    const char *name;
    std::vector<std::tuple<QString, QString, QByteArray>> jars; // id, file name, bytes
    // Compared as a whole, so a file not listed here is a failure just as a wrong byte is.
    QMap<QString, QByteArray> written;                           // below the work folder
    // Counts source files whose keys went into a merged file, not the merged files themselves:
    // three jars with one target give 3. A file copied byte for byte counts 0, even when others at
    // its target were skipped.
    int merged;
    // In the row with no keys to merge by, the earlier file stands here because the later one
    // replaces it whole.
    std::vector<int> skipped; // positions in `jars`
};

// In the first row k1 goes from A1 to C1 but stays first, k2 becomes B2, and k3 and k4 follow; the
// byte order mark goes and the escaped character is written as itself. In the second, both k2
// lines become k2=B2 without their old spacing, while k3 keeps its line since its value is the
// same. The new k5 and k6 take the first file's CR LF, though they came with LF and CR. Bytes C3
// 28 are no UTF-8, as 28 cannot continue a sequence.
const SharedIdCase kSharedIdCases[] = {
    {"json files merge key by key, the later value in the earlier place",
     {{"create", "en_us.json", "{\n    \"k1\": \"A1\",\n    \"k2\": \"A2\"\n}"},
      {"create", "en_us.json", "{\"k2\": \"B2\", \"k3\": \"B3\"}"},
      {"create", "en_us.json", "\xEF\xBB\xBF{\"k4\": \"C\\u4E2D\", \"k1\": \"C1\"}"}},
     {{"mods/create/lang/en_us.json", "{\n  \"k1\": \"C1\",\n  \"k2\": \"B2\",\n  \"k3\": \"B3\",\n  \"k4\": \"C\xE4\xB8\xAD\"\n}"}},
     3,
     {}},
    {"lang files keep the first file's lines and line ends, new keys follow",
     {{"ae2stuff", "en_us.lang", "# title\r\nk1=A1\r\n  k2 = A2\r\nk3 = same\r\n\r\nk2=A2 again\r\n"},
      {"ae2stuff", "en_us.lang", "k2=B2\nk3=same\nk5=B5\n"},
      {"ae2stuff", "en_us.lang", "k5=C5\rk6=C6"}},
     {{"mods/ae2stuff/lang/en_us.lang", "# title\r\nk1=A1\r\nk2=B2\r\nk3 = same\r\n\r\nk2=B2\r\nk5=C5\r\nk6=C6\r\n"}},
     3,
     {}},
    {"a first lang file without a last line end",
     {{"x", "en_us.lang", "k1=A1"}, {"x", "en_us.lang", "k2=B2"}},
     {{"mods/x/lang/en_us.lang", "k1=A1\nk2=B2\n"}},
     2,
     {}},
    {"the same id with .json and .lang is no collision: both copied byte for byte",
     {{"enchdesc", "en_us.json", "{ \"k\" : \"json\" }\n"}, {"enchdesc", "en_us.lang", "k = lang\r\n"}},
     {{"mods/enchdesc/lang/en_us.json", "{ \"k\" : \"json\" }\n"}, {"mods/enchdesc/lang/en_us.lang", "k = lang\r\n"}},
     0,
     {}},
    {"a file that is not its format is skipped, the others merge",
     {{"m", "en_us.json", "{\"k1\": \"A\"}"}, {"m", "en_us.json", "{\"k1\": "}, {"m", "en_us.json", "[\"not an object\"]"},
      {"m", "en_us.json", "{\"k2\": \"D\"}"}},
     {{"mods/m/lang/en_us.json", "{\n  \"k1\": \"A\",\n  \"k2\": \"D\"\n}"}},
     2,
     {1, 2}},
    {"one readable file left is copied byte for byte",
     {{"m", "en_us.lang", "no equals sign\n"}, {"m", "en_us.lang", "k = kept as it is\n"}},
     {{"mods/m/lang/en_us.lang", "k = kept as it is\n"}},
     0,
     {0}},
    {"a lone file that is no UTF-8 is skipped",
     {{"m", "en_us.json", "{\"k\": \"\xC3\x28\"}"}, {"n", "en_us.json", "{\"k\": \"fine\"}"}},
     {{"mods/n/lang/en_us.json", "{\"k\": \"fine\"}"}},
     0,
     {0}},
    {"files with no keys to merge by: the later one is taken",
     {{"t", "en_us.txt", "first"}, {"t", "en_us.txt", "second"}},
     {{"mods/t/lang/en_us.txt", "second"}},
     0,
     {0}},
};

// Takes the helpers of ExtractTest and adds the table row, so each row runs with fresh folders.
class SharedIdTable : public ExtractTest, public ::testing::WithParamInterface<SharedIdCase>
{
};

// Feeds the jars by path, without a scan, so the order of the row is exactly the order of the
// merge.
TEST_P(SharedIdTable, MergesWhatMeetsAtOneTarget)
{
    const SharedIdCase &c = GetParam();
    ExtractInput input;
    QStringList paths;
    for (const auto &[id, name, bytes] : c.jars) {
        // The name is built before the append, so the jars are 0.jar, 1.jar and so on, and
        // paths[i] is the jar at position i of the row.
        paths.append(jar(g(QStringLiteral("mods/%1.jar").arg(paths.size())), id, name, bytes));
        input.un_trans_mod_list.emplace_back(paths.back());
    }
    const ExtractReport report = extract(input);
    EXPECT_EQ(qm::test::tree(work()), c.written);
    EXPECT_EQ(report.merged_files, c.merged);
    QStringList skipped, want;
    for (const auto &s : report.skipped) {
        skipped.append(s.path);
        EXPECT_TRUE(s.reason.contains(s.path)) << s.reason.toStdString();
    }
    for (const int i : c.skipped)
        want.append(paths[i]);
    // Lists are compared in order and with repeats: each skipped jar is reported once, in input
    // order.
    EXPECT_EQ(skipped, want);
}

// GoogleTest takes only letters, digits and underscores in a parameter name, so every other
// character of the sentence becomes an underscore. Two rows whose sentences differ only in such
// characters would clash. The cast is needed because isalnum is undefined for negative char
// values.
INSTANTIATE_TEST_SUITE_P(Jars, SharedIdTable, ::testing::ValuesIn(kSharedIdCases), [](const auto &info) {
    std::string n;
    for (const char *p = info.param.name; *p; ++p)
        n += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    return n;
});

// From the scan to the work folder: addons that ship their files under their parent's id lose
// no key, and the end report says how many files were merged.
TEST_F(ExtractTest, ScannedJarsSharingAnIdExtractEveryKey)
{
    zip(g("mods/create.jar"), {{"assets/create/lang/de_de.json", "{\"k1\": \"Eins\"}"},
                               {"assets/create/lang/en_us.json", "{\"k1\": \"One\", \"k2\": \"Two\"}"}});
    jar(g("mods/create_addon.jar"), "create", "en_us.json", "{\"k2\": \"Two!\", \"k3\": \"Three\"}");
    jar(g("mods/other.jar"), "other", "en_us.json", "{\"k\": \"other\"}");
    const ExtractReport report = extract(scanned());
    EXPECT_TRUE(report.skipped.empty());
    EXPECT_EQ(report.merged_files, 2);
    EXPECT_EQ(qm::test::tree(work()),
              (QMap<QString, QByteArray>{
                  {"mods/create/lang/en_us.json", "{\n  \"k1\": \"One\",\n  \"k2\": \"Two!\",\n  \"k3\": \"Three\"\n}"},
                  {"mods/other/lang/en_us.json", "{\"k\": \"other\"}"}}));
}

// Pipes, devices and links to them in the game folder are named by the scan and never opened;
// the extraction takes the rest.
TEST_F(ExtractTest, HostileFolderExtractsTheRest)
{
    jar(g("mods/a.jar"), "a", "en_us.json", "{\"k\": \"a text\"}");
    const QString pipe = fifo(g("elsewhere/pipe"));
    link(g("mods/pipe.jar"), pipe);
    link(g("mods/zero.jar"), QStringLiteral("/dev/zero"));
    file(g("config/ftbquests/quests/chapters/a.snbt"), "{ title: \"A\" }");
    link(g("config/ftbquests/quests/chapters/pipe.snbt"), pipe);
    link(g("config/ftbquests/quests/chapters/zero.snbt"), QStringLiteral("/dev/zero"));
    fifo(g("config/betterquesting/DefaultQuests.json"));

    // scanned() would fail on the skipped files, so the scan is called directly. The five are two
    // jars, two chapters and the database, which is a pipe itself and not a link.
    auto scan = qm::modpack::scan_modpack(game(), {});
    ASSERT_TRUE(scan);
    EXPECT_EQ(scan->skipped.size(), 5u) << qm::modpack::skipped_text(scan->skipped).toStdString();
    EXPECT_TRUE(scan->bq_list.isEmpty());
    const ExtractReport report = extract({scan->un_trans_mod_list, scan->ftbq_list, scan->bq_list, scan->ftbq_folder});
    EXPECT_TRUE(report.skipped.empty());
    EXPECT_EQ(qm::test::tree(work()).keys(),
              (QStringList{QStringLiteral("ftbquests/lang/en_us.json"), QStringLiteral("ftbquests/local/chapters/a.snbt"),
                           QStringLiteral("mods/a/lang/en_us.json")}));
}

// Files swapped for a pipe or a device between the scan and the extraction: each one the
// extraction reads is named with the reader's reason and the rest is written. A scanned jar is
// not read again: the mod keeps the entry the scan read, the English one.
TEST_F(ExtractTest, FilesSwappedAfterTheScanAreNamed)
{
    zip(g("mods/a.jar"), {{"assets/a/lang/de_de.json", "{\"k\": \"Deutscher Text\"}"},
                          {"assets/a/lang/en_us.json", "{\"k\": \"English text\"}"}});
    const QString loose = jar(g("loose/c.jar"), "c", "en_us.json", "{\"k\": \"c text\"}");
    file(g("config/ftbquests/quests/chapters/a.snbt"), "{ title: \"A\" }");
    const QString b = file(g("config/ftbquests/quests/chapters/b.snbt"), "{ title: \"B\" }");
    const QString db = file(g("config/betterquesting/DefaultQuests.json"), "{\"name:8\": \"Quest\"}");
    ExtractInput input = scanned();
    ASSERT_EQ(input.un_trans_mod_list.size(), 1u);
    // This jar is added by path after the scan, so its content has not been read yet. It is the
    // counterpart to the scanned jar, whose swap must go unnoticed.
    input.un_trans_mod_list.emplace_back(loose);

    // The old file has to go first, as a pipe cannot be made at a path that exists. The wrapper
    // stops the test if the helper fails, since an ASSERT inside the helper would end only the
    // helper.
    for (const QString &path : {input.un_trans_mod_list[0].path(), b, db}) {
        ASSERT_TRUE(QFile::remove(path));
        ASSERT_NO_FATAL_FAILURE(qm::test::make_fifo(path));
    }
    ASSERT_TRUE(QFile::remove(loose));
    ASSERT_NO_FATAL_FAILURE(qm::test::make_link(QStringLiteral("/dev/zero"), loose));

    const ExtractReport report = extract(input);
    QStringList skipped;
    for (const auto &s : report.skipped) {
        skipped.append(s.path);
        EXPECT_TRUE(s.reason.contains(s.path)) << s.reason.toStdString();
    }
    // The order is that of the passes: jars, then quests, then databases. The swapped scanned jar
    // is missing from the list because its text was already held.
    EXPECT_EQ(skipped, (QStringList{loose, b, db}));
    const auto written = qm::test::tree(work());
    EXPECT_EQ(written.keys(), (QStringList{QStringLiteral("ftbquests/lang/en_us.json"), QStringLiteral("ftbquests/local/chapters/a.snbt"),
                                          QStringLiteral("mods/a/lang/en_us.json")}));
    EXPECT_EQ(written.value(QStringLiteral("mods/a/lang/en_us.json")), QByteArray("{\"k\": \"English text\"}"));
}

// Three ways to be unreadable: a quest that ends inside a string, a good quest whose cache is
// damaged, and a database that is cut off. The scan lists all of them without complaint, so it is
// the extraction that has to find out.
TEST_F(ExtractTest, UnreadableQuestsAreSkippedAndTheRestWritten)
{
    file(g("config/ftbquests/quests/chapters/a.snbt"), "{ title: \"A\" }");
    const QString broken = file(g("config/ftbquests/quests/chapters/b.snbt"), "{ title: \"B\\");
    const QString cached = file(g("config/ftbquests/quests/chapters/c.snbt"), "{ title: \"C\" }");
    file(g("config/ftbquests/quests/chapters/d.snbt"), "{ title: \"D\" }");
    const QString badJson = file(g("config/betterquesting/DefaultQuests.json"), "{\"name:8\": ");
    // A cache is named by the MD5 of the quest file's path, so the path given here must be spelled
    // as the scan gives it. The quest itself is fine; it is skipped because of what its cache
    // holds.
    file(QStringLiteral("work/.vesk/cache/") + qm::lang::encode_to_MD5(cached) + QStringLiteral(".json"), "not json");

    const ExtractReport report = extract(scanned());
    QStringList skipped;
    for (const auto &s : report.skipped)
        skipped.append(s.path);
    EXPECT_EQ(skipped, (QStringList{broken, cached, badJson}));
    EXPECT_EQ(qm::test::tree(work()).keys(),
              (QStringList{QStringLiteral("ftbquests/lang/en_us.json"), QStringLiteral("ftbquests/local/chapters/a.snbt"),
                           QStringLiteral("ftbquests/local/chapters/d.snbt")}));
    // Neither b nor c leaves a key, and a and d on either side of them are complete.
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
    // True from the second report on, because no further progress is reported once the job has
    // stopped.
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
        // Emptied for each modpack; files left from the one before would upset the count of keys
        // against placeholders.
        QDir(work()).removeRecursively();
        auto scan = qm::modpack::scan_modpack(QDir(root).filePath(name), {});
        ASSERT_TRUE(scan);
        const ExtractReport report = extract({{}, scan->ftbq_list, {}, scan->ftbq_folder});
        EXPECT_TRUE(report.skipped.empty()) << qm::modpack::skipped_text(report.skipped).toStdString();
        // Without quest files no key table is written, and opening it would fail the check.
        if (!scan->ftbq_list.isEmpty())
            expect_quests_match_key_table(work());
    }
}

// Checks the plan alone, on paths that do not exist. "data" occurs twice, so both get their path
// as name, quests.data and x.data. A doubled ".snbt" loses one suffix in the target and both in
// the name. Files outside the folder go to "chapters" by file name, except chapter_groups, which
// stays at the top.
TEST(QuestTargets, PathBelowTheQuestFolder)
{
    const QString f = QStringLiteral("/pack/config/ftbquests");
    const auto targets = qm::modpack::plan_quest_targets(
        {f + "/quests/data.snbt", f + "/x/data.snbt", f + "/a.b.snbt.snbt", QStringLiteral("/elsewhere/q.snbt"),
         QStringLiteral("/elsewhere/chapter_groups.snbt")},
        f);
    // Flattened to pairs of strings, so that path and name are compared together and in input
    // order.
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

// The quest folder of each file over real folders: per-locale copies below a "lang" folder are
// never one, whatever "lang" folders lie above the FTB Quests folder, and no folder outside it
// is one.
TEST(QuestTargets, LangFoldersAreNoQuestFolders)
{
    QTemporaryDir dir;
    // The "lang" at the start lies above the FTB Quests folder. A search for "lang" over the whole
    // path would wrongly disqualify every file below.
    const QString f = dir.filePath(QStringLiteral("lang/pack/config/ftbquests"));
    const QStringList files = {
        f + "/quests/chapters/a.snbt",
        f + "/quests/lang/en_us/chapters/a.snbt",
        f + "/quests/lang/chapters/b.snbt",
        f + "/quests/lang/en_us.snbt",
        f + "/normal/chapters/one/chapter.snbt",
        // Outside the FTB Quests folder: placed by name, whatever folders lie around it.
        dir.filePath(QStringLiteral("outside/sub/q.snbt")),
    };
    // Gives the outside file a "chapters" folder beside its parent. If the search went beyond the
    // FTB Quests folder, "outside" would pass for a quest folder and the target would become
    // sub/q.snbt.
    QDir().mkpath(dir.filePath(QStringLiteral("outside/chapters")));
    for (const QString &path : files)
        ASSERT_TRUE(qm::test::write_bytes_with_folders(path, "{}")) << path.toStdString();
    std::vector<std::pair<QString, QString>> got;
    for (const auto &t : qm::modpack::plan_quest_targets(files, f))
        got.emplace_back(t.components.join(QLatin1Char('/')), t.quest_name);
    const std::vector<std::pair<QString, QString>> want = {
        {"ftbquests/local/chapters/a.snbt", "chapters.a"},
        {"ftbquests/local/lang/en_us/chapters/a.snbt", "lang.en_us.chapters.a"},
        {"ftbquests/local/lang/chapters/b.snbt", "b"},
        {"ftbquests/local/lang/en_us.snbt", "en_us"},
        {"ftbquests/local/chapters/one/chapter.snbt", "chapter"},
        {"ftbquests/local/chapters/q.snbt", "q"},
    };
    EXPECT_EQ(got, want);
}
