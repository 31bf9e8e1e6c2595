#include "common/modpack/check_thread.h"

#include "common/error.h"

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
    try {
        auto result = scan_modpack(packFolder, observer);
        if (!result)
            return;
        m_result = std::move(*result);
    } catch (const Error &e) {
        emit error(e.message());
        return;
    } catch (const std::exception &e) {
        emit error(QString::fromUtf8(e.what()));
        return;
    }
    emit finished(tr("初始化完成"));
}

} // namespace qm::modpack
