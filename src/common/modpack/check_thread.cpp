#include "common/modpack/check_thread.h"


namespace qm::modpack {

CheckThread::CheckThread(const QString &packFolder, QObject *parent) : QThread(parent), packFolder(packFolder) {}

CheckThread::~CheckThread()
{
    requestInterruption();
    wait();
}

void CheckThread::run()
{
    Observer observer;
    observer.info = [this](const QString &text) { emit info(text); };
    observer.stop_requested = [this] { return isInterruptionRequested(); };
    bool done = false;
    const auto failure = failure_of([&] {
        if (auto result = scan_modpack(packFolder, observer)) {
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
