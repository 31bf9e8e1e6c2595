/*
 * Replaces whole files by renaming a finished temporary file over the target, and makes them
 * durable at once or later. write_file_atomic() goes through QSaveFile or, on Unix with deferred
 * syncing, through a file that open_beside() makes and write_fully() fills. The deferred path does
 * not wait for the disk, so a caller that needs the data to survive a crash passes the written
 * paths to sync_to_disk() afterwards. The writers report failure as qm::Error; open_beside() and
 * write_fully() give it in their result and errno.
 */
#include "common/text/atomic_write.h"

#include "common/error.h"
#include "common/text/file_error.h"
#include "common/text/strings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QSet>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace qm::text {

namespace {

[[noreturn]] void write_failed(const QString &path, const QString &reason)
{
    throw qm::Error(QStringLiteral("无法写入文件 %1：%2").arg(path, reason));
}

void write_synced(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    auto reason = [&] { return file_failure_reason(path, file.error(), FileAccess::Write); };
    if (!file.open(QIODevice::WriteOnly))
        write_failed(path, reason());
    if (file.write(bytes) != bytes.size()) {
        const QString why = reason();
        file.cancelWriting();
        write_failed(path, why);
    }
    if (!file.commit())
        write_failed(path, reason());
}

#ifdef Q_OS_UNIX

QString errno_reason(const QString &path, int code, QFileDevice::FileError kind)
{
    // The result is dereferenced without a check, so a code added to this list must be one that
    // system_error_reason() has a text for.
    if (code == ENOSPC || code == EDQUOT || code == EROFS || code == EIO)
        return *system_error_reason(code, FileAccess::Write);
    return file_failure_reason(path, kind, FileAccess::Write);
}

// The temporary file stands beside the target, so the rename stays within one file system and
// replaces the target in one step; it is made with the usual permissions (or the target's).
void write_deferred(const QString &path, const QByteArray &bytes)
{
    const QByteArray target = QFile::encodeName(path);
    struct stat old;
    const bool replacing = ::stat(target.constData(), &old) == 0 && S_ISREG(old.st_mode);
    QByteArray temporary;
    int fd = open_beside(target, temporary);
    if (fd < 0)
        write_failed(path, errno_reason(path, errno, QFileDevice::OpenError));
    // Takes the code by value: errno is read at the call, before close() and unlink() can
    // overwrite it.
    auto fail = [&](int code, QFileDevice::FileError kind) {
        if (fd >= 0)
            ::close(fd);
        ::unlink(temporary.constData());
        write_failed(path, errno_reason(path, code, kind));
    };
    // open_beside() asks for 0666 less the umask. With umask 022 a target of mode 0640 would
    // otherwise come back as 0644.
    if (replacing)
        ::fchmod(fd, old.st_mode & 07777);
    if (!write_fully(fd, bytes.constData(), bytes.size()))
        fail(errno, QFileDevice::WriteError);
    const int closed = ::close(fd);
    // Cleared so that fail() does not close the same number twice. On Linux the descriptor is gone
    // even when close() reports EINTR, which is why that code does not count as a failure.
    fd = -1;
    if (closed != 0 && errno != EINTR)
        fail(errno, QFileDevice::WriteError);
    if (::rename(temporary.constData(), target.constData()) != 0)
        fail(errno, QFileDevice::RenameError);
}

[[noreturn]] void sync_failed(const QString &path, int code)
{
    throw qm::Error(QStringLiteral("无法将文件 %1 保存到磁盘：%2")
                        .arg(path, system_error_text(code, FileAccess::Write)));
}

// Opens for syncing only: a folder, or a file that must still be the regular file written.
int open_for_sync(const QString &path, bool folder)
{
    int fd;
    do {
        // O_NONBLOCK keeps the open from waiting on a FIFO found at the path. O_NOFOLLOW makes a
        // symlink in the file's place fail, while a folder may be reached through one.
        fd = ::open(QFile::encodeName(path).constData(),
                    O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY | (folder ? O_DIRECTORY : O_NOFOLLOW));
    } while (fd < 0 && errno == EINTR);
    return fd;
}

void fsync_path(const QString &path, bool folder)
{
    const int fd = open_for_sync(path, folder);
    if (fd < 0) {
        // A file gone since (another job replaced it) has nothing of ours left to keep.
        if (errno == ENOENT)
            return;
        sync_failed(path, errno);
    }
    struct stat st;
    if (::fstat(fd, &st) == 0 && (S_ISREG(st.st_mode) || S_ISDIR(st.st_mode)) && ::fsync(fd) != 0) {
        const int code = errno;
        ::close(fd);
        // fsync() gives these where the file system does not support syncing, so they count as
        // done.
        if (code != EINVAL && code != EROFS)
            sync_failed(path, code);
        return;
    }
    ::close(fd);
}

#endif

} // namespace

