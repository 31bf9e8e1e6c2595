// Reading files that come from outside (game folders, work folders, caches): only regular
// files are opened, after following links; an open never blocks, whatever was swapped in at
// the path since it was looked at; and no read takes more than a bound.
#pragma once

#include "common/error.h"

#include <QByteArray>
#include <QString>

#include <vector>

#include <utility>

namespace qm::text {

// The most any single file of ours is read or copied: far above the largest real language
// file (about 1 MB) or quest database (a few MB).
inline constexpr qint64 kFileSizeLimit = 64LL * 1024 * 1024;

// True when `path`, after following links, is a regular file (not a folder, FIFO, socket or
// device). Never opens anything.
bool is_regular_file(const QString &path);

// Why `path` is not a regular file after following links ("不是普通文件，而是命名管道", "文件不存在",
// ...); empty when it is one. Never opens anything.
QString not_regular_reason(const QString &path);

// "无法打开文件 <path>：<reason>": how a refused file is named in a message.
QString refusal_message(const QString &path, const QString &reason);

// "12.5 MiB（13107200 字节）" (below 1 MiB just "4096 字节"): a size as a translator reads it
// in a message.
QString size_text(qint64 bytes);

// What RegularFile throws: the message names the file, reason() says why without naming it
// (for callers that word their messages their own way).
class FileRefused : public qm::Error
{
public:
    FileRefused(const QString &message, QString reason) : qm::Error(message), m_reason(std::move(reason)) {}
    const QString &reason() const noexcept { return m_reason; }

private:
    QString m_reason;
};

// A regular file opened for reading. The constructor refuses (FileRefused, Chinese, naming the
// path) anything that is not a regular file after following links, checking both the path
// before the open and what was opened, so a FIFO or device put there in between cannot block.
class RegularFile
{
public:
    explicit RegularFile(const QString &path);
    ~RegularFile();
    RegularFile(const RegularFile &) = delete;
    RegularFile &operator=(const RegularFile &) = delete;

    const QString &path() const { return m_path; }
    // The size when it was opened.
    qint64 size() const { return m_size; }
    // The descriptor, open for reading in blocking mode; -1 after release().
    int descriptor() const { return m_fd; }
    // Hands the descriptor over to the caller, who closes it.
    int release();

    // Reads the whole file. Throws when it holds more than `limit` bytes (at most what a
    // QByteArray holds, a little under 2 GiB), also when it grows past the bound while being
    // read, or when reading fails.
    QByteArray read_all(qint64 limit = kFileSizeLimit);
    // The same into a buffer that is used again for file after file: the file's bytes are its
    // first N bytes (N returned); the buffer is not made smaller.
    qint64 read_into(std::vector<char> &buffer, qint64 limit = kFileSizeLimit);

private:
    template <class Buffer>
    qint64 read_whole(Buffer &buffer, qint64 limit);

    QString m_path;
    int m_fd = -1;
    qint64 m_size = 0;
};

// The message for a file over `limit`: names the file and its size.
QString too_large_message(const QString &path, qint64 size, qint64 limit = kFileSizeLimit);

} // namespace qm::text
