// The work page, the translator's workbench: the work folder's browser, the progress bar with
// the browse and review views of the current document, the glossary panel, the remaining time
// and the log. It opens documents, runs machine pre-translations on them and reports in bars.
#pragma once

#include "common/lang/lang.h"
#include "common/translate/lang_translate_thread.h"
#include "common/util/worker_set.h"
#include "kit/widgets/info_bar.h"
#include "kit/widgets/scroll_area.h"
#include "kit/widgets/state_tool_tip.h"

#include <QPointer>

#include <functional>
#include <memory>
#include <optional>

class QHBoxLayout;
class QLabel;
class QTimer;
class QVBoxLayout;
class FileBrowser;
class PivotInterface;
class SearchDictInterface;

namespace qm::kit {
class Action;
class ProgressBar;
class RoundMenu;
class TextEdit;
class TransparentDropDownPushButton;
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
    // Adds a message to the log as one line of plain text. Messages that arrive together (a fast
    // run sends thousands a second) are written in one step, within a frame; flush_log writes
    // those still waiting at once.
    void update_trans_log(const QString &info);
    void flush_log();
    // Empties the log, messages still waiting included (every file or folder chosen does).
    void clear_log();
    bool is_translating() const { return m_running; }

    // Saving (F3, F4, F5).
    void handle_save();
    void handle_save_as();
    void handle_save_cache();
    // Writes the current document's translated rows to `path` and reports in a bar; an empty
    // path writes nothing.
    void save_lang_file(const QString &path);
    // The save-as dialog's answer: the chosen path (empty when cancelled) and the selected filter.
    struct SaveAnswer
    {
        QString path;
        QString filter;
    };
    using SaveDialog = std::function<SaveAnswer(QWidget *parent, const QString &caption, const QString &start,
                                                const QString &filter)>;
    // Tests answer the dialog themselves.
    void set_save_dialog(SaveDialog dialog) { m_saveDialog = std::move(dialog); }

    // "从旧版本迁移": translations of the older files in "old" beside the document.
    void handle_migrate();
    // After "开始机翻": offers the update the start-up check found, once per run of the program.
    void check_update();

    // Heights in the columns. In a low window the views and the glossary panel give up height,
    // down to these minimums, before the page scrolls: the command bar, the search box and the
    // log with its end stay in view (at 1366x768 too).
    static constexpr int kViewsMinHeight = 360;
    static constexpr int kGlossaryHeight = 400;
    static constexpr int kGlossaryMinHeight = 180;

    // The bar below the views; null while the page has none.
    QWidget *create_command_bar();

    // Where the page's bars stand: clear of the run's tool tip and of the glossary box, over the
    // log, which every opening empties.
    static constexpr qm::kit::InfoBarPosition kBarPosition = qm::kit::InfoBarPosition::BottomRight;
    // An info bar on the page, on qm::view::bar_host like every bar of the page and its panels:
    // in view whatever the scroll.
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

    // False after an open that failed (reading or filling the views) until a document opens
    // fully again; F3 and F4 then refuse, so that no other document's rows overwrite a file.
    bool document_valid = true;

    // The command bar's menus, actions and drop-down buttons.
    qm::kit::RoundMenu *menu_pre_trans = nullptr;
    qm::kit::RoundMenu *menu_save = nullptr;
    qm::kit::Action *action_trans_start = nullptr;
    qm::kit::Action *action_trans_stop = nullptr;
    qm::kit::Action *action_save_lang = nullptr;
    qm::kit::Action *action_save_lang_as = nullptr;
    qm::kit::Action *action_save_cache = nullptr;
    qm::kit::Action *action_migrate = nullptr;
    qm::kit::TransparentDropDownPushButton *pre_trans_btn = nullptr;
    qm::kit::TransparentDropDownPushButton *save_btn = nullptr;

private:
    void start_run(const Worker::Documents &documents, bool single, std::shared_ptr<Lang> document);
    void end_run();
    // Both views from `rows`; throws what the views throw.
    void refresh_views(const qm::lang::RowListPtr &rows);
    void set_progress_text(const QString &text);
    // The saving form follows the last file chosen: a quest's back-fill after a ".snbt".
    bool quest_kind() const;
    // Shows why F3 and F4 write nothing after a failed open; true when they must not.
    bool refuse_invalid_document();
    // The quest's back-fill folder made when missing; false, with the bar shown, when it cannot be.
    bool create_backfill_folder();

    WorkerFactory m_makeWorker;
    QStringList m_pendingLog;
    QTimer *m_logTimer = nullptr;
    bool m_running = false;
    // Rows of the run under way whose results are stored.
    int m_rowsDone = 0;
    // The page's document that the run under way translates (none for a batch).
    std::shared_ptr<Lang> m_runDocument;
    SaveDialog m_saveDialog;
};
