// FTB quest files as a source: key table, localised quest, back-fill with escaping.
#include "fixtures.h"

#include "common/error.h"
#include "common/json/json.h"
#include "common/sources/ftb_quest.h"
#include "snbt/snbt.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <random>

using qm::sources::FTBQuest;
using qm::sources::Translations;

namespace {

QString data_path(const QString &name)
{
    return QStringLiteral(QM_TEST_DATA_DIR "/") + name;
}

class FTBQuestTest : public qm::test::WorkFolderTest
{
protected:
    // A quest file named `name` in a folder of its own.
    QString quest(const QByteArray &snbt, const QString &name = QStringLiteral("q.snbt"))
    {
        // A new numbered folder per call lets many quests share the name q.snbt. The name matters:
        // it becomes part of each key, as in "ftbquests.chapter.q.title".
        const QString folder = dir.filePath(QString::number(++made));
        QDir().mkpath(folder);
        const QString path = folder + QLatin1Char('/') + name;
        qm::test::write_bytes(path, snbt);
        return path;
    }
    // The key table as one line of JSON, in table order, so a literal checks order and texts
    // together.
    static std::string keys(const FTBQuest &q) { return qm::json::dumps(q.key_table()); }
    int made = 0;
};

// The chapter's fifth key, quests.1.description.4, has no translation here, so the golden
// back-fill also covers a text that stays untranslated.
const Translations kStartTranslations = {
    {"ftbquests.chapter.start.title", QStringLiteral("入门")},
    {"ftbquests.chapter.start.quests.1.title", QStringLiteral("木头")},
    {"ftbquests.chapter.start.quests.1.description.1", QStringLiteral("砍几棵树。")},
    {"ftbquests.chapter.start.quests.2.description", QStringLiteral("做一个工作台。")},
};

TEST_F(FTBQuestTest, StartChapterInBothLayoutsGivesTheGoldenFiles)
{
    // Both layouts are held against the same golden files, so the commas of the second must not
    // show in the keys, the localised quest or the back-fill.
    for (const QString &file : {QStringLiteral("start.snbt"), QStringLiteral("comma/start.snbt")}) {
        SCOPED_TRACE(file.toStdString());
        const FTBQuest q(data_path(file));
        EXPECT_EQ(q.quest_type(), file.startsWith("comma") ? 1 : 0);
        EXPECT_EQ(q.kind(), "chapter");
        EXPECT_EQ(q.quest_name(), "start");
        EXPECT_EQ(qm::json::dumps(q.key_table(), 2), qm::test::data_file("start.keys.json").toStdString());
        EXPECT_EQ(qm::snbt::dumps(q.quest_local()).toUtf8(), qm::test::data_file("start.local.snbt"));
        EXPECT_EQ(q.back_fill(kStartTranslations).toUtf8(), qm::test::data_file("start.filled.snbt"));
        // With no translations at all, back-fill writes the localised quest unchanged, its keys
        // still in place.
        EXPECT_EQ(q.back_fill({}), qm::snbt::dumps(q.quest_local()));
        // The same object, so quest() holds keys rather than source texts once the constructor is
        // done.
        EXPECT_EQ(&q.quest(), &q.quest_local());
        // the document: one row per key in table order, named after the quest file
        EXPECT_EQ(q.lang().file_path, data_path(file));
        const auto rows = q.lang().lang_bilingual_list->snapshot();
        // Stops before rows[3] is read from a list that may be shorter.
        ASSERT_EQ(rows.size(), 5);
        EXPECT_EQ(rows[3].key, "ftbquests.chapter.start.quests.1.description.4");
        EXPECT_EQ(rows[3].source, "Then craft planks.");
        EXPECT_TRUE(QFile::exists(q.lang().cache_file_path));
    }
    // the two files differ in their bytes, so each has its own new, empty cache
    EXPECT_EQ(cache_files().size(), 2);
}

TEST_F(FTBQuestTest, DocumentPathIsThePathInItsNormalForm)
{
    const QString path = quest("{ title: \"T\" }");
    const QString folder = QFileInfo(path).path();
    // The extra "//./" must vanish from the document's path, while input_path() keeps the spelling
    // it was given.
    const FTBQuest q(folder + "//./q.snbt");
    EXPECT_EQ(q.lang().file_path, folder + "/q.snbt");
    EXPECT_EQ(q.input_path(), folder + "//./q.snbt");
    // Normalising must not make a path absolute. The relative path can be opened because SetUp
    // made dir the working directory.
    EXPECT_EQ(FTBQuest(QDir(dir.path()).relativeFilePath(path)).lang().file_path, QDir(dir.path()).relativeFilePath(path));
}

TEST_F(FTBQuestTest, KindComesFromPresentTopLevelKeys)
{
    // A key counts by its value, not just by being there: false and 0 count, while an empty text,
    // list or dictionary does not. A quoted key keeps its quotes and so matches nothing.
    // chapter_groups wins when all three count, and "chapter" is left when none does.
    const struct
    {
        const char *snbt;
        const char *kind;
    } cases[] = {
        {"{ disable_gui: false }", "data"},
        {"{ loot_size: 0 }", "reward_tables"},
        {"{ chapter_groups: [ ] }", "chapter"},
        {"{ chapter_groups: [ ], disable_gui: false }", "data"},
        {"{ \"disable_gui\": true }", "chapter"},
        {"{ loot_size: \"\" }", "chapter"},
        {"{ disable_gui: { } }", "chapter"},
        {"{ disable_gui: true, loot_size: 1, chapter_groups: [{ title: \"G\" }] }", "chapter_groups"},
        {"{ }", "chapter"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.snbt);
        EXPECT_EQ(FTBQuest(quest(c.snbt)).kind(), c.kind);
    }
}

TEST_F(FTBQuestTest, WalkTable)
{
    // A key is the prefix "ftbquests.chapter.q", the path and the field name. Positions start at 1
    // and appear only for lists of more than one element: the lone task of the first quest gives
    // quests.1.tasks.title, while the two rewards of the second give rewards.1 and rewards.2.
    const struct
    {
        const char *what;
        const char *snbt;
        const char *keys;
    } cases[] = {
        {"one-element list adds no position, two add .1 and .2",
         "{ a: { description: [\"one\"] }, b: { description: [\"x\", \"y\"] } }",
         R"({"ftbquests.chapter.q.a.description": "one", "ftbquests.chapter.q.b.description.1": "x", )"
         R"("ftbquests.chapter.q.b.description.2": "y"})"},
        {"skipped lines keep their positions; blanks and stop texts anywhere are skipped",
         "{ description: [\"\", \"  \t\", \"see {image:a.png}\", \"a{@pagebreak}b\", \"kept\"], subtitle: \"\u3000\" }",
         R"({"ftbquests.chapter.q.description.5": "kept"})"},
        {"field names compare exactly; Lore and Name count",
         "{ Title: \"no\", TEXT: \"no\", tag: { display: { Name: \"Sword\", Lore: [\"l1\", \"l2\"] } } }",
         R"({"ftbquests.chapter.q.tag.display.Name": "Sword", "ftbquests.chapter.q.tag.display.Lore.1": "l1", )"
         R"("ftbquests.chapter.q.tag.display.Lore.2": "l2"})"},
        {"a quoted field name is no text field; a quoted key on the path keeps its quotes",
         "{ \"title\": \"no\", \"odd key\": { hover: \"h\" } }",
         R"({"ftbquests.chapter.q.\"odd key\".hover": "h"})"},
        {"numbers and bare words under a text field are taken as held",
         "{ a: { title: 5 }, b: { title: true } }",
         R"({"ftbquests.chapter.q.a.title": "$number$5", "ftbquests.chapter.q.b.title": "true"})"},
        {"a one-text list inside a longer list, and a list under a key of a text field's dictionary",
         "{ description: [\"a\", [\"b\"]], title: { foo: [\"x\"], bar: \"not taken\" } }",
         R"({"ftbquests.chapter.q.description.1": "a", "ftbquests.chapter.q.description.2": "b", )"
         R"("ftbquests.chapter.q.title.foo": "x"})"},
        {"deep texts carry their full path",
         "{ quests: [{ tasks: [{ title: \"T\" }] }, { rewards: [{ title: \"R\" }, { text: \"S\" }] }] }",
         R"({"ftbquests.chapter.q.quests.1.tasks.title": "T", "ftbquests.chapter.q.quests.2.rewards.1.title": "R", )"
         R"("ftbquests.chapter.q.quests.2.rewards.2.text": "S"})"},
        {"a key met twice keeps its first place and takes the later text",
         "{ a.b: { title: \"first\" }, x: { title: \"x\" }, a: { b: { title: \"second\" } } }",
         R"({"ftbquests.chapter.q.a.b.title": "second", "ftbquests.chapter.q.x.title": "x"})"},
        {"escapes stay as written in the source text",
         R"({ title: "say \"hi\"\n" })",
         R"({"ftbquests.chapter.q.title": "say \\\"hi\\\"\\n"})"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(keys(FTBQuest(quest(c.snbt))), c.keys);
    }
}

