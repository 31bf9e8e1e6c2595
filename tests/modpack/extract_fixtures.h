// Game folders built by the modpack tests: jars and pack zips entry by entry, quest files, and
// a work folder of the test's own that the settings point at (quest documents put their
// progress caches there).
#pragma once

#include "support/file_fixtures.h"

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

// Readable failure output for the Qt types the tests compare.
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QByteArray &b, std::ostream *os) { *os << '"' << b.toStdString() << '"'; }
inline void PrintTo(const QStringList &l, std::ostream *os)
{
    *os << "{ ";
    for (const QString &s : l)
        *os << '"' << s.toStdString() << "\" ";
    *os << '}';
}

namespace qm::test {

class ModpackTest : public ::testing::Test
{
public:
    void SetUp() override;

    // Paths below the test's folder.
    QString at(const QString &relative) const { return dir.path() + QLatin1Char('/') + relative; }
    // A jar or zip with the given entries.
    QString zip(const QString &relative, const std::vector<ZipEntry> &entries) const;
    // A jar holding one language entry "assets/<id>/lang/<name>".
    QString jar(const QString &relative, const QString &id, const QString &name, const QByteArray &text) const;
    QString file(const QString &relative, const QByteArray &bytes) const;
    // A named pipe, and a symbolic link to `target`, with their folders. Fail the test when the
    // platform cannot make them.
    QString fifo(const QString &relative) const;
    QString link(const QString &relative, const QString &target) const;

    QString work() const { return at(QStringLiteral("work")); }

    QTemporaryDir dir;
};

// Every file below `folder` by its path relative to it ("/" separated), with its bytes; files
// below a folder named ".vesk" are left out unless `caches` is set.
QMap<QString, QByteArray> tree(const QString &folder, bool caches = false);

} // namespace qm::test
