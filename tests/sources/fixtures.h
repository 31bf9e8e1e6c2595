// Fixture files for the source tests: zip archives built entry by entry, plain files, golden data.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace qm::test {

struct ZipEntry
{
    QByteArray name;   // as stored; a name ending in "/" becomes a folder entry
    QByteArray data;
};

// Writes a zip with the entries in order (deflated). Fails the current test on error.
void write_zip(const QString &path, const std::vector<ZipEntry> &entries);

// Replaces every occurrence of `from` by `to` (same length) in the file's bytes: used to give
// two entries the same name, or to make a header lie about a size, after libzip wrote them.
void patch_bytes(const QString &path, const QByteArray &from, const QByteArray &to);

// Writes bytes to a file (created or truncated). Fails the current test on error.
void write_bytes(const QString &path, const QByteArray &bytes);

// The bytes of a file under the test data folder; fails the current test when missing.
QByteArray data_file(const QString &name);

// A test with a temporary folder of its own that is also the working directory, with the
// work-folder setting at "work" inside it: documents put their progress caches there.
class WorkFolderTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;
    // The progress-cache files now in the work folder.
    static QStringList cache_files();

    QTemporaryDir dir;

private:
    QString m_previous;
};

} // namespace qm::test
