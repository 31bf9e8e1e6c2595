// Fixture files built by the tests: zip archives entry by entry (jars, packs), plain files, and
// byte patches of written archives.
#pragma once

#include <QByteArray>
#include <QString>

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

// Writes bytes to a file (created or truncated), making its parent folders first. Says whether
// all of it went well, for the caller to assert under its own framework (GoogleTest or QtTest).
[[nodiscard]] bool write_bytes_with_folders(const QString &path, const QByteArray &bytes);

} // namespace qm::test
