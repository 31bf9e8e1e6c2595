// Migration from the older English and Chinese files in "old" beside the document.
#include "common/error.h"
#include "common/lang/migration.h"
#include "lang/lang_fixture.h"

#include <QDir>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using namespace qm::lang;

namespace {

// Runs migrate_from_old on a six-row document and checks its count and the rows it leaves. A row
// is rewritten when its source equals an older English text whose key also has a Chinese entry.
// SetUp calls reset, and the table test calls it again before each case, so no case sees the files
// or translations of the one before. The result is empty when a kind of file is missing, which
// differs from a count of 0.
class Migration : public LangFixture
{
public:
    void SetUp() override
    {
        LangFixture::SetUp();
        reset();
    }
    // The document read afresh, every row translated "旧" (machine "机"), and no "old" folder.
    void reset()
    {
        // The files of the previous case have to go, or the next migration would find them too.
        QDir("work/x/lang/old").removeRecursively();
        ASSERT_TRUE(QDir().mkpath("work/x/lang"));
        // Copper Wire stands in two rows, so one older entry can change both. "Iron plate" differs
        // from "Iron Plate" by one letter's case.
        write("work/x/lang/en_us.json",
              R"({"r.plate": "Iron Plate", "r.wire": "Copper Wire", "r.lower": "Iron plate",
                  "r.gear": "Gear", "r.none": "Unknown", "r.wire2": "Copper Wire"})");
        document.read_lang("work/x/lang/en_us.json");
        // Filling each row beforehand makes an untouched row (旧) distinct from one that was
        // emptied.
        for (qsizetype i = 0; i < document.lang_bilingual_list->size(); ++i)
            document.lang_bilingual_list->set_translations(i, QStringLiteral("旧"), QStringLiteral("机"));
    }
    void put(const std::map<std::string, std::string> &files)
    {
        for (const auto &[name, bytes] : files) {
            const QString path = QStringLiteral("work/x/lang/old/") + QString::fromStdString(name);
            // A name may hold a subfolder, as previous/en_us.lang does, so the parent of each file
            // is created and not just "old".
            ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
            write(path, QByteArray::fromStdString(bytes));
        }
    }
    std::vector<std::string> translations() const
    {
        std::vector<std::string> out;
        for (const Row &row : document.lang_bilingual_list->snapshot()) {
            out.push_back(row.translation.toStdString());
            // The check sits in this helper so that each comparison of translations also proves
            // that the machine translation was left alone.
            EXPECT_EQ(row.machine_translation, QStringLiteral("机"));
        }
        return out;
    }
    Lang document;
};

const char *const kEnglish = R"({"o.plate": "Iron Plate", "o.wire": "Copper Wire", "o.gear": "Gear "})";
const char *const kChinese = R"({"o.plate": "铁板", "o.wire": "铜线", "o.gear": "齿轮"})";
// Six copies, one for each row of the document that reset writes.
const std::vector<std::string> kUnchanged(6, "旧");

struct Case
{
    const char *name;
    std::map<std::string, std::string> files;
    std::optional<int> count; // none: a kind was missing
    std::vector<std::string> rows;
};

TEST_F(Migration, MatchesByEnglishText)
{
    // The count is of rows, not of older entries: in "pair" the two matching texts are Iron Plate
    // and Copper Wire, but the latter fills rows 1 and 5, which gives 3. In "the first of equal
    // English texts" key a wins, so 甲 is used and 乙 is not.
    const std::vector<Case> cases = {
        // "Iron plate" and "Gear" differ from "Iron Plate" and "Gear " and keep their text.
        {"pair", {{"en_us.json", kEnglish}, {"zh_cn.json", kChinese}}, 3, {"铁板", "铜线", "旧", "旧", "旧", "铜线"}},
        {"one kind only", {{"en_us.json", kEnglish}}, std::nullopt, kUnchanged},
        {"neither kind", {{"notes.txt", "x"}}, std::nullopt, kUnchanged},
        {"a subfolder file is met later and wins",
         {{"en_us.json", R"({"o.plate": "Nothing"})"}, {"previous/en_us.lang", "o.plate=Iron Plate\n"},
          {"zh_cn.json", kChinese}},
         1, {"铁板", "旧", "旧", "旧", "旧", "旧"}},
        {"the Chinese test comes first", {{"en_us.json", kEnglish}, {"en_us_to_zh_cn.json", kChinese}}, 3,
         {"铁板", "铜线", "旧", "旧", "旧", "铜线"}},
        {"the first of equal English texts gives the key",
         {{"en_us.json", R"({"a": "Iron Plate", "b": "Iron Plate"})"}, {"zh_cn.json", R"({"a": "甲", "b": "乙"})"}}, 1,
         {"甲", "旧", "旧", "旧", "旧", "旧"}},
        {"a key the Chinese file lacks keeps the row's translation",
         {{"en_us.json", kEnglish}, {"zh_cn.json", R"({"o.wire": "铜线"})"}}, 2, {"旧", "铜线", "旧", "旧", "旧", "铜线"}},
        {"a capitalised Chinese file is found but holds no entries",
         {{"en_us.json", kEnglish}, {"ZH_CN.JSON", kChinese}}, 0, kUnchanged},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        reset();
        put(c.files);
        // Both sides are optionals, so an expected 0 does not match an empty result.
        EXPECT_EQ(migrate_from_old(document), c.count);
        EXPECT_EQ(translations(), c.rows);
    }
}

TEST_F(Migration, FailuresChangeNoRow)
{
    // A try block is used because the message is compared too. SetUp has removed "old", so the
    // folder is absent here.
    try {
        migrate_from_old(document);
        ADD_FAILURE() << "no old folder";
    } catch (const qm::Error &e) {
        EXPECT_EQ(e.message(), QStringLiteral("缺少旧版本语言文件"));
    }
    // An unreadable older file ends it; the cache of the file read before it stays.
    put({{"en_us.json", kEnglish}, {"zh_cn.json", "{broken"}});
    // Taken after the document was read, so the one extra cache belongs to the older English file;
    // the broken Chinese file adds none.
    const QStringList before = cacheFiles();
    EXPECT_THROW(migrate_from_old(document), qm::Error);
    EXPECT_EQ(translations(), kUnchanged);
    EXPECT_EQ(cacheFiles().size(), before.size() + 1);
}

TEST_F(Migration, AFileNamedOldFindsNothing)
{
    // The path is free because reset removed the folder. A plain file there gives an empty result,
    // whereas a missing "old" throws.
    write("work/x/lang/old", "not a folder");
    EXPECT_EQ(migrate_from_old(document), std::nullopt);
    EXPECT_EQ(translations(), kUnchanged);
}

} // namespace
