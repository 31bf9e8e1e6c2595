// The BetterQuesting database as a source: keys, the localised database, numbers kept.
#include "fixtures.h"

#include "common/error.h"
#include "common/json/json.h"
#include "common/sources/better_quest.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using qm::sources::BetterQuest;

namespace {

// WorkFolderTest gives each test a temporary working directory, so the caches a BetterQuest makes
// land there. The databases written by file() sit in the same folder, beside "work".
class BetterQuestTest : public qm::test::WorkFolderTest
{
protected:
    QString file(const QByteArray &bytes)
    {
        // The count goes up before use, so the names run DefaultQuests1.json, DefaultQuests2.json
        // and so on, and one test can hold several databases. googletest builds a new fixture
        // object per test, so the count starts over with an empty folder.
        const QString path = dir.filePath(QStringLiteral("DefaultQuests%1.json").arg(++made));
        qm::test::write_bytes(path, bytes);
        return path;
    }
    // Without an indent the JSON stays on one line, so a plain literal can check member order as
    // well as values.
    static std::string one_line(const boost::json::value &v) { return qm::json::dumps(v); }
    int made = 0;
};

TEST_F(BetterQuestTest, StartDatabaseGivesTheGoldenKeysAndLocalisedDatabase)
{
    const BetterQuest bq(QStringLiteral(QM_TEST_DATA_DIR "/bq_start.json"));
    // Compared as bytes, so member order, indent and line ends count, not just the values.
    EXPECT_EQ(BetterQuest::dumps(bq.quest_local()).toUtf8(), qm::test::data_file("bq_start.local.json"));
    EXPECT_EQ(BetterQuest::dumps(bq.key_table()).toUtf8(), qm::test::data_file("bq_start.keys.json"));
    // Both calls give one tree, already localised. The source texts are then found in the key
    // table and in the rows.
    EXPECT_EQ(&bq.quest(), &bq.quest_local());
    EXPECT_EQ(bq.lang().file_path, QStringLiteral(QM_TEST_DATA_DIR "/bq_start.json"));
    const auto rows = bq.lang().lang_bilingual_list->snapshot();
    // A wrong size has to stop the test here, as rows[2] is read next.
    ASSERT_EQ(rows.size(), 5);
    EXPECT_EQ(rows[2].key, "bq.name.1");
    EXPECT_EQ(rows[2].source, "Tools");
    // One document leaves exactly one cache file, under the name the document itself reports.
    EXPECT_EQ(cache_files(), QStringList{bq.lang().cache_name});
}

TEST_F(BetterQuestTest, WalkTable)
{
    // Each row holds a database, its key table and the localised result. In the first, a is empty
    // and stays as it is, b holds blanks and takes number 0, so c becomes bq.name.1.
    const struct
    {
        const char *what;
        const char *database;
        const char *keys;
        const char *local;
    } cases[] = {
        {"empty text skipped without a number, blanks taken",
         R"({"a":{"name:8":""},"b":{"name:8":"  "},"c":{"name:8":"x"}})",
         R"({"bq.name.0": "  ", "bq.name.1": "x"})",
         R"({"a": {"name:8": ""}, "b": {"name:8": "bq.name.0"}, "c": {"name:8": "bq.name.1"}})"},
        {"two counters, each from 0, in walk order",
         R"({"name:8":"n","desc:8":"d","x":{"desc:8":"d2","name:8":"n2"}})",
         R"({"bq.name.0": "n", "bq.desc.0": "d", "bq.desc.1": "d2", "bq.name.1": "n2"})",
         R"({"name:8": "bq.name.0", "desc:8": "bq.desc.0", "x": {"desc:8": "bq.desc.1", "name:8": "bq.name.1"}})"},
        {"a name holding both parts counts as a name; the tests are case-sensitive",
         R"({"desc:name:8":"both","Name:8":"no","DESC:8":"no"})",
         R"({"bq.name.0": "both"})",
         R"({"desc:name:8": "bq.name.0", "Name:8": "no", "DESC:8": "no"})"},
        {"arrays are not entered, but an array under a name is taken whole",
         R"({"tasks:9":[{"name:8":"in array"}],"name:9":["a","b"]})",
         R"({"bq.name.0": ["a", "b"]})",
         R"({"tasks:9": [{"name:8": "in array"}], "name:9": "bq.name.0"})"},
        {"values that are no text are taken as they are",
         R"({"name:3":5,"desc:1":true,"name:x":null,"desc:5":1.0})",
         R"({"bq.name.0": 5, "bq.desc.0": true, "bq.name.1": null, "bq.desc.1": 1.0})",
         R"({"name:3": "bq.name.0", "desc:1": "bq.desc.0", "name:x": "bq.name.1", "desc:5": "bq.desc.1"})"},
        {"an empty database", "{}", "{}", "{}"},
        {"a flat key table has no name or desc field",
         R"({"bq.name.0":"Getting Started","bq.desc.0":"Welcome!"})", "{}",
         R"({"bq.name.0": "Getting Started", "bq.desc.0": "Welcome!"})"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const BetterQuest bq(file(c.database));
        EXPECT_EQ(one_line(bq.key_table()), c.keys);
        EXPECT_EQ(one_line(bq.quest_local()), c.local);
    }
}

TEST_F(BetterQuestTest, LocalisedDatabaseWalkedAgainMapsEachKeyToItself)
{
    const BetterQuest first(QStringLiteral(QM_TEST_DATA_DIR "/bq_start.json"));
    // Each localised text is now a key such as "bq.name.0" under its old field. The second walk
    // meets the fields in the same order and numbers them alike, so that text is stored under
    // bq.name.0 again. This needs dumps to keep the member order.
    const BetterQuest again(file(BetterQuest::dumps(first.quest_local()).toUtf8()));
    // The loop below sees only the entries of the second table, so a shorter one has to be caught
    // here.
    ASSERT_EQ(again.key_table().size(), first.key_table().size());
    for (const auto &entry : again.key_table())
        EXPECT_EQ(entry.value().as_string(), entry.key());
    EXPECT_EQ(BetterQuest::dumps(again.quest_local()), BetterQuest::dumps(first.quest_local()));
}

TEST_F(BetterQuestTest, NumbersAndTextsComeBackAsTheyWere)
{
    // In a raw string, \" and \n reach the parser as JSON escapes. 18446744073709551615 is 2^64 -
    // 1, too large for a signed 64-bit integer, and a double cannot hold 12345678901234567
    // exactly, so both must stay integers to come back digit for digit.
    const QByteArray database = QStringLiteral(
        R"({"a:3": 1, "b:5": 1.0, "c:6": -0.5, "d:4": 12345678901234567, "e:6": 1e5, "f:6": 0.1,)"
        R"( "g:6": 1e-7, "i": 2.50, "k": -0.0, "l": 18446744073709551615, "m": 3.0e2,)"
        R"( "name:8": "金锭 §6\"x\"\n", "list:9": [1, 2.0, []], "o:10": {}})").toUtf8();
    const BetterQuest bq(file(database));
    // Value and kind are kept, not spelling: 1.0 stays apart from 1, while 1e5 comes back as
    // 100000.0 and 2.50 as 2.5.
    EXPECT_EQ(BetterQuest::dumps(bq.quest_local()).toStdString(),
              "{\n"
              " \"a:3\": 1,\n"
              " \"b:5\": 1.0,\n"
              " \"c:6\": -0.5,\n"
              " \"d:4\": 12345678901234567,\n"
              " \"e:6\": 100000.0,\n"
              " \"f:6\": 0.1,\n"
              " \"g:6\": 1e-07,\n"
              " \"i\": 2.5,\n"
              " \"k\": -0.0,\n"
              " \"l\": 18446744073709551615,\n"
              " \"m\": 300.0,\n"
              " \"name:8\": \"bq.name.0\",\n"
              " \"list:9\": [\n"
              "  1,\n"
              "  2.0,\n"
              "  []\n"
              " ],\n"
              " \"o:10\": {}\n"
              "}");
    // Characters outside ASCII are written as they are; the quotes and the line break are escaped
    // again.
    EXPECT_EQ(BetterQuest::dumps(bq.key_table()), QStringLiteral("{\n \"bq.name.0\": \"金锭 §6\\\"x\\\"\\n\"\n}"));
}

TEST_F(BetterQuestTest, UnreadableDatabasesFail)
{
    // A reader that recursed once per bracket without a limit could run out of stack on this.
    const QByteArray deep = QByteArray(100000, '[') + QByteArray(100000, ']');
    QByteArray deepObjects;
    for (int i = 0; i < 100000; ++i)
        deepObjects += "{\"a:10\":";
    // 400 levels over 5000 numbers: written with a blank per level, far larger than the file
    const QByteArray numbers = QByteArray("1,").repeated(4999) + "1";
    // 400 blanks before each of 5000 lines make 2,000,000 characters from a file of under 11,000
    // bytes.
    const QByteArray deepOverMany = "{\"a:9\":" + QByteArray(400, '[') + numbers + QByteArray(400, ']') + "}";
    const struct
    {
        const char *what;
        QByteArray bytes;
    } cases[] = {
        {"not JSON", "{\"name:8\": "},
        {"bad UTF-8", "{\"name:8\": \"\xC3\x28\"}"},
        {"byte-order mark", "\xEF\xBB\xBF{}"},
        {"top value an array", "[{\"name:8\": \"x\"}]"},
        {"top value a text", "\"x\""},
        {"deep arrays", deep},
        {"deep objects, left open", deepObjects},
        {"deep nesting over many values", deepOverMany},
    };
    // A pack holds many databases: every failure says which one.
    const auto failure = [](const QString &path) {
        // A database that reads gives "(read)", which holds no path and so fails the caller's
        // check. Only qm::Error is caught; another exception type fails the test by itself.
        try {
            BetterQuest{path};
        } catch (const qm::Error &e) {
            return e.message();
        }
        return QStringLiteral("(read)");
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = file(c.bytes);
        const QString message = failure(path);
        EXPECT_TRUE(message.contains(path)) << message.toStdString();
    }
    const QString missing = dir.filePath("missing.json");
    EXPECT_TRUE(failure(missing).contains(missing)) << failure(missing).toStdString();
    // the same numbers nested shallow read
    EXPECT_NO_THROW(BetterQuest{file("{\"a:9\":[[" + numbers + "]]}")});
}

} // namespace
