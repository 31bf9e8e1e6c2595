#include "common/translate/translator.h"

#include "common/translate/chat_client.h"
#include "common/translate/local/local_model.h"
#include "common/translate/secrets.h"
#include "common/util/func_timer.h"

#include <mutex>
#include <new>

namespace qm::translate {

namespace {

std::mutex &settings_mutex()
{
    static std::mutex m;
    return m;
}

StartupSettings &settings_store()
{
    static StartupSettings s;
    return s;
}

} // namespace

void Translator::set_startup_settings(const StartupSettings &settings)
{
    std::lock_guard lock(settings_mutex());
    settings_store() = settings;
}

StartupSettings Translator::startup_settings()
{
    std::lock_guard lock(settings_mutex());
    return settings_store();
}

Translator::Translator(const QString &from_lang, const QString &to_lang, const QString &key, const QString &secret,
                       QObject *parent)
    : Translator(startup_settings(), parent)
{
    m_from_lang = from_lang;
    m_to_lang = to_lang;
    m_app_key = key;
    m_app_secret = secret;
    m_chat_settings = chat_settings_from_config;
    if (m_api == BackendKind::LocalModel)
        init_local_model();
}

Translator::Translator(const StartupSettings &settings, QObject *parent)
    : QObject(parent), m_api(settings.api), m_original(settings.original), m_model_name(settings.model_name)
{
}

Translator::~Translator() = default;

Translation Translator::translate(const QString &text)
{
    // Nothing of it is text to translate, and a back end would break the references.
    if (only_references(text)) {
        emit spec_format(kNoticeReferencesOnly);
        return {text};
    }
    const Deadline deadline = Deadline::after(m_limit);
    // The timing encloses the limit: the seconds include handing the call over and back.
    auto timed = qm::util::func_timer([this, &deadline](const QString &t) { return dispatch(t, deadline); });
    Translation result;
    try {
        auto [translation, seconds] = timed(text);
        result = std::move(translation);
        result.seconds = seconds;
    } catch (const TimeoutError &) {
        throw TimeoutError(QStringLiteral("翻译超过了 %1 秒的时限").arg(m_limit.count() / 1000.0));
    } catch (const qm::Error &e) {
        throw qm::Error(scrub(e.message()));
    } catch (const std::bad_alloc &) {
        throw qm::Error(QStringLiteral("翻译失败：内存不足"));
    } catch (const std::exception &e) {
        throw qm::Error(scrub(QStringLiteral("翻译失败：") + QString::fromUtf8(e.what())));
    }
    // A back end that came back after the limit is treated as one that never came back.
    if (deadline.expired())
        throw TimeoutError(QStringLiteral("翻译超过了 %1 秒的时限").arg(m_limit.count() / 1000.0));
    if (result.service_error)
        result.text = scrub(result.text);
    return result;
}

Translation Translator::dispatch(const QString &text, const Deadline &deadline)
{
    if (!m_api)
        return {text};
    switch (*m_api) {
    case BackendKind::Baidu:
        return baidu_translate(text, deadline);
    case BackendKind::LocalModel:
        return {local_translate(text, deadline)};
    case BackendKind::Chat:
        return {gpt_translate(text, deadline)};
    }
    return {text};
}

Shielding Translator::shielding()
{
    // Only the Baidu and local back ends shield their texts; the local model takes colour codes
    // as they stand.
    const BackendKind kind = m_api == BackendKind::LocalModel ? BackendKind::LocalModel : BackendKind::Baidu;
    return Shielding{kind, m_original, [this](const QString &notice) { emit spec_format(notice); }};
}

std::optional<QString> Translator::pre_process(const QString &line) { return shielding().pre_process(line); }

QString Translator::post_process(const QString &text_, const QString &translate)
{
    return shielding().post_process(text_, translate);
}

QString Translator::scrub(QString message) const
{
    return scrub_secrets(message, {m_app_key, m_app_secret, m_access_token, m_chat_key});
}

void Translator::init_local_model()
{
    try {
        m_model = LocalModel::load(kLocalModelFolder);
    } catch (const std::bad_alloc &) {
        // A model too large for this machine is a load failure like any other, not a crash
        // of whoever builds the translator.
        throw qm::Error(QStringLiteral("本地模型加载失败：%1：内存不足").arg(kLocalModelFolder));
    }
}

QString Translator::local_translate(const QString &text, const Deadline &deadline)
{
    if (!m_model)
        init_local_model();
    const std::optional<QString> shielded = pre_process(text);
    if (!shielded)
        return text;
    const QString output = m_model->translate(*shielded, deadline);
    return post_process(text, output);
}

} // namespace qm::translate
