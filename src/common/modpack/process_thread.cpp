/*
 * Takes the scan's lists and the configured work folder on construction, then extracts on the
 * worker thread, passing progress and stop requests through an Observer and storing the report
 * before announcing success.
 */
#include "common/modpack/process_thread.h"

#include "common/config/config.h"

namespace qm::modpack {

ProcessThread::ProcessThread(std::vector<qm::sources::Mod> un_trans_mod_list, QStringList ftbq_list,
                             QStringList bq_list, QString ftbq_folder, QObject *parent)
    : QThread(parent),
      work_folder(qm::cfg().get(qm::cfg().workFolder).toString()),
      m_input{std::move(un_trans_mod_list), std::move(ftbq_list), std::move(bq_list), std::move(ftbq_folder)}
{
}

ProcessThread::~ProcessThread()
{
    requestInterruption();
    wait();
    // run() has let go of it: orders its last writes before the members go.
    std::lock_guard ran(m_running);
}

void ProcessThread::run()
{
    // Still held while the signals are emitted: a slot connected directly must not call report(),
    // which takes the same lock.
    std::lock_guard running(m_running);
    Observer observer;
    observer.progress = [this](int percent) { emit progress(percent); };
    observer.stop_requested = [this] { return isInterruptionRequested(); };
    // Stays false when a stop left no report, which tells a stop from success.
    bool done = false;
    const auto failure = failure_of([&] {
        if (auto report = extract_modpack(m_input, work_folder, observer)) {
            m_report = std::move(*report);
            done = true;
        }
    });
    if (failure)
        emit error(*failure);
    if (!done)
        return;
    emit finished(tr("完成，你可以在主工作台中查看!") + QStringLiteral(" 😆"));
}

} // namespace qm::modpack
