#include "common/modpack/process_thread.h"

#include "common/config/config.h"
#include "common/error.h"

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
}

void ProcessThread::run()
{
    Observer observer;
    observer.progress = [this](int percent) { emit progress(percent); };
    observer.stop_requested = [this] { return isInterruptionRequested(); };
    try {
        auto report = extract_modpack(m_input, work_folder, observer);
        if (!report)
            return;
        m_report = std::move(*report);
    } catch (const Error &e) {
        emit error(e.message());
        return;
    } catch (const std::exception &e) {
        emit error(QString::fromUtf8(e.what()));
        return;
    }
    emit finished(tr("完成，你可以在主工作台中查看!") + QStringLiteral(" 😆"));
}

} // namespace qm::modpack
