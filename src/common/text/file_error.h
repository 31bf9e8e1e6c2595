// Chinese reasons for failed file operations. Qt's errorString() is English and its error codes
// are coarse (every failed open is OpenError), so the reason is worked out from the code and
// from what lies at the path.
#pragma once

#include <QFileDevice>
#include <QString>

#include <optional>

namespace qm::text {

enum class FileAccess { Read, Write };

// Why opening, reading or writing `path` failed with `error` (the file's error() right after
// the failure).
QString file_failure_reason(const QString &path, QFileDevice::FileError error, FileAccess access);

// The Chinese for a system error code (errno) of a file operation; none for a code without
// one, which the caller words its own way (for example with the system's text in brackets).
std::optional<QString> system_error_reason(int code, FileAccess access);

// The same, a code without a Chinese text given as "系统错误（<the system's text>）".
QString system_error_text(int code, FileAccess access);

// Why an entry could not be made in `folder`.
QString folder_failure_reason(const QString &folder);

} // namespace qm::text
