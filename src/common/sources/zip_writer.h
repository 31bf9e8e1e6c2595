// Writing a new zip archive on libzip, entries stored without compression. Nothing touches the
// target until commit(): the archive is written to a temporary file beside it (in large
// writes) that is renamed over the target once complete, so a failed or abandoned write leaves
// an older file of that name exactly as it was, and no temporary file behind.
#pragma once

#include "common/sources/zip_handle.h"
#include "common/text/regular_file.h"

#include <QByteArray>
#include <QString>

#include <ctime>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

struct zip_source;

namespace qm::sources {

class ZipWriter
{
public:
    // Starts an empty archive for `path`; throws qm::Error naming the file when libzip refuses it.
    explicit ZipWriter(const QString &path);
    // Without a commit the archive is dropped and the target stays untouched.
    ~ZipWriter();
    ZipWriter(const ZipWriter &) = delete;
    ZipWriter &operator=(const ZipWriter &) = delete;

    // Adds the file at `file_path` as entry `name` ("/" between folders). Every entry is stored,
    // dated with the time the writer was made and flagged UTF-8 when its name is not plain
    // ASCII; an entry of a name already added replaces that one. The file is read while the
    // archive is written, one file at a time and only as a regular file (a FIFO or device put
    // there in the meantime is refused, never opened), and at most `limit` bytes of it: more
    // fails the commit. Throws qm::Error.
    void add_file(const QString &name, const QString &file_path, qint64 limit = qm::text::kFileSizeLimit);
    // Adds `bytes` as entry `name`, as add_file does.
    void add_bytes(const QString &name, const QByteArray &bytes);

    // Writes the archive and puts it in place of the target. Throws qm::Error naming the
    // archive and, when a file could not be read, that file; the target is then unchanged.
    // libzip removes the target of an archive closed without entries, so an empty archive is
    // refused instead. `cancelled` is asked while the archive is written: true abandons it
    // (the target unchanged) and commit() gives false.
    bool commit(const std::function<bool()> &cancelled = {});

    const QString &path() const { return m_path; }

    // What an entry read from a file holds while the archive is written (libzip's callbacks).
    struct FileSource
    {
        ZipWriter *writer;
        QString path;
        qint64 limit;
        qint64 size = 0; // of the bytes read, in the writer's read buffer
        qint64 offset = 0;
        bool loaded = false;
        int error = 0; // libzip's code for the last failure
    };

private:
    void add(const QString &name, zip_source *source, const QString &what);

    QString m_path;
    std::time_t m_time;
    // The first file that could not be read while the archive was written.
    QString m_failure;
    // Declared before the archive, so the sources and the file written outlive it: discarding
    // the archive still calls back into them.
    struct Target;
    std::unique_ptr<Target> m_target;
    std::deque<FileSource> m_sources;
    std::deque<QByteArray> m_buffers;
    // The bytes of the one file entry being written (files are read one at a time).
    std::vector<char> m_read;
    ZipHandle m_archive;
    long long m_count = 0;

    friend struct ZipWriterCallbacks;
};

} // namespace qm::sources
