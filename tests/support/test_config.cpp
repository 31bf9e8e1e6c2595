/*
 * Loads the shared configuration from a folder and credential store the caller owns; nothing here
 * creates them or extends their lifetime.
 */
#include "support/test_config.h"

#include "common/config/config.h"

#include <QDir>

namespace qm::test {

void use_test_config(const QString &folder, qm::config::MemoryCredentialStore &credentials)
{
    auto &cfg = qm::cfg();
    cfg.load_file(QDir(folder).filePath(QStringLiteral("config/config.json")));
    qm::kit::set_config_store(&cfg);
    cfg.attach_credentials(credentials);
}

} // namespace qm::test
