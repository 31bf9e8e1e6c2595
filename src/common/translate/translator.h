// The translator: one source text at a time into Simplified Chinese through the back end chosen
// at start-up (Baidu web API, local model, chat completions), under a per-text time limit, with
// the time each text took. The limit is a deadline that every back end honours (web requests are
// aborted, the local model checks it at every step), so a call never outlives translate() and
// nothing of a call that ran out of time ever reaches a row.
#pragma once

#include "common/translate/backend_kind.h"
#include "common/translate/deadline.h"
#include "common/translate/shielding.h"

#include <QObject>
#include <QString>
#include <QUrl>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace qm::translate {

class LocalModel;
class ChatClient;

// The settings the translator takes once at start-up and keeps until the program ends.
struct StartupSettings
{
    // "TranslateApi" parsed; nothing for a value that names no back end.
    std::optional<BackendKind> api = BackendKind::LocalModel;
    bool original = false;             // "KeepOriginal"
    QString model_name = QStringLiteral("gpt-3.5-turbo");
};

// Address, organisation and key of the chat service, read when a translator makes its client.
struct ChatSettings
{
    QString base_url;
    QString organization;
    QString api_key;
};

// One translated text.
struct Translation
{
    QString text;
    double seconds = 0; // steady clock, rounded to two decimal places
    // The service answered without a translation and `text` is our error text in its place:
    // it belongs in the machine-translation column only, never over a translation.
    bool service_error = false;
};

inline constexpr std::chrono::milliseconds kTranslateLimit{20000};
inline constexpr int kBaiduTokenTimeoutMs = 3000;
inline constexpr int kBaiduTranslateTimeoutMs = 5000;
inline constexpr int kChatTimeoutMs = 10000;
inline const QString kLocalModelFolder = QStringLiteral("./models/minecraft-en-zh");
inline const QString kBaiduBase = QStringLiteral("https://aip.baidubce.com");

class Translator : public QObject
{
    Q_OBJECT

public:
    // Takes "TranslateApi", "KeepOriginal" and "ModelName" from the configuration store.
    // Start-up calls it once, after the store is loaded and before any window exists.
    static void capture_startup_settings();
    static void set_startup_settings(const StartupSettings &settings);
    static StartupSettings startup_settings();

    // With the local model back end loads the model before it returns (and fails when it cannot).
    Translator(const QString &from_lang, const QString &to_lang, const QString &key, const QString &secret,
               QObject *parent = nullptr);
    ~Translator() override;

    // Translates one text; throws TimeoutError when the limit passes and the back end's own
    // qm::Error otherwise. No failure text carries a key, secret or token. A text of references
    // alone (only_references) reaches no back end: it comes back as it is, with a notice.
    Translation translate(const QString &text);

    void set_limit(std::chrono::milliseconds limit) { m_limit = limit; }
    std::chrono::milliseconds limit() const { return m_limit; }
    void set_baidu_base(const QUrl &base) { m_baidu_base = base; }
    void set_chat_settings_source(std::function<ChatSettings()> source) { m_chat_settings = std::move(source); }
    std::optional<BackendKind> api() const { return m_api; }

    // Shielding of the Baidu and local back ends; notices go out on spec_format.
    std::optional<QString> pre_process(const QString &line);
    QString post_process(const QString &text_, const QString &translate);

    // The back ends.
    Translation baidu_translate(const QString &text, const Deadline &deadline);
    void get_access_token(const Deadline &deadline);
    QString local_translate(const QString &text, const Deadline &deadline);
    void init_local_model();
    QString gpt_translate(const QString &text, const Deadline &deadline);
    void init_openai_model();
    static QString generate_prompt(const QString &text);

signals:
    void spec_format(const QString &text);

protected:
    // For translators of tests: the given start-up values, nothing loaded.
    Translator(const StartupSettings &settings, QObject *parent);
    // Chooses the back end; a stand-in translator overrides it.
    virtual Translation dispatch(const QString &text, const Deadline &deadline);

private:
    Shielding shielding();
    QString scrub(QString message) const;

    const std::optional<BackendKind> m_api;
    const bool m_original;
    const QString m_model_name;
    QString m_from_lang;
    QString m_to_lang;
    QString m_app_key;
    QString m_app_secret;
    QString m_access_token;
    std::unique_ptr<LocalModel> m_model;
    std::unique_ptr<ChatClient> m_client;
    QString m_chat_key; // kept only to scrub it out of failure texts
    std::chrono::milliseconds m_limit = kTranslateLimit;
    QUrl m_baidu_base{kBaiduBase};
    std::function<ChatSettings()> m_chat_settings;
};

// The chat settings as the configuration store holds them now.
ChatSettings chat_settings_from_config();

} // namespace qm::translate
