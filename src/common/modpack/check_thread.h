// The scan worker: runs scan_modpack for one game folder on its own thread. Reports any number
// of info texts, then exactly one of finished and error; a stop request (QThread's interruption)
// ends it between two archives with no end report at all.
#pragma once

#include "common/modpack/scan.h"

#include <QThread>

#include <mutex>

namespace qm::modpack {

class CheckThread : public QThread
{
    Q_OBJECT
public:
    explicit CheckThread(const QString &packFolder, QObject *parent = nullptr);
    // Asks a scan still running to stop and waits for its thread.
    ~CheckThread() override;

    const QString packFolder;

    // What the scan found: complete once finished has been sent, and not changed afterwards.
    // Not to be read before then.
    const ScanResult &result() const
    {
        // Taken from the reading thread after the end report: orders the read after run()'s
        // writes also for tools that cannot see inside QThread's own hand-over.
        std::lock_guard ran(m_running);
        return m_result;
    }

signals:
    // The worker's own end report of a successful scan. It hides QThread's end-of-thread
    // notification, which also comes after a failed or stopped scan.
    void finished(const QString &text);
    void info(const QString &text);
    void error(const QString &text);

protected:
    void run() override;
    // Held by run() from start to end.
    mutable std::mutex m_running;
    // For workers that stand in for the scan (tests): the result that finished hands over.
    ScanResult m_result;
};

} // namespace qm::modpack
