// The platform credential store through QtKeychain, with its insecure fallback switched off:
// a secret is never written to a plain file. Calls wait for the job in a local event loop, so
// they must run on a thread that has an event dispatcher (the GUI thread).
#pragma once

#include "common/config/credential_store.h"

namespace qm::config {

class KeychainCredentialStore : public CredentialStore
{
public:
    explicit KeychainCredentialStore(QString service = QStringLiteral("Quillmere"));
    std::optional<QString> read(const QString &key) override;
    void write(const QString &key, const QString &secret) override;
    // Removes an entry; used by tests to leave the keyring as they found it.
    void remove(const QString &key);

private:
    QString m_service;
};

} // namespace qm::config
