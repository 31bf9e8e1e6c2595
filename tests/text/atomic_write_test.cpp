/*
 * Checks that atomic writes replace a file whole, create parent folders only when allowed, and
 * leave existing content and folders in place when they fail. Each test works in a temporary
 * folder of its own and reads results back as raw bytes, so line ends and encoding are compared
 * exactly. Deferred mode goes through similar replace and failure cases, followed by one sync over
 * the paths.
 */
#include "common/error.h"
#include "common/text/atomic_write.h"
#include "common/text/utf8.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace qm::text;

TEST(WriteFileAtomic, CreatesFoldersAndReplacesContent)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("x/y/z.json"));
    write_file_atomic(path, QByteArray("first, a longer text"));
    EXPECT_EQ(read_file_bytes(path), QByteArray("first, a longer text"));
    // The second text is shorter than the first, so bytes left over from an overwrite in place
    // would show in the comparison.
    write_file_atomic(path, QByteArray("2nd"));
    EXPECT_EQ(read_file_bytes(path), QByteArray("2nd"));
    // Nothing but the target is left in the folder.
    EXPECT_EQ(QDir(dir.filePath(QStringLiteral("x/y"))).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("z.json")});
}

TEST(WriteFileAtomic, FailsWithoutDamagingTheTarget)
{
    QTemporaryDir dir;
    // MustExist has to fail without making the parent, hence the check that "no" does not exist
    // afterwards.
    EXPECT_THROW(write_file_atomic(dir.filePath(QStringLiteral("no/such.txt")), "x", Folders::MustExist),
                 qm::Error);
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("no"))));
    EXPECT_THROW(write_file_atomic(QString(), "x"), qm::Error);
    // A folder in the way of the target: the write fails and the folder stays.
    const QString blocked = dir.filePath(QStringLiteral("blocked"));
    // With something inside, the folder cannot be cleared out of the way by a plain rmdir.
    ASSERT_TRUE(QDir().mkpath(blocked + QStringLiteral("/inner")));
    EXPECT_THROW(write_file_atomic(blocked, "x"), qm::Error);
    EXPECT_TRUE(QFileInfo(blocked).isDir());
    // A file where a folder should be created.
    const QString file = dir.filePath(QStringLiteral("file"));
    write_file_atomic(file, "keep");
    // The parent path runs through a regular file, so the folder cannot be created; the file's
    // content must survive the attempt.
    EXPECT_THROW(write_file_atomic(file + QStringLiteral("/sub/a.txt"), "x"), qm::Error);
    EXPECT_EQ(read_file_bytes(file), QByteArray("keep"));
}

TEST(WriteTextFileAtomic, WritesUtf8WithPlatformLineEnds)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("t.lang"));
    write_text_file_atomic(path, QStringLiteral("a=中\nb=c"));
#ifdef Q_OS_WIN
    // Only the line feed differs between platforms; 中 is the same three bytes, E4 B8 AD, in both.
    EXPECT_EQ(read_file_bytes(path), QByteArray("a=\xE4\xB8\xAD\r\nb=c"));
#else
    EXPECT_EQ(read_file_bytes(path), QByteArray("a=\xE4\xB8\xAD\nb=c"));
#endif
}

// Put off forcing to disk: still replaced whole through a file beside the target, with the
// target's permissions, and nothing else left in the folder; the one sync afterwards takes the
// files written and passes over one gone since.
TEST(WriteFileAtomic, DeferredSyncReplacesWholeAndSyncsAtTheEnd)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("x/y/z.json"));
    write_file_atomic(path, QByteArray("first, a longer text"), Folders::Create, Sync::Deferred);
    EXPECT_EQ(read_file_bytes(path), QByteArray("first, a longer text"));
    // Group read makes the mode differ from owner-only, which a new temporary file commonly has
    // and a replace could carry over.
    ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
    const QFile::Permissions before = QFile::permissions(path);
    write_file_atomic(path, QByteArray("2nd"), Folders::MustExist, Sync::Deferred);
    EXPECT_EQ(read_file_bytes(path), QByteArray("2nd"));
    EXPECT_EQ(QFile::permissions(path), before);
    EXPECT_EQ(QDir(dir.filePath(QStringLiteral("x/y"))).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("z.json")});

    const QString blocked = dir.filePath(QStringLiteral("blocked"));
    ASSERT_TRUE(QDir().mkpath(blocked + QStringLiteral("/inner")));
    try {
        write_file_atomic(blocked, "x", Folders::Create, Sync::Deferred);
        FAIL() << "no failure";
    } catch (const qm::Error &e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("无法写入文件 ") + blocked)) << e.message().toStdString();
    }
    EXPECT_TRUE(QFileInfo(blocked).isDir());
    // The failed write must also clear away its file beside the target; only folders may remain
    // here.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
    EXPECT_THROW(write_file_atomic(dir.filePath(QStringLiteral("no/such.txt")), "x", Folders::MustExist, Sync::Deferred),
                 qm::Error);

    // The path gone.json was never written, which stands in for a file removed before the sync.
    EXPECT_NO_THROW(sync_to_disk({path, dir.filePath(QStringLiteral("x/gone.json"))}));
    EXPECT_NO_THROW(sync_to_disk({}));
}
