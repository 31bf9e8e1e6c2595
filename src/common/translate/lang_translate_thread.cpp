#include "common/translate/lang_translate_thread.h"

#include "common/error.h"
#include "common/json/json.h"
#include "common/text/strings.h"
#include "common/util/percent.h"

#include <cmath>
#include <cstdio>

namespace qm::translate {

LangTranslateThread::LangTranslateThread(const Documents &lang, const QString &from_lang, const QString &to_lang,
                                         const QString &app_key, const QString &app_secret, QObject *parent)
    : LangTranslateThread(lang, std::make_unique<Translator>(from_lang, to_lang, app_key, app_secret), parent)
{
}

LangTranslateThread::LangTranslateThread(const qm::lang::Lang &lang, const QString &from_lang,
                                         const QString &to_lang, const QString &app_key, const QString &app_secret,
                                         QObject *parent)
    : LangTranslateThread(Documents{lang}, from_lang, to_lang, app_key, app_secret, parent)
{
}

LangTranslateThread::LangTranslateThread(const Documents &lang, std::unique_ptr<Translator> translator,
                                         QObject *parent)
    : QThread(parent), m_translator(std::move(translator))
{
    m_lang.reserve(lang.size());
    for (const qm::lang::Lang &doc : lang)
        m_lang.push_back(doc);
    calculate_count();
}

LangTranslateThread::~LangTranslateThread()
{
    stop();
    wait();
    std::lock_guard run_ended(m_running);
    std::lock_guard thread_ended(m_ended);
}

void LangTranslateThread::start(Priority priority)
{
    // Reconnected at every start so that it stays the last receiver of the notification.
    if (m_end_marker)
        disconnect(m_end_marker);
    m_end_marker = connect(
        this, &QThread::finished, this, [this] { std::lock_guard ended(m_ended); }, Qt::DirectConnection);
    QThread::start(priority);
}

void LangTranslateThread::calculate_count()
{
    qsizetype total = 0;
    for (const qm::lang::Lang &doc : m_lang)
        total += doc.lang_bilingual_list->size();
    m_count = int(total);
}

void LangTranslateThread::stop() { m_stop_requested.store(true); }

boost::json::object LangTranslateThread::take_cache(qsizetype i)
{
    if (i < 0 || std::size_t(i) >= m_lang.size())
        return {};
    return std::move(m_lang[std::size_t(i)].cache_dic);
}

void LangTranslateThread::handle_emit_process_info(const QString &info) { emit this->info(info); }

QString LangTranslateThread::remaining_time_text(long long rows_left, double seconds)
{
    const double t = double(rows_left) * seconds;
    const double s = std::fmod(t, 60.0);
    const double m = (t - s) / 60.0;
    // printf rounds the exact binary value, an exact half to the even neighbour.
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, "预计还需: %.f分%.f秒", m, s);
    return QString::fromUtf8(buffer);
}

QString LangTranslateThread::estimated_time_remaining(double single_run_time) const
{
    return remaining_time_text(m_count - m_current_index, single_run_time);
}

void LangTranslateThread::run()
{
    std::lock_guard running(m_running);
    m_reported = false;
    m_stopped.store(false);
    // Direct: the notices go out on the thread that raised them, so that they keep their place
    // between the row's own log lines whatever thread the receivers live on.
    const auto relay = connect(m_translator.get(), &Translator::spec_format, this,
                               &LangTranslateThread::handle_emit_process_info, Qt::DirectConnection);
    try {
        for (qm::lang::Lang &doc : m_lang) {
            if (!trans(doc)) {
                m_stopped.store(true);
                break;
            }
        }
        end_with_finished();
    } catch (const TimeoutError &) {
        end_with_failure(kTimeoutMessage);
    } catch (const qm::Error &e) {
        end_with_failure(e.message());
    } catch (const std::bad_alloc &) {
        end_with_failure(QStringLiteral("内存不足"));
    } catch (const std::exception &e) {
        end_with_failure(QString::fromUtf8(e.what()));
    } catch (...) {
        end_with_failure(QStringLiteral("未知错误"));
    }
    disconnect(relay);
}

