/*
 * Runs the work page: it opens a language or quest file as the current document, shows its rows in
 * two views, has a worker thread translate it and saves the result. The views share the document's
 * row list, so edits, stored translations and saving meet in the same rows. Single documents and
 * folder batches both pass through start_run, which allows one run at a time and lets a worker's
 * reports act only while its run is current. A finished or failed run goes through end_run before
 * the page accepts another. Opening a file also sets document_valid, which both language file
 * saves check first.
 */
#include "view/work/work_interface.h"

#include "app/style_sheet.h"
#include "common/config/config.h"
#include "common/json/json.h"
#include "common/sources/ftb_quest.h"
#include "common/lang/migration.h"
#include "common/lang/save_target.h"
#include "common/text/path.h"
#include "common/translate/batch_collection.h"
#include "kit/widgets/button.h"
#include "kit/widgets/message_box.h"
#include "kit/widgets/line_edit.h"
#include "kit/widgets/progress_bar.h"
#include "kit/widgets/state_tool_tip.h"
#include "view/work/bar_host.h"
#include "view/work/browse_lang_widget.h"
#include "view/work/file_browser.h"
#include "view/work/pivot_interface.h"
#include "view/work/review_lang_widget.h"
#include "view/work/search_interface.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollBar>
#include <QShortcut>
#include <QTextCursor>
#include <QTimer>
#include <QVBoxLayout>

using qm::kit::InfoBarIcon;
using qm::lang::Row;
using qm::lang::RowList;
using qm::translate::LangTranslateThread;

namespace {

// What the views show before the first document: rows of no document, never saved.
qm::lang::RowListPtr instruction_rows()
{
    QVector<Row> rows;
    for (const char *text : {"你可以在左侧工作区域内选择json格式的语言文件，双击读取并编辑", "需要注意的是你只能编辑译文",
                             "点击保存进度按钮可以保留此次工作进度"}) {
        Row row;
        row.source = QString::fromUtf8(text);
        rows.append(row);
    }
    return std::make_shared<RowList>(std::move(rows));
}

const char *const kShortcutHelp = "快捷键：\n"
                                  "Ctrl+A-上一条\n"
                                  "Ctrl+D-下一条\n"
                                  "Ctrl+W上个文件\n"
                                  "Ctrl+S下个文件\n"
                                  "Ctrl+Enter开始编辑\n"
                                  "Esc退出编辑\n"
                                  "\n"
                                  "Ctrl+?搜索离线词典\n"
                                  "\n"
                                  "F1/F2-开始/停止机翻\n"
                                  "F3/F4-保存/另存为";

// The default for m_makeWorker, through which start_run gets its workers. The keys are read from
// the configuration at each call, so a changed key counts from the next run on.
std::unique_ptr<LangTranslateThread> make_worker(const LangTranslateThread::Documents &documents)
{
    auto &cfg = qm::cfg();
    return std::make_unique<LangTranslateThread>(documents, QStringLiteral("en"), QStringLiteral("zh"),
                                                 cfg.get(cfg.appKey).toString(), cfg.get(cfg.appSecret).toString());
}

// A qm::Error carries its text as a QString; the what() of other exceptions is read as UTF-8.
QString failure_text(const std::exception &e)
{
    if (const auto *error = dynamic_cast<const qm::Error *>(&e))
        return error->message();
    return QString::fromUtf8(e.what());
}

// Qt's save dialog; the answer's filter is the one selected when the dialog closed.
WorkInterface::SaveAnswer ask_save_path(QWidget *parent, const QString &caption, const QString &start,
                                        const QString &filter)
{
    WorkInterface::SaveAnswer answer;
    // The dialog writes the selected filter into answer.filter, which handle_save_as needs to
    // complete the file ending. A cancelled dialog gives an empty path.
    answer.path = QFileDialog::getSaveFileName(parent, caption, start, filter, &answer.filter);
    return answer;
}

} // namespace

