/*
 * Opens a path for reading only if it leads to a regular file, and reads it whole under a size
 * limit. The type is checked by path before the open and again on the descriptor, and the size
 * noted then serves as the first guess for the buffer. Reading goes on to the end of the file
 * rather than trusting that size, so growth past the limit is caught. Refusals are thrown as
 * FileRefused, carrying a full message with the path and a short reason without it.
 */
#include "common/text/regular_file.h"

#include "common/error.h"
#include "common/text/file_error.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qm::text {

namespace {

// Leaves room for the extra byte read_whole asks for beyond the limit, so that sizes still fit an
// int.
constexpr qint64 kByteArrayLimit = std::numeric_limits<int>::max() - 64;

QString kind_of(mode_t mode)
{
    if (S_ISDIR(mode))
        return QStringLiteral("该路径是一个文件夹");
    if (S_ISFIFO(mode))
        return QStringLiteral("不是普通文件，而是命名管道");
    if (S_ISSOCK(mode))
        return QStringLiteral("不是普通文件，而是套接字");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return QStringLiteral("不是普通文件，而是设备文件");
    return QStringLiteral("不是普通文件");
}

QString errno_reason(int code)
{
    return system_error_text(code, FileAccess::Read);
}

[[noreturn]] void refuse(const QString &path, const QString &reason)
{
    throw FileRefused(refusal_message(path, reason), reason);
}

} // namespace

bool is_regular_file(const QString &path)
{
    struct stat st;
    const QByteArray native = QFile::encodeName(path);
    // stat() follows symbolic links, so a link to a regular file counts as one. Every failure,
    // including a missing file, gives false.
    return !native.isEmpty() && ::stat(native.constData(), &st) == 0 && S_ISREG(st.st_mode);
}

QString not_regular_reason(const QString &path)
{
    struct stat st;
    const QByteArray native = QFile::encodeName(path);
    if (native.isEmpty())
        return QStringLiteral("文件不存在");
    if (::stat(native.constData(), &st) != 0) {
        // Saved at once, since any later library call may overwrite errno.
        const int code = errno;
        return errno_reason(code);
    }
    return S_ISREG(st.st_mode) ? QString() : kind_of(st.st_mode);
}

QString refusal_message(const QString &path, const QString &reason)
{
    // Both values go in with one arg() call, so a "%2" inside the path is not taken for a
    // placeholder.
    return QStringLiteral("无法打开文件 %1：%2").arg(path, reason);
}

QString size_text(qint64 bytes)
{
    // 1572864 bytes read as "1.5 MiB（1572864 字节）"; the exact count stays because rounding could
    // make a size look equal to the limit it exceeds.
    if (bytes < 1024 * 1024)
        return QStringLiteral("%1 字节").arg(bytes);
    const double mib = double(bytes) / (1024.0 * 1024.0);
    return QStringLiteral("%1 MiB（%2 字节）").arg(mib, 0, 'f', 1).arg(bytes);
}

namespace {

// "64 MiB" for a bound of whole mebibytes, else the bytes.
QString limit_text(qint64 limit)
{
    constexpr qint64 mib = 1024 * 1024;
    if (limit >= mib && limit % mib == 0)
        return QStringLiteral("%1 MiB").arg(limit / mib);
    return QStringLiteral("%1 字节").arg(limit);
}

[[noreturn]] void refuse_size(const QString &path, qint64 size, qint64 limit)
{
    throw FileRefused(too_large_message(path, size, limit),
                      QStringLiteral("文件过大，共 %1，超过 %2 的上限").arg(size_text(size), limit_text(limit)));
}

// A file that was within the bound when opened and grew past it while being read.
[[noreturn]] void refuse_growth(const QString &path, qint64 limit)
{
    // The final size is unknown when reading stops, so the limit itself is given as the size
    // passed.
    const QString reason = QStringLiteral("文件在读取时增长到 %1 以上，超过 %2 的上限").arg(size_text(limit), limit_text(limit));
    throw FileRefused(QStringLiteral("文件 %1 在读取时增长到 %2 以上，超过 %3 的上限，已停止读取")
                          .arg(path, size_text(limit), limit_text(limit)),
                      reason);
}

} // namespace

