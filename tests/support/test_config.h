// The program's configuration for test and picture programs: loaded from a file in a folder
// the caller owns (a temporary one), made the kit's store, credentials kept in memory.
#pragma once

#include "common/config/config.h"
#include "common/config/credential_store.h"

#include <QString>
#include <QTemporaryDir>

namespace qm::test {

// Loads qm::cfg() from folder + "/config/config.json", makes it the kit's store and attaches
// the given credential store.
inline void use_test_config(const QString &folder, qm::config::MemoryCredentialStore &credentials)
{
    auto &cfg = qm::cfg();
    cfg.load_file(folder + QStringLiteral("/config/config.json"));
    qm::kit::set_config_store(&cfg);
    cfg.attach_credentials(credentials);
}

// The same with an in-memory credential store of its own, which it returns (it lives as long
// as the program).
inline qm::config::MemoryCredentialStore &use_test_config(const QString &folder)
{
    static qm::config::MemoryCredentialStore credentials;
    use_test_config(folder, credentials);
    return credentials;
}

// The same over a fresh temporary folder that lives until the program ends. Call once, after
// the application object exists.
inline void use_temporary_config()
{
    static QTemporaryDir dir;
    use_test_config(dir.path());
}

} // namespace qm::test
