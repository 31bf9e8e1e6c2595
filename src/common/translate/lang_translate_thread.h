// The translation worker: translates every row of one document or of a list of documents, in
// order, on its own thread, through its own Translator (a row of references alone keeps its
// source and is sent nowhere); reports progress, log lines and the remaining time; writes each
// document's progress cache when the document is done; and ends every run with exactly one
// report: finished (completed or stopped) or error (failed).
#pragma once

#include "common/lang/lang.h"
#include "common/translate/translator.h"

#include <QList>
#include <QThread>

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

namespace qm::translate {

class LangTranslateThread : public QThread
{
    Q_OBJECT

public:
    // The worker keeps its own copies of the documents: a copy shares the row list with the
    // page's document, and its other fields are the worker's alone.
    using Documents = QList<qm::lang::Lang>;

    // Makes the translator (with back end "1" this loads the local model and may throw).
    LangTranslateThread(const Documents &lang, const QString &from_lang, const QString &to_lang,
                        const QString &app_key, const QString &app_secret, QObject *parent = nullptr);
    LangTranslateThread(const qm::lang::Lang &lang, const QString &from_lang, const QString &to_lang,
                        const QString &app_key, const QString &app_secret, QObject *parent = nullptr);
    // With a translator made elsewhere (a stand-in in tests, one with a shorter limit).
    LangTranslateThread(const Documents &lang, std::unique_ptr<Translator> translator, QObject *parent = nullptr);
    // Stops a run still going and waits for its thread.
    ~LangTranslateThread() override;

    // Asks the run to end before its next row; returns at once.
    void stop();

    // For a batch, set before start(): a row that already holds a translation (its documents
    // were just read, so one from its progress cache, perhaps reviewed by the translator) keeps
    // it and is not sent. A run over the open document (false, the default) translates every row.
    void set_keep_translations(bool keep) { m_keep_translations = keep; }

    // Starts the run on its own thread. After run() has returned, Qt's end-of-thread
    // notification still reads this object (its meta-object, for queued receivers); a direct
    // receiver connected last takes m_ended there, and the destructor takes it after wait(), so
    // that read too is ordered before the members go, also for tools that cannot see inside
    // QThread. Hides QThread::start, which the pages never call through a QThread pointer.
    void start(Priority priority = InheritPriority);

    int count() const { return m_count; }
    // After the run's end report: whether a stop ended it before its last row.
    bool stopped() const { return m_stopped.load(); }
    // After the run's end report: the progress cache that the end of document i rebuilt (empty
    // when the run did not get there), taken away from the worker.
    boost::json::object take_cache(qsizetype i);
    Translator &translator() { return *m_translator; }

    // "预计还需: %.f分%.f秒" for rows_left rows of `seconds` each.
    static QString remaining_time_text(long long rows_left, double seconds);
    QString estimated_time_remaining(double single_run_time) const;

    // A row whose source in its document is no text (an object, a list, a number or a literal
    // of a JSON file) holds that value's JSON text, which must not go to a service: these throw
    // qm::Error naming the key, for one row or for the first such row of a document.
    static void check_source(const qm::lang::Lang &lang, qsizetype row);
    static void check_sources(const qm::lang::Lang &lang);

    static inline const QString kTimeoutMessage = QStringLiteral("  请求超时，请检查你的接口配置是否正确");

signals:
    // The worker's own end report of a run that completed or was stopped. It hides QThread's
    // end-of-thread notification, which also comes after a failed run and is not a report.
    void finished();
    void progress(int percent);
    void index(const QString &text);
    void info(const QString &text);
    void error(const QString &text);
    void remain_time(const QString &text);
    // After a row's result has been stored: the row's index in its document (from 0).
    void row_stored(int index);

public slots:
    void handle_emit_process_info(const QString &info);

protected:
    void run() override;

private:
    // false when a stop was seen before a row.
    bool trans(qm::lang::Lang &lang);
    void calculate_count();
    void end_with_failure(const QString &message);
    void end_with_finished();

    std::vector<qm::lang::Lang> m_lang; // worker thread only once the run has started
    std::unique_ptr<Translator> m_translator;
    int m_count = 0;
    int m_current_index = 0;
    bool m_keep_translations = false;
    std::atomic<bool> m_stop_requested{false};
    std::atomic<bool> m_stopped{false};
    bool m_reported = false; // worker thread only
    // Held by run() from start to end; the destructor takes it after wait(), which orders the
    // end of the run before the members go also for tools that cannot see inside QThread.
    std::mutex m_running;
    std::mutex m_ended;
    QMetaObject::Connection m_end_marker;
};

// A log message of a run as one line of plain text: each line break ("\r\n", "\n", "\r", a
// vertical tab, a form feed, U+0085, U+2028, U+2029) written as the two characters "\n", as
// language files write it.
QString log_line(const QString &message);

} // namespace qm::translate
