// The configuration a test program runs on: the settings file in a folder of the test's own and
// the credentials in memory, set up as the program's start-up does it.
#pragma once

#include <QString>

namespace qm::config {
class MemoryCredentialStore;
}

namespace qm::test {

// Loads "<folder>/config/config.json" into cfg(), makes it the kit's store and attaches the
// credential store.
void use_test_config(const QString &folder, qm::config::MemoryCredentialStore &credentials);

} // namespace qm::test
