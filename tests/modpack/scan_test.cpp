// The modpack scan over small game folders: the texts it sends, the three lists and the files
// it passes over.
#include "extract_fixtures.h"

#include "common/error.h"
#include "common/modpack/scan.h"

#include <QDir>

#include <functional>

using qm::modpack::ScanResult;

namespace {

// Builds small game folders on disk, runs scan_modpack over them and compares the texts sent and
// the paths returned, order included. ScanTest supplies the paths, a scan that records its texts,
// and the step back to relative paths; ScanTable runs one test for each row of kScanCases. A row's
// build function makes the files, then the scan runs once and its result is checked against the
// row's lists. The last two tests call scan_modpack themselves, since one expects an exception and
// the other an empty result, which scan() counts as a failure.
class ScanTest : public qm::test::ModpackTest
{
public:
    QString game() const { return at(QStringLiteral("game")); }
    QString g(const QString &rel) const { return QStringLiteral("game/") + rel; }

    // An empty result is recorded as a failure but does not end the test: the caller gets an empty
    // ScanResult and goes on to its own checks.
    ScanResult scan(QStringList *texts)
    {
        qm::modpack::Observer observer;
        observer.info = [texts](const QString &t) { texts->append(t); };
        auto result = qm::modpack::scan_modpack(game(), observer);
        EXPECT_TRUE(result.has_value());
        return result ? std::move(*result) : ScanResult{};
    }
    // Paths of the result, relative to the game folder.
    QStringList rel(const QStringList &paths) const
    {
        QStringList out;
        for (const QString &p : paths)
            out.append(QDir(game()).relativeFilePath(p));
        return out;
    }
};

struct ScanCase
{
    const char *name;
    // Gets the running fixture, so the files land in that test's own game folder.
    std::function<void(ScanTest &)> build;
    QStringList texts;
    QStringList mods;
    QStringList ftbq;
    QStringList bq;
    QStringList skipped;
};

// These strings must stay above kScanCases, which copies them during static initialisation; within
// one source file that runs from top to bottom.
const QString kPacks = QStringLiteral("检测到i18n资源包，正在读取中...");
const QString kPacksDone = QStringLiteral("i18n资源包读取完毕");
const QString kMods = QStringLiteral("检测到模组，正在处理中...");
const QString kModsDone = QStringLiteral("模组处理完成");
const QString kFtb = QStringLiteral("检测到FTB任务，正在处理中...");
const QString kFtbDone = QStringLiteral("FTB任务处理完成");
const QString kBq = QStringLiteral("检测到BetterQuesting任务，正在处理中...");
const QString kBqDone = QStringLiteral("BetterQuesting任务处理完成");
// The text sent for a mod that could be read, whether or not the mod ends up in the list.
QString mod(const char *id) { return QStringLiteral("模组：") + QString::fromUtf8(id); }

// Counts as long enough to translate, so a mod holding it is left out only for another reason,
// such as a resource pack that covers it.
const QByteArray kLong = "{\"k\": \"a long enough text\"}";

class ScanTable : public ScanTest, public ::testing::WithParamInterface<ScanCase>
{
};

TEST_P(ScanTable, TextsListsAndSkippedFiles)
{
    const ScanCase &c = GetParam();
    // The "nothing" row creates no file, and a missing game folder makes the scan throw, so the
    // folder has to exist before build runs.
    QDir().mkpath(game());
    c.build(*this);
    QStringList texts;
    const ScanResult r = scan(&texts);
    EXPECT_EQ(texts, c.texts);
    QStringList mods;
    for (const auto &m : r.un_trans_mod_list)
        mods.append(m.path());
    EXPECT_EQ(rel(mods), c.mods);
    EXPECT_EQ(rel(r.ftbq_list), c.ftbq);
    EXPECT_EQ(rel(r.bq_list), c.bq);
    QStringList skipped;
    for (const auto &s : r.skipped) {
        skipped.append(s.path);
        EXPECT_TRUE(s.reason.contains(s.path)) << s.reason.toStdString();
    }
    EXPECT_EQ(rel(skipped), c.skipped);
}

// After the name and the build function, each row holds the expected texts, mods, FTB quest files,
// BetterQuesting files and skipped files.
const ScanCase kScanCases[] = {
    {"nothing", [](ScanTest &) {}, {}, {}, {}, {}, {}},
    {"every folder and test",
     [](ScanTest &t) {
         // Namespaces are matched by case: "covered" keeps e_covered.jar off the list, while
         // "Cased" does not cover the mod "cased".
         t.zip(t.g("resourcepacks/i18n.zip"), {{"assets/covered/lang/zh_cn.json", "{}"},
                                                 {"assets/Cased/lang/zh_cn.json", "{}"}});
         // 5 code points, one of them outside the basic plane (6 UTF-16 units): too short.
         t.jar(t.g("mods/a_five.jar"), "five", "en_us.json", "ab\xF0\x9F\x98\x80" "de");
         // Six code points are enough, so this jar is listed and a_five.jar is not. The literal is
         // split because a hex escape takes in every hex digit after it, and "def" would become
         // part of \x80.
         t.jar(t.g("mods/b_six.jar"), "six", "en_us.json", "ab\xF0\x9F\x98\x80" "def");
         // A Chinese file keeps the mod off the list even with the other spelling zh_CN and the
         // .lang suffix.
         t.zip(t.g("mods/c_zh.jar"), {{"assets/zh/lang/en_us.json", kLong}, {"assets/zh/lang/zh_CN.lang", "x=y"}});
         // The short de_de.json comes first, and the long en_us.json after it does not get the mod
         // listed.
         t.zip(t.g("mods/d_short_first.jar"), {{"assets/sf/lang/de_de.json", "{}"}, {"assets/sf/lang/en_us.json", kLong}});
         t.jar(t.g("mods/e_covered.jar"), "covered", "en_us.json", kLong);
         t.jar(t.g("mods/f_cased.jar"), "cased", "en_us.json", kLong);
         t.zip(t.g("mods/g_nolang.jar"), {{"assets/nolang/textures/x.png", "png"}});
         t.file(t.g("mods/h_bad.jar"), "not a zip");
         // Jars in subfolders are read too, after those lying directly in mods, so "deep" is the
         // last mod text.
         t.jar(t.g("mods/sub/deep.jar"), "deep", "en_us.json", kLong);
         // This jar and the next two are valid archives under names that do not count: the suffix
         // must be exactly .jar, in lower case, on the file itself. They appear neither in the
         // texts nor among the skipped files.
         t.jar(t.g("mods/x.jar.disabled"), "disabled", "en_us.json", kLong);
         t.jar(t.g("mods/Foo.JAR"), "upper", "en_us.json", kLong);
         t.jar(t.g("mods/folder.jar/inner.txt"), "folder", "en_us.json", kLong);
         t.file(t.g("config/ftbquests/quests/chapters/a.snbt"), "{}");
         // Expected before chapters/a.snbt, because a folder's own files come ahead of those in
         // its subfolders.
         t.file(t.g("config/ftbquests/quests/data.snbt"), "{}");
         t.file(t.g("config/ftbquests/quests/notes.txt"), "");
         t.file(t.g("config/betterquesting/DefaultQuests.json"), "{}");
     },
     {kPacks, kPacksDone, kMods, mod("five"), mod("six"), mod("zh"), mod("sf"), mod("covered"), mod("cased"),
      mod("nolang"), mod("deep"), kModsDone, kFtb, kFtbDone, kBq, kBqDone},
     {"mods/b_six.jar", "mods/f_cased.jar", "mods/sub/deep.jar"},
     {"config/ftbquests/quests/data.snbt", "config/ftbquests/quests/chapters/a.snbt"},
     {"config/betterquesting/DefaultQuests.json"},
     {"mods/h_bad.jar"}},
    {"a resource-pack folder without zips, a mods folder without jars",
     [](ScanTest &t) {
         // An empty resource-pack or BetterQuesting folder still sends its pair of texts, whereas
         // a mods folder without a jar sends none.
         QDir().mkpath(t.at(t.g("resourcepacks")));
         t.file(t.g("mods/readme.txt"), "");
         QDir().mkpath(t.at(t.g("config/betterquesting")));
     },
     {kPacks, kPacksDone, kBq, kBqDone}, {}, {}, {}, {}},
    {"mods directly in the game folder win over deeper ones",
     [](ScanTest &t) {
         // "a" sorts before "mods", so a plain depth-first walk would reach deeper.jar first. Only
         // one mods folder is used, and here it is the direct one.
         t.jar(t.g("a/mods/deeper.jar"), "deeper", "en_us.json", kLong);
         t.jar(t.g("mods/direct.jar"), "direct", "en_us.json", kLong);
     },
     {kMods, mod("direct"), kModsDone}, {"mods/direct.jar"}, {}, {}, {}},
    {"the walk is depth first",
     [](ScanTest &t) {
         // Three folders down inside "a" still wins over b/mods, which lies higher but is reached
         // later.
         t.jar(t.g("a/x/y/mods/first.jar"), "first", "en_us.json", kLong);
         t.jar(t.g("b/mods/second.jar"), "second", "en_us.json", kLong);
     },
     {kMods, mod("first"), kModsDone}, {"a/x/y/mods/first.jar"}, {}, {}, {}},
    {"a folder whose name ends in config",
     [](ScanTest &t) { t.file(t.g("myconfig/ftbquests/q.snbt"), "{}"); },
     {kFtb, kFtbDone}, {}, {"myconfig/ftbquests/q.snbt"}, {}, {}},
    {"a pack zip that cannot be read",
     [](ScanTest &t) {
         t.file(t.g("resourcepacks/broken.zip"), "PK no zip");
         // Must still be read after broken.zip fails: its "one" namespace takes one.jar off the
         // list and leaves only two.jar.
         t.zip(t.g("resourcepacks/ok.zip"), {{"assets/one/lang/zh_cn.json", "{}"}});
         t.jar(t.g("mods/one.jar"), "one", "en_us.json", kLong);
         t.jar(t.g("mods/two.jar"), "two", "en_us.json", kLong);
     },
     {kPacks, kPacksDone, kMods, mod("one"), mod("two"), kModsDone}, {"mods/two.jar"}, {}, {},
     {"resourcepacks/broken.zip"}},
    // Named with the reader's reason and never opened: a pipe or a device, named so or linked
    // to, and a link to nothing. A link to a regular jar is read like the jar.
    {"pipes devices and links",
     [](ScanTest &t) {
         // Opening a pipe without a writer blocks and /dev/zero never ends, so a scan that opened
         // one of these would hang here instead of failing a check.
         const QString pipe = t.fifo(t.g("elsewhere/pipe"));
         // Lies outside mods and is reached only through linked.jar. The text names the mod
         // "real", but the list keeps the path of the link.
         const QString real = t.jar(t.g("elsewhere/real.jar"), "real", "en_us.json", kLong);
         t.fifo(t.g("resourcepacks/pipe.zip"));
         t.jar(t.g("mods/a.jar"), "a", "en_us.json", kLong);
         t.link(t.g("mods/broken.jar"), t.at(t.g("nowhere.jar")));
         t.link(t.g("mods/linked.jar"), real);
         t.fifo(t.g("mods/pipe.jar"));
         t.link(t.g("mods/to_pipe.jar"), pipe);
         t.link(t.g("mods/zero.jar"), QStringLiteral("/dev/zero"));
         // The name is tested before the kind of file, so a .txt link to a pipe is ignored and not
         // reported as skipped.
         t.link(t.g("mods/pipe.txt"), pipe);
         t.file(t.g("config/ftbquests/quests/chapters/a.snbt"), "{}");
         t.fifo(t.g("config/ftbquests/quests/chapters/pipe.snbt"));
         t.link(t.g("config/ftbquests/quests/chapters/zero.snbt"), QStringLiteral("/dev/zero"));
         t.fifo(t.g("config/betterquesting/DefaultQuests.json"));
     },
     {kPacks, kPacksDone, kMods, mod("a"), mod("real"), kModsDone, kFtb, kFtbDone, kBq, kBqDone},
     {"mods/a.jar", "mods/linked.jar"},
     {"config/ftbquests/quests/chapters/a.snbt"},
     {},
     {"resourcepacks/pipe.zip", "mods/broken.jar", "mods/pipe.jar", "mods/to_pipe.jar", "mods/zero.jar",
      "config/ftbquests/quests/chapters/pipe.snbt", "config/ftbquests/quests/chapters/zero.snbt",
      "config/betterquesting/DefaultQuests.json"}},
    {"a folder named like the database",
     [](ScanTest &t) { t.file(t.g("config/betterquesting/DefaultQuests.json/inner.txt"), ""); },
     {kBq, kBqDone}, {}, {}, {}, {"config/betterquesting/DefaultQuests.json"}},
};

INSTANTIATE_TEST_SUITE_P(Folders, ScanTable, ::testing::ValuesIn(kScanCases),
                         [](const auto &info) {
                             // Test names may hold only letters, digits and underscores, so
                             // "nothing" stays as it is and "the walk is depth first" becomes
                             // "the_walk_is_depth_first". Row names must still differ after this
                             // replacement.
                             std::string n;
                             for (const char *p = info.param.name; *p; ++p)
                                 n += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return n;
                         });

// The game folder is deliberately not created here. The error has to come before any text is sent,
// and its message ends with the full path.
TEST_F(ScanTest, MissingGameFolderFailsBeforeReading)
{
    QStringList texts;
    qm::modpack::Observer observer;
    observer.info = [&](const QString &t) { texts.append(t); };
    try {
        qm::modpack::scan_modpack(game(), observer);
        FAIL() << "no error";
    } catch (const qm::Error &e) {
        EXPECT_EQ(e.message(), QStringLiteral("所选目录不存在：") + game());
    }
    EXPECT_TRUE(texts.isEmpty());
}

TEST_F(ScanTest, StopRequestEndsWithoutResult)
{
    jar(g("mods/one.jar"), "one", "en_us.json", kLong);
    jar(g("mods/two.jar"), "two", "en_us.json", kLong);
    QStringList texts;
    qm::modpack::Observer observer;
    observer.info = [&](const QString &t) { texts.append(t); };
    // Turns true as soon as the text for "one" has been recorded. The scan then has to end without
    // naming "two" and without sending the closing text for mods.
    observer.stop_requested = [&] { return texts.contains(mod("one")); };
    EXPECT_FALSE(qm::modpack::scan_modpack(game(), observer).has_value());
    EXPECT_EQ(texts, (QStringList{kMods, mod("one")}));
}

} // namespace
