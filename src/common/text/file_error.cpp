/*
 * Turns a failed file operation into a Chinese phrase by two separate routes. Callers holding an
 * errno value get a text chosen by the code alone, with the system's own wording as the last
 * resort. Callers holding a Qt error get the path examined first, and the error code decides only
 * when nothing shows there. That examination sees the disk as it is at the time of the call, so it
 * should follow the failure closely.
 */
#include "common/text/file_error.h"

#include <QFileInfo>

#include <cerrno>
#include <cstring>

namespace qm::text {

namespace {

// What is wrong with a folder that should take a new entry; empty when nothing shows.
QString folder_problem(const QString &folder)
{
    // The order matters: a missing path also fails isDir() and isWritable(), so existence is
    // tested first to give the most exact reason.
    const QFileInfo info(folder);
    if (!info.exists())
        return QStringLiteral("文件夹不存在");
    if (!info.isDir())
        return QStringLiteral("不是文件夹");
    if (!info.isWritable())
        return QStringLiteral("没有写入权限（或磁盘只读）");
    return QString();
}

// What lies at the path that explains the failure; empty when nothing shows.
QString path_problem(const QString &path, FileAccess access)
{
    // A folder at the path explains a failed read as well as a failed write, so it is tested
    // before the two part ways.
    const QFileInfo info(path);
    if (info.isDir())
        return QStringLiteral("该路径是一个文件夹");
    if (access == FileAccess::Read) {
        if (!info.exists())
            return QStringLiteral("文件不存在");
        return info.isReadable() ? QString() : QStringLiteral("没有读取权限");
    }
    if (info.exists() && !info.isWritable())
        return QStringLiteral("没有写入权限（或文件只读）");
    // A missing or writable target leaves its folder as the suspect. Writing "/a/b.txt" when "/a"
    // is missing reports the missing folder. An existing file is checked this way too, since
    // replacing it by a rename needs write access to the folder.
    return folder_problem(info.absolutePath());
}

} // namespace

std::optional<QString> system_error_reason(int code, FileAccess access)
{
    const bool reading = access == FileAccess::Read;
    switch (code) {
    case ENOENT:
        return QStringLiteral("文件不存在");
    case ENOTDIR:
        // For a reader, a file below something that is no folder is simply not there.
        return reading ? QStringLiteral("文件不存在") : QStringLiteral("路径中有一级不是文件夹");
    case EACCES:
    case EPERM:
        return reading ? QStringLiteral("没有读取权限") : QStringLiteral("没有写入权限");
    case ENOSPC:
    case EDQUOT:
        return QStringLiteral("磁盘空间不足");
    case EROFS:
        return QStringLiteral("磁盘只读");
    case EISDIR:
        return QStringLiteral("该路径是一个文件夹");
    case EIO:
        return reading ? QStringLiteral("读取出错") : QStringLiteral("写入出错");
    case ELOOP:
        return QStringLiteral("链接层数过多（可能是循环链接）");
    case ENAMETOOLONG:
        return QStringLiteral("路径过长");
    case EMFILE:
    case ENFILE:
    case ENOMEM:
        return QStringLiteral("系统资源不足");
    default:
        // No value, rather than a general phrase, lets the caller tell an unlisted code from a
        // listed one.
        return std::nullopt;
    }
}

QString system_error_text(int code, FileAccess access)
{
    if (auto reason = system_error_reason(code, access))
        return *reason;
    // strerror() gives bytes in the locale's encoding, hence fromLocal8Bit().
    return QStringLiteral("系统错误（%1）").arg(QString::fromLocal8Bit(std::strerror(code)));
}

QString folder_failure_reason(const QString &folder)
{
    // The folder can look fine and still have refused the entry, so an empty finding becomes a
    // general refusal and the result is never empty.
    const QString problem = folder_problem(folder);
    return problem.isEmpty() ? QStringLiteral("系统拒绝了操作") : problem;
}

QString file_failure_reason(const QString &path, QFileDevice::FileError error, FileAccess access)
{
    // A finding at the path wins over the error code, because it names the cause where the code
    // names only the step that failed.
    const QString problem = path_problem(path, access);
    if (!problem.isEmpty())
        return problem;
    switch (error) {
    case QFileDevice::ReadError:
        return QStringLiteral("读取出错");
    case QFileDevice::WriteError:
        return QStringLiteral("写入出错（磁盘可能已满）");
    case QFileDevice::ResourceError:
        return QStringLiteral("系统资源不足（磁盘可能已满）");
    case QFileDevice::PermissionsError:
        return QStringLiteral("没有权限");
    case QFileDevice::RenameError:
        return QStringLiteral("无法替换原文件");
    case QFileDevice::OpenError:
        return QStringLiteral("无法打开");
    case QFileDevice::AbortError:
        return QStringLiteral("操作已中止");
    case QFileDevice::TimeOutError:
        return QStringLiteral("操作超时");
    case QFileDevice::RemoveError:
        return QStringLiteral("无法删除文件");
    case QFileDevice::CopyError:
        return QStringLiteral("无法复制文件");
    case QFileDevice::PositionError:
        return QStringLiteral("定位出错");
    case QFileDevice::ResizeError:
        return QStringLiteral("无法改变文件大小（磁盘可能已满）");
    // Also takes NoError and the unspecified errors, so the caller gets a phrase whatever code it
    // passes.
    default:
        return QStringLiteral("未知错误");
    }
}

} // namespace qm::text