// `lang` starts as an empty document rather than null, because the F1 and F5 handlers dereference
// it without a check, even before a file was opened.
WorkInterface::WorkInterface(QWidget *parent)
    : qm::kit::ScrollArea(parent), data(instruction_rows()), lang(std::make_shared<Lang>()),
      m_makeWorker(make_worker)
{
    view = new QWidget(this);
    layout = new QHBoxLayout(view);
    view->setObjectName(QStringLiteral("view"));
    initWidget();
}

WorkInterface::~WorkInterface()
{
    // The workers are children of the page, so the base destructor would delete them, and Qt
    // aborts the program when a QThread is destroyed while running. The wait therefore has to
    // happen here, before the children go.
    stop_and_wait();
}

void WorkInterface::initWidget()
{
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setWidget(view);
    setWidgetResizable(true);

    fileBrowser = new FileBrowser(qm::cfg().workFolder);
    searchDictInterface = new SearchDictInterface();
    middleBox = new QWidget();
    middleLayout = new QVBoxLayout();
    langBrowser = new PivotInterface(data);
    // The scroll area makes the page's content as high as its columns' preferred heights (it
    // asks for the height for the width, which the browser's wrapping label brings in), so the
    // views and the glossary panel prefer no height of their own: they take what their column
    // leaves, down to their minimum.
    langBrowser->setMinimumHeight(kViewsMinHeight);
    langBrowser->setSizePolicy(langBrowser->sizePolicy().horizontalPolicy(), QSizePolicy::Ignored);
    progressBar = new qm::kit::ProgressBar();
    progressBar->setValue(0);
    middleLayout->addWidget(progressBar);

    // The lambdas capture the page, not the document, so F1 translates whatever `lang` is when the
    // key is pressed. Each connection below copies its function, so this local array may go when
    // the method returns.
    const std::pair<const char *, std::function<void()>> keys[] = {
        {"F1", [this] { handle_translate_start(lang); }},
        {"F2", [this] { handle_translate_stop(); }},
        {"F3", [this] { handle_save(); }},
        {"F4", [this] { handle_save_as(); }},
        {"F5", [this] { handle_save_cache(); }},
    };
    for (const auto &[key, run] : keys) {
        auto *shortcut = new QShortcut(QKeySequence(QString::fromLatin1(key)), view);
        connect(shortcut, &QShortcut::activated, this, run);
    }

    // The views take the height the command bar leaves: a low window shortens them first.
    middleLayout->addWidget(langBrowser, 1);
    if (QWidget *bar = create_command_bar())
        middleLayout->addWidget(bar);
    middleBox->setLayout(middleLayout);

    searchBox = new QWidget();
    searchLayout = new QVBoxLayout();
    searchBox->setFixedWidth(300);

    remain_time_label = new QLabel(QString());
    remain_time_label->setFixedHeight(40);

    transLog = new qm::kit::TextEdit();
    transLog->setStyleSheet(QStringLiteral("background-color: transparent;border:none"));
    transLog->setFixedSize(280, 320);
    transLog->setReadOnly(true);
    transLog->setPlainText(QString::fromUtf8(kShortcutHelp));
    // A log keeps no undo history: it would grow with every line.
    transLog->setUndoRedoEnabled(false);
    m_logTimer = new QTimer(this);
    // One shot 16 ms after the first waiting line: 50 messages arriving within that time cost one
    // insertion into the log instead of 50.
    m_logTimer->setSingleShot(true);
    m_logTimer->setInterval(16);
    connect(m_logTimer, &QTimer::timeout, this, &WorkInterface::flush_log);

    // The glossary panel stands 400 high, or less in a low window, where it gives up height
    // before the log: the log's end and the remaining time stay in view.
    searchDictInterface->setMinimumHeight(kGlossaryMinHeight);
    searchDictInterface->setMaximumHeight(kGlossaryHeight);
    searchDictInterface->setSizePolicy(searchDictInterface->sizePolicy().horizontalPolicy(), QSizePolicy::Ignored);
    searchLayout->addWidget(searchDictInterface, 1);
    searchLayout->addStretch(0);
    searchLayout->addWidget(remain_time_label);
    searchLayout->addWidget(transLog);
    searchBox->setLayout(searchLayout);

    connect(fileBrowser, &FileBrowser::chooseFile, this, &WorkInterface::handle_choose_file);
    connect(fileBrowser, &FileBrowser::chooseFolder, this, &WorkInterface::handle_choose_folder);

    // The three columns were created without a parent; adding them to the layout of `view` makes
    // them its children, and so owned by it.
    layout->addWidget(fileBrowser);
    layout->addWidget(middleBox);
    layout->addWidget(searchBox);

    fileBrowser->setObjectName(QStringLiteral("fileBrowser"));
    transLog->setObjectName(QStringLiteral("transLog"));
    remain_time_label->setObjectName(QStringLiteral("remain_time_label"));

    qm::StyleSheet::WORK_INTERFACE.apply(this);
}

