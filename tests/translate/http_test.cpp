// The shared HTTP helper against our own server on 127.0.0.1.
#include "common/net/http.h"
#include "support/local_http_server.h"

#include <QThread>
#include <gtest/gtest.h>

#include <chrono>
#include <future>

using namespace std::chrono_literals;
using qm::net::http_get;
using qm::net::http_post_json;
using qm::test::LocalHttpServer;
using qm::test::ScriptedReply;
using qm::translate::Deadline;
using qm::translate::TimeoutError;

namespace {

// The value mixes +, &, = and /, which have meanings of their own inside a query, so sending it
// unencoded would change it or split it. expect_clean_message looks for its first characters, so a
// new value here needs a new search text there.
const QString kSecret = QStringLiteral("ab+c&d=e/f");

// A failure text must say nothing about where the request went or what it carried.
void expect_clean_message(const QString &message, quint16 port)
{
    // An empty text would pass the four absence checks below, so it has to be ruled out first.
    EXPECT_FALSE(message.isEmpty());
    EXPECT_FALSE(message.contains("127.0.0.1")) << message.toStdString();
    EXPECT_FALSE(message.contains(QString::number(port))) << message.toStdString();
    // The part of kSecret before its first & is enough to find a message that quotes the value
    // only up to that sign.
    EXPECT_FALSE(message.contains("ab+c")) << message.toStdString();
    // The search is case-sensitive: a message may speak of HTTP in capitals, but a lower-case
    // scheme from an address fails here.
    EXPECT_FALSE(message.contains("http")) << message.toStdString();
}

} // namespace

TEST(HttpHelper, GetSendsEveryQueryItemEncodedAndInOrder)
{
    LocalHttpServer server;
    // The reply is queued before the call because http_get comes back only once it has a response
    // or a failure.
    server.enqueue(ScriptedReply::json(R"({"ok":1})"));
    const auto response = http_get(server.url("/oauth/2.0/token"),
                                   {{"grant_type", "client_credentials"}, {"client_id", "key 1"},
                                    {"client_secret", kSecret}, {"name", QStringLiteral("绿宝石")}},
                                   3000);
    EXPECT_EQ(response.status, 200);
    EXPECT_EQ(response.body, R"({"ok":1})");

    // A fatal check, since front() on an empty list is undefined; the size check before the
    // indexing below has the same reason.
    ASSERT_EQ(server.request_count(), 1);
    const auto request = server.requests().front();
    EXPECT_EQ(request.method, "GET");
    EXPECT_EQ(request.path, "/oauth/2.0/token");
    ASSERT_EQ(request.query.size(), 4);
    EXPECT_EQ(request.query[0], qMakePair(QByteArray("grant_type"), QByteArray("client_credentials")));
    EXPECT_EQ(request.query[1], qMakePair(QByteArray("client_id"), QByteArray("key 1")));
    // The server's query list holds decoded values. Sent bare, "ab+c&d=e/f" would break at the &
    // into client_secret=ab+c and d=e/f, giving five items instead of four.
    EXPECT_EQ(request.query[2], qMakePair(QByteArray("client_secret"), kSecret.toUtf8()));
    EXPECT_EQ(request.query[3].second, QStringLiteral("绿宝石").toUtf8());
    // "+" must not travel bare: many servers read it as a blank.
    EXPECT_FALSE(request.raw_query.contains('+'));
    // "key 1" puts a blank into the input. With both a bare blank and + excluded from the raw
    // text, it has to travel as a percent escape.
    EXPECT_FALSE(request.raw_query.contains(' '));
}

TEST(HttpHelper, PostSendsBodyAndHeadersAndReadsAnyStatus)
{
    LocalHttpServer server;
    // The replies are used in the order queued: 401 for the first post, 500 for the second. An
    // error status is an ordinary result with its body, not an exception, so callers can read what
    // the service said.
    server.enqueue(ScriptedReply::json(R"({"error":"denied"})", 401));
    server.enqueue(ScriptedReply::json("oops", 500));
    const QByteArray body = QStringLiteral(R"({"from":"en","to":"zh","q":"石头"})").toUtf8();

    const auto first = http_post_json(server.url("/rpc/2.0/mt/texttrans/v1"), {{"access_token", "t/1"}},
                                      {{"Content-Type", "application/json;charset=utf-8"}}, body, 5000);
    EXPECT_EQ(first.status, 401);
    EXPECT_EQ(first.body, R"({"error":"denied"})");
    // No Content-Type is passed here, so the check on requests[1] shows the helper's default,
    // while requests[0] shows that a caller's own value is kept.
    const auto second = http_post_json(server.url("/x"), {}, {{"Authorization", "Bearer k"}}, "{}", 5000);
    EXPECT_EQ(second.status, 500);
    EXPECT_EQ(second.body, "oops");

    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 2);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].query_value("access_token"), "t/1");
    EXPECT_EQ(requests[0].header("Content-Type"), "application/json;charset=utf-8");
    EXPECT_EQ(requests[0].body, body);
    EXPECT_EQ(requests[1].header("Authorization"), "Bearer k");
    EXPECT_EQ(requests[1].header("Content-Type"), "application/json");
    // Left to itself, Qt asks for compressed replies and unpacks them on its own; naming identity
    // turns that off.
    EXPECT_EQ(requests[1].header("Accept-Encoding"), "identity");
}

