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
    write_file_atomic(path, QByteArray("2nd"));
    EXPECT_EQ(read_file_bytes(path), QByteArray("2nd"));
    // Nothing but the target is left in the folder.
    EXPECT_EQ(QDir(dir.filePath(QStringLiteral("x/y"))).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("z.json")});
}

TEST(WriteFileAtomic, FailsWithoutDamagingTheTarget)
{
    QTemporaryDir dir;
    EXPECT_THROW(write_file_atomic(dir.filePath(QStringLiteral("no/such.txt")), "x", Folders::MustExist),
                 qm::Error);
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("no"))));
    EXPECT_THROW(write_file_atomic(QString(), "x"), qm::Error);
    // A folder in the way of the target: the write fails and the folder stays.
    const QString blocked = dir.filePath(QStringLiteral("blocked"));
    ASSERT_TRUE(QDir().mkpath(blocked + QStringLiteral("/inner")));
    EXPECT_THROW(write_file_atomic(blocked, "x"), qm::Error);
    EXPECT_TRUE(QFileInfo(blocked).isDir());
    // A file where a folder should be created.
    const QString file = dir.filePath(QStringLiteral("file"));
    write_file_atomic(file, "keep");
    EXPECT_THROW(write_file_atomic(file + QStringLiteral("/sub/a.txt"), "x"), qm::Error);
    EXPECT_EQ(read_file_bytes(file), QByteArray("keep"));
}

TEST(WriteTextFileAtomic, WritesUtf8WithPlatformLineEnds)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("t.lang"));
    write_text_file_atomic(path, QStringLiteral("a=中\nb=c"));
#ifdef Q_OS_WIN
    EXPECT_EQ(read_file_bytes(path), QByteArray("a=\xE4\xB8\xAD\r\nb=c"));
#else
    EXPECT_EQ(read_file_bytes(path), QByteArray("a=\xE4\xB8\xAD\nb=c"));
#endif
}