TEST_F(FTBQuestTest, LineEndsLayoutAndByteOrderMark)
{
    // Type 1 needs a comma at a line end. Commas within a line leave type 0, and so does one whose
    // next line starts with a quote, as in a list of texts. CR LF counts as one line end, and a
    // lone CR inside a text comes out as a line feed.
    const struct
    {
        const char *what;
        QByteArray snbt;
        int type;
        const char *keys;
    } cases[] = {
        {"a byte-order mark on a line of its own, CR LF and a lone CR inside a text",
         "\xEF\xBB\xBF\r\n{\r\n\ttitle: \"a\rb\"\r\n}\r\n", 0, R"({"ftbquests.chapter.q.title": "a\nb"})"},
        {"a byte-order mark right before the brace, a dictionary the first value inside",
         "\xEF\xBB\xBF{ icon: { id: \"x\" }, title: \"T\" }", 0, R"({"ftbquests.chapter.q.title": "T"})"},
        {"two byte-order marks right before the brace, a list the first value inside, commas",
         "\xEF\xBB\xBF\xEF\xBB\xBF{\n\tquests: [{ title: \"Q\" }],\n\ttitle: \"T\"\n}", 1,
         R"({"ftbquests.chapter.q.quests.title": "Q", "ftbquests.chapter.q.title": "T"})"},
        {"a comma at a line end, CR LF", "{\r\n\ta: 1,\r\n\ttitle: \"x\"\r\n}", 1, R"({"ftbquests.chapter.q.title": "x"})"},
        {"a comma at the very end", "{ title: \"x\" },\n", 1, R"({"ftbquests.chapter.q.title": "x"})"},
        {"a comma before a quoted line is the plain layout", "{ description: [\"a\",\n\"b\"] }", 0,
         R"({"ftbquests.chapter.q.description.1": "a", "ftbquests.chapter.q.description.2": "b"})"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const FTBQuest q(quest(c.snbt));
        EXPECT_EQ(q.quest_type(), c.type);
        EXPECT_EQ(keys(q), c.keys);
    }
}

TEST_F(FTBQuestTest, QuestNameDropsEverySuffix)
{
    // Taking off one suffix would leave "a.snbt", whose dot would look like another step in the
    // key path.
    EXPECT_EQ(FTBQuest(quest("{ }", "a.snbt.snbt")).quest_name(), "a");
    const FTBQuest q(quest("{ title: \"T\" }", "getting_started.snbt"));
    EXPECT_EQ(q.quest_name(), "getting_started");
    EXPECT_EQ(keys(q), R"({"ftbquests.chapter.getting_started.title": "T"})");
}

TEST_F(FTBQuestTest, FailuresCarryOurMessages)
{
    // The content "{ }" is valid, so only the name can be refused. The suffix has to be lower case
    // and come last.
    for (const QString &name : {QStringLiteral("q.SNBT"), QStringLiteral("q.json"), QStringLiteral("q.snbt.bak")}) {
        try {
            FTBQuest{quest("{ }", name)};
            // Reached only when the constructor did not throw.
            ADD_FAILURE() << name.toStdString();
        } catch (const qm::Error &e) {
            EXPECT_EQ(e.message(), QStringLiteral("不支持的任务类型！"));
        }
    }
    // Reader failures carry our words in place of the reader's; the decoder's are passed on.
    const QString reader = QStringLiteral("调用 SNBT 解析器");
    // Used where reading succeeds but gives no dictionary. Loose words and an empty file belong
    // here too, not with the reader failures.
    const QString notDict = QStringLiteral("顶层不是字典");
    // In the last row \xC3 opens a two-byte UTF-8 sequence and \x28 cannot continue it, so
    // decoding fails before any SNBT is read.
    const struct
    {
        const char *what;
        QByteArray snbt;
        QString says;
    } broken[] = {
        {"a colon last", "{ a:", reader},
        {"a backslash last inside quotes", "{ a: \"x\\", reader},
        {"nesting far too deep", QByteArray(100000, '['), reader},
        {"top value a list", "[ { title: \"x\" } ]", notDict},
        {"no value at all", "just words", notDict},
        {"empty file", "", notDict},
        {"bad UTF-8", "{ title: \"\xC3\x28\" }", QStringLiteral("UTF-8")},
    };
    for (const auto &c : broken) {
        SCOPED_TRACE(c.what);
        try {
            FTBQuest{quest(c.snbt)};
            ADD_FAILURE() << "no failure";
        } catch (const qm::Error &e) {
            EXPECT_TRUE(e.message().contains(c.says)) << e.message().toStdString();
            EXPECT_FALSE(e.message().contains(QStringLiteral("SNBT 文本"))) << e.message().toStdString();
        }
    }
    // A file that cannot be opened must give the same error type, so callers need one catch for
    // all of these.
    EXPECT_THROW(FTBQuest{dir.filePath("missing.snbt")}, qm::Error);
}

TEST_F(FTBQuestTest, QuestsThatGrowFarLargerThanTheFileAreRefused)
{
    // Each extracted text carries the whole path above it in its key, and the writer puts a tab
    // per level before every line: 300 levels over 5000 values would make either more than a
    // hundred times the size of the file.
    const QByteArray texts = QByteArray("\"x\" ").repeated(5000);
    // Elements are parted by blanks alone, which the reader accepts as well as commas.
    const QByteArray numbers = QByteArray("1 ").repeated(5000);
    // The braces and brackets opened here are never closed. The loop expects the message about
    // size, so the reader has to get past the open ends and the refusal has to come from the
    // growth.
    const QByteArray deep = QByteArray("{ k: ").repeated(300) + "{ ";
    const QByteArray lists = "{ k: " + QByteArray("[").repeated(300);
    // The first quest grows through its keys: 300 steps of "k." are 600 characters, times 5000
    // texts about 3,000,000, from some 21,500 bytes. The second grows through tabs: 300 on each of
    // 5000 lines, from some 10,300 bytes.
    for (const QByteArray &snbt : {deep + "description: [" + texts + "]", lists + numbers}) {
        try {
            FTBQuest{quest(snbt)};
            ADD_FAILURE() << "no failure";
        } catch (const qm::Error &e) {
            EXPECT_TRUE(e.message().contains(QStringLiteral("远超文件本身"))) << e.message().toStdString();
        }
    }
    // the same values without the deep nesting read
    EXPECT_EQ(FTBQuest(quest("{ description: [" + texts + "] }")).key_table().size(), 5000u);
    // translations that keep naming each other's keys: refused, and the quest named
    const QString path = quest("{ title: \"x\" }");
    // Built outside the try, so an error while reading this small quest cannot pass for the
    // expected refusal in back_fill.
    const FTBQuest q(path);
    Translations grows;
    // The title becomes {k1}{k1}, k1 becomes {k2}{k2} and so on. Each of the 40 steps doubles the
    // text, so full expansion would give 2^40 placeholders from a one-line quest.
    for (int i = 0; i < 40; ++i)
        grows.emplace_back(i ? QStringLiteral("k%1").arg(i) : QStringLiteral("ftbquests.chapter.q.title"),
                           QStringLiteral("{k%1}{k%1}").arg(i + 1));
    try {
        (void)q.back_fill(grows);
        ADD_FAILURE() << "no failure";
    } catch (const qm::Error &e) {
        // The message has to name the quest file, not just the reason.
        EXPECT_TRUE(e.message().contains(path)) << e.message().toStdString();
    }
    // The same 5000 numbers under two list levels are read, and the nesting is kept: the outer
    // list holds one list, which holds them all.
    EXPECT_EQ(FTBQuest(quest("{ k: [[" + numbers + "]] }")).quest().dict().find("k")->list()[0].list().size(), 5000u);
}

// The title text of the back-filled quest {title: "..."}, as the reader holds it.
QString filled_title(const QString &filled)
{
    const auto tree = qm::snbt::loads(filled);
    EXPECT_TRUE(tree && tree->isDict());
    // The quest behind this has two fields, title and hidden. A translation that broke out of its
    // quotes could add a third, and the count would show it.
    EXPECT_EQ(tree->dict().size(), 2u) << filled.toStdString();
    return tree->dict().find("title")->text().value;
}

TEST_F(FTBQuestTest, TranslationsAreEscapedForTheQuotesTheyLandIn)
{
    // hidden stands after the title as a marker: if a translation ended its text early, this field
    // would be the one to change or move.
    const FTBQuest q(quest("{ title: \"T\", hidden: false }"));
    const QString key = QStringLiteral("ftbquests.chapter.q.title");
    // The reader keeps escapes as written, so held is the text as it stands in the file. "C:\"
    // needs its backslash doubled, or it would escape the closing quote. In \\" the two
    // backslashes already form a pair, so the quote gets one of its own. CR LF gives a single \n.
    const struct
    {
        const char *what;
        QString translation;
        QString held; // the text between the quotes of the written file
    } cases[] = {
        {"plain", QStringLiteral("标题"), QStringLiteral("标题")},
        {"bare quotes", QStringLiteral("他说\"你好\""), QStringLiteral("他说\\\"你好\\\"")},
        {"escapes kept as written", QStringLiteral("\\\"引号\\\" \\n"), QStringLiteral("\\\"引号\\\" \\n")},
        {"line breaks", QStringLiteral("一\n二\r\n三\r四"), QStringLiteral("一\\n二\\n三\\n四")},
        {"trailing backslash", QStringLiteral("C:\\"), QStringLiteral("C:\\\\")},
        {"backslash before a line break", QStringLiteral("a\\\nb"), QStringLiteral("a\\\\\\nb")},
        {"escaped backslash then a quote", QStringLiteral("\\\\\""), QStringLiteral("\\\\\\\"")},
        {"an injected field", QStringLiteral("x\"\n\thidden: true\n\ty: \""),
         QStringLiteral("x\\\"\\n\thidden: true\\n\ty: \\\"")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QString filled = q.back_fill({{key, c.translation}});
        EXPECT_EQ(filled_title(filled), c.held);
        // The field after the title must still be on its own line with its old value.
        EXPECT_TRUE(filled.contains("\thidden: false\n")) << filled.toStdString();
    }
}

TEST_F(FTBQuestTest, KeysWithQuotesStayInsideTheirQuotes)
{
    // Quotes around a key are part of its name, and so is the backslash in "a\"b", so both show up
    // in the extracted keys.
    const FTBQuest q(quest("{ \"odd key\": { title: \"T\" }, quests: [{ \"a\\\"b\": { text: \"U\" } }] }"));
    EXPECT_EQ(keys(q), R"({"ftbquests.chapter.q.\"odd key\".title": "T", "ftbquests.chapter.q.quests.\"a\\\"b\".text": "U"})");
    // Untranslated, the keys in braces must still leave a readable file.
    const QString local = q.back_fill({});
    const auto tree = qm::snbt::loads(local);
    ASSERT_TRUE(tree);
    // The lookup needs the quotes as part of the key. The placeholder is itself a quoted text, so
    // the quotes inside it are escaped; bare ones would end the text after "ftbquests.chapter.q.".
    EXPECT_EQ(tree->dict().find("\"odd key\"")->dict().find("title")->text().value,
              QStringLiteral("{ftbquests.chapter.q.\\\"odd key\\\".title}"));
    // Translations use the keys as the key table gives them, without the escapes of the written
    // placeholder. Back-fill has to match the two forms, or these texts would stay untranslated.
    const QString filled = q.back_fill({{"ftbquests.chapter.q.\"odd key\".title", QStringLiteral("奇")},
                                        {"ftbquests.chapter.q.quests.\"a\\\"b\".text", QStringLiteral("怪")}});
    EXPECT_TRUE(filled.contains("title: \"奇\"")) << filled.toStdString();
    EXPECT_TRUE(filled.contains("text: \"怪\"")) << filled.toStdString();
}

TEST_F(FTBQuestTest, BackFillKeepsAnEntryWhoseKeyIsAColon)
{
    // A malformed quest whose reader gives a key made of a colon: written bare it would read
    // back as no entry at all; quoted, the entry stays and the back-fill goes through.
    const FTBQuest q(quest("{ title: \"Hello\" : \"z\" }"));
    // Shows that the reader gives two entries, title with "Hello" and a key ":" with "z". Without
    // this the comparison below would not test the odd key.
    ASSERT_EQ(q.quest_local().dict().size(), 2u);
    const QString filled = q.back_fill({{"ftbquests.chapter.q.title", QStringLiteral("你好")}});
    // Compared whole, so a lost entry, a bare colon or a missing final line break fails.
    EXPECT_EQ(filled, QStringLiteral("{\n\ttitle: \"你好\"\n\t\":\": \"z\"\n}\n"));
}

// Random damage to the start chapter: reading never crashes, and a back-fill with hostile
// translations either fails cleanly or gives text of the localised quest's shape.
TEST_F(FTBQuestTest, DamagedQuestsAndHostileTranslationsNeverCorruptSilently)
{
    const QByteArray start = qm::test::data_file("start.snbt");
    // Mostly characters with a meaning in SNBT, so an edit tends to break structure rather than
    // just change a word.
    const char alphabet[] = "{}[]:,\"'\\\n \tI;L;5-x";
    // The last one is a placeholder for the title's own key, so a translation can hold what
    // back-fill searches for.
    const QString nasty[] = {QStringLiteral("\""), QStringLiteral("\\"), QStringLiteral("\n}"),
                             QStringLiteral("a\" b: \"c"), QStringLiteral("{ftbquests.chapter.q.title}")};
    // The seed is fixed and the generator's sequence is set by the C++ standard, so each run makes
    // the same damage and a failing round can be repeated.
    std::mt19937 rng(20261231);
    for (int round = 0; round < 400; ++round) {
        // Each round starts from the undamaged chapter, so damage does not pile up.
        QByteArray bytes = start;
        const int edits = 1 + int(rng() % 4);
        for (int e = 0; e < edits; ++e) {
            // The remainder needs a size above zero. At most three edits come before the last one
            // and each removes at most 8 bytes, so 24 at most are gone by then.
            const int at = int(rng() % unsigned(bytes.size()));
            switch (rng() % 3) {
            case 0: bytes.remove(at, 1 + int(rng() % 8)); break;
            // sizeof counts the closing zero of the literal; the - 1 keeps it from being picked.
            case 1: bytes.insert(at, alphabet[rng() % (sizeof alphabet - 1)]); break;
            default: bytes[at] = alphabet[rng() % (sizeof alphabet - 1)];
            }
        }
        // The quest is built inside the try but used after it, so the optional has to outlive that
        // block.
        std::optional<FTBQuest> q;
        try {
            q.emplace(quest(bytes));
        } catch (const qm::Error &) {
            // A refusal is a fair result for damaged input. Other exception types are not caught
            // and fail the test.
            continue;
        }
        Translations t;
        int i = 0;
        for (const auto &entry : q->key_table())
            t.emplace_back(qm::json::to_qstring(entry.key()), nasty[i++ % 5]);
        try {
            // Fresh translations cover each key of the damaged quest, taking the five hostile
            // texts in turn.
            const QString filled = q->back_fill(t);
            const auto again = qm::snbt::loads(filled);
            // Text that back-fill hands over must read again. The damaged bytes are printed so
            // that the case can be rebuilt.
            ASSERT_TRUE(again.has_value()) << bytes.toStdString();
        } catch (const qm::Error &) {
        }
    }
}

} // namespace
