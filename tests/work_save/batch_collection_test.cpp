// The files of a folder batch and the documents read from them.
#include "common/error.h"
#include "common/translate/batch_collection.h"
#include "lang/lang_fixture.h"
#include "support/file_fixtures.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace qm::translate;

namespace {

// Builds folder trees on disk, lists them with collect_batch and passes the list to read_batch.
// The walk test fixes which paths are taken, their kind and their order. The reading tests rely on
// that order, because documents and skipped entries come back in list order and are checked by
// index. Paths are relative to the current directory, and put creates the folders that a path
// needs.
class Batch : public LangFixture
{
public:
    // The default bytes are a JSON object even under .snbt or .txt names, which is enough for the
    // walk test because it compares paths and kinds alone. A failed ASSERT here leaves put but not
    // the calling test.
    static void put(const QString &path, const QByteArray &bytes = "{\"k\": \"v\"}")
    {
        ASSERT_TRUE(qm::test::write_bytes_with_folders(path, bytes)) << path.toStdString();
    }
};

TEST_F(Batch, WalkSkipsAndKinds)
{
    // The names come in near pairs. A file name containing zh_cn in any case is left out, yet the
    // folder zh_cn is entered. "local" is skipped below betterquesting and ftbquests, while
    // local/l.snbt at the top is taken.
    for (const char *name : {"a.json", "b.lang", "zh_CN.json", "x_Zh_Cn.snbt", ".json", "X.SNBT", "readme.txt",
                             "noext", ".hidden/h.json", "BetterQuesting/q.json", "betterquesting/lang/en_us.json",
                             "betterquesting/lang/x.lang", "q/start.snbt", "zh_cn/en_us.json", ".vesk/cache/c.json",
                             ".vesk/x.lang", "betterquesting/local/DefaultQuests.json", "ftbquests/local/data.snbt",
                             "ftbquests/local/chapters/c.snbt", "ftbquests/lang/en_us.json", "local/l.snbt",
                             "betterquesting/q/DefaultQuests.json", "q/回填后文件/start.snbt"})
        put(QStringLiteral("work/pack/") + QString::fromUtf8(name));
    ASSERT_TRUE(QDir().mkpath("work/pack/empty"));
    // The target is absolute because a relative one would be resolved from the link's own folder.
    // q/start.snbt is expected once and nothing under "link", so a linked folder must not be
    // walked.
    ASSERT_TRUE(QFile::link(QDir::current().absoluteFilePath("work/pack/q"), "work/pack/link"));

    // The comparison includes order: a folder's files come before its subfolders, and upper case
    // sorts before lower case, so X.SNBT precedes a.json. BetterQuesting/q.json is a language file
    // because the folder test is case-sensitive.
    const std::vector<BatchFile> expected = {
        {"work/pack/X.SNBT", BatchKind::FtbQuest},
        {"work/pack/a.json", BatchKind::Language},
        {"work/pack/b.lang", BatchKind::Language},
        {"work/pack/.hidden/h.json", BatchKind::Language},
        {"work/pack/BetterQuesting/q.json", BatchKind::Language},
        {"work/pack/betterquesting/lang/en_us.json", BatchKind::Language},
        {"work/pack/betterquesting/lang/x.lang", BatchKind::Language},
        {"work/pack/betterquesting/q/DefaultQuests.json", BatchKind::BetterQuest},
        {"work/pack/ftbquests/lang/en_us.json", BatchKind::Language},
        {"work/pack/local/l.snbt", BatchKind::FtbQuest},
        {"work/pack/q/start.snbt", BatchKind::FtbQuest},
        {"work/pack/zh_cn/en_us.json", BatchKind::Language},
    };
    EXPECT_EQ(collect_batch("work/pack"), expected);
    // The folder's own path counts for the quest-database test; the file's name does not.
    put("work/betterquesting.d/a.json");
    put("work/betterquesting.d/sub/betterquesting.json");
    // "betterquesting.d" merely contains the word and still makes both files quest databases, so
    // part of a folder name is enough.
    const std::vector<BatchFile> under = {{"work/betterquesting.d/a.json", BatchKind::BetterQuest},
                                          {"work/betterquesting.d/sub/betterquesting.json", BatchKind::BetterQuest}};
    EXPECT_EQ(collect_batch("work/betterquesting.d"), under);
    put("work/plain/betterquesting.json");
    EXPECT_EQ(collect_batch("work/plain"), (std::vector<BatchFile>{{"work/plain/betterquesting.json", BatchKind::Language}}));
    // A missing folder, or a path that is a file, gives an empty list and no error.
    EXPECT_TRUE(collect_batch("work/missing").empty());
    EXPECT_TRUE(collect_batch("work/pack/a.json").empty());
}

TEST_F(Batch, ReadsEachKindIntoADocumentOfItsOwn)
{
    put("work/p/a.json", R"({"a.1": "One", "a.2": "Two"})");
    put("work/p/betterquesting/DefaultQuests.json", R"({"q": {"name:8": "Quest", "desc:8": "Do it"}})");
    put("work/p/c.snbt", "{\n\ttitle: \"Chapter\"\n}\n");
    const BatchRead read = read_batch(collect_batch("work/p"));
    EXPECT_TRUE(read.skipped.empty());
    const LangTranslateThread::Documents &docs = read.documents;
    // Indexes follow the walk, not the order of writing: c.snbt lies in the top folder and so
    // comes before betterquesting/DefaultQuests.json.
    ASSERT_EQ(docs.size(), 3);
    EXPECT_EQ(docs[0].file_path, QStringLiteral("work/p/a.json"));
    EXPECT_EQ(docs[0].lang_bilingual_list->size(), 2);
    // The "c" in the key comes from the file name c.snbt, as nothing in its text supplies it.
    EXPECT_EQ(docs[1].lang_bilingual_list->value(0, qm::lang::Column::Key), QStringLiteral("ftbquests.chapter.c.title"));
    EXPECT_EQ(docs[2].lang_bilingual_list->value(0, qm::lang::Column::Key), QStringLiteral("bq.name.0"));
    EXPECT_EQ(docs[2].lang_bilingual_list->value(1, qm::lang::Column::Source), QStringLiteral("Do it"));
    EXPECT_EQ(cacheFiles().size(), 3);
}

TEST_F(Batch, AFileThatCannotBeReadIsSkippedAndNamed)
{
    put("work/p/1.json");
    put("work/p/2.lang", "k=v\n");
    put("work/p/3.json", "{broken");
    put("work/p/4.json");
    // A capitalised quest ending is taken and then refused by the quest reader.
    put("work/p/5.SNBT", "{}");
    // A source that is no text would end the run at its row.
    put("work/p/6.json", R"({"k": {"nested": "v"}})");
    const BatchRead read = read_batch(collect_batch("work/p"));
    // The digits fix the order: 1, 2 and 4 become documents 0 to 2, while 3, 5 and 6 become
    // skipped entries 0 to 2. A bad file in the middle must not end the reading.
    ASSERT_EQ(read.documents.size(), 3);
    EXPECT_EQ(read.documents[2].file_path, QStringLiteral("work/p/4.json"));
    ASSERT_EQ(read.skipped.size(), 3u);
    EXPECT_EQ(read.skipped[0].path, QStringLiteral("work/p/3.json"));
    EXPECT_EQ(read.skipped[1].path, QStringLiteral("work/p/5.SNBT"));
    EXPECT_EQ(read.skipped[1].reason, QStringLiteral("不支持的任务类型！"));
    EXPECT_EQ(read.skipped[2].path, QStringLiteral("work/p/6.json"));
    // The reason quotes the key of the offending row, here k.
    EXPECT_EQ(read.skipped[2].reason, QStringLiteral("“k”的原文不是文本，无法翻译"));
}

} // namespace