TEST(HttpHelper, RedirectIsReturnedNotFollowed)
{
    LocalHttpServer server;
    ScriptedReply redirect = ScriptedReply::json("", 302);
    // The target is on the same server, so following the redirect would raise its request count.
    redirect.headers.append({"Location", server.url("/elsewhere").toEncoded()});
    server.enqueue(redirect);
    // This second reply lets a followed redirect succeed, which would then show as status 200 and
    // two requests rather than as some unrelated failure.
    server.enqueue(ScriptedReply::json("{}"));
    const auto response = http_get(server.url("/start"), {}, 3000);
    EXPECT_EQ(response.status, 302);
    EXPECT_EQ(server.request_count(), 1);
}

TEST(HttpHelper, FailuresAreOurOwnWordsWithoutAddressOrQuery)
{
    struct Case
    {
        const char *name;
        ScriptedReply reply;
        int timeout_ms;
        std::chrono::milliseconds deadline; // 0: none
        // True where TimeoutError is expected. Running out of timeout_ms alone is a plain
        // qm::Error; only the caller's deadline gives the special type.
        bool deadline_failure;
    };
    // Limits are set far apart so that the intended cause comes first: a 150 ms deadline against a
    // 60000 ms time-out, or a reply after 2000 ms against a time-out of 150. The cut body
    // announces 100 bytes and delivers 5. The oversized one is 10 bytes above the cap and has 10
    // seconds, leaving time for the size to be what ends it.
    const Case cases[] = {
        {"request time-out", ScriptedReply::hold(), 150, 0ms, false},
        {"deadline before the time-out", ScriptedReply::hold(), 60000, 150ms, true},
        {"late reply past the time-out", ScriptedReply::json("{}").delayed(2000), 150, 0ms, false},
        {"connection dropped", ScriptedReply::drop(), 3000, 0ms, false},
        {"not HTTP at all", ScriptedReply::raw("garbage\r\n\r\n"), 3000, 0ms, false},
        {"body cut short", ScriptedReply::raw("HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n{\"a\":"), 3000, 0ms,
         false},
        {"reply over the size cap", ScriptedReply::json(QByteArray(qm::net::kMaxReplyBytes + 10, 'x')), 10000, 0ms,
         false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        LocalHttpServer server;
        server.set_default_reply(c.reply); // Qt resends once on a dropped connection
        // Zero has to be mapped to never(): Deadline::after(0ms) is already over when the call
        // starts, as ExpiredDeadlineSendsNothing relies on.
        const Deadline deadline = c.deadline.count() ? Deadline::after(c.deadline) : Deadline::never();
        try {
            http_get(server.url("/token"), {{"client_secret", kSecret}}, c.timeout_ms, deadline);
            ADD_FAILURE() << "no failure";
        } catch (const TimeoutError &e) {
            EXPECT_TRUE(c.deadline_failure) << e.message().toStdString();
            expect_clean_message(e.message(), server.port());
        } catch (const qm::Error &e) {
            EXPECT_FALSE(c.deadline_failure) << e.message().toStdString();
            expect_clean_message(e.message(), server.port());
        }
    }
}

TEST(HttpHelper, RefusedPortAndBadAddressesFailCleanly)
{
    const quint16 port = LocalHttpServer::refused_port();
    const QUrl refused(QStringLiteral("http://127.0.0.1:%1/token").arg(port));
    try {
        http_get(refused, {{"client_secret", kSecret}}, 3000);
        ADD_FAILURE() << "no failure";
    } catch (const TimeoutError &) {
        ADD_FAILURE() << "a refused port is no deadline failure";
    } catch (const qm::Error &e) {
        expect_clean_message(e.message(), port);
    }
    // Two schemes other than HTTP, an empty address and a text without a scheme: each must end in
    // an exception, not in a response with some status.
    for (const char *bad : {"file:///etc/hostname", "ftp://127.0.0.1/x", "", "not a url"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(http_get(QUrl(bad), {}, 1000), qm::Error);
    }
}

TEST(HttpHelper, ExpiredDeadlineSendsNothing)
{
    LocalHttpServer server;
    server.enqueue(ScriptedReply::json("{}"));
    // TimeoutError alone could also come from a request already under way; the request count of 0
    // below shows that the deadline is checked before sending.
    EXPECT_THROW(http_get(server.url("/"), {}, 3000, Deadline::after(0ms)), TimeoutError);
    EXPECT_EQ(server.request_count(), 0);
}

TEST(HttpHelper, WorksOnAnotherThread)
{
    LocalHttpServer server;
    server.set_default_reply(ScriptedReply::json(R"({"n":1})"));
    // The outcome comes back through a promise, which orders it for the thread sanitizer.
    std::promise<std::pair<int, QString>> outcome;
    // The lambda holds server and outcome by reference, so the thread must end before this test
    // body does. QThread::create runs it directly, without starting an event loop, so the helper
    // cannot count on one from its caller.
    QThread *thread = QThread::create([&] {
        try {
            int status = 0;
            // Repeating the call on one thread shows that the first request leaves nothing behind
            // that stops the next ones.
            for (int i = 0; i < 3; ++i)
                status = http_post_json(server.url("/p"), {}, {}, "{}", 3000).status;
            outcome.set_value({status, QString()});
        } catch (const qm::Error &e) {
            // An exception must not leave the thread's function, so a failure travels as status 0
            // with its message. Either path sets the promise once, which get() below waits for.
            outcome.set_value({0, e.message()});
        }
    });
    thread->start();
    const auto [status, failure] = outcome.get_future().get();
    // get() returns as soon as the value is set, perhaps before the thread has ended, and a
    // QThread must not be deleted while it runs.
    thread->wait();
    delete thread;
    EXPECT_TRUE(failure.isEmpty()) << failure.toStdString();
    EXPECT_EQ(status, 200);
    EXPECT_EQ(server.request_count(), 3);
}
