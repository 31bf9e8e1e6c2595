// Collects the QtTest objects of this folder so that one program runs them all in one
// application object.
#pragma once

#include <QObject>
#include <functional>
#include <vector>

namespace shelltest {

using Factory = std::function<QObject *()>;
std::vector<Factory> &factories();

struct Register
{
    explicit Register(Factory f) { factories().push_back(std::move(f)); }
};

} // namespace shelltest

#define SHELL_TEST(Class) static shelltest::Register registered##Class([] { return new Class; })
