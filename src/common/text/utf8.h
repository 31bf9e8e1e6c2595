// Strict UTF-8: the document side never lets a bad byte slip through as U+FFFD, and a leading
// byte-order mark stays in the text as U+FEFF (no reader of ours skips it).
#pragma once

#include <QByteArray>
#include <QString>

namespace qm::text {

// Decodes UTF-8, rejecting invalid sequences (overlong forms, surrogates, values above U+10FFFF,
// truncated sequences). Throws qm::Error naming the position of the first bad byte (counted from 1).
QString decode_utf8_strict(const QByteArray &bytes);

// Offset (from 0) of the first byte that is not part of a valid UTF-8 sequence, or -1.
qsizetype find_invalid_utf8(const char *data, qsizetype size);

// Throws like decode_utf8_strict when bytes are not valid UTF-8; decodes nothing.
void check_utf8_strict(const char *data, qsizetype size);

// Decodes bytes already known to be valid UTF-8 (leading byte-order marks kept as U+FEFF).
QString decode_utf8_trusted(const char *data, qsizetype size);

// Reads a whole regular file as bytes (see RegularFile: no FIFO or device is opened, at most
// kFileSizeLimit bytes). Throws qm::Error when it cannot be opened or read.
QByteArray read_file_bytes(const QString &path);

// read_file_bytes + decode_utf8_strict.
QString read_text_file(const QString &path);

} // namespace qm::text
