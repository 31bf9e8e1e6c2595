/*
 * Gives the tests golden bytes and a temporary working directory, which SetUp enters before it
 * sets a relative work folder and which TearDown leaves again.
 */
#include "fixtures.h"

#include "common/config/config.h"

#include <QFile>

#include <gtest/gtest.h>

namespace qm::test {

QByteArray data_file(const QString &name)
{
    QFile f(QStringLiteral(QM_TEST_DATA_DIR "/") + name);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
    return f.readAll();
}

void WorkFolderTest::SetUp()
{
    ASSERT_TRUE(dir.isValid());
    m_previous = QDir::currentPath();
    QDir::setCurrent(dir.path());
    qm::cfg().set(qm::cfg().workFolder, QStringLiteral("work"));
}

void WorkFolderTest::TearDown()
{
    // Step out before dir is destroyed, as its destructor removes the folder.
    QDir::setCurrent(m_previous);
}

QStringList WorkFolderTest::cache_files()
{
    return QDir(QStringLiteral("work/.vesk/cache")).entryList(QDir::Files, QDir::Name);
}

} // namespace qm::test
