#include "common/sources/zip_writer.h"

#include "common/error.h"

#include <QFile>

#include <zip.h>

namespace qm::sources {

ZipWriter::ZipWriter(const QString &path) : m_path(path)
{
    int code = 0;
    m_archive.reset(zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code));
    if (!m_archive)
        throw Error(QStringLiteral("无法创建压缩包 %1：%2").arg(path, zip_error_text(code)));
}

void ZipWriter::add_file(const QString &name, const QString &file_path)
{
    zip *archive = m_archive.get();
    zip_source_t *source = zip_source_file(archive, QFile::encodeName(file_path).constData(), 0, -1);
    if (!source)
        throw Error(QStringLiteral("无法将 %1 加入压缩包 %2：%3").arg(file_path, m_path, archive_error_text(archive)));
    const QByteArray utf8 = name.toUtf8();
    // Marked as UTF-8; libzip sets the flag in the archive only for names that are not ASCII.
    const zip_int64_t index = zip_file_add(archive, utf8.constData(), source, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
    if (index < 0) {
        zip_source_free(source);
        throw Error(QStringLiteral("无法将 %1 加入压缩包 %2：%3").arg(file_path, m_path, archive_error_text(archive)));
    }
    if (zip_set_file_compression(archive, zip_uint64_t(index), ZIP_CM_STORE, 0) != 0)
        throw Error(QStringLiteral("无法将 %1 加入压缩包 %2：%3").arg(file_path, m_path, archive_error_text(archive)));
    ++m_count;
}

void ZipWriter::commit()
{
    if (m_count == 0)
        throw Error(QStringLiteral("无法写入压缩包 %1：没有要写入的文件").arg(m_path));
    if (zip_close(m_archive.get()) != 0)
        throw Error(QStringLiteral("无法写入压缩包 %1：%2").arg(m_path, archive_error_text(m_archive.get())));
    // Closed and written: the handle no longer owns anything.
    (void)m_archive.release();
}

} // namespace qm::sources