QString too_large_message(const QString &path, qint64 size, qint64 limit)
{
    return QStringLiteral("文件 %1 过大：%2，超过 %3 的上限，已拒绝读取").arg(path, size_text(size), limit_text(limit));
}

RegularFile::RegularFile(const QString &path) : m_path(path)
{
    // Looked at before the open, so that a FIFO or device is never opened at all.
    if (const QString why = not_regular_reason(path); !why.isEmpty())
        refuse(path, why);
    const QByteArray native = QFile::encodeName(path);
    struct stat st;
    int fd;
    do {
        // O_NONBLOCK keeps the open from waiting for a writer should a FIFO have taken the file's
        // place. O_NOCTTY keeps a terminal from becoming the controlling one, and O_CLOEXEC keeps
        // the descriptor out of programs started later.
        fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        const int code = errno;
        refuse(path, errno_reason(code));
    }
    // And what was opened, in case the path was swapped in between.
    if (::fstat(fd, &st) != 0) {
        // errno is saved before close() can change it. The close has to be done by hand here,
        // because the destructor does not run when a constructor throws.
        const int code = errno;
        ::close(fd);
        refuse(path, errno_reason(code));
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        refuse(path, kind_of(st.st_mode));
    }
    // A regular file never blocks; reads go on in the ordinary mode.
    const int flags = ::fcntl(fd, F_GETFL);
    // If the flags cannot be read or set, the descriptor simply stays non-blocking, which makes no
    // difference for a regular file.
    if (flags != -1)
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    // Stored only after the checks have passed; from here on the destructor owns the descriptor.
    m_fd = fd;
    m_size = qint64(st.st_size);
}

RegularFile::~RegularFile()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

int RegularFile::release()
{
    // Ownership passes to the caller, who must close it. The destructor then finds -1 and does
    // nothing, and a second call returns -1.
    const int fd = m_fd;
    m_fd = -1;
    return fd;
}

// Shared by both buffer types. It reads from the descriptor's current position and returns the
// number of bytes read; the buffer may be longer than that.
template <class Buffer>
qint64 RegularFile::read_whole(Buffer &buffer, qint64 limit)
{
    if (m_size > limit)
        refuse_size(m_path, m_size, limit);
    // One byte more than the size taken at the open: a file that grew shows it at once.
    if (qint64(buffer.size()) < m_size + 1)
        buffer.resize(decltype(buffer.size())(m_size + 1));
    qint64 have = 0;
    for (;;) {
        if (have == qint64(buffer.size())) {
            if (have > limit)
                refuse_growth(m_path, limit);
            // Doubles, with a step to at least 64 KiB, but stops one byte past the limit. With a
            // limit of 100 and 11 bytes read, the buffer becomes 101 long, just enough to show
            // that the file is too large.
            buffer.resize(decltype(buffer.size())(std::min<qint64>(limit + 1, std::max<qint64>(have * 2, 64 * 1024))));
        }
        const ssize_t got = ::read(m_fd, buffer.data() + have, size_t(qint64(buffer.size()) - have));
        if (got < 0) {
            const int code = errno;
            if (code == EINTR)
                continue;
            throw FileRefused(QStringLiteral("无法读取文件 %1：%2").arg(m_path, errno_reason(code)), errno_reason(code));
        }
        // Zero means the end of the file, so a file that shrank after the open just gives fewer
        // bytes.
        if (got == 0)
            break;
        have += got;
        if (have > limit)
            refuse_growth(m_path, limit);
    }
    return have;
}

QByteArray RegularFile::read_all(qint64 limit)
{
    // A QByteArray holds a little less than 2 GiB.
    limit = std::clamp<qint64>(limit, 0, kByteArrayLimit);
    QByteArray bytes;
    // read_whole runs before the outer resize, which then trims the spare bytes at the end.
    bytes.resize(int(read_whole(bytes, limit)));
    return bytes;
}

qint64 RegularFile::read_into(std::vector<char> &buffer, qint64 limit)
{
    // Unlike read_all, this leaves the buffer untrimmed: only the returned number of bytes belongs
    // to the file, and what follows may be left from an earlier use.
    return read_whole(buffer, std::max<qint64>(limit, 0));
}

} // namespace qm::text