qm::kit::InfoBar *WorkInterface::show_bar(InfoBarIcon kind, const QString &title, const QString &content,
                                          int duration)
{
    return qm::kit::InfoBar::create(kind, title, content, Qt::Horizontal, true, duration, kBarPosition,
                                    qm::view::bar_host(this));
}

// --- opening -------------------------------------------------------------------------------

void WorkInterface::handle_choose_file(const QString &path)
{
    // Reading, checking and showing share one try block. An exception at any step clears
    // document_valid, which blocks F3 and F4 until a later file opens without error.
    clear_log();
    // Changes even when the reading below fails, so quest_kind() may then speak of a file that
    // never opened. The saves ask document_valid before quest_kind() for that reason.
    ext = qm::text::extension_of(path);
    try {
        if (*ext == QLatin1String(".json") || *ext == QLatin1String(".lang")) {
            // The document of a run under way stays the worker's: the file goes into a new one.
            if (m_running && m_runDocument == lang)
                lang = std::make_shared<Lang>();
            lang->read_lang(path);
        } else if (*ext == QLatin1String(".snbt")) {
            auto opened = std::make_shared<qm::sources::FTBQuest>(path);
            quest = opened;
            // The Lang lives inside the quest object. This aliasing pointer points at the Lang but
            // shares ownership of the whole quest, so a run that still holds it keeps the quest
            // alive after another file has replaced `quest`.
            lang = std::shared_ptr<Lang>(opened, &opened->lang());
        } else {
            show_bar(InfoBarIcon::Information, tr("无法读取"), tr("暂时只支持lang与snbt任务文件"), 3000);
        }
        LangTranslateThread::check_sources(*lang);
        read_cache_tooltip();
        refresh_views(lang->lang_bilingual_list);
        set_progress_text(QString());
        if (*ext == QLatin1String(".json") || *ext == QLatin1String(".lang"))
            show_bar(InfoBarIcon::Success, tr("读取成功"), tr("检测为%1语言文件").arg(*ext), 3000);
        else if (*ext == QLatin1String(".snbt"))
            show_bar(InfoBarIcon::Success, tr("读取成功"), tr("检测为snbt任务文件，已提取出需翻译部分"), 3000);
        if (*ext == QLatin1String(".json") || *ext == QLatin1String(".lang") || *ext == QLatin1String(".snbt"))
            document_valid = true;
    } catch (const std::exception &e) {
        document_valid = false;
        show_bar(InfoBarIcon::Error, tr("错误"), failure_text(e), 30000);
    }
}

void WorkInterface::read_cache_tooltip()
{
    if (!lang->cache_dic.empty())
        show_bar(InfoBarIcon::Success, tr("读取到进度缓存"), QString(), 3000);
}

// Both views get the same shared list, not a copy each, so a change made through one is in the
// rows that the other view and the save read.
void WorkInterface::refresh_views(const qm::lang::RowListPtr &rows)
{
    langBrowser->browseInterface->update_table(rows);
    langBrowser->reviewInterface->update_table(rows);
}

void WorkInterface::set_progress_text(const QString &text)
{
    langBrowser->reviewInterface->current_trans_info->setText(text);
}

// --- runs ----------------------------------------------------------------------------------

