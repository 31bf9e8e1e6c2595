// The work page, the translator's workbench: the work folder's browser, the progress bar with
// the browse and review views of the current document, the glossary panel, the remaining time
// and the log. It opens documents, runs machine pre-translations on them and reports in bars.
#pragma once

#include "common/lang/lang.h"
#include "common/translate/lang_translate_thread.h"
#include "common/util/worker_set.h"
#include "kit/widgets/info_bar.h"
#include "kit/widgets/scroll_area.h"

#include <QPointer>

#include <functional>
#include <memory>
#include <optional>

class QHBoxLayout;
class QLabel;
class QVBoxLayout;
class FileBrowser;
class PivotInterface;
class SearchDictInterface;

namespace qm::kit {
class ProgressBar;
class StateToolTip;
class TextEdit;
} // namespace qm::kit

namespace qm::sources {
class FTBQuest;
}

class WorkInterface : public qm::kit::ScrollArea
{
    Q_OBJECT
public:
    using Lang = qm::lang::Lang;
    using Worker = qm::translate::LangTranslateThread;
    // Makes the worker of a run; tests hand in one with a scripted translator.
    using WorkerFactory = std::function<std::unique_ptr<Worker>(const Worker::Documents &)>;

    explicit WorkInterface(QWidget *parent = nullptr);
    ~WorkInterface() override;

    void initWidget();

    // Opening a file chosen in the browser.
    void handle_choose_file(const QString &path);
    void read_cache_tooltip();
    // "批量预翻译" on a folder of the browser.
    void handle_choose_folder(const QString &path);

    // Runs. One at a time: a start during a run is refused with a bar.
    void handle_translate_start(const std::shared_ptr<Lang> &document, bool single = true);
    void handle_translate_start(const Worker::Documents &documents, bool single = false);
    void handle_translate_stop();
    void on_translation_finished(bool single = true);
    void on_translation_failed(const QString &error_msg);
    void update_trans_log(const QString &info);
    bool is_translating() const { return m_running; }

    // Saving (F3, F4, F5).
    void handle_save();
    void handle_save_as();
    void handle_save_cache();

    // The bar below the views; null while the page has none.
    QWidget *create_command_bar();

    // An info bar on the page.
    qm::kit::InfoBar *show_bar(qm::kit::InfoBarIcon kind, const QString &title, const QString &content,
                               int duration);

    void set_worker_factory(WorkerFactory factory) { m_makeWorker = std::move(factory); }

    // Asks every worker of the page that still runs to stop and waits for its thread;
    // the main window calls it before the program ends.
    void stop_and_wait();

    // Every worker the page starts is added here.
    WorkerSet workers;

    // The lower-cased extension of the last file chosen; none before the first.
    std::optional<QString> ext;
    bool first_update_flag = true;
    // The three rows the views show until the first document.
    qm::lang::RowListPtr data;
    QPointer<qm::kit::StateToolTip> stateTooltip;
    // The worker of the last run started; kept after its end so that a late stop finds it.
    QPointer<Worker> translator_thread;
    // The current document: the page's own, or the last quest's (then it keeps the quest alive).
    std::shared_ptr<Lang> lang;
    std::shared_ptr<qm::sources::FTBQuest> quest;
    QWidget *view = nullptr;
    QHBoxLayout *layout = nullptr;

    FileBrowser *fileBrowser = nullptr;
    SearchDictInterface *searchDictInterface = nullptr;
    QWidget *middleBox = nullptr;
    QVBoxLayout *middleLayout = nullptr;
    PivotInterface *langBrowser = nullptr;
    qm::kit::ProgressBar *progressBar = nullptr;
    QWidget *searchBox = nullptr;
    QVBoxLayout *searchLayout = nullptr;
    QLabel *remain_time_label = nullptr;
    qm::kit::TextEdit *transLog = nullptr;

private:
    void start_run(const Worker::Documents &documents, bool single, std::shared_ptr<Lang> document);
    void end_run();
    // Both views from `rows`; throws what the views throw.
    void refresh_views(const qm::lang::RowListPtr &rows);
    void set_progress_text(const QString &text);

    WorkerFactory m_makeWorker;
    bool m_running = false;
    // The page's document that the run under way translates (none for a batch).
    std::shared_ptr<Lang> m_runDocument;
    // The rows the views were last filled from.
    qm::lang::RowListPtr m_shownRows;
};
