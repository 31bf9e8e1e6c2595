/*
 * Answers HTTP requests on the loopback address from a thread of its own and records each complete
 * one. The constructor starts that thread and blocks until the port is known. From then on bytes
 * of a connection are gathered until headers and body are whole, the request is recorded, a reply
 * is chosen and sent. Sockets belong to the server thread, while the script and the records are
 * shared with the test's threads under one mutex. The destructor raises a flag that a timer on the
 * server thread polls, then joins.
 */
#include "support/local_http_server.h"

#include <QHostAddress>
#include <QPointer>
#include <QEventLoop>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <future>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace qm::test {

namespace {

// Checked only while the blank line that ends the headers has not come; it does not limit the
// body.
constexpr int kMaxHeaderBytes = 64 * 1024;

// A status not listed still gives a well-formed line: 418 is sent as "418 Status".
QByteArray reason_phrase(int status)
{
    switch (status) {
    case 200: return "OK";
    case 201: return "Created";
    case 204: return "No Content";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 429: return "Too Many Requests";
    case 500: return "Internal Server Error";
    case 502: return "Bad Gateway";
    case 503: return "Service Unavailable";
    default: return "Status";
    }
}

// Keeps order and repeated names: "a=1&b&a=%20" gives (a, "1"), (b, ""), (a, " "). Splitting comes
// before decoding, so a "%26" inside a value does not cut it in two. A "+" stays a plus.
QList<QPair<QByteArray, QByteArray>> decode_query(const QByteArray &raw)
{
    QList<QPair<QByteArray, QByteArray>> items;
    if (raw.isEmpty())
        return items;
    for (const QByteArray &part : raw.split('&')) {
        const int eq = part.indexOf('=');
        const QByteArray name = eq < 0 ? part : part.left(eq);
        const QByteArray value = eq < 0 ? QByteArray() : part.mid(eq + 1);
        items.append({QByteArray::fromPercentEncoding(name), QByteArray::fromPercentEncoding(value)});
    }
    return items;
}

} // namespace

// The first match wins when a header is repeated. An absent header and one with an empty value
// both look empty here; has_header tells them apart.
QByteArray RecordedRequest::header(const QByteArray &name) const
{
    for (const auto &h : headers)
        if (h.first.compare(name, Qt::CaseInsensitive) == 0)
            return h.second;
    return QByteArray();
}

