// Writing a new zip archive on libzip, entries stored without compression. Nothing touches the
// target until commit(): libzip writes a temporary file beside it and renames it over the target
// when the archive is closed, so a failed or abandoned write leaves an older file of that name
// exactly as it was.
#pragma once

#include "common/sources/zip_handle.h"

#include <QString>

namespace qm::sources {

class ZipWriter
{
public:
    // Starts an empty archive for `path`; throws qm::Error naming the file when libzip refuses it.
    explicit ZipWriter(const QString &path);
    // Without a commit the archive is dropped and the target stays untouched.
    ~ZipWriter() = default;
    ZipWriter(const ZipWriter &) = delete;
    ZipWriter &operator=(const ZipWriter &) = delete;

    // Adds the file at `file_path` as entry `name` ("/" between folders), stored, dated with the
    // file's modification time, flagged UTF-8 when the name is not plain ASCII. The file is read
    // at commit(). Throws qm::Error.
    void add_file(const QString &name, const QString &file_path);

    // Writes the archive and puts it in place of the target. Throws qm::Error naming the file;
    // the target is then unchanged. libzip removes the target of an archive closed without
    // entries, so an empty archive is refused instead.
    void commit();

    const QString &path() const { return m_path; }

private:
    QString m_path;
    ZipHandle m_archive;
    long long m_count = 0;
};

} // namespace qm::sources