void write_file_atomic(const QString &path, const QByteArray &bytes, Folders folders, Sync sync)
{
    if (path.isEmpty())
        throw qm::Error(QStringLiteral("无法写入文件：路径为空"));
    const QString folder = QFileInfo(path).absolutePath();
    if (folders == Folders::Create && !QDir().mkpath(folder))
        throw qm::Error(QStringLiteral("无法创建文件夹 %1").arg(folder));
#ifdef Q_OS_UNIX
    if (sync == Sync::Deferred) {
        write_deferred(path, bytes);
        return;
    }
#else
    (void)sync;
#endif
    write_synced(path, bytes);
}

void write_text_file_atomic(const QString &path, const QString &text, Folders folders, Sync sync)
{
    write_file_atomic(path, to_platform_line_ends(text).toUtf8(), folders, sync);
}

void sync_to_disk(const QStringList &paths)
{
#ifdef Q_OS_UNIX
    // The folders that hold the new names.
    QStringList folders;
    QSet<QString> seen;
    for (const QString &path : paths) {
        const QString folder = QFileInfo(path).absolutePath();
        if (!seen.contains(folder)) {
            seen.insert(folder);
            folders.append(folder);
        }
    }
#ifdef Q_OS_LINUX
    // One sync of each file system: the written files' data and every rename and new folder on it.
    QSet<dev_t> synced;
    bool whole = true;
    // Two folders on one device cost a single syncfs(): the second finds its st_dev in the set and
    // is skipped.
    for (const QString &folder : folders) {
        struct stat st;
        if (::stat(QFile::encodeName(folder).constData(), &st) != 0 || synced.contains(st.st_dev))
            continue;
        const int fd = open_for_sync(folder, true);
        if (fd < 0)
            sync_failed(folder, errno);
        const int done = ::syncfs(fd);
        const int code = errno;
        ::close(fd);
        if (done != 0) {
            // Without syncfs() in the kernel, the loops below sync each path, including those on
            // file systems already done.
            if (code == ENOSYS) {
                whole = false;
                break;
            }
            sync_failed(folder, code);
        }
        synced.insert(st.st_dev);
    }
    if (whole)
        return;
#endif
    // Contents go before names, so that a synced folder does not name a file whose data is still
    // unsynced.
    for (const QString &path : paths)
        fsync_path(path, false);
    for (const QString &folder : folders)
        fsync_path(folder, true);
    // Folders made for the files are named in their parents: every folder above a listed one
    // is synced once too, as far as it can be opened.
    QSet<QString> above;
    for (const QString &folder : folders) {
        // The walk stops at a listed folder, whose own turn covers its parents, or at one already
        // walked. For /w/a/b and /w/a/c, the first syncs /w/a, /w and /, and the second stops at
        // /w/a.
        for (QString parent = QFileInfo(folder).absolutePath(); !seen.contains(parent) && !above.contains(parent);
             parent = QFileInfo(parent).absolutePath()) {
            above.insert(parent);
            const int fd = open_for_sync(parent, true);
            if (fd >= 0) {
                ::fsync(fd);
                ::close(fd);
            }
            if (QDir(parent).isRoot())
                break;
        }
    }
#else
    (void)paths;
#endif
}

#ifdef Q_OS_UNIX

int open_beside(const QByteArray &target, QByteArray &temporary)
{
    int fd = -1;
    for (int attempt = 0; fd < 0 && attempt < 64; ++attempt) {
        temporary = target + '.' + QByteArray::number(QRandomGenerator::global()->generate64(), 36);
        do {
            // O_EXCL creates a new file or fails, so an existing one is never opened; only a name
            // already taken is tried again with new random digits. On success the caller owns both
            // the descriptor and the file, and must rename or unlink it.
            fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
        } while (fd < 0 && errno == EINTR);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    return fd;
}

bool write_fully(int fd, const char *data, qint64 size, qint64 offset)
{
    while (size > 0) {
        // A negative offset writes at the descriptor's own position. Either call may take less
        // than asked: if 4 of 10 bytes at offset 100 go out, the next round writes 6 at 104.
        const ssize_t put = offset < 0 ? ::write(fd, data, size_t(size)) : ::pwrite(fd, data, size_t(size), off_t(offset));
        if (put < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += put;
        size -= put;
        if (offset >= 0)
            offset += put;
    }
    return true;
}

#endif

} // namespace qm::text
