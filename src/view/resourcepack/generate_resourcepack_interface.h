// The resource-pack page: the folder whose Chinese files are packed, the pack's name,
// description and game version, and the card that starts one generation job on a worker, with
// its confirmation, state tool tip, progress bar and end report.
#pragma once

#include "components/tool_page_frame.h"
#include "common/util/skipped.h"
#include "common/util/worker_set.h"

#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

class QLabel;
class PushEditSettingCard;
class GenerateResourcePackThread;
namespace qm::kit {
class ComboBoxSettingCard;
class ExpandLayout;
class InfoBar;
class PrimaryPushSettingCard;
class ProgressBar;
class PushSettingCard;
class SettingCardGroup;
class StateToolTip;
} // namespace qm::kit

class GenerateResourcepackInterface : public ToolPageFrame
{
    Q_OBJECT
public:
    explicit GenerateResourcepackInterface(QWidget *parent = nullptr);
    // A job still running is stopped and waited for before its worker goes.
    ~GenerateResourcepackInterface() override;

    // Asks every worker of the page that still runs to stop and waits for its thread;
    // the main window calls it before the program ends.
    void stop_and_wait();

    // Seam for tests: the folder dialog (parent, title, start folder) -> chosen folder or "".
    using FolderDialog = std::function<QString(QWidget *, const QString &, const QString &)>;
    static FolderDialog folderDialog;
    // Seam for tests: makes the worker of a job for the folder to pack.
    std::function<GenerateResourcePackThread *(const QString &folder)> workerFactory;

    QWidget *scrollWidget;
    QPointer<qm::kit::StateToolTip> stateTooltip;
    std::unique_ptr<GenerateResourcePackThread> processThread;
    QString packFolder;
    qm::kit::ExpandLayout *expandLayout;
    qm::kit::ProgressBar *progressBar;
    QLabel *packLabel;
    qm::kit::PushSettingCard *packFolderCard;
    qm::kit::SettingCardGroup *metaGroup;
    PushEditSettingCard *metaNameCard;
    PushEditSettingCard *metaDescCard;
    qm::kit::ComboBoxSettingCard *metaVersionCard;
    qm::kit::SettingCardGroup *funcGroup;
    qm::kit::PrimaryPushSettingCard *buttonBoxCard;

    // Every worker the page starts is added here.
    WorkerSet workers;

public slots:
    void generate_resourcepack();
    void on_process_finished(const QString &zipPath, const qm::util::SkippedList &skipped);
    void on_process_failed(const QString &error_msg);

private slots:
    void showRestartTooltip();
    void onPackFolderCardClicked();

private:
    void initWidget();
    void initLayout();
    void connectSignalToSlot();
    // Back to idle after a job's end report: the generate card takes presses again.
    void endJob();

    bool m_running = false;
    // The failure bar and the skipped-files bar of the last job, taken down when the next job
    // starts.
    QPointer<qm::kit::InfoBar> m_failureBar;
    QPointer<qm::kit::InfoBar> m_skippedBar;
    // The tool tip of the latest job, while it stands.
    QPointer<qm::kit::StateToolTip> m_lastTip;
};