bool LangTranslateThread::trans(qm::lang::Lang &lang)
{
    auto &rows = *lang.lang_bilingual_list;
    const qsizetype n = rows.size();
    qsizetype str_count = 0;
    qsizetype kept = 0;
    for (qsizetype i = 1; i <= n; ++i) {
        if (m_stop_requested.load())
            return false;
        check_source(lang, i - 1);
        ++m_current_index;
        if (m_keep_translations && !rows.value(i - 1, qm::lang::Column::Translation).isEmpty()) {
            ++kept;
            continue;
        }
        const QString source = rows.value(i - 1, qm::lang::Column::Source);
        emit progress(qm::util::percent(i, n));
        if (only_references(source)) {
            // The row keeps its source: the game puts the referenced texts in its place.
            rows.set_machine_result(i - 1, source);
            emit row_stored(int(i - 1));
            emit info(QStringLiteral("跳过（原文只有花括号中的引用，保留原文）:") + source);
            continue;
        }
        str_count += qm::text::code_point_length(source);
        emit index(QStringLiteral("翻译进度:%1,已耗字符：%2").arg(i).arg(str_count));
        emit info(QStringLiteral("正在翻译:") + source);
        const Translation result = m_translator->translate(source);
        emit remain_time(estimated_time_remaining(result.seconds));
        // An error text in place of a translation must not overwrite one: it goes into the
        // machine-translation column alone, in one locked step, so an edit of the translation
        // made meanwhile on the GUI thread stays.
        if (result.service_error)
            rows.set_machine_translation(i - 1, result.text);
        else
            rows.set_machine_result(i - 1, result.text);
        emit row_stored(int(i - 1));
        emit info(QStringLiteral("翻译结果为:") + result.text);
    }
    if (kept > 0) {
        emit progress(100);
        emit info(QStringLiteral("保留了进度缓存中已有的 %1 条译文，没有重新翻译").arg(kept));
    }
    lang.save_cache();
    return true;
}

namespace {

[[noreturn]] void fail_on_non_text(const QString &key)
{
    throw qm::Error(QStringLiteral("“%1”的原文不是文本，无法翻译").arg(key));
}

} // namespace

void LangTranslateThread::check_source(const qm::lang::Lang &lang, qsizetype row)
{
    const QString key = lang.lang_bilingual_list->value(row, qm::lang::Column::Key);
    // Rows are made one per entry in the document's order, so the entry at the row's place is
    // nearly always its own.
    const std::string utf8 = key.toStdString();
    const boost::json::value *source = nullptr;
    if (row < qsizetype(lang.lang_dic.size()) && (lang.lang_dic.begin() + row)->key() == utf8)
        source = &(lang.lang_dic.begin() + row)->value();
    else
        source = lang.lang_dic.if_contains(utf8);
    if (source && !qm::json::string_text(*source))
        fail_on_non_text(key);
}

void LangTranslateThread::check_sources(const qm::lang::Lang &lang)
{
    for (const auto &entry : lang.lang_dic) {
        if (!qm::json::string_text(entry.value()))
            fail_on_non_text(qm::json::to_qstring(entry.key()));
    }
}

void LangTranslateThread::end_with_finished()
{
    if (m_reported)
        return;
    m_reported = true;
    emit finished();
}

void LangTranslateThread::end_with_failure(const QString &message)
{
    if (m_reported)
        return;
    if (m_stop_requested.load()) {
        // The run was asked to stop: it ends as a stopped run, but the failure is still told.
        emit info(QStringLiteral("终止时出错:") + message);
        m_stopped.store(true);
        end_with_finished();
        return;
    }
    m_reported = true;
    emit error(message);
}

QString log_line(const QString &message)
{
    QString line;
    line.reserve(message.size());
    for (qsizetype i = 0; i < message.size(); ++i) {
        const QChar c = message.at(i);
        if (c == u'\r' || c == u'\n' || c == u'\v' || c == u'\f' || c == QChar(0x85) || c == QChar(0x2028)
            || c == QChar(0x2029)) {
            line += QLatin1String("\\n");
            if (c == u'\r' && i + 1 < message.size() && message.at(i + 1) == u'\n')
                ++i;
        } else {
            line += c;
        }
    }
    return line;
}

} // namespace qm::translate
