/*
 * Reads language files into a Lang and saves dictionaries back to disk, checking entries, rows,
 * cache state and exact bytes. The tests work on real files in the fixture's temporary working
 * directory, so relative names such as en_us.json resolve there. The failure tests pin down how
 * much of the Lang was filled before read_lang threw. On saving, the suffix of the name picks the
 * format, and expected bytes are built with the platform's line ending.
 */
#include "common/error.h"
#include "common/json/json.h"
#include "common/lang/lang.h"
#include "common/lang/lang_file.h"
#include "lang_fixture.h"

#include <QFile>

using qm::lang::Lang;
using qm::lang::save_lang_file;

class LangFile : public LangFixture {};

#ifdef Q_OS_WIN
static const QByteArray NL = "\r\n";
#else
static const QByteArray NL = "\n";
#endif

TEST_F(LangFile, ReadsJsonInFileOrder)
{
    write(QStringLiteral("en_us.json"), R"({"b": "B", "a": "A \"q\" \u00a7", "b": "B2", "n": 3})");
    Lang lang;
    lang.read_lang(QStringLiteral("en_us.json"));
    EXPECT_EQ(entries(lang.lang_dic), (Entries{{"b", "B2"}, {"a", "A \"q\" \xC2\xA7"}, {"n", "3"}}));
    // entries() turns numbers into text by itself, so the row is checked too: there the 3 must
    // already have become text.
    EXPECT_EQ(lang.lang_bilingual_list->value(2, qm::lang::Column::Source), QStringLiteral("3"));
}

TEST_F(LangFile, BadJsonFailsBeforeTheCacheIsTouched)
{
    const QByteArray bad[] = {
        "\xEF\xBB\xBF{\"a\": \"b\"}",
        "{\"a\": \"b\",}",
        "{\"a\": \"\xFF\"}",
        "",
    };
    for (const QByteArray &bytes : bad) {
        write(QStringLiteral("en_us.json"), bytes);
        Lang lang;
        EXPECT_THROW(lang.read_lang(QStringLiteral("en_us.json")), qm::Error) << bytes.constData();
        EXPECT_TRUE(lang.lang_dic.empty());
        EXPECT_TRUE(lang.cache_name.isEmpty());
        EXPECT_EQ(lang.lang_bilingual_list->size(), 0);
    }
    EXPECT_TRUE(cacheFiles().isEmpty());
    Lang lang;
    EXPECT_THROW(lang.read_lang(QStringLiteral("missing.json")), qm::Error);
    EXPECT_THROW(lang.read_lang(QStringLiteral("missing.lang")), qm::Error);
}

TEST_F(LangFile, JsonThatIsNotAnObjectGetsACacheThenFails)
{
    // This is valid JSON, so parsing succeeds and the cache file is created as {} before the wrong
    // top-level type is noticed. Unlike a parse error, this failure leaves cache_name set.
    write(QStringLiteral("en_us.json"), R"(["a", "b"])");
    Lang lang;
    try {
        lang.read_lang(QStringLiteral("en_us.json"));
        FAIL();
    } catch (const qm::Error &e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("对象")));
    }
    EXPECT_TRUE(lang.lang_dic.empty());
    EXPECT_FALSE(lang.cache_name.isEmpty());
    EXPECT_EQ(read(lang.cache_file_path), QByteArray("{}"));
    EXPECT_EQ(lang.lang_bilingual_list->size(), 0);
}

TEST_F(LangFile, SuffixTestsAreCaseSensitive)
{
    // An unknown suffix is no error: the read ends with no entries and no rows, yet a cache file
    // holding {} is still made.
    write(QStringLiteral("en_us.LANG"), "a=b\n");
    Lang lang;
    lang.read_lang(QStringLiteral("en_us.LANG"));
    EXPECT_TRUE(lang.lang_dic.empty());
    EXPECT_EQ(lang.lang_bilingual_list->size(), 0);
    EXPECT_EQ(read(lang.cache_file_path), QByteArray("{}"));

    boost::json::object data{{"a", "b"}};
    for (const char *name : {"zh_cn.JSON", "zh_cn.Lang", "zh_cn.txt", "zh_cn.SNBT"}) {
        save_lang_file(data, QString::fromLatin1(name), QStringLiteral("text"));
        EXPECT_FALSE(QFile::exists(QString::fromLatin1(name))) << name;
    }
}

