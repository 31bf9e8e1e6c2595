// The Baidu back end of the translator: an OAuth client-credentials token, then one
// text-translation request per text, both read whatever the HTTP status says.
#include "common/json/json.h"
#include "common/net/http.h"
#include "common/translate/secrets.h"
#include "common/translate/translator.h"

namespace qm::translate {

namespace {

const QString kErrorPrefix = QStringLiteral("翻译出错：");

// The reply as JSON, or nothing when it is not JSON at all.
std::optional<boost::json::value> parse_reply(const QByteArray &body)
{
    // A parse error becomes an empty result, so that each caller can word its own message with the
    // HTTP status.
    try {
        return qm::json::parse(std::string_view(body.constData(), size_t(body.size())));
    } catch (const qm::Error &) {
        return std::nullopt;
    }
}

// Why no translation could be read from the reply, or nothing when `dst` holds it. The
// service's error code is named unless it holds a piece of one of the secrets; it is looked
// at whole, before it is cut to length.
QString read_translation(const boost::json::value &reply, QString &dst, Secrets secrets)
{
    // Walks the reply from the outside in: result, trans_result, its first item, dst. The first
    // step that does not fit returns its own reason, and dst is written only after the last one
    // has passed.
    const boost::json::object *top = reply.if_object();
    if (!top)
        return QStringLiteral("回复不是 JSON 对象");
    const boost::json::value *result = top->if_contains("result");
    if (!result) {
        // The error code is looked at only when result is missing; beside a result it is ignored.
        const boost::json::value *code = top->if_contains("error_code");
        if (code) {
            const QString text = qm::json::text_of(*code);
            if (quotes_secret(text, secrets))
                return QStringLiteral("服务返回了错误码，回复中没有 result");
            return QStringLiteral("服务返回错误码 %1，回复中没有 result").arg(text.left(32));
        }
        return QStringLiteral("回复中没有 result");
    }
    if (!result->is_object())
        return QStringLiteral("回复中的 result 不是对象");
    const boost::json::value *list = result->as_object().if_contains("trans_result");
    if (!list)
        return QStringLiteral("回复中没有 trans_result");
    if (!list->is_array())
        return QStringLiteral("回复中的 trans_result 不是数组");
    if (list->as_array().empty())
        return QStringLiteral("回复中的 trans_result 为空");
    // Only the first item is used; further ones are ignored.
    const boost::json::value &first = list->as_array().front();
    if (!first.is_object())
        return QStringLiteral("trans_result 的第一项不是对象");
    const boost::json::value *text = first.as_object().if_contains("dst");
    if (!text)
        return QStringLiteral("回复中没有 dst");
    const auto dst_text = qm::json::string_text(*text);
    if (!dst_text)
        return QStringLiteral("回复中的 dst 不是文本");
    dst = qm::json::to_qstring(*dst_text);
    // An empty reason is the success signal that baidu_translate tests for, so every failure above
    // must return some text.
    return QString();
}

} // namespace

// Fetches a token and stores it in m_access_token. Failures throw before the assignment, so the
// member then keeps the value it had.
void Translator::get_access_token(const Deadline &deadline)
{
    QUrl url = m_baidu_base;
    url.setPath(QStringLiteral("/oauth/2.0/token"));
    const auto reply = qm::net::http_get(url,
                                         {{QStringLiteral("grant_type"), QStringLiteral("client_credentials")},
                                          {QStringLiteral("client_id"), m_app_key},
                                          {QStringLiteral("client_secret"), m_app_secret}},
                                         kBaiduTokenTimeoutMs, deadline);
    const std::optional<boost::json::value> json = parse_reply(reply.body);
    if (!json)
        throw qm::Error(QStringLiteral("百度翻译获取令牌失败：回复不是有效的 JSON（HTTP %1）").arg(reply.status));
    // A reply that is no object, one without access_token and one whose token is not text all end
    // in the same error below, which is also where a JSON error reply arrives.
    const boost::json::object *top = json->if_object();
    const boost::json::value *token = top ? top->if_contains("access_token") : nullptr;
    const auto token_text = token ? qm::json::string_text(*token) : std::nullopt;
    if (!token_text)
        throw qm::Error(QStringLiteral("百度翻译获取令牌失败：回复中没有 access_token，请检查 AppKey 和 AppSecret"));
    m_access_token = qm::json::to_qstring(*token_text);
}

// Shields the text, makes sure there is a token, sends one request and restores the text from the
// reply. A reply that is not JSON throws, while JSON without a usable translation comes back as a
// result that holds the reason.
Translation Translator::baidu_translate(const QString &text, const Deadline &deadline)
{
    // When pre_process gives nothing, the text is returned as it came and no request is made, not
    // even for a token.
    const std::optional<QString> shielded = pre_process(text);
    if (!shielded)
        return {text};

    boost::json::object body;
    body["from"] = qm::json::to_json_value(m_from_lang);
    body["to"] = qm::json::to_json_value(m_to_lang);
    body["q"] = qm::json::to_json_value(*shielded);
    const std::string bytes = qm::json::dumps(body);

    // The token is fetched on first need and then used again by later calls. It has to be there
    // before the request below, which sends it as a query parameter.
    if (m_access_token.isEmpty())
        get_access_token(deadline);

    QUrl url = m_baidu_base;
    url.setPath(QStringLiteral("/rpc/2.0/mt/texttrans/v1"));
    const auto reply = qm::net::http_post_json(url, {{QStringLiteral("access_token"), m_access_token}},
                                               {{"Content-Type", "application/json;charset=utf-8"}},
                                               QByteArray::fromStdString(bytes), kBaiduTranslateTimeoutMs, deadline);
    // The status is not tested, so a JSON body sent with an HTTP error is still read for its error
    // code.
    const std::optional<boost::json::value> json = parse_reply(reply.body);
    if (!json)
        throw qm::Error(QStringLiteral("百度翻译失败：回复不是有效的 JSON（HTTP %1）").arg(reply.status));

    QString translation;
    // The token counts as a secret beside the key pair, so an error code that quotes any of the
    // three is not shown.
    const QString why = read_translation(*json, translation, {m_app_key, m_app_secret, m_access_token});
    // The reason takes the place of the translation, behind the error prefix, and goes through
    // post_process with the original text just as a real translation does.
    if (!why.isEmpty())
        return {post_process(text, kErrorPrefix + why), 0, true};
    return {post_process(text, translation)};
}

} // namespace qm::translate
