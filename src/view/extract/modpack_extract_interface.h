// The modpack extraction page: the user chooses a game folder, the page scans it at once, three
// folder list cards show what the scan found, and "提取" extracts what is still listed into the
// work folder. One job (a scan or an extraction) runs at a time, on a worker thread.
//
// Seams for tests:
//  - folderChooser: (parent, caption, start folder) -> the chosen folder, or "" for a cancel;
//    Qt's existing-folder dialog by default.
//  - workerFactory: makes the scan and extraction workers. A test may hand back its own subclass
//    of CheckThread / ProcessThread (override run() to script the reports). The page connects
//    the worker's signals, adds it to `workers` and starts it; it reads the scan's result() after
//    finished and the extraction's report() after finished.
//  - MessageBoxBase::setExecHook answers the extraction's confirmation and the card's dialogs.
#pragma once

#include "common/modpack/check_thread.h"
#include "common/modpack/process_thread.h"
#include "common/modpack/scan.h"
#include "common/util/worker_set.h"
#include "components/tool_page_frame.h"

#include <QPointer>

#include <functional>
#include <memory>
#include <optional>

class QLabel;
class FolderListCard;
namespace qm::kit {
class ExpandLayout;
class InfoBar;
class ProgressBar;
class PushSettingCard;
class PrimaryPushSettingCard;
class SettingCardGroup;
class StateToolTip;
class SwitchSettingCard;
} // namespace qm::kit

class ModpackExtractInterface : public ToolPageFrame
{
    Q_OBJECT
public:
    explicit ModpackExtractInterface(QWidget *parent = nullptr);

    // Asks every worker of the page that still runs to stop and waits for its thread;
    // the main window calls it before the program ends. A stopped worker sends no end report.
    void stop_and_wait();

    using FolderChooser = std::function<QString(QWidget *parent, const QString &caption, const QString &dir)>;
    static FolderChooser folderChooser;

    struct WorkerFactory
    {
        std::function<qm::modpack::CheckThread *(const QString &packFolder)> scan;
        std::function<qm::modpack::ProcessThread *(std::vector<qm::sources::Mod> mods, QStringList ftbq,
                                                   QStringList bq, QString ftbqFolder)>
            extract;
    };
    // The real workers unless a test replaced them; reset with defaultWorkerFactory().
    static WorkerFactory workerFactory;
    static WorkerFactory defaultWorkerFactory();

    bool jobRunning() const { return m_job != Job::None; }

    // Every worker the page starts is added here.
    WorkerSet workers;

    QString packFolder;
    std::vector<qm::sources::Mod> un_trans_mod_list;
    QStringList ftbq_list;
    QStringList bq_list;

    // The workers of the latest scan and the latest extraction (owned by the page).
    std::unique_ptr<qm::modpack::CheckThread> checkThread;
    std::unique_ptr<qm::modpack::ProcessThread> processThread;
    QPointer<qm::kit::StateToolTip> stateTooltip;

    QWidget *scrollWidget;
    qm::kit::ExpandLayout *expandLayout;
    qm::kit::ProgressBar *progressBar;
    QLabel *packLabel;
    qm::kit::PushSettingCard *packFolderCard;
    qm::kit::SettingCardGroup *extractFileGroup;
    FolderListCard *modFolderCard;
    FolderListCard *ftbqFolderCard;
    FolderListCard *bqFolderCard;
    qm::kit::SettingCardGroup *configGroup;
    qm::kit::SwitchSettingCard *lowVersionLangFormatCard;
    qm::kit::SettingCardGroup *funcGroup;
    qm::kit::PrimaryPushSettingCard *buttonBoxCard;

public slots:
    void check_modpack();
    void generate_lang();
    void update_card();
    void on_finished(const QString &text);
    void show_info(const QString &text);
    void on_failed(const QString &error_msg);

private slots:
    void showRestartTooltip();
    void onPackFolderCardClicked();

private:
    enum class Job { None, Scan, Extract };

    void initWidget();
    void initLayout();
    void connectSignalToSlot();
    void beginJob(Job job, const QString &title);
    void endJob();
    void setTipContent(const QString &text);
    // The bar at a job's end that tells what the translator should know beyond success: the
    // language files merged, quest texts it cannot reach and the files passed over (the first
    // few named, all of them written to `reportPath`). It stays until closed. None when there
    // is nothing to say.
    qm::kit::InfoBar *showEndNotes(const qm::modpack::SkippedList &skipped, const QString &reportPath,
                                   bool questLangFiles, int mergedFiles);

    Job m_job = Job::None;
    // The lists of the latest scan that finished; a failed scan leaves it as it was.
    std::optional<qm::modpack::ScanResult> m_lastScan;
    QList<QPointer<qm::kit::InfoBar>> m_scanWarnings;
    QPointer<qm::kit::InfoBar> m_extractNotes;
    // The tool tip of the latest job, while it stands.
    QPointer<qm::kit::StateToolTip> m_lastTip;
};
