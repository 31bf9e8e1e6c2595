// Folders that hold more than plain files: FIFOs, sockets, devices and links to them are never
// listed as files, and an archive in their place fails at once with its name. A listing or
// open that blocked would hang this program; ctest's time-out then fails it.
#include "common/error.h"
#include "common/sources/zip_reader.h"
#include "common/suggest/cache_pool.h"
#include "common/text/regular_file.h"
#include "common/util/files.h"
#include "support/file_fixtures.h"
#include "support/hostile_files.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A work folder: a regular file and a link to one beside every kind of thing that is not one,
// at the top and in a subfolder.
class HostileTree : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        root = dir.filePath(QStringLiteral("work"));
        ASSERT_TRUE(QDir().mkpath(root + QStringLiteral("/sub")));
        qm::test::write_bytes(path("a.json"), R"({"k1": {"ori": "Stone", "trans": "石头"}})");
        qm::test::write_bytes(path("sub/b.json"), R"({"k2": {"ori": "Dirt", "trans": "泥土"}})");
        qm::test::make_link(path("a.json"), path("link-to-a.json"));
        ASSERT_NO_FATAL_FAILURE(qm::test::make_hostile_entries(root, QStringLiteral(".json")));
        ASSERT_NO_FATAL_FAILURE(qm::test::make_hostile_entries(root + QStringLiteral("/sub"), QStringLiteral(".json")));
    }
    QString path(const char *relative) const { return root + QLatin1Char('/') + QString::fromUtf8(relative); }
    QString relative(const QStringList &files) const
    {
        QStringList out;
        for (const QString &f : files)
            out << QDir(root).relativeFilePath(f);
        return out.join(u' ');
    }

    QTemporaryDir dir;
    QString root;
};

} // namespace

TEST_F(HostileTree, WalksListOnlyRegularFiles)
{
    EXPECT_EQ(relative(qm::util::walk_files(root)).toStdString(), "a.json link-to-a.json sub/b.json");
    EXPECT_EQ(qm::util::regular_file_names(root).join(u' ').toStdString(), "a.json link-to-a.json");
    EXPECT_EQ(qm::util::regular_file_names(root, false).join(u' ').toStdString(), "a.json");
    EXPECT_EQ(relative(qm::suggest::cache_files(root)).toStdString(), "a.json link-to-a.json sub/b.json");
}

TEST_F(HostileTree, WalksNameWhatTheyPassOverWhenAsked)
{
    qm::util::SkippedList passed_over;
    EXPECT_EQ(relative(qm::util::walk_files(root, &passed_over)).toStdString(), "a.json link-to-a.json sub/b.json");
    QStringList lines;
    for (const qm::util::Skipped &s : passed_over)
        lines << QDir(root).relativeFilePath(s.path) + QLatin1Char(' ') + s.reason;
    const QString expected = QStringLiteral("dangling.json 文件不存在|fifo.json 不是普通文件，而是命名管道|"
                                            "link-to-fifo.json 不是普通文件，而是命名管道|socket.json 不是普通文件，而是套接字|"
                                            "zero.json 不是普通文件，而是设备文件");
    EXPECT_EQ(lines.join(u'|').toStdString(),
              (expected + QLatin1Char('|') + QString(expected).replace(QStringLiteral("|"), QStringLiteral("|sub/")).prepend(QStringLiteral("sub/")))
                  .toStdString());

    // Without following links, links are left out without a word; the rest is named.
    passed_over.clear();
    EXPECT_EQ(qm::util::regular_file_names(root, false, &passed_over).join(u' ').toStdString(), "a.json");
    lines.clear();
    for (const qm::util::Skipped &s : passed_over)
        lines << QDir(root).relativeFilePath(s.path);
    EXPECT_EQ(lines.join(u' ').toStdString(), "fifo.json socket.json");
}

TEST_F(HostileTree, CachePoolPassesOverWhatIsNoCache)
{
    // One cache is a sparse file past the bound: refused before it is read.
    qm::test::make_sparse(path("sub/huge.json"), qm::text::kFileSizeLimit + 1);
    const qm::suggest::CachePool pool = qm::suggest::CachePool::read_folder(root);
    EXPECT_EQ(pool.file_count(), 3); // a.json, the link to it, sub/b.json
    // The key of a.json met again through the link: the first and the last file's entry.
    EXPECT_EQ(pool.translations_for(QStringLiteral("Stone")), (QStringList{QStringLiteral("石头"), QStringLiteral("石头")}));
    EXPECT_EQ(pool.translations_for(QStringLiteral("Dirt")), QStringList{QStringLiteral("泥土")});

    // Named straight, as a list made before the folder changed: passed over all the same.
    QStringList files{path("fifo.json"), path("zero.json"), path("socket.json"), path("sub/huge.json"), path("a.json")};
    EXPECT_EQ(qm::suggest::CachePool::read_files(files).file_count(), 1);
}

TEST_F(HostileTree, AnArchiveThatIsNoRegularFileFailsWithItsName)
{
    qm::test::make_fifo(path("x.jar"));
    qm::test::make_link(QStringLiteral("/dev/zero"), path("y.jar"));
    qm::test::make_link(path("fifo.json"), path("z.jar"));
    const std::pair<const char *, const char *> cases[] = {
        {"x.jar", "命名管道"}, {"y.jar", "设备文件"}, {"z.jar", "命名管道"}, {"folder.json", "文件夹"},
    };
    for (const auto &[name, reason] : cases) {
        SCOPED_TRACE(name);
        try {
            qm::sources::ZipReader reader(path(name));
            ADD_FAILURE() << "opened";
        } catch (const qm::Error &e) {
            EXPECT_TRUE(e.message().contains(path(name))) << e.message().toStdString();
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(reason))) << e.message().toStdString();
        }
    }
}

TEST_F(HostileTree, AnArchiveOpensThroughItsDescriptor)
{
    qm::test::write_zip(path("ok.jar"), {{"assets/m/lang/en_us.json", "{}"}});
    qm::test::make_link(path("ok.jar"), path("link.jar"));
    for (const char *name : {"ok.jar", "link.jar"}) {
        qm::sources::ZipReader reader(path(name));
        ASSERT_EQ(reader.count(), 1) << name;
        EXPECT_EQ(reader.read(0), QByteArray("{}")) << name;
    }
}
