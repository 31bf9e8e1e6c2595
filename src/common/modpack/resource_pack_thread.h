// The resource-pack page's worker: one thread per job, running the resource-pack builder on the
// folder handed over, with the pack format and description as the settings held them when the
// job was made and the pack name as it stands when the zip is made.
#pragma once

#include "common/modpack/resource_pack_builder.h"

#include <QMetaType>
#include <QThread>

Q_DECLARE_METATYPE(qm::util::SkippedList)

class GenerateResourcePackThread : public QThread
{
    Q_OBJECT
public:
    // Reads "gameVersion" and "metaDesc" now (on the GUI thread).
    explicit GenerateResourcePackThread(const QString &work_folder);
    // Asks a job still running to stop and waits for its thread.
    ~GenerateResourcePackThread() override;

    const QString work_folder;
    qm::modpack::PackMeta packmeta;
    // The folder the zip name is taken from; empty means the working directory.
    QString zip_base;

signals:
    // The job's one end report, sent last: finished() for a pack made, with the zip's absolute
    // path and the files passed over (it hides QThread's own finished, which also follows
    // failures), error() with the message for a failure. A job stopped through
    // requestInterruption() sends neither.
    void finished(const QString &zip_path, const qm::util::SkippedList &skipped);
    void progress(int percent);
    void error(const QString &message);

protected:
    void run() override;

private:
    qm::modpack::ResourcePackJob job() const;
};
