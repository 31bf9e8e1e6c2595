#include "common/util/startup.h"

#include "common/config/config.h"
#include "common/config/keychain_credential_store.h"
#include "common/config/store/config_store.h"

namespace qm::util {

void start_before_application(const StartupSteps &steps)
{
    qm::config::Config &config = qm::cfg();
    config.load_file();
    qm::kit::set_config_store(&config);
    if (steps.load_glossary)
        steps.load_glossary();
    if (steps.snapshot_translator_settings)
        steps.snapshot_translator_settings();
    if (steps.build_matcher)
        steps.build_matcher();
}

QString start_after_application()
{
    // Lives as long as cfg(), which keeps a pointer to it for later credential changes.
    static qm::config::KeychainCredentialStore store;
    return qm::cfg().attach_credentials(store);
}

} // namespace qm::util