bool RecordedRequest::has_header(const QByteArray &name) const
{
    for (const auto &h : headers)
        if (h.first.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// Unlike header names, query names are compared with case, in their decoded form.
QByteArray RecordedRequest::query_value(const QByteArray &name) const
{
    for (const auto &q : query)
        if (q.first == name)
            return q.second;
    return QByteArray();
}

ScriptedReply ScriptedReply::json(const QByteArray &body, int status)
{
    ScriptedReply r;
    r.status = status;
    r.body = body;
    return r;
}

// The request is recorded but gets no answer; the connection stays open until the client leaves or
// the server is destroyed.
ScriptedReply ScriptedReply::hold()
{
    ScriptedReply r;
    r.kind = Kind::Hold;
    return r;
}

ScriptedReply ScriptedReply::drop()
{
    ScriptedReply r;
    r.kind = Kind::Drop;
    return r;
}

ScriptedReply ScriptedReply::raw(const QByteArray &bytes)
{
    ScriptedReply r;
    r.kind = Kind::Raw;
    r.body = bytes;
    return r;
}

// Works on a copy, so it can be chained onto any of the makers above and leaves the original reply
// unchanged.
ScriptedReply ScriptedReply::delayed(int ms) const
{
    ScriptedReply r = *this;
    r.delay_ms = ms;
    return r;
}

struct LocalHttpServer::State
{
    // A plain thread with its own event loop: its start and join order everything for the thread
    // sanitizer, and no call crosses threads through Qt's event queue.
    std::thread thread;
    std::atomic<bool> stopping{false};
    QTcpServer *server = nullptr; // server thread only
    quint16 port = 0;

    // Standard locks rather than Qt's: the thread sanitizer sees through these, so tests that
    // use the server from several threads stay free of false reports.
    mutable std::mutex mutex;
    mutable std::condition_variable arrived;
    std::deque<ScriptedReply> queue;
    Handler handler;
    // Used when the queue is empty and no handler is set, so an unplanned request gets a clear 404
    // rather than silence.
    ScriptedReply fallback = ScriptedReply::json("{\"error\":\"not scripted\"}", 404);
    QList<RecordedRequest> requests;

    // Queued replies go first, then the handler, then the fallback: with two replies queued and a
    // handler set, the third request is the first to reach the handler. Recording comes before
    // choosing, so a client that has its answer will find its request in the list.
    ScriptedReply next_reply(const RecordedRequest &request)
    {
        Handler h;
        {
            std::lock_guard lock(mutex);
            requests.append(request);
            arrived.notify_all();
            if (!queue.empty()) {
                ScriptedReply r = queue.front();
                queue.pop_front();
                return r;
            }
            h = handler;
            if (!h)
                return fallback;
        }
        // Called on a copy and after the lock is released, so a handler may itself call enqueue or
        // requests without a deadlock. It runs on the server thread, and a slow one holds up every
        // other connection.
        return h(request);
    }

    static void send(QTcpSocket *socket, const ScriptedReply &reply)
    {
        switch (reply.kind) {
        case ScriptedReply::Kind::Hold:
            return;
        case ScriptedReply::Kind::Drop:
            // Closes at once, with no bytes of an answer sent. Asking for deletion again beside
            // the disconnected signal does no harm.
            socket->abort();
            socket->deleteLater();
            return;
        case ScriptedReply::Kind::Raw:
            socket->write(reply.body);
            // Closes only after the pending bytes have been written.
            socket->disconnectFromHost();
            return;
        case ScriptedReply::Kind::Answer:
            break;
        }
        QByteArray out = "HTTP/1.1 " + QByteArray::number(reply.status) + ' ' + reason_phrase(reply.status) + "\r\n";
        if (!reply.content_type.isEmpty())
            out += "Content-Type: " + reply.content_type + "\r\n";
        for (const auto &h : reply.headers)
            out += h.first + ": " + h.second + "\r\n";
        out += "Content-Length: " + QByteArray::number(reply.body.size()) + "\r\n";
        // Matches serve, which answers one request per connection.
        out += "Connection: close\r\n\r\n";
        out += reply.body;
        socket->write(out);
        socket->disconnectFromHost();
    }

    void serve(QTcpSocket *socket)
    {
        // Shared pointers, because the lambda outlives this call and must find the same buffer and
        // flag at each readyRead.
        auto buffer = std::make_shared<QByteArray>();
        auto done = std::make_shared<bool>(false);
        QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, buffer, done] {
            // Bytes that come after the first full request are ignored.
            if (*done)
                return;
            buffer->append(socket->readAll());
            const int header_end = buffer->indexOf("\r\n\r\n");
            if (header_end < 0) {
                if (buffer->size() > kMaxHeaderBytes)
                    socket->abort();
                return;
            }
            const QList<QByteArray> lines = buffer->left(header_end).split('\n');
            RecordedRequest request;
            // "GET /a?x=1 HTTP/1.1" gives method "GET", path "/a" and raw query "x=1". Missing
            // parts come out empty, and the path is not percent-decoded.
            const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
            request.method = first.value(0);
            const QByteArray target = first.value(1);
            const int q = target.indexOf('?');
            request.path = q < 0 ? target : target.left(q);
            request.raw_query = q < 0 ? QByteArray() : target.mid(q + 1);
            request.query = decode_query(request.raw_query);
            // Stays 0 without a Content-Length header, and the body is then taken as empty.
            qsizetype length = 0;
            for (int i = 1; i < lines.size(); ++i) {
                const QByteArray line = lines[i].trimmed();
                const int colon = line.indexOf(':');
                if (colon <= 0)
                    continue;
                const QByteArray name = line.left(colon).trimmed();
                const QByteArray value = line.mid(colon + 1).trimmed();
                request.headers.append({name, value});
                if (name.compare("Content-Length", Qt::CaseInsensitive) == 0)
                    length = value.toLongLong();
            }
            // Skips the four bytes of the blank line. With header_end 100 and length 10, the
            // request is whole at 114 bytes; until then the headers are parsed afresh at each
            // arrival and nothing is recorded.
            const qsizetype body_start = header_end + 4;
            if (buffer->size() - body_start < length)
                return; // wait for the rest of the body
            request.body = buffer->mid(body_start, length);
            *done = true;

            const ScriptedReply reply = next_reply(request);
            if (reply.delay_ms > 0) {
                // The client may leave during the delay and the socket be deleted; as the timer's
                // context and through the guard, it is then no longer touched.
                QPointer<QTcpSocket> guard(socket);
                QTimer::singleShot(reply.delay_ms, socket, [guard, reply] {
                    if (guard)
                        send(guard, reply);
                });
            } else {
                send(socket, reply);
            }
        });
    }
};

