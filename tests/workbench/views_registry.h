// Collects the QtTest objects of the view tests so that one program runs them all in one
// application object, over one test configuration whose work folder is a temporary folder.
#pragma once

#include "common/glossary/aca.h"
#include "common/lang/row_list.h"

#include <QObject>
#include <QString>

#include <functional>
#include <vector>

namespace viewstest {

using Factory = std::function<QObject *()>;
std::vector<Factory> &factories();

struct Register
{
    explicit Register(Factory f) { factories().push_back(std::move(f)); }
};

// The work folder of the test configuration (empty of caches unless a test writes some).
QString work_folder();

// A small real matcher over the glossary keys "stone" and "cobblestone".
const qm::glossary::ACA &matcher();

// Rows from (key, source, translation, machine translation) quadruples.
qm::lang::RowListPtr rows(const std::vector<std::vector<QString>> &quads);
// n rows "key.i" / "Source i" (i from 1), empty translations.
qm::lang::RowListPtr numbered_rows(int n);
// The three help rows the work page starts with.
qm::lang::RowListPtr help_rows();

} // namespace viewstest

#define VIEWS_TEST(Class) static viewstest::Register registered##Class([] { return new Class; })
