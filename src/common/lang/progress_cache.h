// The progress cache of a source file: ".vesk/cache/<md5>.json" in the work folder, named by
// the MD5 of the normalised path followed by the file's bytes, so the same bytes at the same
// path always find their cache and any change of either starts a new one.
#pragma once

#include <QByteArray>
#include <QString>

namespace qm::lang {

// 32 lower-case hexadecimal digits: MD5 of the normalised path (UTF-8) and the file's bytes.
// Throws qm::Error when the file cannot be read.
QString encode_to_MD5(const QString &filepath);
// The same digest for bytes already read from the file.
QString encode_to_MD5(const QString &filepath, const QByteArray &bytes);

// "<work folder>/.vesk/cache".
QString cache_folder_of(const QString &workFolder);

} // namespace qm::lang
