/*
 * Runs a script as a child process and turns its output into a number. The temporary folder is a
 * local of the same function, so the script file outlasts the run and is removed on every return.
 */
#include "python_peer.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstring>

namespace qm::bench {

QString python3()
{
    return QStandardPaths::findExecutable(QStringLiteral("python3"));
}

std::optional<double> run_python_peer(const char *script, const QStringList &args, int timeout_ms)
{
    const QString python = python3();
    QTemporaryDir dir;
    if (python.isEmpty() || !dir.isValid())
        return std::nullopt;
    const QString path = dir.filePath(QStringLiteral("peer.py"));
    QFile file(path);
    const qint64 size = qint64(std::strlen(script));
    if (!file.open(QIODevice::WriteOnly) || file.write(script, size) != size)
        return std::nullopt;
    // Flushes the buffered script to disk before the interpreter opens it.
    file.close();

    QProcess run;
    run.start(python, QStringList{path} + args);
    // Also false when python3 could not be started.
    if (!run.waitForFinished(timeout_ms)) {
        run.kill();
        // Lets the killed process end before its QProcess is destroyed.
        run.waitForFinished();
        return std::nullopt;
    }
    if (run.exitStatus() != QProcess::NormalExit || run.exitCode() != 0)
        return std::nullopt;
    bool ok = false;
    const double seconds = QString::fromLatin1(run.readAllStandardOutput()).trimmed().toDouble(&ok);
    return ok ? std::optional<double>(seconds) : std::nullopt;
}

} // namespace qm::bench
