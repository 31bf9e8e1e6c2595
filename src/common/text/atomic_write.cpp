#include "common/text/atomic_write.h"

#include "common/error.h"
#include "common/text/file_error.h"
#include "common/text/strings.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace qm::text {

void write_file_atomic(const QString &path, const QByteArray &bytes, Folders folders)
{
    if (path.isEmpty())
        throw qm::Error(QStringLiteral("无法写入文件：路径为空"));
    const QString folder = QFileInfo(path).absolutePath();
    if (folders == Folders::Create && !QDir().mkpath(folder))
        throw qm::Error(QStringLiteral("无法创建文件夹 %1").arg(folder));
    QSaveFile file(path);
    auto reason = [&] { return file_failure_reason(path, file.error(), FileAccess::Write); };
    if (!file.open(QIODevice::WriteOnly))
        throw qm::Error(QStringLiteral("无法写入文件 %1：%2").arg(path, reason()));
    if (file.write(bytes) != bytes.size()) {
        const QString why = reason();
        file.cancelWriting();
        throw qm::Error(QStringLiteral("无法写入文件 %1：%2").arg(path, why));
    }
    if (!file.commit())
        throw qm::Error(QStringLiteral("无法写入文件 %1：%2").arg(path, reason()));
}

void write_text_file_atomic(const QString &path, const QString &text, Folders folders)
{
    write_file_atomic(path, to_platform_line_ends(text).toUtf8(), folders);
}

} // namespace qm::text
