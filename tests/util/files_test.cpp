/*
 * Checks saving a text file, testing whether a path exists and the two folder searches against
 * real folder trees. Each test builds its tree in a fresh temporary folder through the fixture,
 * calls the function and compares the returned path as text, so separators and normalisation count
 * too. An absent result means "not found", while a call that cannot be carried out as asked throws
 * qm::Error. The cases with links and special files need POSIX calls and are built only off
 * Windows.
 */
#include "common/error.h"
#include "common/text/utf8.h"
#include "common/util/files.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#ifndef Q_OS_WIN
#include <sys/stat.h>
#endif

using namespace qm::util;

namespace {

class GameFolder : public ::testing::Test
{
protected:
    // ASSERT_TRUE leaves only this helper, not the calling test, and needs a void function to do
    // so.
    void mk(const char *relative) { ASSERT_TRUE(QDir().mkpath(root(relative))); }
    QString root(const char *relative = "") const
    {
        const QString r = QString::fromUtf8(relative);
        // An empty argument gives the folder without a trailing slash, because expected paths are
        // compared as exact text.
        return r.isEmpty() ? tmp.path() : tmp.path() + QLatin1Char('/') + r;
    }
    QTemporaryDir tmp;
};

} // namespace

TEST_F(GameFolder, SaveFileCreatesFoldersAndRefusesABareName)
{
    const QString path = root("work/mods/abc/lang/en_us.json");
    save_file(QStringLiteral("{\n \"a\": \"中\"\n}"), path);
#ifdef Q_OS_WIN
    // On Windows each line feed is written as a carriage return and line feed, so the bytes are
    // compared rather than the decoded text.
    EXPECT_EQ(qm::text::read_file_bytes(path), QByteArray("{\r\n \"a\": \"中\"\r\n}"));
#else
    EXPECT_EQ(qm::text::read_file_bytes(path), QByteArray("{\n \"a\": \"中\"\n}"));
#endif
    // The shorter text must replace the file entirely; leftovers of the longer one would show in
    // the byte comparison.
    save_file(QStringLiteral("again"), path);
    EXPECT_EQ(qm::text::read_file_bytes(path), QByteArray("again"));
    EXPECT_THROW(save_file(QStringLiteral("x"), QStringLiteral("bare.json")), qm::Error);
    EXPECT_FALSE(QFile::exists(QStringLiteral("bare.json")));
}

