#include "common/translate/local/load_failure.h"

#include "common/error.h"

#include <QDir>

namespace qm::translate::local {

void fail_load(const QString &file, const QString &reason)
{
    throw qm::Error(QStringLiteral("本地模型加载失败：%1：%2").arg(QDir::toNativeSeparators(file), reason));
}

} // namespace qm::translate::local
