/*
 * Turns libzip's error codes into Chinese messages and discards archives for ZipHandle. The three
 * public text functions all end in code_text, which words the libzip code; when the error comes
 * from the system, the text of its errno is added behind it. Codes without a wording here fall
 * back to the library's own text in brackets.
 */
#include "common/sources/zip_handle.h"

#include "common/text/file_error.h"

#include <zip.h>

#include <cerrno>
#include <cstring>

namespace qm::sources {

namespace {

// libzip's own English text for a code.
QString libzip_text(int code)
{
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    // Copied into a QString before the fini call, because the error structure owns the string and
    // frees it there.
    QString text = QString::fromUtf8(zip_error_strerror(&error));
    zip_error_fini(&error);
    // For a code of the system type libzip adds the reason of errno 0; the code alone is asked.
    const int colon = text.indexOf(QLatin1Char(':'));
    // With no colon, indexOf gives -1 and the whole text is kept.
    return colon > 0 ? text.left(colon) : text;
}

QString code_text(int code)
{
    switch (code) {
    case ZIP_ER_OK: return QStringLiteral("没有错误");
    case ZIP_ER_MULTIDISK: return QStringLiteral("不支持分卷压缩包");
    case ZIP_ER_RENAME: return QStringLiteral("无法用临时文件替换目标文件");
    case ZIP_ER_CLOSE: return QStringLiteral("无法关闭压缩包");
    case ZIP_ER_SEEK: return QStringLiteral("定位出错");
    case ZIP_ER_READ: return QStringLiteral("读取出错");
    case ZIP_ER_WRITE: return QStringLiteral("写入出错");
    case ZIP_ER_CRC: return QStringLiteral("校验和不符（文件已损坏）");
    case ZIP_ER_NOENT: return QStringLiteral("文件不存在");
    case ZIP_ER_EXISTS: return QStringLiteral("文件已存在");
    case ZIP_ER_OPEN: return QStringLiteral("无法打开文件");
    case ZIP_ER_TMPOPEN: return QStringLiteral("无法创建临时文件");
    case ZIP_ER_ZLIB: return QStringLiteral("解压出错（数据已损坏）");
    case ZIP_ER_MEMORY: return QStringLiteral("内存不足");
    case ZIP_ER_COMPNOTSUPP: return QStringLiteral("不支持的压缩方式");
    case ZIP_ER_EOF: return QStringLiteral("文件意外结束（可能不完整）");
    case ZIP_ER_NOZIP: return QStringLiteral("不是 zip 压缩包");
    case ZIP_ER_INCONS: return QStringLiteral("压缩包结构不一致（可能已损坏）");
    case ZIP_ER_REMOVE: return QStringLiteral("无法删除文件");
    case ZIP_ER_ENCRNOTSUPP: return QStringLiteral("不支持的加密方式");
    case ZIP_ER_NOPASSWD: return QStringLiteral("压缩包已加密，需要密码");
    case ZIP_ER_WRONGPASSWD: return QStringLiteral("压缩包密码错误");
    case ZIP_ER_COMPRESSED_DATA: return QStringLiteral("压缩数据无效（文件已损坏）");
    case ZIP_ER_CANCELLED: return QStringLiteral("操作已取消");
    default: return QStringLiteral("压缩包出错（%1）").arg(libzip_text(code));
    }
}

// The system's reason behind an error of the system type.
QString system_text(int code)
{
    // An archive error may come from reading or from writing: these are worded for both.
    switch (code) {
    // Empty means that there is no reason to add; zip_error_text then gives the code's text alone.
    case 0: return QString();
    case ENOENT: return QStringLiteral("文件或文件夹不存在");
    case EACCES:
    case EPERM: return QStringLiteral("没有权限");
    case EIO: return QStringLiteral("输入输出错误");
    default: break;
    }
    if (auto reason = qm::text::system_error_reason(code, qm::text::FileAccess::Write))
        return *reason;
    // The opening bracket is also a sign to zip_error_text, which puts no colon before a reason
    // that starts with it. strerror answers in the local encoding, hence fromLocal8Bit.
    return QStringLiteral("（%1）").arg(QString::fromLocal8Bit(std::strerror(code)));
}

} // namespace

void ZipDiscard::operator()(zip *archive) const noexcept
{
    if (archive)
        zip_discard(archive);
}

QString zip_error_text(int code)
{
    return code_text(code);
}

QString zip_error_text(const zip_error *error)
{
    if (!error)
        return code_text(ZIP_ER_INTERNAL);
    // zip_error_code_* take a non-const pointer but only read.
    auto *e = const_cast<zip_error_t *>(error);
    const int code = zip_error_code_zip(e);
    const QString text = code_text(code);
    // Only for the system type is the second number an errno; for a zlib error it is zlib's own
    // code and would be given a wrong reason.
    if (zip_error_system_type(e) != ZIP_ET_SYS)
        return text;
    const QString reason = system_text(zip_error_code_system(e));
    if (reason.isEmpty())
        return text;
    // ZIP_ER_READ with EIO gives "读取出错：输入输出错误"; a reason in brackets follows the text directly.
    return reason.startsWith(QStringLiteral("（")) ? text + reason : text + QStringLiteral("：") + reason;
}

QString archive_error_text(zip *archive)
{
    // The error belongs to the archive, so this must be called before the handle discards it; the
    // returned text is independent of both.
    return zip_error_text(zip_get_error(archive));
}

} // namespace qm::sources