void WorkInterface::handle_translate_start(const std::shared_ptr<Lang> &document, bool single)
{
    // The document goes along twice: in the list the worker is made from, and as the pointer
    // start_run keeps during a single run to recognise the document and to refill its cache at the
    // end.
    start_run(Worker::Documents{*document}, single, document);
}

void WorkInterface::handle_translate_start(const Worker::Documents &documents, bool single)
{
    start_run(documents, single, nullptr);
}

// The order matters: a running translation refuses the start, then the worker is made, and only
// then does the page's state change. An exception from the factory therefore leaves the page as it
// was, with the previous worker still in place.
void WorkInterface::start_run(const Worker::Documents &documents, bool single, std::shared_ptr<Lang> document)
{
    if (m_running) {
        show_bar(InfoBarIcon::Warning, tr("翻译进行中"), tr("请等本次翻译结束，或按F2终止后再开始"), 5000);
        return;
    }
    std::unique_ptr<Worker> made;
    try {
        made = m_makeWorker(documents);
    } catch (const std::exception &e) {
        show_bar(InfoBarIcon::Error, tr("无法开始翻译"), tr("错误信息:") + failure_text(e), 10000);
        return;
    }
    // A batch leaves the translations its files' progress caches hold as they are.
    made->set_keep_translations(!single);
    // The last run's worker goes once its thread has ended.
    if (Worker *ended = translator_thread.data()) {
        // The last worker may still be winding down, since a reported error ends the run before
        // its thread has ended. Connecting before asking isFinished() leaves no gap: a thread that
        // ends between the two steps is caught by at least one of them, and a second deleteLater
        // changes nothing.
        connect(ended, &QThread::finished, ended, &QObject::deleteLater);
        if (ended->isFinished())
            ended->deleteLater();
    }
    // Ownership passes from the unique_ptr to the page through setParent.
    Worker *worker = made.release();
    worker->setParent(this);
    translator_thread = worker;
    // The stop function holds a QPointer because a later run deletes this worker; called after
    // that, it does nothing.
    workers.add(worker, [w = QPointer<Worker>(worker)] {
        if (w)
            w->stop();
    });
    m_running = true;
    m_runDocument = single ? std::move(document) : nullptr;
    m_rowsDone = 0;

    remain_time_label->clear();
    // Each report of this run acts only while the run is the page's current one.
    const auto whileCurrent = [this, w = QPointer<Worker>(worker)](auto act) {
        // Reports sent from the worker's thread wait in the page's event queue and can arrive
        // late. m_running drops those that come after the run has ended, and the comparison with
        // translator_thread drops those of an earlier worker once a new run has begun.
        return [this, w, act](auto &&...report) {
            if (m_running && w && w == translator_thread)
                act(report...);
        };
    };
    connect(worker, &Worker::finished, this, whileCurrent([this, single] { on_translation_finished(single); }));
    connect(worker, &Worker::progress, this, whileCurrent([this](int value) { progressBar->setValue(value); }));
    connect(worker, &Worker::index, this, whileCurrent([this](const QString &text) { set_progress_text(text); }));
    connect(worker, &Worker::remain_time, this,
            whileCurrent([this](const QString &text) { remain_time_label->setText(text); }));
    connect(worker, &Worker::error, this, whileCurrent([this](const QString &text) { on_translation_failed(text); }));
    connect(worker, &Worker::info, this, whileCurrent([this](const QString &text) { update_trans_log(text); }));
    connect(worker, &Worker::row_stored, this, whileCurrent([this](int) { ++m_rowsDone; }));
    if (single && m_runDocument) {
        // The entry on show follows the worker while the review view shows this run's rows.
        connect(worker, &Worker::row_stored, this,
                whileCurrent([this, rows = m_runDocument->lang_bilingual_list](int row) {
                    // Compared by pointer. Once another document is on show, the same row number
                    // means a different entry there, so the report must not reach the view.
                    if (rows == langBrowser->reviewInterface->data_array)
                        langBrowser->reviewInterface->refresh_row(row);
                }));
    }
    // Started only after all connections are made, so that no early report is lost.
    worker->start();

    progressBar->show();
    auto *tip = new qm::kit::StateToolTip(tr("翻译"), tr("执行中,请耐心等待"), window());
    // At the right end of the middle column's tab row, which is empty, rather than over the
    // glossary box that a translator may use during a long run.
    const int right = middleBox->mapTo(window(), QPoint(middleBox->width(), 0)).x();
    // move() sets the left edge, so the width is taken off: with the column ending at x = 900 and
    // a tip 250 wide, the tip starts at 650.
    tip->move(right - tip->sizeHint().width(), tip->getSuitablePos().y());
    tip->show();
    stateTooltip = tip;
}