TEST_F(GameFolder, CheckFileExistsJoinsWithSlash)
{
    mk("config/betterquesting/DefaultQuests.json"); // a folder of that name counts too
    mk("config/betterquesting/sub");
    QFile f(root("config/betterquesting/file.txt"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    const QString bq = root("config/betterquesting");
    EXPECT_EQ(check_file_exists(bq, QStringLiteral("file.txt")), bq + QStringLiteral("/file.txt"));
    EXPECT_EQ(check_file_exists(bq, QStringLiteral("DefaultQuests.json")), bq + QStringLiteral("/DefaultQuests.json"));
    EXPECT_FALSE(check_file_exists(bq, QStringLiteral("missing.json")).has_value());
    EXPECT_FALSE(check_file_exists(root("nowhere"), QStringLiteral("file.txt")).has_value());
}

TEST_F(GameFolder, FolderSearchPrefersADirectMatchThenGoesDepthFirst)
{
    mk("a/deep/mods");
    mk("mods/inner/mods");
    // A plain depth-first walk would enter "a" first and return a/deep/mods. The direct child has
    // to win, and the search must not go on to the "mods" nested inside it.
    EXPECT_EQ(get_if_folder_exists(root(), QStringLiteral("mods")), root("mods"));

    QTemporaryDir other;
    const QString o = other.path();
    ASSERT_TRUE(QDir().mkpath(o + QStringLiteral("/b/x/resourcepacks")));
    ASSERT_TRUE(QDir().mkpath(o + QStringLiteral("/a/y/z/resourcepacks")));
    ASSERT_TRUE(QDir().mkpath(o + QStringLiteral("/c/resourcepacks")));
    // "a" is walked whole before "b" and "c".
    EXPECT_EQ(get_if_folder_exists(o, QStringLiteral("resourcepacks")), o + QStringLiteral("/a/y/z/resourcepacks"));
    EXPECT_FALSE(get_if_folder_exists(o, QStringLiteral("Resourcepacks")).has_value());
    EXPECT_FALSE(get_if_folder_exists(o + QStringLiteral("/none"), QStringLiteral("mods")).has_value());
    // The start folder itself is never the answer.
    EXPECT_FALSE(get_if_folder_exists(o + QStringLiteral("/c/resourcepacks"), QStringLiteral("resourcepacks")).has_value());
    // The answer is normalised.
    EXPECT_EQ(get_if_folder_exists(o + QStringLiteral("/./c/"), QStringLiteral("resourcepacks")),
              o + QStringLiteral("/c/resourcepacks"));
}

TEST_F(GameFolder, SubfolderSearchTestsTheEndOfThePathText)
{
    struct Case { std::vector<const char *> folders; const char *target; const char *found; };
    // A null result means nothing may be found. The first part of the target is compared with the
    // end of a folder's path, so "myconfig" passes for "config", while a difference in case is
    // refused in either part.
    const Case cases[] = {
        {{"config/ftbquests"}, "config/ftbquests", "config/ftbquests"},
        {{"myconfig/ftbquests"}, "config/ftbquests", "myconfig/ftbquests"},
        {{"Config/ftbquests"}, "config/ftbquests", nullptr},
        {{"config/FTBQuests"}, "config/ftbquests", nullptr},
        {{"config/other", "x/config/betterquesting"}, "config/betterquesting", "x/config/betterquesting"},
        {{"config/ftbquests/quests"}, "ftbquests/quests", "config/ftbquests/quests"},
    };
    for (const auto &c : cases) {
        QTemporaryDir dir;
        for (const char *f : c.folders)
            ASSERT_TRUE(QDir().mkpath(dir.path() + QLatin1Char('/') + QString::fromUtf8(f)));
        const auto found = get_if_subfolder_exists(dir.path(), QString::fromUtf8(c.target));
        if (c.found)
            EXPECT_EQ(found, dir.path() + QLatin1Char('/') + QString::fromUtf8(c.found)) << c.folders[0];
        else
            EXPECT_FALSE(found.has_value()) << c.folders[0];
    }
    // The start folder itself passes when its path ends with the first part.
    QTemporaryDir dir;
    const QString config = dir.path() + QStringLiteral("/config");
    ASSERT_TRUE(QDir().mkpath(config + QStringLiteral("/ftbquests")));
    EXPECT_EQ(get_if_subfolder_exists(config, QStringLiteral("config/ftbquests")), config + QStringLiteral("/ftbquests"));
    // A target without a slash has no second part to look for, so it is an error rather than "not
    // found".
    EXPECT_THROW(get_if_subfolder_exists(config, QStringLiteral("ftbquests")), qm::Error);
}

#ifndef Q_OS_WIN
TEST_F(GameFolder, LinkLoopsDoNotTrapTheWalk)
{
    mk("a/b");
    // The link points back to its own ancestor, so a walk that followed it would pass through
    // a/b/loop/b/loop without end.
    ASSERT_TRUE(QFile::link(root("a"), root("a/b/loop")));
    EXPECT_FALSE(get_if_folder_exists(root(), QStringLiteral("nothing")).has_value());
    // A link to a folder still counts as a match, even though the walk does not descend through it
    // endlessly.
    EXPECT_EQ(get_if_folder_exists(root("a/b"), QStringLiteral("loop")), root("a/b/loop"));
}

TEST_F(GameFolder, OnlyFoldersMatchNotBrokenLinksOrSpecialFiles)
{
    mk("b");
    mk("c/mods");
    mk("config/x");
    // The broken link sits where a direct match would win, and the pipe in "b" comes before "c" in
    // the walk. Both carry the right name, so only a check for real folders leads on to c/mods.
    ASSERT_TRUE(QFile::link(root("nowhere"), root("mods")));           // broken link
    ASSERT_EQ(::mkfifo(QFile::encodeName(root("b/mods")).constData(), 0600), 0);
    ASSERT_EQ(::mkfifo(QFile::encodeName(root("config/ftbquests")).constData(), 0600), 0);
    EXPECT_EQ(get_if_folder_exists(root(), QStringLiteral("mods")), root("c/mods"));
    EXPECT_FALSE(get_if_subfolder_exists(root(), QStringLiteral("config/ftbquests")).has_value());
}
#endif
