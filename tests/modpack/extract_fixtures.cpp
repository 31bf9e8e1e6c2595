/*
 * Builds the modpack tests' inputs on disk: each builder resolves a relative path below the
 * fixture's temporary folder, creates the parent folders, writes the item and returns its full
 * path. SetUp() has to succeed first, as it checks that folder and points the global work folder
 * setting into it. tree() goes the other way and reads a folder back into a map sorted by path, so
 * that two states can be compared whole.
 */
#include "extract_fixtures.h"

#include "common/config/config.h"
#include "support/hostile_files.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace qm::test {

void ModpackTest::SetUp()
{
    ASSERT_TRUE(dir.isValid());
    qm::cfg().set(qm::cfg().workFolder, work());
}

QString ModpackTest::zip(const QString &relative, const std::vector<ZipEntry> &entries) const
{
    const QString path = at(relative);
    QDir().mkpath(QFileInfo(path).path());
    write_zip(path, entries);
    return path;
}

QString ModpackTest::jar(const QString &relative, const QString &id, const QString &name, const QByteArray &text) const
{
    return zip(relative, {{"assets/" + id.toUtf8() + "/lang/" + name.toUtf8(), text}});
}

QString ModpackTest::file(const QString &relative, const QByteArray &bytes) const
{
    const QString path = at(relative);
    QDir().mkpath(QFileInfo(path).path());
    write_bytes(path, bytes);
    return path;
}

QString ModpackTest::fifo(const QString &relative) const
{
    const QString path = at(relative);
    QDir().mkpath(QFileInfo(path).path());
    make_fifo(path);
    return path;
}

QString ModpackTest::link(const QString &relative, const QString &target) const
{
    const QString path = at(relative);
    QDir().mkpath(QFileInfo(path).path());
    make_link(target, path);
    return path;
}

QMap<QString, QByteArray> tree(const QString &folder, bool caches)
{
    QMap<QString, QByteArray> files;
    const QDir root(folder);
    // Without QDir::Hidden the iterator would pass over dot files and would not go down into dot
    // folders such as ".vesk".
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString rel = root.relativeFilePath(path);
        if (!caches && rel.startsWith(QLatin1String(".vesk/")))
            continue;
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
        files.insert(rel, f.readAll());
    }
    return files;
}

} // namespace qm::test
