// A value read as text, through every reader of one: the language reader, the migration from
// an older version, the suggestion pool and the conversion to ".lang". Numbers a double cannot
// hold are kept as their text inside; each reader must see the number's digits (or, where only
// text counts, a number), never the mark that sets them apart.
#include "common/json/json.h"
#include "common/lang/lang.h"
#include "common/lang/lang_convert.h"
#include "common/lang/migration.h"
#include "common/suggest/cache_pool.h"
#include "lang_fixture.h"

#include <QDir>

#include <string>

namespace {

struct ValueCase
{
    const char *json;       // the value as written in the file
    const char *text;       // what it reads as: a row's source, a migrated match, a ".lang" value
    bool is_text;           // a JSON string: the pool offers it, a number it passes over
    int trimmed;            // white space at its ends that ".lang" cannot keep
};

const ValueCase kValues[] = {
    {R"("Stone")", "Stone", true, 0},
    {R"(" Stone ")", " Stone ", true, 1},
    {R"("\tStone")", "\tStone", true, 1},
    {R"("Stone\n")", "Stone\n", true, 0}, // written as "\n": kept
    {"1e400", "1e400", false, 0},
    {"-1e-400", "-1e-400", false, 0},
    {"123456789012345678901234567890", "123456789012345678901234567890", false, 0},
    {R"("1e400")", "1e400", true, 0},
    {"5", "5", false, 0},
    {"2.5", "2.5", false, 0},
    // A text that begins with the replacement character stays that text.
    {R"("\uFFFD1e400")", "\xEF\xBF\xBD" "1e400", true, 0},
};

class NumberText : public LangFixture
{
protected:
    static QByteArray doc(const char *key, const char *value)
    {
        return QByteArray("{\"") + key + "\": " + value + "}";
    }
    static boost::json::object object(const QByteArray &json)
    {
        return qm::json::parse(std::string_view(json.constData(), std::size_t(json.size()))).as_object();
    }
};

} // namespace

TEST_F(NumberText, EveryReaderTakesTheValueAsTheSameText)
{
    for (const ValueCase &c : kValues) {
        SCOPED_TRACE(c.json);
        const QString text = QString::fromUtf8(c.text);

        // The language reader: the row's source, and a translation from the progress cache.
        QDir().mkpath(QStringLiteral("mods"));
        write(QStringLiteral("mods/en_us.json"), doc("k", c.json));
        qm::lang::Lang lang;
        lang.read_lang(QStringLiteral("mods/en_us.json"));
        ASSERT_EQ(lang.lang_bilingual_list->size(), 1);
        EXPECT_EQ(lang.lang_bilingual_list->value(0, qm::lang::Column::Source), text);
        write(lang.cache_file_path, QByteArray("{\"k\": {\"ori\": ") + c.json + ", \"trans\": " + c.json + "}}");
        lang.read_lang(QStringLiteral("mods/en_us.json"));
        EXPECT_EQ(lang.lang_bilingual_list->value(0, qm::lang::Column::Translation), text);

        // Migration: the older English entry of the same value matches the row.
        qm::lang::RowList rows(QVector<qm::lang::Row>{qm::lang::Row{QStringLiteral("k"), text, {}, {}}});
        EXPECT_EQ(qm::lang::migrate_rows(rows, object(doc("old", c.json)), object(doc("old", "\"旧\""))), 1);
        EXPECT_EQ(rows.value(0, qm::lang::Column::Translation), QStringLiteral("旧"));

        // The pool: only a text under both "ori" and "trans" is a suggestion.
        qm::suggest::CachePool pool;
        pool.add(object(QByteArray("{\"k\": {\"ori\": \"Source\", \"trans\": ") + c.json + "}, \"n\": {\"ori\": "
                        + c.json + ", \"trans\": \"译\"}}"));
        pool.reindex();
        EXPECT_EQ(pool.translations_for(QStringLiteral("Source")), c.is_text ? QStringList{text} : QStringList{});
        EXPECT_EQ(pool.translations_for(text), c.is_text ? QStringList{QStringLiteral("译")} : QStringList{});

        // The conversion to ".lang": written as read, white space at the ends counted.
        const qm::lang::LangOutput lang_file = qm::lang::json_to_lang(doc("k", c.json), QStringLiteral("en_us.json"));
        QByteArray expected = "k=" + QByteArray(c.text).replace("\n", "\\n") + "\n";
#ifdef Q_OS_WIN
        expected.replace("\n", "\r\n");
#endif
        EXPECT_EQ(lang_file.bytes.toStdString(), expected.toStdString());
        EXPECT_EQ(lang_file.trimmed_values, c.trimmed);
    }
}

TEST_F(NumberText, ConversionCountsTrimmedValuesAndSaysSo)
{
    QDir().mkpath(QStringLiteral("mods"));
    const QString json = QStringLiteral("mods/zh_cn.json");
    struct Case
    {
        QByteArray doc;
        int trimmed;
        const char *said;
    };
    const Case cases[] = {
        {R"({"a": "x", "b": "y"})", 0, "转化成功！"},
        {R"({"a": " x", "b": "y ", "c": "\u3000z", "d": " ", "e": "\n", "f": 1e400, "g": [" "]})", 4,
         "转化成功！4 个值首尾的空白在 .lang 中无法保留"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.doc.toStdString());
        write(json, c.doc);
        const qm::lang::Converted done = qm::lang::convert_file(json, qm::lang::Conversion::JsonToLang);
        EXPECT_EQ(done.target, QStringLiteral("mods/zh_cn.lang"));
        EXPECT_EQ(done.trimmed_values, c.trimmed);
        EXPECT_EQ(qm::lang::converted_text(done).toStdString(), c.said);
        // Whatever ".lang" can hold is written all the same.
        EXPECT_TRUE(read(done.target).startsWith("a="));
    }
    const qm::lang::Converted back = qm::lang::convert_file(QStringLiteral("mods/zh_cn.lang"), qm::lang::Conversion::LangToJson);
    EXPECT_EQ(back.trimmed_values, 0);
    EXPECT_EQ(qm::lang::converted_text(back), QStringLiteral("转化成功！"));
}
