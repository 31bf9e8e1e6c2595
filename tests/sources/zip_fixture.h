// Builds zip archives for the archive tests, entry by entry, in the order given.
#pragma once

#include <QByteArray>
#include <QString>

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

} // namespace qm::test
