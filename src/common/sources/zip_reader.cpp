#include "common/sources/zip_reader.h"

#include "common/error.h"
#include "common/text/regular_file.h"

#include <QFile>

#include <zip.h>

#include <algorithm>
#include <limits>

namespace qm::sources {

using qm::text::RegularFile;

namespace {

// Closes an entry however reading it ends.
struct EntryHandle
{
    zip_file_t *file;
    ~EntryHandle()
    {
        if (file)
            zip_fclose(file);
    }
};

} // namespace

ZipReader::ZipReader(const QString &path) : m_path(path)
{
    // Only a regular file is opened, and libzip reads it through our descriptor, so a FIFO or
    // device at the path (or swapped in since the walk) can never block the open.
    RegularFile file(path);
    // libzip opens a zero-length file as an empty archive; it is no zip archive at all.
    if (file.size() == 0)
        throw Error(QStringLiteral("无法打开压缩包 %1：%2").arg(path, zip_error_text(ZIP_ER_NOZIP)));

    int code = 0;
    m_archive.reset(zip_fdopen(file.descriptor(), 0, &code));
    if (!m_archive)
        throw Error(QStringLiteral("无法打开压缩包 %1：%2").arg(path, zip_error_text(code)));
    // On success libzip has closed our descriptor (it reads through a copy of its own).
    file.release();
    m_count = zip_get_num_entries(m_archive.get(), 0);
    if (m_count < 0)
        m_count = 0;
}

QString ZipReader::name(std::int64_t index) const
{
    // Names not flagged as UTF-8 are taken as UTF-8 when they are valid, else as CP437,
    // so the result is always valid text.
    const char *raw = zip_get_name(m_archive.get(), static_cast<zip_uint64_t>(index), ZIP_FL_ENC_GUESS);
    return raw ? QString::fromUtf8(raw) : QString();
}

QByteArray ZipReader::read(std::int64_t index, std::int64_t limit) const
{
    // A QByteArray holds at most an int's worth.
    limit = std::min<std::int64_t>(limit, std::numeric_limits<int>::max() / 2);
    const QString entry = name(index);
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(m_archive.get(), static_cast<zip_uint64_t>(index), 0, &st) != 0)
        throw Error(QStringLiteral("无法读取压缩包 %1 中的 %2：%3").arg(m_path, entry, archive_error_text(m_archive.get())));
    if ((st.valid & ZIP_STAT_SIZE) && st.size > static_cast<zip_uint64_t>(limit))
        throw Error(QStringLiteral("压缩包 %1 中的 %2 过大（%3 字节），不像语言文件，已拒绝读取")
                        .arg(m_path, entry)
                        .arg(static_cast<qulonglong>(st.size)));

    EntryHandle handle{zip_fopen_index(m_archive.get(), static_cast<zip_uint64_t>(index), 0)};
    if (!handle.file)
        throw Error(QStringLiteral("无法读取压缩包 %1 中的 %2：%3").arg(m_path, entry, archive_error_text(m_archive.get())));

    QByteArray data;
    if (st.valid & ZIP_STAT_SIZE)
        data.reserve(static_cast<int>(st.size));
    // The declared size is only a claim: read in chunks and stop at the bound whatever
    // the entry inflates to.
    char chunk[64 * 1024];
    for (;;) {
        const zip_int64_t got = zip_fread(handle.file, chunk, sizeof chunk);
        if (got < 0)
            throw Error(QStringLiteral("无法读取压缩包 %1 中的 %2：%3")
                            .arg(m_path, entry, zip_error_text(zip_file_get_error(handle.file))));
        if (got == 0)
            break;
        if (data.size() + got > limit)
            throw Error(QStringLiteral("压缩包 %1 中的 %2 解压后超过 %3 字节，不像语言文件，已拒绝读取")
                            .arg(m_path, entry)
                            .arg(static_cast<qlonglong>(limit)));
        data.append(chunk, static_cast<int>(got));
    }
    return data;
}

} // namespace qm::sources
