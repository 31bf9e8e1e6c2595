// The program's configuration for a test or picture program: the settings file in a temporary
// folder of its own, the credentials in memory, the kit reading through it.
#pragma once

namespace qm::test {

// Loads qm::cfg() from a fresh temporary folder that lives until the program ends.
// Call once, after the application object exists.
void use_temporary_config();

} // namespace qm::test
