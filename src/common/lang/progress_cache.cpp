/*
 * Derives the name and folder of a source file's progress cache; the one-argument overload reads
 * the bytes and passes them to the other.
 */
#include "common/lang/progress_cache.h"

#include "common/text/path.h"
#include "common/text/utf8.h"

#include <QCryptographicHash>

namespace qm::lang {

QString encode_to_MD5(const QString &filepath)
{
    const QString normalised = qm::text::normpath(filepath);
    return encode_to_MD5(filepath, qm::text::read_file_bytes(normalised));
}

QString encode_to_MD5(const QString &filepath, const QByteArray &bytes)
{
    QCryptographicHash hash(QCryptographicHash::Md5);
    // Path first, then bytes: swapping them would change every digest and orphan existing caches.
    hash.addData(qm::text::normpath(filepath).toUtf8());
    hash.addData(bytes);
    return QString::fromLatin1(hash.result().toHex());
}

QString cache_folder_of(const QString &workFolder)
{
    return workFolder + QStringLiteral("/.vesk/cache");
}

} // namespace qm::lang
