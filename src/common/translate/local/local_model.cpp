#include "common/translate/local/local_model.h"

#include "common/error.h"

namespace qm::translate {

struct LocalModel::Impl
{
};

LocalModel::LocalModel() : d(std::make_unique<Impl>()) {}
LocalModel::~LocalModel() = default;

std::unique_ptr<LocalModel> LocalModel::load(const QString &folder)
{
    throw qm::Error(QStringLiteral("本地模型加载失败：%1：尚未支持").arg(folder));
}

QString LocalModel::translate(const QString &text, const Deadline &deadline) const
{
    if (deadline.expired())
        throw TimeoutError(QStringLiteral("翻译超时"));
    return text;
}

} // namespace qm::translate
