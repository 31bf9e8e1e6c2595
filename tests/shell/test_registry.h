// Collects the QtTest objects of this folder so that one program runs them all in one
// application object, over one test configuration.
#pragma once

#include <QObject>
#include <functional>
#include <vector>

namespace qm::config {
class MemoryCredentialStore;
}

namespace shelltest {

using Factory = std::function<QObject *()>;
std::vector<Factory> &factories();

// The credential store that the test configuration uses.
qm::config::MemoryCredentialStore &credentials();

struct Register
{
    explicit Register(Factory f) { factories().push_back(std::move(f)); }
};

} // namespace shelltest

#define SHELL_TEST(Class) static shelltest::Register registered##Class([] { return new Class; })
