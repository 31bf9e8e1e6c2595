/*
 * Builds the files that tests read, through libzip for archives and QFile for plain bytes, and
 * keeps no state between calls. Three of the functions report trouble with GoogleTest's fatal
 * assertions, which return only from the function they stand in, so the calling test runs on
 * unless it checks for a failure. The last one returns a bool instead and asserts nothing.
 */
#include "support/file_fixtures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdlib>
#include <cstring>

#include <gtest/gtest.h>
#include <zip.h>

namespace qm::test {

void write_zip(const QString &path, const std::vector<ZipEntry> &entries)
{
    if (entries.empty()) {
        // libzip writes no file for an archive without entries: the end record alone is one.
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        const QByteArray end("PK\x05\x06", 4);
        // 4 signature bytes and 18 zero bytes make the 22 bytes of an end record with no entries
        // and no comment.
        ASSERT_EQ(f.write(end + QByteArray(18, '\0')), 22);
        return;
    }
    int code = 0;
    zip_t *archive = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    ASSERT_NE(archive, nullptr) << "zip_open " << code;
    for (const ZipEntry &e : entries) {
        if (e.name.endsWith('/')) {
            ASSERT_GE(zip_dir_add(archive, e.name.constData(), ZIP_FL_ENC_UTF_8), 0) << e.name.constData();
            continue;
        }
        // The buffer must outlive zip_close, so libzip gets its own copy.
        void *copy = malloc(static_cast<size_t>(e.data.size()) + 1);
        // The extra byte in the request keeps its size above zero for an entry without data.
        memcpy(copy, e.data.constData(), static_cast<size_t>(e.data.size()));
        zip_source_t *src = zip_source_buffer(archive, copy, static_cast<zip_uint64_t>(e.data.size()), 1);
        ASSERT_NE(src, nullptr);
        // Once added, the source belongs to the archive; only after a failed add is it still ours
        // to free.
        if (zip_file_add(archive, e.name.constData(), src, ZIP_FL_ENC_UTF_8) < 0) {
            zip_source_free(src);
            FAIL() << "zip_file_add " << e.name.constData() << ": " << zip_strerror(archive);
        }
    }
    // The archive is written here, not while entries are added.
    ASSERT_EQ(zip_close(archive), 0) << zip_strerror(archive);
}

void patch_bytes(const QString &path, const QByteArray &from, const QByteArray &to)
{
    // Equal lengths keep every offset stored in an archive valid after the patch.
    ASSERT_EQ(from.size(), to.size());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QByteArray bytes = f.readAll();
    f.close();
    // A pattern that does not occur fails the test, instead of leaving it to run on an unpatched
    // file.
    ASSERT_TRUE(bytes.contains(from));
    bytes.replace(from, to);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

void write_bytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    ASSERT_EQ(f.write(bytes), bytes.size());
}

bool write_bytes_with_folders(const QString &path, const QByteArray &bytes)
{
    // mkpath also succeeds when the folder is already there.
    if (!QDir().mkpath(QFileInfo(path).path()))
        return false;
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

} // namespace qm::test
