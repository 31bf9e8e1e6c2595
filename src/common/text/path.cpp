/*
 * Works on path text alone, splitting it at separators and rebuilding it from the components that
 * remain. The POSIX form collects components in a new list, while the Windows form first sets the
 * drive or share aside and then edits the list in place. The helpers for folder and extension
 * search from the end of the path and do not normalise it first.
 */
#include "common/text/path.h"

#include "common/text/lower.h"

#include <QStringList>

namespace qm::text {

QString normpath_posix(const QString &path)
{
    if (path.isEmpty())
        return QStringLiteral(".");
    int initial = path.startsWith(u'/') ? 1 : 0;
    if (initial && path.startsWith(QLatin1String("//")) && !path.startsWith(QLatin1String("///")))
        initial = 2;
    QStringList comps;
    for (const QString &comp : path.split(u'/')) {
        if (comp.isEmpty() || comp == QLatin1String("."))
            continue;
        // A ".." is kept only where it has nothing to cancel: "a/../../b" gives "../b". In "/../b"
        // neither branch applies, so the ".." vanishes and "/b" is left.
        if (comp != QLatin1String("..") || (!initial && comps.isEmpty())
            || (!comps.isEmpty() && comps.last() == QLatin1String(".."))) {
            comps.append(comp);
        } else if (!comps.isEmpty()) {
            comps.removeLast();
        }
    }
    QString out = QString(initial, u'/') + comps.join(u'/');
    // "a/.." cancels down to nothing, which still has to name the current folder.
    return out.isEmpty() ? QStringLiteral(".") : out;
}

namespace {

// Splits "C:rest" or "\\server\share\rest" (already in backslash form) into drive and rest.
void split_drive(const QString &p, QString &drive, QString &rest)
{
    if (p.size() >= 2) {
        if (p.startsWith(QLatin1String("\\\\")) && p.mid(2, 1) != QLatin1String("\\")) {
            const qsizetype index = p.indexOf(u'\\', 2);
            // A share needs both a server and a share name. With no further backslash, or with an
            // empty share name as checked below, the whole text counts as rest without a drive.
            if (index == -1) {
                drive.clear();
                rest = p;
                return;
            }
            qsizetype index2 = p.indexOf(u'\\', index + 1);
            if (index2 == index + 1) {
                drive.clear();
                rest = p;
                return;
            }
            if (index2 == -1)
                index2 = p.size();
            // "\\srv\share\x" has its separators at 5 and 11, giving the drive "\\srv\share" and
            // the rest "\x".
            drive = p.left(index2);
            rest = p.mid(index2);
            return;
        }
        if (p.at(1) == u':') {
            drive = p.left(2);
            rest = p.mid(2);
            return;
        }
    }
    drive.clear();
    rest = p;
}

} // namespace

QString normpath_windows(const QString &path)
{
    // Tested before the slashes are converted, so only the backslash spelling is matched.
    if (path.startsWith(QLatin1String("\\\\.\\")) || path.startsWith(QLatin1String("\\\\?\\")))
        return path;
    QString p = path;
    p.replace(u'/', u'\\');
    QString prefix, rest;
    split_drive(p, prefix, rest);
    // The root backslash moves into the prefix, which keeps "C:\x" (absolute) apart from "C:x"
    // (relative to the drive's current folder).
    if (rest.startsWith(u'\\')) {
        prefix += u'\\';
        qsizetype k = 0;
        while (k < rest.size() && rest.at(k) == u'\\')
            ++k;
        rest = rest.mid(k);
    }
    QStringList comps = rest.split(u'\\');
    qsizetype i = 0;
    while (i < comps.size()) {
        // c refers into the list, so it must not be read again once an entry has been removed.
        const QString &c = comps.at(i);
        if (c.isEmpty() || c == QLatin1String(".")) {
            comps.removeAt(i);
        } else if (c == QLatin1String("..")) {
            if (i > 0 && comps.at(i - 1) != QLatin1String("..")) {
                // Removing the later entry first keeps i - 1 valid; after the step back, i stands
                // at the next unread component.
                comps.removeAt(i);
                comps.removeAt(i - 1);
                --i;
            } else if (i == 0 && prefix.endsWith(u'\\')) {
                // Above a root there is nothing, so ".." is dropped; after a bare "C:" it is kept.
                comps.removeAt(i);
            } else {
                ++i;
            }
        } else {
            ++i;
        }
    }
    if (prefix.isEmpty() && comps.isEmpty())
        return QStringLiteral(".");
    return prefix + comps.join(u'\\');
}

QString normpath(const QString &path)
{
#ifdef Q_OS_WIN
    return normpath_windows(path);
#else
    return normpath_posix(path);
#endif
}

QString folder_part(const QString &path)
{
    qsizetype i = path.lastIndexOf(u'/');
#ifdef Q_OS_WIN
    i = std::max(i, path.lastIndexOf(u'\\'));
#endif
    // "/x" gives the empty text as well, just like a path without a separator.
    return i < 0 ? QString() : path.left(i);
}

QString extension_of(const QString &path)
{
    qsizetype start = path.lastIndexOf(u'/') + 1;
#ifdef Q_OS_WIN
    start = std::max(start, path.lastIndexOf(u'\\') + 1);
#endif
    while (start < path.size() && path.at(start) == u'.')
        ++start;
    // The search from start guards against dots in folder names: "a.b/noext" has none after
    // position 4 and gives nothing. Once one is found there, the last dot of the whole path must
    // lie in the last component.
    const qsizetype dot = path.indexOf(u'.', start) < 0 ? -1 : path.lastIndexOf(u'.');
    return dot < 0 ? QString() : py_lower(path.mid(dot));
}

} // namespace qm::text