// Opens the page for the next run and lets go of the document, so a caller that still needs
// m_runDocument has to copy it first. translator_thread stays set, because the next start_run uses
// it to dispose of the worker.
void WorkInterface::end_run()
{
    m_running = false;
    m_runDocument.reset();
}

void WorkInterface::handle_translate_stop()
{
    if (!translator_thread) {
        show_bar(InfoBarIcon::Warning, tr("终止出错"), tr("错误信息:") + tr("还没有开始过翻译，没有可以终止的任务"),
                 10000);
        return;
    }
    // m_running stays true here. The run ends on the page when the worker's finished report
    // arrives, and until then a new start is refused.
    translator_thread->stop();
    remain_time_label->clear();
}

void WorkInterface::on_translation_finished(bool single)
{
    Worker *worker = translator_thread;
    // Copied before end_run resets the member. It is null after a batch, so the cache step below
    // applies to single runs alone, where the worker's one document has index 0.
    const std::shared_ptr<Lang> document = m_runDocument;
    end_run();
    flush_log();
    progressBar->hide();
    const bool stopped = worker && worker->stopped();
    // A completed document has its progress cache rebuilt, as saving progress does: the page's
    // document then holds what its cache file holds.
    if (document && worker && !stopped)
        qm::json::replace(document->cache_dic, worker->take_cache(0));
    // m_rowsDone has counted the row_stored reports, so a run stopped after 120 of 500 rows reads
    // 120/500.
    if (stateTooltip) {
        // The kit widens the tool tip to the left for the longer text.
        if (stopped)
            stateTooltip->setContent(tr("已终止，已完成 %1/%2 条").arg(m_rowsDone).arg(worker->count()));
        else
            stateTooltip->setContent(tr("完成，你可以在编辑视图中查看!") + QStringLiteral(" \U0001F606"));
        stateTooltip->setState(true);
    }
    // The tip belongs to the run that has just ended; start_run makes a new one.
    stateTooltip = nullptr;
    remain_time_label->clear();
    if (!single)
        return;
    try {
        // Shows `lang`, the document open now, which need not be the one just translated if
        // another file was opened during the run. The review view goes back to its first entry.
        refresh_views(lang->lang_bilingual_list);
    } catch (const std::exception &e) {
        show_bar(InfoBarIcon::Error, tr("错误"), failure_text(e), 30000);
    }
}

void WorkInterface::on_translation_failed(const QString &error_msg)
{
    // Ending the run first makes the filter in start_run drop the finished signal that the thread
    // sends afterwards; otherwise the failure would be followed by the message of a completed run.
    end_run();
    flush_log();
    progressBar->hide();
    show_bar(InfoBarIcon::Error, tr("API调用失败"), tr("错误信息:") + error_msg, 10000);
    // The tool tip tells of a run under way and would turn into a check mark when done: a
    // failed run closes it, and the error bar tells what happened.
    if (stateTooltip)
        stateTooltip->dismiss();
    stateTooltip = nullptr;
}

void WorkInterface::update_trans_log(const QString &info)
{
    m_pendingLog.append(qm::translate::log_line(info));
    // A timer already running is not restarted, so a steady stream of messages cannot keep putting
    // off the flush.
    if (!m_logTimer->isActive())
        m_logTimer->start();
}

