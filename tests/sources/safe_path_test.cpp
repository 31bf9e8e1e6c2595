// Names from downloaded archives as path components under the work folder.
#include "common/error.h"
#include "common/sources/safe_path.h"

#include <gtest/gtest.h>

using qm::sources::is_safe_component;
using qm::sources::join_inside;

TEST(SafePath, ComponentTable)
{
    // "..." passes because only "." and ".." have a meaning as folders. The explicit length 3
    // keeps the zero byte, where a plain literal would end at "a". 0x85 is a control character
    // beyond ASCII.
    const struct
    {
        QString name;
        bool safe;
    } cases[] = {
        {"en_us.json", true},
        {"zh_cn.lang", true},
        {QStringLiteral("模组"), true},
        {"...", true},
        {".hidden", true},
        {"with space", true},
        {"", false},
        {".", false},
        {"..", false},
        {"a/b", false},
        {"/abs", false},
        {"a\\b", false},
        {"C:", false},
        {"file:stream", false},
        {QString::fromUtf8("a\0b", 3), false},
        {"a\nb", false},
        {"tab\t", false},
        {"\x7f", false},
        {QString(QChar(0x85)), false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(is_safe_component(c.name), c.safe) << c.name.toStdString();
}

TEST(SafePath, JoinStaysInsideTheRoot)
{
    // The result is in normal form: no doubled slash after "/tmp/work/", and no leading "./" for
    // an empty root or ".".
    EXPECT_EQ(join_inside("/tmp/work", {"mods", "alpha", "lang", "en_us.json"}), "/tmp/work/mods/alpha/lang/en_us.json");
    EXPECT_EQ(join_inside("/tmp/work/", {"mods", "alpha"}), "/tmp/work/mods/alpha");
    EXPECT_EQ(join_inside("work", {"mods", "a"}), "work/mods/a");
    EXPECT_EQ(join_inside("./work/../work", {"x"}), "work/x");
    EXPECT_EQ(join_inside("", {"mods", "a"}), "mods/a");
    EXPECT_EQ(join_inside(".", {"a"}), "a");
    EXPECT_EQ(join_inside("/", {"a"}), "/a");

    // Components are judged one by one, not by where the path ends up: "mods" with "a/../../b"
    // would resolve to /tmp/work/b, still inside, and is refused for its slashes. An empty list
    // would name the root itself.
    for (const QStringList &bad : {QStringList{}, QStringList{"mods", "../../x"}, QStringList{"mods", ".."},
                                   QStringList{"mods", "a/../../b"}, QStringList{"mods", ""}, QStringList{"/etc"}}) {
        EXPECT_THROW(join_inside("/tmp/work", bad), qm::Error) << bad.join('|').toStdString();
        EXPECT_THROW(join_inside("", bad), qm::Error) << bad.join('|').toStdString();
    }
}
