/*
 * Feeds small .lang texts to read_lang and checks which entries, rows and errors come out. Valid
 * texts run through a table whose expected entries are compared with lang_dic and then, row by
 * row, with the bilingual list, so the two must agree in order and content. A line without an
 * equals sign must make the read throw; the tests then check what the Lang still holds and which
 * line the message names.
 */
#include "common/error.h"
#include "common/lang/lang.h"
#include "lang_fixture.h"

using qm::lang::Lang;

namespace {

struct GrammarCase
{
    const char *name;
    QByteArray text;
    LangFixture::Entries entries;
};

} // namespace

class LangGrammar : public LangFixture {};

TEST_F(LangGrammar, ReadsEveryLineForm)
{
    // The first equals sign splits a line and white space is trimmed from both parts: "k = v=w =
    // x  y " gives the key k and the value "v=w =  x  y". The byte-order mark is not treated as
    // white space, so it stays in the key and keeps a # from being the first character.
    const GrammarCase cases[] = {
        {"plain", "a=b\nc=d\n", {{"a", "b"}, {"c", "d"}}},
        {"comments, also indented and bare", "# head\n  #x=1\n#\n\t# y\na=b", {{"a", "b"}}},
        {"several equals", "k = v=w =  x  y \n", {{"k", "v=w =  x  y"}}},
        {"empty value and empty key", "k=\n=v\n", {{"k", ""}, {"", "v"}}},
        {"hash after the value", "a=b # not a comment", {{"a", "b # not a comment"}}},
        {"blank lines", "\n   \n\t\r\na=b\n\n", {{"a", "b"}}},
        {"CR LF and lone CR", "a=1\r\nb=2\rc=3", {{"a", "1"}, {"b", "2"}, {"c", "3"}}},
        {"unicode white space", "\x1c" "a\xe3\x80\x80=\xc2\xa0" "b\x1f", {{"a", "b"}}},
        {"repeated key keeps first place, last value", "a=1\nb=2\na=3", {{"a", "3"}, {"b", "2"}}},
        {"escapes and quotes stay as written", "a=\"x\" \\n \\\\ \\u00a7", {{"a", "\"x\" \\n \\\\ \\u00a7"}}},
        {"non-ASCII", "item.x=铁锭 §a", {{"item.x", "铁锭 §a"}}},
        {"byte-order mark stays in the first key", "\xEF\xBB\xBF" "a=b", {{"\xEF\xBB\xBF" "a", "b"}}},
        {"byte-order mark hides a comment", "\xEF\xBB\xBF# c=1\nd=2", {{"\xEF\xBB\xBF# c", "1"}, {"d", "2"}}},
        {"empty file", "", {}},
    };
    for (const auto &c : cases) {
        write(QStringLiteral("en_us.lang"), c.text);
        Lang lang;
        lang.read_lang(QStringLiteral("en_us.lang"));
        EXPECT_EQ(entries(lang.lang_dic), c.entries) << c.name;
        // Fatal, because the loop below indexes c.entries by row number.
        ASSERT_EQ(lang.lang_bilingual_list->size(), static_cast<qsizetype>(c.entries.size())) << c.name;
        for (qsizetype i = 0; i < lang.lang_bilingual_list->size(); ++i) {
            const auto row = lang.lang_bilingual_list->row(i);
            EXPECT_EQ(row.key.toStdString(), c.entries[i].first) << c.name;
            EXPECT_EQ(row.source.toStdString(), c.entries[i].second) << c.name;
            EXPECT_TRUE(row.translation.isEmpty() && row.machine_translation.isEmpty()) << c.name;
        }
    }
}

TEST_F(LangGrammar, ALineWithoutEqualsFailsAndLeavesTheDocumentHalfRead)
{
    // The byte-order mark is invisible in the message: it is named where it hides a comment.
    const struct
    {
        // A mark before "# comment" makes the line an ordinary one without an equals sign, so it
        // fails; with an equals sign, as in the table above, it becomes an entry.
        QByteArray text;
        Entries before;
        bool names_bom;
    } cases[] = {
        {"a=1\nb=2\nno equals here\nc=3\n", {{"a", "1"}, {"b", "2"}}, false},
        {"\xEF\xBB\xBF# comment\na=1\n", {}, true},
        {"a=1\n\n   broken   \n", {{"a", "1"}}, false},
    };
    for (const auto &[text, before, names_bom] : cases) {
        write(QStringLiteral("en_us.lang"), text);
        Lang lang;
        try {
            lang.read_lang(QStringLiteral("en_us.lang"));
            ADD_FAILURE() << text.constData();
        } catch (const qm::Error &e) {
            EXPECT_TRUE(e.message().contains(QStringLiteral("en_us.lang"))) << e.message().toStdString();
            EXPECT_TRUE(e.message().contains(QStringLiteral("“=”"))) << e.message().toStdString();
            EXPECT_EQ(e.message().contains(QStringLiteral("以 BOM（U+FEFF）开头")), names_bom) << e.message().toStdString();
        }
        EXPECT_EQ(lang.file_path, QStringLiteral("en_us.lang"));
        // Entries read before the bad line stay, but no rows and no cache path have been set, so
        // save_cache writes nothing and returns an empty string.
        EXPECT_EQ(entries(lang.lang_dic), before);
        EXPECT_TRUE(lang.cache_name.isEmpty());
        EXPECT_TRUE(lang.cache_file_path.isEmpty());
        EXPECT_EQ(lang.lang_bilingual_list->size(), 0);
        EXPECT_EQ(lang.save_cache(), QString());
    }
    EXPECT_TRUE(cacheFiles().isEmpty());
}

TEST_F(LangGrammar, ReportsTheLineNumberOfTheFile)
{
    write(QStringLiteral("en_us.lang"), "# c\r\n\r\na=1\r\nbad\r\n");
    Lang lang;
    try {
        lang.read_lang(QStringLiteral("en_us.lang"));
        FAIL();
    } catch (const qm::Error &e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("第 4 行"))) << e.message().toStdString();
    }
}
