/*
 * Loads the shared configuration from a temporary folder and gives it in-memory credentials, both
 * static so that they outlive this call.
 */
#include "support/temporary_config.h"

#include "common/config/config.h"

#include <QTemporaryDir>

namespace qm::test {

void use_temporary_config()
{
    static QTemporaryDir dir;
    static qm::config::MemoryCredentialStore credentials;
    auto &cfg = qm::cfg();
    cfg.load_file(dir.filePath(QStringLiteral("config/config.json")));
    qm::kit::set_config_store(&cfg);
    cfg.attach_credentials(credentials);
}

} // namespace qm::test
