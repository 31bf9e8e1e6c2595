// Permission failures cannot be provoked as root, who may read and write everything: a test
// that needs them runs itself again, as the unprivileged user "nobody", in a child process.
#pragma once

#include <QCoreApplication>
#include <QProcess>
#include <QStringList>

#include <unistd.h>

namespace qm::test {

inline bool running_as_root()
{
    return ::geteuid() == 0;
}

// Runs this test program again under "nobody" with `args` (such as a test filter); returns its
// exit code (-1 when it could not be started) and its output in *output.
inline int rerun_as_nobody(const QStringList &args, QString *output)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QStringLiteral("setpriv"),
                QStringList{QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"),
                            QStringLiteral("--clear-groups"), QCoreApplication::applicationFilePath()} + args);
    if (!child.waitForStarted() || !child.waitForFinished(120000)) {
        *output = child.errorString();
        return -1;
    }
    *output = QString::fromLocal8Bit(child.readAll());
    return child.exitStatus() == QProcess::NormalExit ? child.exitCode() : -1;
}

} // namespace qm::test