void WorkInterface::flush_log()
{
    // Both run endings call this directly, to show the last lines without delay; stopping the
    // timer spares a second, empty flush.
    m_logTimer->stop();
    if (m_pendingLog.isEmpty())
        return;
    // Appended at the end in one insertion, never by re-setting the whole content: the cost does
    // not grow with the log. Each message is plain text made one line, so a block per message.
    QTextCursor cursor(transLog->document());
    cursor.movePosition(QTextCursor::End);
    // The line breaks stand between messages, so a leading one is needed only when the log already
    // has text: "a" and "b" go into an empty log as "a\nb", and a later "c" as "\nc".
    QString text = m_pendingLog.join(u'\n');
    if (!transLog->document()->isEmpty())
        text.prepend(u'\n');
    // The explicit empty format keeps the new text from taking on the format of the text before
    // it.
    cursor.insertText(text, QTextCharFormat());
    m_pendingLog.clear();
    QScrollBar *bar = transLog->verticalScrollBar();
    bar->setValue(bar->maximum());
}

void WorkInterface::clear_log()
{
    // Waiting lines are dropped too; otherwise they would turn up in the emptied log when the
    // timer fires.
    m_logTimer->stop();
    m_pendingLog.clear();
    transLog->clear();
}

// --- folder batch ----------------------------------------------------------------------------

void WorkInterface::handle_choose_folder(const QString &path)
{
    if (is_translating()) {
        // Refused before anything is read: a start during a run shows the page's warning.
        handle_translate_start(Worker::Documents{}, false);
        return;
    }
    clear_log();
    qm::translate::BatchRead read;
    try {
        read = qm::translate::read_batch(qm::translate::collect_batch(path));
    } catch (const std::exception &e) {
        show_bar(InfoBarIcon::Error, tr("错误"), failure_text(e), 30000);
        return;
    }
    // Skipped files do not hold up the batch: with 10 files of which 2 are unreadable, the bar
    // reports the 2 and the run starts with the other 8.
    if (!read.skipped.empty())
        show_bar(InfoBarIcon::Warning, tr("%1 个文件无法读取，已跳过").arg(read.skipped.size()),
                 qm::util::skipped_text(read.skipped), -1);
    handle_translate_start(read.documents, false);
}

// --- saving ----------------------------------------------------------------------------------

bool WorkInterface::quest_kind() const
{
    // `ext` is unset until a first file is chosen, and until then the page is treated as holding a
    // language file.
    return ext && *ext == QLatin1String(".snbt");
}

bool WorkInterface::refuse_invalid_document()
{
    // True means that the caller has to leave, the user having been told already.
    // handle_save_cache does not ask, so progress can be saved even after a failed opening.
    if (document_valid)
        return false;
    show_bar(InfoBarIcon::Warning, tr("未保存"),
             tr("上次打开的文件读取失败，当前内容不属于任何文件。请重新打开要保存的文件；按F5仍可保存进度"), 10000);
    return true;
}

bool WorkInterface::create_backfill_folder()
{
    // Needs `quest` to be set, which both callers check beforehand. On false the error is already
    // on show, so they just return.
    try {
        qm::lang::create_backfill_folder(quest->input_path());
        return true;
    } catch (const std::exception &e) {
        show_bar(InfoBarIcon::Error, tr("保存失败"), tr("错误:%1").arg(failure_text(e)), 10000);
        return false;
    }
}

void WorkInterface::handle_save()
{
    if (refuse_invalid_document() || (quest_kind() && !quest))
        return;
    QString target;
    if (quest_kind()) {
        if (!create_backfill_folder())
            return;
        target = qm::lang::backfill_target(quest->input_path(), quest->quest_name());
    } else {
        target = qm::lang::chinese_file_target(lang->file_path);
        // An unchanged path is refused because writing there would replace the source file. An
        // empty one is let through, and save_lang_file returns on it without writing or showing a
        // bar.
        if (!target.isEmpty() && target == lang->file_path) {
            show_bar(InfoBarIcon::Warning, tr("未保存"),
                     tr("文件名中没有 en_us. 或 en_US.，保存会覆盖原文件。请用另存为(F4)选择保存位置"), 10000);
            return;
        }
    }
    save_lang_file(target);
}

