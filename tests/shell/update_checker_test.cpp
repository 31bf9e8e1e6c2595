// The start-up update check against a real HTTP server on 127.0.0.1.
#include "test_registry.h"

#include "common/update_checker.h"
#include "support/local_http_server.h"

#include <QTest>
#include <optional>

using qm::test::LocalHttpServer;
using qm::test::ScriptedReply;

// Lets QtTest keep std::optional<QString> in a data column, which addColumn and QFETCH below need.
// The macro has to stand at global scope, ahead of those uses.
Q_DECLARE_METATYPE(std::optional<QString>)

namespace {
// A field with no value at all, distinct from an optional holding empty text: a key missing from a
// good reply gives the first, a check without a usable reply leaves the second.
const std::optional<QString> none;
std::optional<QString> text(const char *s) { return QString::fromUtf8(s); }
} // namespace

// QtTest runs the private slots as tests and calls replies and transportFailures once per row of
// the matching _data slot. Each run builds its own server and log list, so rows share nothing.
// Results are asserted straight after the checker is built, with no event loop run in between, so
// the constructor has to finish the whole exchange before it returns.
class UpdateCheckerTest : public QObject
{
    Q_OBJECT
private slots:
    void switchedOffSendsNothing()
    {
        LocalHttpServer server;
        QStringList lines;
        // The address belongs to a live server, so a request sent despite the false flag would be
        // counted.
        qm::UpdateChecker checker(false, server.url("/latest.json"), [&](const QString &l) { lines << l; });
        QCOMPARE(server.request_count(), 0);
        QVERIFY(lines.isEmpty());
        QCOMPARE(checker.latest_version, std::optional<QString>(QString()));
        QCOMPARE(checker.need_update, false);
    }

    void replies_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("failureLine");
        QTest::addColumn<std::optional<QString>>("version");
        QTest::addColumn<std::optional<QString>>("logs");
        QTest::addColumn<std::optional<QString>>("link");
        QTest::addColumn<bool>("needUpdate");

        const auto empty = std::optional<QString>(QString());
        // This text has to equal qm::VERSION for needUpdate to be false, so a new program version
        // changes the expectations here. The check is for equality, not order: 1.1.0 merely lacks
        // the v, yet its row expects an update.
        QTest::newRow("same version") << QByteArray("{\"latest_version\":\"v1.1.0\",\"logs\":\"修复\",\"link\":\"http://127.0.0.1/d\"}")
                                      << 200 << false << text("v1.1.0") << text("修复") << text("http://127.0.0.1/d") << false;
        QTest::newRow("older version") << QByteArray("{\"latest_version\":\"v1.0.9\",\"logs\":\"\",\"link\":\"\"}") << 200
                                       << false << text("v1.0.9") << text("") << text("") << true;
        QTest::newRow("without the v") << QByteArray("{\"latest_version\":\"1.1.0\",\"logs\":\"a\",\"link\":\"b\",\"extra\":1}")
                                       << 200 << false << text("1.1.0") << text("a") << text("b") << true;
        // A missing version is not a failure: nothing is logged, and having no value counts as
        // different from the program's version.
        QTest::newRow("version missing") << QByteArray("{\"logs\":\"a\"}") << 200 << false << none << text("a") << none
                                         << true;
        QTest::newRow("version not a text") << QByteArray("{\"latest_version\":110,\"logs\":\"a\",\"link\":\"b\"}") << 200
                                            << false << text("110") << text("a") << text("b") << true;
        // The body would parse and names another version, yet no field is taken from it and
        // nothing is logged, because the status rules it out. The 204 row expects the same,
        // although its empty body is not JSON either.
        QTest::newRow("404") << QByteArray("{\"latest_version\":\"v9\"}") << 404 << false << empty << empty << empty
                             << false;
        QTest::newRow("204") << QByteArray() << 204 << false << empty << empty << empty << false;
        QTest::newRow("not JSON") << QByteArray("<html>") << 200 << true << empty << empty << empty << false;
        QTest::newRow("JSON array") << QByteArray("[\"v2\"]") << 200 << true << empty << empty << empty << false;
        QTest::newRow("byte-order mark") << QByteArray("\xEF\xBB\xBF{\"latest_version\":\"v2\"}") << 200 << true
                                         << empty << empty << empty << false;
        QTest::newRow("invalid UTF-8") << QByteArray("{\"latest_version\":\"v\xFF\"}") << 200 << true << empty
                                       << empty << empty << false;
    }
    void replies()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, status);
        QFETCH(bool, failureLine);
        QFETCH(std::optional<QString>, version);
        QFETCH(std::optional<QString>, logs);
        QFETCH(std::optional<QString>, link);
        QFETCH(bool, needUpdate);

        LocalHttpServer server;
        server.enqueue(ScriptedReply::json(body, status));
        QStringList lines;
        const QUrl endpoint = server.url("/quillmere/latest.json");
        qm::UpdateChecker checker(true, endpoint, [&](const QString &l) { lines << l; });

        QCOMPARE(server.request_count(), 1);
        const auto request = server.requests().first();
        QCOMPARE(request.method, QByteArray("GET"));
        QCOMPARE(request.path, QByteArray("/quillmere/latest.json"));
        QVERIFY(request.raw_query.isEmpty());
        QCOMPARE(lines.size(), failureLine ? 1 : 0);
        QCOMPARE(checker.latest_version, version);
        QCOMPARE(checker.logs, logs);
        QCOMPARE(checker.link, link);
        QCOMPARE(checker.need_update, needUpdate);
    }

    void transportFailures_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("refused") << 0;
        QTest::newRow("dropped") << 1;
        QTest::newRow("never answers") << 2;
    }
    void transportFailures()
    {
        QFETCH(int, kind);
        LocalHttpServer server;
        QUrl endpoint = server.url("/secret-path/latest.json");
        if (kind == 0)
            endpoint.setPort(LocalHttpServer::refused_port());
        else // Qt retries a dropped idempotent request once, so every attempt is dropped
            server.set_default_reply(kind == 1 ? ScriptedReply::drop() : ScriptedReply::hold());

        QStringList lines;
        // For kind 2 the test sets no time limit of its own, so the constructor must give up by
        // itself or this line blocks.
        qm::UpdateChecker checker(true, endpoint, [&](const QString &l) { lines << l; });
        QCOMPARE(lines.size(), 1);
        // One line, and the address (host, port or path) appears nowhere in it.
        QVERIFY(!lines[0].contains('\n'));
        QVERIFY(!lines[0].contains("127.0.0.1"));
        QVERIFY(!lines[0].contains("secret-path"));
        // Read from endpoint after setPort, so the refused case looks for the port that was really
        // tried.
        QVERIFY(!lines[0].contains(QString::number(endpoint.port())));
        QCOMPARE(checker.latest_version, std::optional<QString>(QString()));
        QCOMPARE(checker.need_update, false);
    }
};

// Stores a factory during static initialization; the test object is created when that factory is
// called.
SHELL_TEST(UpdateCheckerTest);
#include "update_checker_test.moc"
