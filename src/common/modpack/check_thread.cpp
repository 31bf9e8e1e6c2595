/*
 * Runs one scan on its own thread and hands the result over through m_result, with m_running held
 * for all of run(). The destructor asks for a stop and waits, so destroying a busy thread blocks
 * until the scan gives way.
 */
#include "common/modpack/check_thread.h"


namespace qm::modpack {

CheckThread::CheckThread(const QString &packFolder, QObject *parent) : QThread(parent), packFolder(packFolder) {}

CheckThread::~CheckThread()
{
    requestInterruption();
    wait();
    // run() has let go of it: orders its last writes before the members go.
    std::lock_guard ran(m_running);
}

void CheckThread::run()
{
    std::lock_guard running(m_running);
    Observer observer;
    observer.info = [this](const QString &text) { emit info(text); };
    observer.stop_requested = [this] { return isInterruptionRequested(); };
    bool done = false;
    const auto failure = failure_of([&] {
        if (auto result = scan_modpack(packFolder, observer)) {
            // Stored before finished is emitted, which is when readers may look.
            m_result = std::move(*result);
            done = true;
        }
    });
    if (failure)
        emit error(*failure);
    if (!done)
        return;
    emit finished(tr("初始化完成"));
}

} // namespace qm::modpack