void WorkInterface::handle_save_as()
{
    if (refuse_invalid_document() || (quest_kind() && !quest))
        return;
    qm::lang::SaveAsStart start;
    if (quest_kind()) {
        if (!create_backfill_folder())
            return;
        start = qm::lang::quest_save_as_start(quest->input_path(), quest->quest_name());
    } else {
        start = qm::lang::language_save_as_start(lang->file_path);
    }
    // m_saveDialog, when set, answers in place of Qt's dialog with the same path and filter pair.
    const SaveAnswer answer = m_saveDialog ? m_saveDialog(this, tr("保存文件"), start.path, start.filter)
                                           : ask_save_path(this, tr("保存文件"), start.path, start.filter);
    if (answer.path.isEmpty())
        return;
    // save_lang_file catches and reports its own failures, so this handler is left with an
    // exception from with_filter_ending.
    try {
        save_lang_file(qm::lang::with_filter_ending(answer.path, answer.filter));
    } catch (const std::exception &e) {
        show_bar(InfoBarIcon::Error, tr("保存失败"), tr("错误:%1").arg(failure_text(e)), 10000);
    }
}

void WorkInterface::save_lang_file(const QString &path)
{
    if (path.isEmpty())
        return;
    try {
        // The quest text below is filled from this same table, so the two agree even if a running
        // worker stores more rows in the meantime. Both are complete before write_translations is
        // called, so an exception while building them means that it is never reached.
        const boost::json::object table = qm::lang::translation_table(lang->lang_bilingual_list->snapshot());
        std::optional<QString> quest_text;
        if (quest_kind())
            quest_text = quest->back_fill(qm::lang::translation_pairs(table));
        qm::lang::write_translations(table, path, quest_text);
    } catch (const std::exception &e) {
        show_bar(InfoBarIcon::Error, tr("保存失败"), tr("错误:%1").arg(failure_text(e)), 10000);
        return;
    }
    show_bar(InfoBarIcon::Success, tr("保存成功"), tr("已保存于:%1").arg(path), 10000);
}

void WorkInterface::handle_save_cache()
{
    QString path;
    try {
        path = lang->save_cache();
    } catch (const std::exception &e) {
        show_bar(InfoBarIcon::Error, tr("进度缓存失败"), tr("错误::%1").arg(failure_text(e)), 10000);
        return;
    }
    // Shows the file name alone: for "D:/a/b.json" the last slash is at 4, and mid(5) gives
    // "b.json". Without a slash lastIndexOf gives -1, and mid(0) keeps the whole text.
    show_bar(InfoBarIcon::Success, tr("进度缓存成功"), tr("已保存于 %1").arg(path.mid(path.lastIndexOf(u'/') + 1)),
             5000);
}

// --- migration ---------------------------------------------------------------------------------

void WorkInterface::handle_migrate()
{
    qm::kit::MessageBox notice(tr("须知"),
                               tr("此功能针对专业译者提供，主要从旧版本语言文件中迁移汉化") + u'\n' +
                                   tr("使用时请提前在当前视图所打开的文件同级目录下创建old文件夹并将旧汉化的en_us和zh_cn放到此目录下"),
                               window());
    notice.contentLabel()->setTextFormat(Qt::PlainText);
    if (notice.exec() != QDialog::Accepted)
        return;
    try {
        const std::optional<int> count = qm::lang::migrate_from_old(*lang);
        // A count, even 0, refreshes the views; no count leaves them as they are and is reported
        // as 0.
        if (count)
            refresh_views(lang->lang_bilingual_list);
        show_bar(InfoBarIcon::Success, tr("迁移成功"), tr("导入了%1条").arg(count.value_or(0)), 3000);
    } catch (const std::exception &e) {
        show_bar(InfoBarIcon::Error, tr("迁移失败"), tr("错误:%1").arg(failure_text(e)), 10000);
    }
}

void WorkInterface::stop_and_wait()
{
    // Goes through `workers` because translator_thread names only the latest worker, while an
    // earlier one may still be winding down after an error.
    workers.stop_and_wait();
}
