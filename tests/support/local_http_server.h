// A small scriptable HTTP/1.1 server on 127.0.0.1 for tests. It runs on a thread of its own, so
// a client may block its own thread (or run a nested event loop) while the server answers, and
// it is free of reports under the thread sanitizer.
// Every request is recorded (method, path, raw and decoded query, headers in arrival order,
// body); replies come from a queue of scripted replies, then from a handler, then from the
// default reply. One request per connection: every reply closes its connection.
#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QUrl>

#include <functional>
#include <memory>

namespace qm::test {

struct RecordedRequest
{
    QByteArray method;
    QByteArray path;      // as sent, without the query
    QByteArray raw_query; // as sent, still percent-encoded
    QList<QPair<QByteArray, QByteArray>> query;   // decoded, in order
    QList<QPair<QByteArray, QByteArray>> headers; // as sent, in order
    QByteArray body;

    // The value of the first header of that name (case-insensitive), or a null array.
    QByteArray header(const QByteArray &name) const;
    bool has_header(const QByteArray &name) const;
    // The decoded value of the first query item of that name, or a null array.
    QByteArray query_value(const QByteArray &name) const;
};

struct ScriptedReply
{
    enum class Kind {
        Answer,     // status line, headers, body
        Hold,       // never answer; the connection stays open until the client gives up
        Drop,       // close the connection without a byte
        Raw,        // send `body` as it stands (malformed replies), then close
    };
    Kind kind = Kind::Answer;
    int status = 200;
    QByteArray content_type = "application/json";
    QByteArray body;
    QList<QPair<QByteArray, QByteArray>> headers;
    int delay_ms = 0; // answer only after this long (timer on the server thread)

    static ScriptedReply json(const QByteArray &body, int status = 200);
    static ScriptedReply hold();
    static ScriptedReply drop();
    static ScriptedReply raw(const QByteArray &bytes);
    ScriptedReply delayed(int ms) const;
};

class LocalHttpServer
{
public:
    using Handler = std::function<ScriptedReply(const RecordedRequest &)>;

    LocalHttpServer();
    ~LocalHttpServer();
    LocalHttpServer(const LocalHttpServer &) = delete;
    LocalHttpServer &operator=(const LocalHttpServer &) = delete;

    quint16 port() const;
    // "http://127.0.0.1:<port>" followed by path.
    QUrl url(const QString &path = QString()) const;

    // Replies served in order, one per request, before the handler is asked.
    void enqueue(const ScriptedReply &reply);
    void set_handler(Handler handler);
    // The reply once the queue is empty and no handler is set (404 by default).
    void set_default_reply(const ScriptedReply &reply);

    QList<RecordedRequest> requests() const;
    int request_count() const;
    // Blocks until at least n requests have arrived or timeout_ms has passed.
    bool wait_for_requests(int n, int timeout_ms) const;

    // A port on 127.0.0.1 on which nothing listens (it was bound, then closed).
    static quint16 refused_port();

    struct State;

private:
    std::unique_ptr<State> d;
};

} // namespace qm::test
