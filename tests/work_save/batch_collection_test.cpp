// The files of a folder batch and the documents read from them.
#include "common/error.h"
#include "common/translate/batch_collection.h"
#include "lang/lang_fixture.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace qm::translate;

namespace {

class Batch : public LangFixture
{
public:
    static void put(const QString &path, const QByteArray &bytes = "{\"k\": \"v\"}")
    {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
        write(path, bytes);
    }
};

TEST_F(Batch, WalkSkipsAndKinds)
{
    for (const char *name : {"a.json", "b.lang", "zh_CN.json", "x_Zh_Cn.snbt", ".json", "X.SNBT", "readme.txt",
                             "noext", ".hidden/h.json", "BetterQuesting/q.json", "betterquesting/lang/en_us.json",
                             "betterquesting/lang/x.lang", "q/start.snbt", "zh_cn/en_us.json"})
        put(QStringLiteral("work/pack/") + QString::fromLatin1(name));
    ASSERT_TRUE(QDir().mkpath("work/pack/empty"));
    ASSERT_TRUE(QFile::link(QDir::current().absoluteFilePath("work/pack/q"), "work/pack/link"));

    const std::vector<BatchFile> expected = {
        {"work/pack/X.SNBT", BatchKind::FtbQuest},
        {"work/pack/a.json", BatchKind::Language},
        {"work/pack/b.lang", BatchKind::Language},
        {"work/pack/.hidden/h.json", BatchKind::Language},
        {"work/pack/BetterQuesting/q.json", BatchKind::Language},
        {"work/pack/betterquesting/lang/en_us.json", BatchKind::BetterQuest},
        {"work/pack/betterquesting/lang/x.lang", BatchKind::Language},
        {"work/pack/q/start.snbt", BatchKind::FtbQuest},
        {"work/pack/zh_cn/en_us.json", BatchKind::Language},
    };
    EXPECT_EQ(collect_batch("work/pack"), expected);
    // The folder's own path counts for the quest-database test; the file's name does not.
    put("work/betterquesting.d/a.json");
    put("work/betterquesting.d/sub/betterquesting.json");
    const std::vector<BatchFile> under = {{"work/betterquesting.d/a.json", BatchKind::BetterQuest},
                                          {"work/betterquesting.d/sub/betterquesting.json", BatchKind::BetterQuest}};
    EXPECT_EQ(collect_batch("work/betterquesting.d"), under);
    put("work/plain/betterquesting.json");
    EXPECT_EQ(collect_batch("work/plain"), (std::vector<BatchFile>{{"work/plain/betterquesting.json", BatchKind::Language}}));
    EXPECT_TRUE(collect_batch("work/missing").empty());
    EXPECT_TRUE(collect_batch("work/pack/a.json").empty());
}

TEST_F(Batch, ReadsEachKindIntoADocumentOfItsOwn)
{
    put("work/p/a.json", R"({"a.1": "One", "a.2": "Two"})");
    put("work/p/betterquesting/DefaultQuests.json", R"({"q": {"name:8": "Quest", "desc:8": "Do it"}})");
    put("work/p/c.snbt", "{\n\ttitle: \"Chapter\"\n}\n");
    const LangTranslateThread::Documents docs = read_batch(collect_batch("work/p"));
    ASSERT_EQ(docs.size(), 3);
    EXPECT_EQ(docs[0].file_path, QStringLiteral("work/p/a.json"));
    EXPECT_EQ(docs[0].lang_bilingual_list->size(), 2);
    EXPECT_EQ(docs[1].lang_bilingual_list->value(0, qm::lang::Column::Key), QStringLiteral("ftbquests.chapter.c.title"));
    EXPECT_EQ(docs[2].lang_bilingual_list->value(0, qm::lang::Column::Key), QStringLiteral("bq.name.0"));
    EXPECT_EQ(docs[2].lang_bilingual_list->value(1, qm::lang::Column::Source), QStringLiteral("Do it"));
    EXPECT_EQ(cacheFiles().size(), 3);
}

TEST_F(Batch, AFailureEndsTheReadingAndKeepsTheCachesMadeSoFar)
{
    put("work/p/1.json");
    put("work/p/2.lang", "k=v\n");
    put("work/p/3.json", "{broken");
    put("work/p/4.json");
    EXPECT_THROW(read_batch(collect_batch("work/p")), qm::Error);
    EXPECT_EQ(cacheFiles().size(), 2);
    // A capitalised quest ending is taken and then refused by the quest reader.
    QFile::remove("work/p/3.json");
    put("work/p/3.SNBT", "{}");
    try {
        read_batch(collect_batch("work/p"));
        ADD_FAILURE() << "read X.SNBT";
    } catch (const qm::Error &e) {
        EXPECT_EQ(e.message(), QStringLiteral("不支持的任务类型！"));
    }
}

} // namespace
