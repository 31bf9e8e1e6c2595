// The extraction worker: runs extract_modpack on its own thread into the work folder read once
// when it is made. Reports progress after every item, then exactly one of finished and error; a
// stop request (QThread's interruption) ends it between two items with no end report at all.
#pragma once

#include "common/modpack/extract.h"

#include <QThread>

#include <mutex>

namespace qm::modpack {

class ProcessThread : public QThread
{
    Q_OBJECT
public:
    // The lists are the job's own copies; `ftbq_folder` is the scan's FTB Quests folder.
    ProcessThread(std::vector<qm::sources::Mod> un_trans_mod_list, QStringList ftbq_list, QStringList bq_list,
                  QString ftbq_folder = QString(), QObject *parent = nullptr);
    // Asks a job still running to stop and waits for its thread.
    ~ProcessThread() override;

    const QString work_folder;
    const ExtractInput &input() const { return m_input; }
    // The files passed over: complete once finished has been sent. Not to be read before then.
    const ExtractReport &report() const
    {
        // Taken from the reading thread after the end report: orders the read after run()'s
        // writes also for tools that cannot see inside QThread's own hand-over.
        std::lock_guard ran(m_running);
        return m_report;
    }

signals:
    // The worker's own end report of a successful job (hides QThread's end notification).
    void finished(const QString &text);
    void progress(int percent);
    void error(const QString &text);

protected:
    void run() override;
    // Held by run() from start to end.
    mutable std::mutex m_running;
    ExtractInput m_input;
    ExtractReport m_report;
};

} // namespace qm::modpack
