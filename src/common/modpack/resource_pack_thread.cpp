/*
 * Fixes pack format and description on construction, then builds the pack on the worker thread
 * from a job assembled in run(), and turns the outcome or an exception into signals.
 */
#include "common/modpack/resource_pack_thread.h"

#include "common/config/config.h"
#include "common/error.h"

GenerateResourcePackThread::GenerateResourcePackThread(const QString &work_folder) : work_folder(work_folder)
{
    // Lets finished() carry the skipped list through a queued connection to another thread.
    qRegisterMetaType<qm::util::SkippedList>();
    auto &c = qm::cfg();
    // Text that is no whole number gives 0.
    packmeta.pack_format = c.get(c.gameVersion).toString().toInt();
    packmeta.description = c.get(c.metaDesc).toString();
}

GenerateResourcePackThread::~GenerateResourcePackThread()
{
    requestInterruption();
    wait();
}

// Copies packmeta and zip_base as run() starts; later changes to them miss this job.
qm::modpack::ResourcePackJob GenerateResourcePackThread::job() const
{
    qm::modpack::ResourcePackJob job;
    job.folder = work_folder;
    job.meta = packmeta;
    job.zip_base = zip_base;
    // Called by the builder on the worker thread once the files are chosen.
    job.pack_name = [] {
        auto &c = qm::cfg();
        return c.get(c.metaName).toString();
    };
    return job;
}

void GenerateResourcePackThread::run()
{
    qm::modpack::ResourcePackObserver observer;
    observer.progress = [this](int percent) { emit progress(percent); };
    observer.stop_requested = [this] { return isInterruptionRequested(); };
    try {
        const qm::modpack::PackResult result = qm::modpack::build_resource_pack(job(), observer);
        if (result.outcome == qm::modpack::BuildOutcome::Done)
            emit finished(result.zip_path, result.skipped);
    } catch (const qm::Error &e) {
        emit error(e.message());
    } catch (const std::exception &e) {
        emit error(QStringLiteral("生成资源包时出错：%1").arg(QString::fromLocal8Bit(e.what())));
    }
}
