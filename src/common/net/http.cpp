/*
 * Sends one blocking HTTP request per call and turns the result into a status with a body, or into
 * an exception. The public functions merge the query into the address and hand over to perform,
 * which starts the request and waits in a local event loop. The wait ends when the reply finishes,
 * the body passes the cap, or a single timer set to the nearer time limit fires. The cause is
 * recorded before the reply is aborted, and it is judged before the reply's own error.
 */
#include "common/net/http.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QTimer>

#include <algorithm>
#include <memory>

namespace qm::net {

namespace {

using qm::translate::Deadline;
using qm::translate::TimeoutError;

// Qt's own errorString can quote the request address, so messages are built from the error code
// alone.
QString describe(QNetworkReply::NetworkError code)
{
    switch (code) {
    case QNetworkReply::ConnectionRefusedError:
        return QStringLiteral("服务器拒绝连接");
    case QNetworkReply::RemoteHostClosedError:
        return QStringLiteral("服务器提前关闭了连接");
    case QNetworkReply::HostNotFoundError:
        return QStringLiteral("找不到服务器");
    case QNetworkReply::TimeoutError:
        return QStringLiteral("连接超时");
    case QNetworkReply::SslHandshakeFailedError:
        return QStringLiteral("安全连接建立失败（证书未通过验证）");
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::BackgroundRequestNotAllowedError:
        return QStringLiteral("网络暂时不可用");
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyConnectionClosedError:
    case QNetworkReply::ProxyNotFoundError:
    case QNetworkReply::ProxyTimeoutError:
    case QNetworkReply::ProxyAuthenticationRequiredError:
        return QStringLiteral("代理服务器连接失败");
    case QNetworkReply::ProtocolUnknownError:
    case QNetworkReply::ProtocolInvalidOperationError:
    case QNetworkReply::ProtocolFailure:
        return QStringLiteral("服务器的回复不符合 HTTP 协议");
    default:
        return QStringLiteral("网络错误（代码 %1）").arg(int(code));
    }
}

QUrl with_query(const QUrl &url, const Query &query)
{
    if (query.isEmpty())
        return url;
    QUrl out = url;
    QByteArray text = url.query(QUrl::FullyEncoded).toLatin1();
    // A query already in the address is kept and the new one follows it: "a=1" with the pair b, "x
    // y" gives "a=1&b=x%20y".
    if (!text.isEmpty())
        text += '&';
    text += encode_query(query);
    out.setQuery(QString::fromLatin1(text), QUrl::StrictMode);
    return out;
}

enum class Verb { Get, Post };

HttpResponse perform(const QUrl &target, Verb verb, const Headers &headers, const QByteArray &body,
                     int timeout_ms, const Deadline &deadline)
{
    const QString scheme = target.scheme().toLower();
    if (!target.isValid() || target.host().isEmpty() || (scheme != "http" && scheme != "https"))
        throw qm::Error(QStringLiteral("网络请求失败：地址无效（只支持 http 和 https 地址）"));
    // A deadline that is already spent fails here, before any connection is opened.
    if (deadline.expired())
        throw TimeoutError(QStringLiteral("请求超过时限"));

    QNetworkRequest request(target);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    if (scheme == "https" && QSslSocket::supportsSsl()) {
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        tls.setPeerVerifyMode(QSslSocket::VerifyPeer);
        request.setSslConfiguration(tls);
    }
    bool has_type = false;
    for (const auto &h : headers) {
        if (h.first.compare("Content-Type", Qt::CaseInsensitive) == 0)
            has_type = true;
        // setRawHeader replaces an earlier value, so a repeated name keeps its last one, and the
        // Accept-Encoding set after this loop overrides a caller's.
        request.setRawHeader(h.first, h.second);
    }
    // Asking for the body as it is keeps Qt from inflating a compressed reply past the size cap.
    request.setRawHeader("Accept-Encoding", "identity");
    if (verb == Verb::Post && !has_type)
        request.setRawHeader("Content-Type", "application/json");

    QNetworkAccessManager manager;
    manager.setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
    // The manager is the reply's parent. Declared after it, the reply is destroyed first and
    // detaches itself, so it is not deleted twice.
    std::unique_ptr<QNetworkReply> reply(verb == Verb::Get ? manager.get(request) : manager.post(request, body));

    enum class Outcome { Running, RequestTimeout, DeadlinePassed, TooLarge };
    Outcome outcome = Outcome::Running;

    QEventLoop loop;
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QObject::connect(reply.get(), &QNetworkReply::downloadProgress, &loop, [&](qint64 received, qint64 total) {
        // An announced length above the cap ends the download early; total is -1 when the length
        // is unknown, and then the bytes received decide.
        if (outcome == Outcome::Running && (received > kMaxReplyBytes || total > kMaxReplyBytes)) {
            outcome = Outcome::TooLarge;
            reply->abort();
        }
    });

    const long long left = deadline.remaining_ms();
    // Decides which limit the one timer stands for, and so which exception is thrown. With 3000 ms
    // left and a timeout of 10000, it fires after 3 s as TimeoutError; with 30000 left, after 10 s
    // as qm::Error. A tie counts as the request timeout.
    const bool deadline_first = left < timeout_ms;
    QTimer timer;
    timer.setSingleShot(true);
    timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer, &QTimer::timeout, &loop, [&] {
        if (outcome == Outcome::Running) {
            outcome = deadline_first ? Outcome::DeadlinePassed : Outcome::RequestTimeout;
            reply->abort();
        }
    });
    // The deadline may pass between the check above and here; a negative remainder becomes 0 and
    // fires as soon as the loop runs.
    timer.start(int(std::clamp<long long>(deadline_first ? left : timeout_ms, 0, 1LL << 30)));

