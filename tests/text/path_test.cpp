/*
 * Checks two path normalisers against tables of input and expected output, and folder_part against
 * single paths. The normalisers are judged on text alone, so no file needs to exist, and ".."
 * removes the name before it without regard to links.
 */
#include "common/text/path.h"

#include <gtest/gtest.h>

using namespace qm::text;

TEST(NormpathPosix, FoldsLexically)
{
    // Exactly two leading slashes are kept, while three collapse to one. A backslash is an
    // ordinary character here, so in a\b/../c the whole name a\b is dropped and c is left.
    const std::pair<const char *, const char *> cases[] = {
        {"", "."},
        {".", "."},
        {"/", "/"},
        {"//", "//"},
        {"///", "/"},
        {"//a//b", "//a/b"},
        {"///a/b", "/a/b"},
        {"a//b///c", "a/b/c"},
        {"a/./b/.", "a/b"},
        {"a/b/../c", "a/c"},
        {"a/../..", ".."},
        {"../a/../../b", "../../b"},
        {"/../a", "/a"},
        {"/..", "/"},
        {"a/b/", "a/b"},
        {"./work/.vesk/cache", "work/.vesk/cache"},
        {"work/mods/../mods/x/lang/en_us.json", "work/mods/x/lang/en_us.json"},
        {"a\\b/../c", "c"},
        {"Work/A", "Work/A"},
    };
    for (const auto &[in, out] : cases)
        EXPECT_EQ(normpath_posix(QString::fromUtf8(in)), QString::fromUtf8(out)) << in;
}

TEST(NormpathWindows, FoldsLexicallyWithBothSeparators)
{
    // Drive and share roots stop "..", so C:\..\a gives C:\a. C:..\a has a drive but no root, so
    // its ".." stays.
    const std::pair<const char *, const char *> cases[] = {
        {"", "."},
        {"a/b", "a\\b"},
        {"a\\\\b//c", "a\\b\\c"},
        {"work/mods/../x/./en_us.json", "work\\x\\en_us.json"},
        {"C:/Users/x/../y/", "C:\\Users\\y"},
        {"C:\\..\\a", "C:\\a"},
        {"C:..\\a", "C:..\\a"},
        {"C:", "C:"},
        {"c:/A/B", "c:\\A\\B"},
        {"/a/b", "\\a\\b"},
        {"\\\\server\\share\\a\\..\\b", "\\\\server\\share\\b"},
        {"//server/share/../x", "\\\\server\\share\\x"},
        {"\\\\?\\C:\\a\\..\\b", "\\\\?\\C:\\a\\..\\b"},
        {"..\\..\\a", "..\\..\\a"},
        {"a\\..", "."},
        {"\\..", "\\"},
    };
    for (const auto &[in, out] : cases)
        EXPECT_EQ(normpath_windows(QString::fromUtf8(in)), QString::fromUtf8(out)) << in;
}

TEST(FolderPart, IsEverythingBeforeTheLastSeparator)
{
    EXPECT_EQ(folder_part(QStringLiteral("work/mods/a.json")), QStringLiteral("work/mods"));
    EXPECT_EQ(folder_part(QStringLiteral("/a")), QString());
    EXPECT_EQ(folder_part(QStringLiteral("a.json")), QString());
}
