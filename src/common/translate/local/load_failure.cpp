/*
 * Gives failures of model files one form, a qm::Error naming the file and the reason. Refusals
 * raised on opening or reading are caught as FileRefused and passed on through fail_load.
 */
#include "common/translate/local/load_failure.h"

#include "common/error.h"

#include <QDir>

namespace qm::translate::local {

void fail_load(const QString &file, const QString &reason)
{
    throw qm::Error(QStringLiteral("本地模型加载失败：%1：%2").arg(QDir::toNativeSeparators(file), reason));
}

std::unique_ptr<qm::text::RegularFile> open_model_file(const QString &path)
{
    try {
        return std::make_unique<qm::text::RegularFile>(path);
    } catch (const qm::text::FileRefused &e) {
        fail_load(path, e.reason());
    }
}

QByteArray read_model_file(const QString &path, qint64 max_bytes)
{
    // Outside the try, since open_model_file converts its own refusals.
    const auto file = open_model_file(path);
    try {
        return file->read_all(max_bytes);
    } catch (const qm::text::FileRefused &e) {
        fail_load(path, e.reason());
    }
}

} // namespace qm::translate::local
