// Mod jars and resource packs, built here with libzip: ids and language lists from entry
// names, language texts, and archives that are broken or hostile.
#include "fixtures.h"

#include "common/error.h"
#include "common/sources/mod.h"
#include "common/sources/resource_pack.h"
#include "common/sources/safe_path.h"
#include "common/sources/zip_reader.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <random>

using qm::sources::Mod;
using qm::sources::ResourcePack;
using qm::sources::ZipReader;
using qm::test::write_zip;
using qm::test::ZipEntry;

namespace {

// GoogleTest creates a new fixture for each test, so the folder starts empty, the counter starts
// at zero, and the files are removed when the test ends.
class Archives : public ::testing::Test
{
protected:
    QString jar(const std::vector<ZipEntry> &entries, const QString &suffix = QStringLiteral(".jar"))
    {
        // The counter gives each archive of a test its own path (1.jar, 2.jar), so a later one
        // does not overwrite an earlier one that is still in use.
        const QString path = dir.filePath(QString::number(++made) + suffix);
        write_zip(path, entries);
        return path;
    }
    QTemporaryDir dir;
    int made = 0;
};

struct ModCase
{
    const char *what;
    std::vector<ZipEntry> entries;
    QString id;
    QStringList langs;
};

TEST_F(Archives, ModIdAndLanguageListComeFromEntryNames)
{
    // Markers are looked for as plain text within the entry name. In
    // assets//x/assets/real/lang//en_us.lang the first assets/ is followed by an empty component,
    // so the search goes on to the second and finds real. The component after lang/ is empty too
    // and no later marker follows, so the list stays empty.
    const std::vector<ModCase> cases = {
        {"id from the last entry with an assets folder, list from every entry",
         {{"assets/alpha/lang/en_us.json", "{}"}, {"assets/beta/textures/block.png", "png"}},
         "beta", {"en_us.json"}},
        {"folder entries: assets/alpha/ names the id, lang/ adds nothing, lang/sub/ adds sub",
         {{"assets/alpha/", {}}, {"assets/alpha/lang/", {}}, {"assets/alpha/lang/sub/", {}}},
         "alpha", {"sub"}},
        {"a package folder named lang lists its class file",
         {{"com/example/lang/Strings.class", "x"}},
         "", {"Strings.class"}},
        {"two ids keep both names in archive order",
         {{"assets/a/lang/en_us.json", "{}"}, {"assets/b/lang/en_us.json", "{}"}, {"assets/b/lang/zh_cn.json", "{}"}},
         "b", {"en_us.json", "en_us.json", "zh_cn.json"}},
        {"no assets folder: empty id, top-level lang folder still listed",
         {{"lang/en_US.lang", "a=b"}, {"META-INF/MANIFEST.MF", "x"}},
         "", {"en_US.lang"}},
        {"an empty component after a marker is skipped for a later one",
         {{"assets//x/assets/real/lang//en_us.lang", "a=b"}},
         "real", {}},
        {"lang/ inside a longer folder name still counts",
         {{"assets/m/blang/deep/x.json", "{}"}},
         "m", {"deep"}},
        {"empty jar", {}, "", {}},
    };
    for (const ModCase &c : cases) {
        SCOPED_TRACE(c.what);
        const Mod mod(jar(c.entries));
        EXPECT_EQ(mod.modName(), c.id);
        EXPECT_EQ(mod.langList(), c.langs);
    }
}

TEST_F(Archives, LangTextIsTheFirstMatchingEntryDecodedAsUtf8)
{
    const QByteArray chinese = QStringLiteral("item.a=§6金锭\n").toUtf8();
    const Mod mod(jar({
        {"assets/x/lang/en_us.json.bak", "old"},
        {"assets/x/lang/en_us.json", "new"},
        {"assets/y/lang/en_us.json", "second id"},
        {"assets/x/lang/sub/", {}},
        {"assets/x/lang/zh_cn.lang", chinese},
        {"assets/x/lang/bom.lang", "\xEF\xBB\xBF" "a=b"},
    }));
    // en_us.json is a substring of the .bak entry that comes first
    EXPECT_EQ(mod.get_lang_text("en_us.json"), QString("old"));
    // A folder entry holds no data and gives an empty text.
    EXPECT_EQ(mod.get_lang_text("sub"), QString(""));
    EXPECT_EQ(mod.get_lang_text("zh_cn.lang"), QString::fromUtf8(chinese));
    // Comparing the bytes as well shows that decoding lost or replaced nothing.
    EXPECT_EQ(mod.get_lang_text("zh_cn.lang")->toUtf8(), chinese);
    EXPECT_EQ(mod.get_lang_text("bom.lang"), QString(QChar(0xFEFF)) + "a=b"); // the mark stays
    // A name without an entry gives nullopt, which callers must tell apart from the empty text of
    // an entry that exists.
    EXPECT_EQ(mod.get_lang_text("ja_jp.lang"), std::nullopt);
    // every name of the list finds an entry
    for (const QString &name : mod.langList())
        EXPECT_TRUE(mod.get_lang_text(name).has_value()) << name.toStdString();
}

TEST_F(Archives, RepeatedEntryNamesReadTheFirst)
{
    // libzip refuses to write a name twice, so two names of equal length are made one after.
    const QString path = jar({{"assets/a/lang/en_us.lang", "first=1"}, {"assets/a/lang/en_xx.lang", "second=2"}});
    // A name can be changed in place because zip checksums cover an entry's data and not its name,
    // and the equal length leaves the offsets in the archive valid.
    qm::test::patch_bytes(path, "en_xx.lang", "en_us.lang");
    const Mod mod(path);
    // The list keeps both names, but reading goes by name, so the second text cannot be reached
    // this way.
    EXPECT_EQ(mod.langList(), QStringList({"en_us.lang", "en_us.lang"}));
    EXPECT_EQ(mod.get_lang_text("en_us.lang"), QString("first=1"));
}

TEST_F(Archives, BadUtf8EntryFailsNamingIt)
{
    // C3 opens a two-byte sequence and 28 is no continuation byte, so the text is invalid UTF-8.
    // Opening the jar must still work; the failure belongs to reading the entry.
    const Mod mod(jar({{"assets/x/lang/en_us.lang", "a=\xC3\x28"}}));
    try {
        (void)mod.get_lang_text("en_us.lang");
        // FAIL returns from the test and does not throw, so the handler below cannot mistake it
        // for the expected error.
        FAIL() << "no failure";
    } catch (const qm::Error &e) {
        EXPECT_TRUE(e.message().contains("assets/x/lang/en_us.lang")) << e.message().toStdString();
    }
}

TEST_F(Archives, ResourcePackListsChineseModsOnceInFirstSeenOrder)
{
    const ResourcePack pack(jar({
        {"pack.mcmeta", "{}"},
        {"assets/zeta/lang/zh_cn.json", "{}"},
        {"assets/upper/lang/zh_CN.lang", "a=b"},
        {"assets/alpha/lang/en_us.json", "{}"},
        {"assets/alpha/lang/zh_cn.lang", "a=b"},
        {"assets/zeta/lang/zh_cn.lang", "a=b"},
        {"lang/zh_cn.json", "{}"},
        {"assets/beta/lang/zh_cn.json", "{}"},
    }, ".zip"));
    // zeta comes first through its json entry and is not repeated for its lang entry. alpha counts
    // because of zh_cn.lang, not en_us.json. upper is absent because zh_CN differs in case, and
    // the top-level lang folder names no mod.
    EXPECT_EQ(pack.mods(), QStringList({"zeta", "alpha", "beta"}));
}

TEST_F(Archives, FilesThatAreNoZipFailForBoth)
{
    const QString text = dir.filePath("notes.jar");
    {
        QFile f(text);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The text begins with the signature of a zip entry but has no central directory, which a
        // zip reader needs to find the entries.
        f.write("PK\x03\x04 this only looks like a zip");
    }
    const QString empty = dir.filePath("empty.zip");
    {
        QFile f(empty);
        // Opening for writing and closing again leaves a file of zero bytes.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    for (const QString &path : {text, empty, dir.filePath("missing.jar"), dir.path()}) {
        SCOPED_TRACE(path.toStdString());
        // The braces are needed: EXPECT_THROW runs its argument as a statement, and Mod(path);
        // would declare a variable named path.
        EXPECT_THROW(Mod{path}, qm::Error);
        EXPECT_THROW(ResourcePack{path}, qm::Error);
    }
}

TEST_F(Archives, OversizedEntryIsRefusedBeforeReading)
{
    // 65 MiB of zeros deflate to about 64 KiB: a small jar that would inflate past the bound.
    QByteArray bomb(static_cast<int>(ZipReader::kMaxEntryBytes) + 1024 * 1024, '\0');
    const Mod mod(jar({{"assets/x/lang/en_us.lang", bomb}}));
    // The jar is on disk by now, so the large buffer is released before the read is tried.
    bomb.clear();
    bomb.squeeze();
    // Shows that the file itself is small, so it is the size of the unpacked entry that leads to
    // the refusal below.
    EXPECT_LT(QFileInfo(mod.path()).size(), 1024 * 1024);
    EXPECT_THROW((void)mod.get_lang_text("en_us.lang"), qm::Error);
}

TEST_F(Archives, EntryThatLiesAboutItsSizeIsStillBounded)
{
    // The headers claim 16 bytes while 4096 inflate: whatever libzip makes of it, a read
    // bounded at 100 bytes never hands back more than that.
    const QString path = jar({{"a.txt", QByteArray(4096, 'a')}});
    // Zip stores sizes in little-endian order: 00 10 00 00 is 0x1000, or 4096, and 10 00 00 00 is
    // 16. The length 4 is passed explicitly because the data holds zero bytes, at which a plain C
    // string would end.
    const QByteArray realSize("\x00\x10\x00\x00", 4);
    const QByteArray fakeSize("\x10\x00\x00\x00", 4);
    qm::test::patch_bytes(path, realSize, fakeSize);
    try {
        const ZipReader zip(path);
        ASSERT_EQ(zip.count(), 1);
        const QByteArray data = zip.read(0, 100);
        EXPECT_LE(data.size(), 100);
    } catch (const qm::Error &) {
        // refused: as good as a bounded read
    }
}

TEST_F(Archives, HostileEntryNamesNeverBecomePathsOutsideTheWorkFolder)
{
    struct Hostile
    {
        QByteArray entry;
        QString id;
        QString lang;
    };
    // The names mix Unix and Windows forms. A backslash separates folders and C: names a drive
    // only on Windows, yet the test expects the same refusal on every platform.
    const std::vector<Hostile> cases = {
        {"assets/../lang/en_us.lang", "..", "en_us.lang"},
        {"assets/a\\b/lang/en_us.lang", "a\\b", "en_us.lang"},
        {"assets/C:/lang/en_us.lang", "C:", "en_us.lang"},
        {"assets/ok/lang/..", "ok", ".."},
        {"assets/ok/lang/..\\..\\evil.lang", "ok", "..\\..\\evil.lang"},
        {"assets/ok/lang/C:evil.lang", "ok", "C:evil.lang"},
    };
    const QString work = dir.filePath("work");
    for (const Hostile &c : cases) {
        SCOPED_TRACE(c.entry.toStdString());
        const Mod mod(jar({{c.entry, "a=b"}}));
        // Mod hands the names on unchanged, and the refusal comes from join_inside. Code that
        // turns an id or a language name into a path therefore has to go through that function.
        ASSERT_EQ(mod.modName(), c.id);
        // An assertion that ends the test, since first() below needs a list that is not empty.
        ASSERT_EQ(mod.langList(), QStringList{c.lang});
        EXPECT_THROW(qm::sources::join_inside(work, {"mods", mod.modName(), "lang", mod.langList().first()}),
                     qm::Error);
    }
    // an id that a caller built some other way is refused just the same
    EXPECT_THROW(qm::sources::join_inside(work, {"mods", "../../x", "lang", "en_us.lang"}), qm::Error);
}

// Random damage to a small jar: opening and reading either works or fails with our error.
TEST_F(Archives, DamagedJarsFailCleanly)
{
    const QString path = jar({{"assets/x/lang/en_us.lang", QByteArray("item.a=Apple\n").repeated(50)},
                              {"assets/x/lang/zh_cn.lang", QStringLiteral("item.a=苹果\n").toUtf8()},
                              {"assets/x/textures/a.png", QByteArray(300, 'p')}});
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray good = f.readAll();
    f.close();
    // A fixed seed with plain remainders repeats the same damage in each run, because the C++
    // standard fixes the sequence of this engine.
    std::mt19937 rng(3);
    for (int round = 0; round < 300; ++round) {
        // Each round starts from the intact bytes, so damage does not pile up from one round to
        // the next.
        QByteArray bytes = good;
        // Overwrites one to six bytes; a position may be hit twice, and a new byte may equal the
        // old one, so a round can leave the jar intact.
        for (int e = 0, n = 1 + int(rng() % 6); e < n; ++e)
            bytes[int(rng() % unsigned(bytes.size()))] = char(rng());
        // One round in four also cuts the file short, possibly down to zero bytes.
        if (rng() % 4 == 0)
            bytes.truncate(int(rng() % unsigned(bytes.size())));
        const QString damaged = dir.filePath(QStringLiteral("damaged%1.jar").arg(round));
        qm::test::write_bytes(damaged, bytes);
        // Success and qm::Error both pass. An exception of another type leaves this block and
        // fails the test.
        try {
            const Mod mod(damaged);
            for (const QString &name : mod.langList())
                (void)mod.get_lang_text(name);
            (void)ResourcePack(damaged).mods();
        } catch (const qm::Error &) {
        }
    }
}

} // namespace