LocalHttpServer::LocalHttpServer() : d(std::make_unique<State>())
{
    std::promise<quint16> listening;
    d->thread = std::thread([this, &listening] {
        QEventLoop loop;
        {
            QObject anchor; // parent of the server and the sockets, gone before the thread ends
            d->server = new QTcpServer(&anchor);
            // Port 0 lets the system pick a free one, so several servers can run side by side.
            if (!d->server->listen(QHostAddress::LocalHost, 0)) {
                // 0 is never a real listening port, so it tells the constructor of the failure.
                listening.set_value(0);
                return;
            }
            QObject::connect(d->server, &QTcpServer::newConnection, d->server, [this, &anchor] {
                // One signal may stand for several waiting connections.
                while (QTcpSocket *socket = d->server->nextPendingConnection()) {
                    socket->setParent(&anchor);
                    d->serve(socket);
                }
            });
            QTimer stop_check;
            QObject::connect(&stop_check, &QTimer::timeout, &loop, [&] {
                if (d->stopping.load())
                    loop.quit();
            });
            // The flag is looked at every 5 ms, which is about how long the destructor waits for
            // an idle server.
            stop_check.start(5);
            // Clients may connect from here on, even before the loop runs: the system queues them
            // on the listening socket.
            listening.set_value(d->server->serverPort());
            loop.exec();
        }
    });
    d->port = listening.get_future().get();
    if (d->port == 0) {
        // The destructor does not run when a constructor throws, and destroying a std::thread that
        // was not joined ends the program.
        d->thread.join();
        throw std::runtime_error("local test server: cannot listen on 127.0.0.1");
    }
}

LocalHttpServer::~LocalHttpServer()
{
    // Must come before the join, which would otherwise wait for a loop that nothing stops.
    d->stopping.store(true);
    d->thread.join();
}

quint16 LocalHttpServer::port() const { return d->port; }

QUrl LocalHttpServer::url(const QString &path) const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(d->port).arg(path));
}

void LocalHttpServer::enqueue(const ScriptedReply &reply)
{
    std::lock_guard lock(d->mutex);
    d->queue.push_back(reply);
}

void LocalHttpServer::set_handler(Handler handler)
{
    std::lock_guard lock(d->mutex);
    // An empty handler brings the fallback back into use.
    d->handler = std::move(handler);
}

void LocalHttpServer::set_default_reply(const ScriptedReply &reply)
{
    std::lock_guard lock(d->mutex);
    d->fallback = reply;
}

QList<RecordedRequest> LocalHttpServer::requests() const
{
    std::lock_guard lock(d->mutex);
    // A copy, so requests that arrive later do not show in it.
    return d->requests;
}

int LocalHttpServer::request_count() const
{
    std::lock_guard lock(d->mutex);
    return d->requests.size();
}

bool LocalHttpServer::wait_for_requests(int n, int timeout_ms) const
{
    std::unique_lock lock(d->mutex);
    // Counts all requests since the server started, not since this call, and returns at once if n
    // have already come. False means the time ran out first.
    return d->arrived.wait_for(lock, std::chrono::milliseconds(timeout_ms), [&] { return d->requests.size() >= n; });
}

// Binds a port picked by the system and closes it again, so the number returned is one the probe
// no longer listens on.
quint16 LocalHttpServer::refused_port()
{
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost, 0))
        throw std::runtime_error("local test server: cannot bind a probe port");
    const quint16 port = probe.serverPort();
    probe.close();
    return port;
}

} // namespace qm::test
