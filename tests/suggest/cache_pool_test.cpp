#include "common/suggest/cache_pool.h"

#include "support/file_fixtures.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <boost/json.hpp>
#include <gtest/gtest.h>

using qm::suggest::CachePool;

namespace {

// A cache folder with every kind of file a real work folder may hold.
class CachePoolFolder : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        root = dir.filePath(QStringLiteral("cache"));
        put("a.json", R"({"k1": {"ori": "Stone", "trans": "石头"}, "k2": {"ori": "Dirt", "trans": "泥土"}})");
        put("b.json", R"({"k1": {"ori": "Stone", "trans": "石"}, "k3": {"ori": "Stone", "trans": "石头"},
                         "bad": "text", "k4": {"ori": "Stone", "trans": 5}, "k9": {"ori": "stone", "trans": "小写"}})");
        put("c_broken.json", R"({"k5": {"ori": "Stone", )");
        put("d_bom.json", "\xEF\xBB\xBF" R"({"k6": {"ori": "Stone", "trans": "BOM"}})");
        put("e_array.json", R"([{"ori": "Stone", "trans": "数组"}])");
        put("f_deep.json", QByteArray(600, '[') + QByteArray(600, ']'));
        put("notes.txt", R"({"k7": {"ori": "Stone", "trans": "文本"}})");
        put("z.json", R"({"k1": {"ori": "Stone", "trans": "z"}})");
        put("sub/g.json", R"({"k1": {"ori": "Stone", "trans": "子目录"}})");
        put("sub/deeper/h.json", R"({"k8": {"ori": "Stone", "trans": "深"}})");
    }

    void put(const char *relative, const QByteArray &bytes)
    {
        const QString path = QDir(root).filePath(QString::fromUtf8(relative));
        QDir().mkpath(QFileInfo(path).path());
        qm::test::write_bytes(path, bytes);
    }

    QTemporaryDir dir;
    QString root;
};

} // namespace

TEST_F(CachePoolFolder, ReadsEveryJsonFileFolderFilesFirstThenSubfoldersDepthFirst)
{
    QStringList relative;
    for (const QString &f : qm::suggest::cache_files(root))
        relative << QDir(root).relativeFilePath(f);
    EXPECT_EQ(relative.join(u' ').toStdString(),
              "a.json b.json c_broken.json d_bom.json e_array.json f_deep.json z.json sub/g.json sub/deeper/h.json");
    EXPECT_TRUE(qm::suggest::cache_files(dir.filePath(QStringLiteral("missing"))).isEmpty());
}

// Broken, BOM-led, array and too-deep files are passed over; a key met in three files keeps
// only the first and the last file's entry (z.json is read before the subfolder).
TEST_F(CachePoolFolder, FoldsReadableObjectsAndFindsTranslationsInTableOrder)
{
    const CachePool pool = CachePool::read_folder(root);
    EXPECT_EQ(pool.file_count(), 5); // a, b, z, sub/g, sub/deeper/h
    EXPECT_EQ(pool.translations_for(QStringLiteral("Stone")),
              (QStringList{QStringLiteral("石头"), QStringLiteral("子目录"), QStringLiteral("石头"), QStringLiteral("深")}));
    EXPECT_EQ(pool.translations_for(QStringLiteral("Dirt")), QStringList{QStringLiteral("泥土")});
    // Exact text only: case and blanks count.
    EXPECT_EQ(pool.translations_for(QStringLiteral("stone")), QStringList{QStringLiteral("小写")});
    EXPECT_TRUE(pool.translations_for(QStringLiteral("Stone ")).isEmpty());
    EXPECT_TRUE(pool.translations_for(QString()).isEmpty());
    // A lone surrogate matches nothing (and is not turned into U+FFFD on the way).
    EXPECT_TRUE(pool.translations_for(QString(QChar(0xD800))).isEmpty());
    EXPECT_EQ(pool.table().size(), 8u);
    EXPECT_TRUE(pool.table().contains("bad"));
}

TEST(CachePool, EmptyAndMissingFoldersGiveAnEmptyPool)
{
    QTemporaryDir dir;
    const CachePool none = CachePool::read_folder(dir.filePath(QStringLiteral("nothing")));
    EXPECT_EQ(none.file_count(), 0);
    EXPECT_TRUE(none.table().empty());
    EXPECT_TRUE(none.translations_for(QStringLiteral("Stone")).isEmpty());
    EXPECT_EQ(qm::suggest::cache_folder_of(QStringLiteral("work")), QStringLiteral("work/.vesk/cache"));
}

// Moving a pool keeps its index valid (it views into the table).
TEST(CachePool, AMovedPoolStillAnswers)
{
    CachePool pool;
    pool.add(boost::json::parse(R"({"a": {"ori": "x", "trans": "短"}, "b": {"ori": "a much longer source text", "trans": "长的译文长的译文"}})").as_object());
    pool.reindex();
    CachePool moved = std::move(pool);
    EXPECT_EQ(moved.translations_for(QStringLiteral("x")), QStringList{QStringLiteral("短")});
    EXPECT_EQ(moved.translations_for(QStringLiteral("a much longer source text")), QStringList{QStringLiteral("长的译文长的译文")});
}
