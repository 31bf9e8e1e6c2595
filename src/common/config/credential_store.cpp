#include "common/config/credential_store.h"

#include "common/error.h"

namespace qm::config {

namespace {
const QString kUnreachable = QStringLiteral("无法连接系统凭据存储");
}

std::optional<QString> MemoryCredentialStore::read(const QString &key)
{
    const std::lock_guard<std::mutex> locker(m_mutex);
    if (!m_reachable)
        throw qm::Error(kUnreachable);
    const auto it = m_entries.constFind(key);
    if (it == m_entries.constEnd())
        return std::nullopt;
    return *it;
}

void MemoryCredentialStore::write(const QString &key, const QString &secret)
{
    const std::lock_guard<std::mutex> locker(m_mutex);
    if (!m_reachable)
        throw qm::Error(kUnreachable);
    m_entries.insert(key, secret);
}

void MemoryCredentialStore::set_reachable(bool reachable)
{
    const std::lock_guard<std::mutex> locker(m_mutex);
    m_reachable = reachable;
}

QHash<QString, QString> MemoryCredentialStore::entries() const
{
    const std::lock_guard<std::mutex> locker(m_mutex);
    return m_entries;
}

} // namespace qm::config