TEST_F(LangFile, WritesLangValuesAsTheyAreOnOneLineEach)
{
    boost::json::object data;
    data["plain"] = "铁锭";
    data["quoted"] = "say \"hi\"";
    data["escaped"] = "a\\nb \\u00a7 \\\\";
    // CR LF counts as one break, so the three different breaks in this value give three
    // two-character \n marks, and the one in the key gives another. Left raw, they would split the
    // entry over several lines.
    data["broken\nkey"] = "line1\nline2\r\nline3\rline4";
    data["number"] = 3;
    data["list"] = boost::json::array{1, "x"};
    data["empty"] = "";
    save_lang_file(data, QStringLiteral("zh_cn.lang"));
    EXPECT_EQ(read(QStringLiteral("zh_cn.lang")),
              QByteArray("plain=铁锭") + NL + "quoted=say \"hi\"" + NL + "escaped=a\\nb \\u00a7 \\\\" + NL
                  + "broken\\nkey=line1\\nline2\\nline3\\nline4" + NL + "number=3" + NL
                  + "list=[1, \"x\"]" + NL + "empty=" + NL);
}

TEST_F(LangFile, LangRoundTripKeepsEntriesOrderAndValues)
{
    // The literal is split after \xA7 because the hex escape would swallow the following a as a
    // further digit. The comment line is not an entry and dup is read as second, so the two files
    // are compared by entries, not bytes.
    const QByteArray source =
        "# Mod language file\r\n"
        "item.ingot.name=Iron Ingot\r\n"
        "tooltip.x=Press \"Shift\" for more \\n or \\\\n\r\n"
        "gui.eq=a=b=c\r\n"
        "color=\xC2\xA7" "aGreen \xC2\xA7r\r\n"
        "empty=\r\n"
        "=no key\r\n"
        "dup=first\r\n"
        "dup=second\r\n";
    write(QStringLiteral("lang/en_us.lang"), source);
    Lang en;
    en.read_lang(QStringLiteral("lang/en_us.lang"));
    save_lang_file(en.lang_dic, QStringLiteral("lang/zh_cn.lang"));
    Lang zh;
    zh.read_lang(QStringLiteral("lang/zh_cn.lang"));
    EXPECT_EQ(entries(zh.lang_dic), entries(en.lang_dic));
    // Saving again changes nothing: quotes and backslashes do not pile up.
    save_lang_file(zh.lang_dic, QStringLiteral("lang/zh_cn2.lang"));
    EXPECT_EQ(read(QStringLiteral("lang/zh_cn2.lang")), read(QStringLiteral("lang/zh_cn.lang")));
}

TEST_F(LangFile, WritesJsonWithOneSpaceIndent)
{
    boost::json::object data;
    data["a"] = "中文 \"q\"\n";
    data["b"] = boost::json::object{{"x", boost::json::array{}}};
    data["c"] = boost::json::object{};
    save_lang_file(data, QStringLiteral("zh_cn.json"));
    EXPECT_EQ(read(QStringLiteral("zh_cn.json")),
              QByteArray("{") + NL + " \"a\": \"中文 \\\"q\\\"\\n\"," + NL + " \"b\": {" + NL + "  \"x\": []" + NL
                  + " }," + NL + " \"c\": {}" + NL + "}");
    save_lang_file(boost::json::object(), QStringLiteral("empty.json"));
    EXPECT_EQ(read(QStringLiteral("empty.json")), QByteArray("{}"));
}

TEST_F(LangFile, WritesSnbtTextAndRefusesMissingFolders)
{
    // For .snbt the third argument is what gets written and the dictionary is passed over; the
    // line breaks in the text still become the platform's.
    save_lang_file(boost::json::object{{"ignored", "x"}}, QStringLiteral("q.snbt"), QStringLiteral("{\n\ttitle: \"任务\"\n}"));
    EXPECT_EQ(read(QStringLiteral("q.snbt")), QByteArray("{") + NL + "\ttitle: \"任务\"" + NL + "}");
    EXPECT_THROW(save_lang_file(boost::json::object{{"a", "b"}}, QStringLiteral("no/such/zh_cn.lang")), qm::Error);
    EXPECT_FALSE(QFile::exists(QStringLiteral("no")));
}

TEST_F(LangFile, ParseJsonFileNamesTheFileInFailures)
{
    write(QStringLiteral("x.json"), "{\n  \"a\": nope\n}");
    try {
        qm::lang::parse_json_file(QStringLiteral("x.json"));
        FAIL();
    } catch (const qm::Error &e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("x.json")));
        EXPECT_TRUE(e.message().contains(QStringLiteral("第 2 行")));
    }
}
