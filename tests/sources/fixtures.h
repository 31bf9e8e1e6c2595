// Fixture files for the source tests: golden data and a work folder of their own (zips and
// plain files come from support/file_fixtures.h).
#pragma once

#include "support/file_fixtures.h"

#include <QByteArray>
#include <QDir>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace qm::test {

// The bytes of a file under the test data folder; fails the current test when missing.
QByteArray data_file(const QString &name);

// A test with a temporary folder of its own that is also the working directory, with the
// work-folder setting at "work" inside it: documents put their progress caches there.
class WorkFolderTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;
    // The progress-cache files now in the work folder.
    static QStringList cache_files();

    QTemporaryDir dir;

private:
    QString m_previous;
};

} // namespace qm::test
