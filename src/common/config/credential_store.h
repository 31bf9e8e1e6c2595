// Where the translation-service credentials live instead of the settings file: the platform's
// credential store in the program, an in-memory double in tests.
#pragma once

#include <QHash>
#include <QString>

#include <mutex>
#include <optional>

namespace qm::config {

class CredentialStore
{
public:
    virtual ~CredentialStore() = default;
    // The stored secret, or nothing when the store holds no entry for the key.
    // Throws qm::Error when the store cannot be reached.
    virtual std::optional<QString> read(const QString &key) = 0;
    // Stores the secret; returns only once the store has confirmed it. Throws qm::Error.
    virtual void write(const QString &key, const QString &secret) = 0;
};

// A credential store held in memory. set_reachable(false) makes every call fail as an
// unreachable platform store would.
class MemoryCredentialStore : public CredentialStore
{
public:
    std::optional<QString> read(const QString &key) override;
    void write(const QString &key, const QString &secret) override;

    void set_reachable(bool reachable);
    QHash<QString, QString> entries() const;

private:
    mutable std::mutex m_mutex;
    QHash<QString, QString> m_entries;
    bool m_reachable = true;
};

} // namespace qm::config
