/*
 * Sends messages to a chat-completions service and returns the text of the first choice. The
 * constructor checks and stores what stays the same between requests: endpoint, key and
 * organization. create_completion relies on those checks and changes no member, so one client
 * serves many calls. Failures of the settings or the reply are thrown as qm::Error, and of a
 * service's error reply only the status and a code that passed error_code_of reach the message.
 */
#include "common/translate/chat_client.h"

#include "common/json/json.h"
#include "common/net/http.h"
#include "common/translate/secrets.h"

#include <QRegularExpression>

namespace qm::translate {

namespace {

bool usable_header_value(const QString &value)
{
    // A line break in a header value would end that header and begin another, so control
    // characters are refused. An empty value passes.
    for (const QChar c : value)
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            return false;
    return true;
}

// A short machine-readable code the service gave with its error ("invalid_api_key"), if any.
// The service's own message is left out: it may quote part of the key, and so may a code,
// which is then left out as well.
QString error_code_of(const boost::json::value &reply, const QString &key)
{
    const auto *top = reply.if_object();
    const auto *error = top ? top->if_contains("error") : nullptr;
    if (!error || !error->is_object())
        return QString();
    static thread_local const QRegularExpression identifier(QStringLiteral("^[A-Za-z0-9_.-]{1,64}$"));
    // "code" is preferred, but one that does not qualify, such as a text with a space in it, lets
    // "type" have its turn.
    for (const char *member : {"code", "type"}) {
        const auto *v = error->as_object().if_contains(member);
        if (v && (qm::json::string_text(*v) || v->is_int64())) {
            const QString text = qm::json::text_of(*v);
            if (identifier.match(text).hasMatch() && !quotes_secret(text, {key}))
                return text;
        }
    }
    return QString();
}

} // namespace

ChatClient::ChatClient(const QString &base_url, const QString &organization, const QString &api_key, int timeout_ms)
    : m_timeout_ms(timeout_ms)
{
    QString base = base_url.trimmed();
    // The path added below starts with a slash, so a base ending in "/v1//" is first cut to "/v1"
    // to avoid doubled slashes.
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    m_endpoint = QUrl(base + QStringLiteral("/chat/completions"), QUrl::StrictMode);
    const QString scheme = m_endpoint.scheme().toLower();
    // A query or fragment in the base would swallow the path added after it, so both are refused.
    if (base.isEmpty() || !m_endpoint.isValid() || m_endpoint.host().isEmpty() ||
        (scheme != QLatin1String("http") && scheme != QLatin1String("https")) || m_endpoint.hasQuery() ||
        m_endpoint.hasFragment())
        throw qm::Error(QStringLiteral("对话服务的接口地址无效，请在设置中填写以 http:// 或 https:// 开头的地址"));
    // The key is not trimmed, so one pasted with a line break at its end is refused here.
    if (!usable_header_value(api_key))
        throw qm::Error(QStringLiteral("对话服务的密钥含有无效字符"));
    const QString org = organization.trimmed();
    // An empty ID or the placeholder leaves m_organization empty, and create_completion then sends
    // no organization header.
    if (!org.isEmpty() && org != kOrgIdPlaceholder) {
        if (!usable_header_value(org))
            throw qm::Error(QStringLiteral("对话服务的组织 ID 含有无效字符"));
        m_organization = org.toUtf8();
    }
    m_key = api_key.toUtf8();
}

QString ChatClient::create_completion(const QString &model, const QList<ChatMessage> &messages,
                                      const Deadline &deadline) const
{
    boost::json::array list;
    for (const ChatMessage &m : messages) {
        boost::json::object message;
        message["role"] = qm::json::to_json_value(m.role);
        message["content"] = qm::json::to_json_value(m.content);
        list.push_back(std::move(message));
    }
    boost::json::object body;
    body["model"] = qm::json::to_json_value(model);
    body["messages"] = std::move(list);

    qm::net::Headers headers{{"Authorization", "Bearer " + m_key}};
    if (!m_organization.isEmpty())
        headers.append({"OpenAI-Organization", m_organization});
    const auto reply = qm::net::http_post_json(m_endpoint, {}, headers, QByteArray::fromStdString(qm::json::dumps(body)),
                                               m_timeout_ms, deadline);

    // A body that is not JSON is no error yet: with a failing status, an HTML page for example,
    // the status is the more useful thing to report, so that is tested first.
    std::optional<boost::json::value> json;
    try {
        json = qm::json::parse(std::string_view(reply.body.constData(), size_t(reply.body.size())));
    } catch (const qm::Error &) {
    }
    if (reply.status < 200 || reply.status > 299) {
        const QString code = json ? error_code_of(*json, QString::fromUtf8(m_key)) : QString();
        // A 401 with the code "invalid_api_key" ends in "HTTP 401，invalid_api_key". The code is
        // one that matched the identifier pattern, so it holds no "%" that could upset the
        // formatting.
        throw qm::Error(code.isEmpty() ? QStringLiteral("对话服务返回错误（HTTP %1）").arg(reply.status)
                                       : QStringLiteral("对话服务返回错误（HTTP %1，%2）").arg(reply.status).arg(code));
    }
    if (!json)
        throw qm::Error(QStringLiteral("对话服务的回复不是有效的 JSON"));
    // Each pointer is null when the step before it did not fit, so a reply of the wrong shape ends
    // in one of the two errors below and is never dereferenced.
    const auto *top = json->if_object();
    const auto *choices = top ? top->if_contains("choices") : nullptr;
    if (!choices || !choices->is_array() || choices->as_array().empty())
        throw qm::Error(QStringLiteral("对话服务的回复中没有任何结果"));
    const auto &first = choices->as_array().front();
    const auto *message = first.is_object() ? first.as_object().if_contains("message") : nullptr;
    const auto *content = message && message->is_object() ? message->as_object().if_contains("content") : nullptr;
    const auto text = content ? qm::json::string_text(*content) : std::nullopt;
    // Only missing content or content that is not text is an error; an empty text is returned as
    // the answer.
    if (!text)
        throw qm::Error(QStringLiteral("对话服务的回复中没有译文内容"));
    return qm::json::to_qstring(*text);
}

} // namespace qm::translate
