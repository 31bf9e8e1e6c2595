// Read-only access to a zip archive (mod jars, resource packs) on libzip. An archive is
// open only as long as its ZipReader lives; callers open, walk and drop it inside one call.
#pragma once

#include "common/sources/zip_handle.h"

#include <QByteArray>
#include <QString>

#include <cstdint>

namespace qm::sources {

class ZipReader
{
public:
    // No language file comes near this; an entry that claims more (or inflates past it) is
    // refused before anything that large is allocated, so a zip bomb fails instead of
    // exhausting memory.
    static constexpr std::int64_t kMaxEntryBytes = 64LL * 1024 * 1024;

    // Opens the archive; throws qm::Error naming the file when it is not a readable zip.
    explicit ZipReader(const QString &path);
    ~ZipReader() = default;
    ZipReader(const ZipReader &) = delete;
    ZipReader &operator=(const ZipReader &) = delete;

    // Entries in archive (central directory) order.
    std::int64_t count() const { return m_count; }
    // The entry's name as stored, "/" between folders, decoded to UTF-8.
    QString name(std::int64_t index) const;
    // The entry's bytes, whole. Throws qm::Error when the entry is larger than `limit`
    // (declared or actual) or cannot be read.
    QByteArray read(std::int64_t index, std::int64_t limit = kMaxEntryBytes) const;

    const QString &path() const { return m_path; }

private:
    QString m_path;
    ZipHandle m_archive;
    std::int64_t m_count = 0;
};

} // namespace qm::sources