    // A quit sent before exec has no effect, so a reply that is already finished must not enter
    // the loop. Holding back user input keeps clicks and keys from re-entering the program while a
    // GUI thread waits.
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    timer.stop();

    switch (outcome) {
    case Outcome::RequestTimeout:
        throw qm::Error(QStringLiteral("网络请求超时（%1 秒内没有得到回复）").arg(timeout_ms / 1000.0));
    case Outcome::DeadlinePassed:
        throw TimeoutError(QStringLiteral("请求超过时限"));
    case Outcome::TooLarge:
        throw qm::Error(QStringLiteral("网络请求失败：服务器的回复过大"));
    case Outcome::Running:
        break;
    }

    // Qt reports an HTTP error status as an error too; only failures of the transport itself
    // (connection, TLS, proxy, a reply cut short) make the call fail when a status came in.
    const int code = int(reply->error());
    // Qt numbers connection and proxy errors below 200. A 404 arrives as error 203 and is returned
    // with its status, while a connection closed midway is error 2 and throws even after a status
    // of 200.
    const bool transport_failure = (code > 0 && code < 200) || reply->error() == QNetworkReply::ProtocolFailure ||
                                   reply->error() == QNetworkReply::ProtocolUnknownError;
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!transport_failure && status.isValid() && status.toInt() > 0) {
        HttpResponse response;
        response.status = status.toInt();
        // Reading one byte past the cap tells a body of exactly 8 MiB, which is accepted, from a
        // longer one.
        response.body = reply->read(kMaxReplyBytes + 1);
        if (response.body.size() > kMaxReplyBytes)
            throw qm::Error(QStringLiteral("网络请求失败：服务器的回复过大"));
        return response;
    }
    throw qm::Error(QStringLiteral("网络请求失败：") + describe(reply->error()));
}

} // namespace

QByteArray encode_query(const Query &query)
{
    QByteArray out;
    for (const auto &item : query) {
        if (!out.isEmpty())
            out += '&';
        // The pair q, "a+b&c" becomes "q=a%2Bb%26c".
        out += QUrl::toPercentEncoding(item.first) + '=' + QUrl::toPercentEncoding(item.second);
    }
    return out;
}

HttpResponse http_get(const QUrl &url, const Query &query, int timeout_ms, const Deadline &deadline)
{
    return perform(with_query(url, query), Verb::Get, {}, {}, timeout_ms, deadline);
}

HttpResponse http_post_json(const QUrl &url, const Query &query, const Headers &headers, const QByteArray &body,
                            int timeout_ms, const Deadline &deadline)
{
    return perform(with_query(url, query), Verb::Post, headers, body, timeout_ms, deadline);
}

} // namespace qm::net
