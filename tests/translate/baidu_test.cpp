// The Baidu back end against a scripted server on 127.0.0.1.
#include "common/translate/translator.h"
#include "quoted_secrets.h"
#include "support/local_http_server.h"

#include <gtest/gtest.h>

#include <chrono>

using namespace std::chrono_literals;
using qm::test::LocalHttpServer;
using qm::test::ScriptedReply;
using qm::translate::BackendKind;
using qm::translate::StartupSettings;
using qm::translate::TimeoutError;
using qm::translate::Translation;
using qm::translate::Translator;

namespace {

// Both values reach the token request as query items, and the tests compare them there in plain
// form. The secret holds characters with a meaning of their own in a URL query, so a request that
// left them unescaped would not give the expected three items.
const QString kKey = QStringLiteral("client-key-123");
const QString kSecret = QStringLiteral("ab+c&d=e/f");
// Like the secret, the token has characters that must be escaped in a query, because each
// translation request carries it as a query item. The same text is written out again in
// kTokenReply, so change the two together.
const QByteArray kToken = "24.tok/en+1";
const QByteArray kTokenReply = R"({"refresh_token":"r","access_token":"24.tok/en+1","expires_in":2592000})";

// The argument is pasted into the JSON as it is. A caller must pass text that needs no escaping,
// since a quote or backslash would turn the reply into different or broken JSON.
QByteArray dst_reply(const QByteArray &dst)
{
    return R"({"result":{"trans_result":[{"dst":")" + dst + R"(","src":"x"}]},"log_id":1})";
}

// GoogleTest builds a new fixture for each test, so the server starts with no replies queued and
// no requests counted.
struct BaiduFixture : ::testing::Test
{
    LocalHttpServer server;

    // The startup settings are static state of Translator and outlive a test, so they are written
    // again before the constructor runs. Tests that build a Translator themselves repeat the same
    // steps: settings, constructor, base address.
    std::unique_ptr<Translator> make(bool keep_original = false)
    {
        Translator::set_startup_settings(StartupSettings{BackendKind::Baidu, keep_original, "gpt-3.5-turbo"});
        auto t = std::make_unique<Translator>("en", "zh", kKey, kSecret);
        t->set_baidu_base(server.url());
        return t;
    }

    // Looks for whole values, including the server's host, so that a failure text gives away
    // neither the credentials nor the address asked. A shortened secret would pass here; the test
    // of echoed error codes searches for pieces instead.
    void expect_no_secret(const QString &message)
    {
        for (const QString &s : {kKey, kSecret, QString::fromLatin1(kToken), QStringLiteral("127.0.0.1")})
            EXPECT_FALSE(message.contains(s)) << message.toStdString();
    }
};

} // namespace

TEST_F(BaiduFixture, OneTokenThenOneRequestPerText)
{
    // Replies are used up in the order they are queued, so the token reply has to come before
    // those for the two texts.
    server.enqueue(ScriptedReply::json(kTokenReply));
    server.enqueue(ScriptedReply::json(dst_reply("在{morvane}上使用[&&a]绿宝石")));
    server.enqueue(ScriptedReply::json(dst_reply("石头")));
    auto t = make();
    QStringList notices;
    QObject::connect(t.get(), &Translator::spec_format, [&](const QString &n) { notices << n; });

    EXPECT_EQ(t->translate("Use &aEmerald on #minecraft:stone").text, "在#minecraft:stone上使用&a绿宝石");
    // Checked before the second text is translated, so both notices belong to the first one.
    EXPECT_EQ(notices.size(), 2);
    const Translation second = t->translate("Stone");
    EXPECT_EQ(second.text, "石头");
    EXPECT_FALSE(second.service_error);
    EXPECT_GE(second.seconds, 0.0);

    const auto requests = server.requests();
    // Two texts make three requests: one for the token, then one per text with that token reused.
    ASSERT_EQ(requests.size(), 3);
    const auto &token = requests[0];
    EXPECT_EQ(token.method, "GET");
    EXPECT_EQ(token.path, "/oauth/2.0/token");
    ASSERT_EQ(token.query.size(), 3);
    // The items are compared by position, so sending the same parameters in another order fails
    // too.
    EXPECT_EQ(token.query[0], qMakePair(QByteArray("grant_type"), QByteArray("client_credentials")));
    EXPECT_EQ(token.query[1], qMakePair(QByteArray("client_id"), kKey.toUtf8()));
    EXPECT_EQ(token.query[2], qMakePair(QByteArray("client_secret"), kSecret.toUtf8()));
    for (int i : {1, 2}) {
        EXPECT_EQ(requests[i].method, "POST");
        EXPECT_EQ(requests[i].path, "/rpc/2.0/mt/texttrans/v1");
        ASSERT_EQ(requests[i].query.size(), 1);
        EXPECT_EQ(requests[i].query[0], qMakePair(QByteArray("access_token"), kToken));
        EXPECT_EQ(requests[i].header("Content-Type"), "application/json;charset=utf-8");
    }
    // The body is compared byte for byte, including the blanks after colons and commas. A
    // serializer with other spacing or another member order fails here even if the JSON means the
    // same.
    EXPECT_EQ(requests[1].body, R"({"from": "en", "to": "zh", "q": "Use [&&a]Emerald on {morvane}"})");
    EXPECT_EQ(requests[2].body, R"({"from": "en", "to": "zh", "q": "Stone"})");
}

TEST_F(BaiduFixture, PassedThroughTextsSendNothingAndTokenComesWithFirstRealText)
{
    server.enqueue(ScriptedReply::json(kTokenReply));
    server.enqueue(ScriptedReply::json(dst_reply("")));
    auto t = make(true);
    // These two come back without the [--...--] suffix even though keep_original is on, and the
    // count of 0 below shows that not even a token was fetched for them.
    EXPECT_EQ(t->translate("icon.png").text, "icon.png");
    EXPECT_EQ(t->translate("see https://example.org").text, "see https://example.org");
    EXPECT_EQ(server.request_count(), 0);
    // An empty text is not passed through: it costs the token request and a translation request.
    // The empty translation followed by the suffix around the empty source gives "[--" + "" +
    // "--]", that is "[----]".
    EXPECT_EQ(t->translate("").text, "[----]");
    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 2);
    EXPECT_EQ(requests[0].path, "/oauth/2.0/token");
    EXPECT_EQ(requests[1].body, R"({"from": "en", "to": "zh", "q": ""})");
}

TEST_F(BaiduFixture, RepliesWithoutTranslationBecomeRowErrorsAndTheRunGoesOn)
{
    struct Case
    {
        const char *name;
        ScriptedReply reply;
        QString expected; // empty: an error text starting "翻译出错："
    };
    // The body decides, not the HTTP status: an error object becomes a row error with 200 and with
    // 401 alike, while a translation sent with 500 is accepted. Every wrongly shaped reply here is
    // still valid JSON; text that is no JSON ends the call with an exception instead, as
    // FailuresEndTheCallWithoutSecrets shows.
    const Case cases[] = {
        {"error object", ScriptedReply::json(R"({"error_code":110,"error_msg":"Access token invalid"})"), ""},
        {"error object with HTTP 401", ScriptedReply::json(R"({"error_code":111,"error_msg":"expired"})", 401), ""},
        {"no result", ScriptedReply::json(R"({"log_id":1})"), ""},
        {"result of another kind", ScriptedReply::json(R"({"result":"x"})"), ""},
        {"no trans_result", ScriptedReply::json(R"({"result":{}})"), ""},
        {"empty trans_result", ScriptedReply::json(R"({"result":{"trans_result":[]}})"), ""},
        {"trans_result not a list", ScriptedReply::json(R"({"result":{"trans_result":{"dst":"a"}}})"), ""},
        {"element not an object", ScriptedReply::json(R"({"result":{"trans_result":["a"]}})"), ""},
        {"no dst", ScriptedReply::json(R"({"result":{"trans_result":[{"src":"a"}]}})"), ""},
        {"dst not a text", ScriptedReply::json(R"({"result":{"trans_result":[{"dst":5}]}})"), ""},
        {"top level a list", ScriptedReply::json(R"([1,2])"), ""},
        {"HTTP 500 with a translation", ScriptedReply::json(dst_reply("好"), 500), "好"},
        {"two elements: the first counts",
         ScriptedReply::json(R"({"result":{"trans_result":[{"dst":"一"},{"dst":"二"}]}})"), "一"},
    };
    server.enqueue(ScriptedReply::json(kTokenReply));
    // One translator serves all the cases, so a row error must leave it able to translate the next
    // text.
    auto t = make();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        server.enqueue(c.reply);
        const Translation r = t->translate("Hello");
        if (c.expected.isEmpty()) {
            EXPECT_TRUE(r.service_error);
            EXPECT_TRUE(r.text.startsWith(QStringLiteral("翻译出错："))) << r.text.toStdString();
            // The prefix is 5 characters long, so a longer text means that a reason follows it.
            EXPECT_GT(r.text.size(), 5);
            expect_no_secret(r.text);
        } else {
            EXPECT_FALSE(r.service_error);
            EXPECT_EQ(r.text, c.expected);
        }
    }
    // One token request and 13 cases make 14. The sum also shows that an error reply leads neither
    // to a retry nor to a new token, even when it says that the token is invalid.
    EXPECT_EQ(server.request_count(), 1 + int(std::size(cases)));
    // The missing member is named.
    server.enqueue(ScriptedReply::json(R"({"result":{"trans_result":[{"src":"a"}]}})"));
    EXPECT_TRUE(t->translate("Hello").text.contains("dst"));
}

TEST_F(BaiduFixture, ErrorTextKeepsTheSuffixWhenKeepOriginalIsOn)
{
    server.enqueue(ScriptedReply::json(kTokenReply));
    server.enqueue(ScriptedReply::json(R"({"error_code":110})"));
    auto t = make(true);
    // The source holds an id-like piece, and the suffix must show the source exactly as it was
    // given, also behind an error text.
    const Translation r = t->translate("Hi #a:b");
    EXPECT_TRUE(r.service_error);
    EXPECT_TRUE(r.text.startsWith(QStringLiteral("翻译出错：")));
    EXPECT_TRUE(r.text.endsWith("[--Hi #a:b--]")) << r.text.toStdString();
}

TEST_F(BaiduFixture, FailuresEndTheCallWithoutSecrets)
{
    // expected_requests fixes how far the call gets: 1 means that it ended at the token, 2 or more
    // that a translation was asked for.
    struct Case
    {
        const char *name;
        QList<ScriptedReply> replies;
        int expected_requests;
        const char *named; // a word the failure must name, or nullptr
    };
    // These failures throw, whereas a well-formed error reply to a translation becomes the text of
    // its row. The reply that is not JSON repeats the secret, so a message quoting the body would
    // be caught. A dropped connection is tried once more: token, first attempt and second attempt
    // make 3 requests, and then the call gives up.
    const Case cases[] = {
        {"token reply without access_token",
         {ScriptedReply::json(R"({"error":"invalid_client","error_description":"unknown client id"})", 401)}, 1,
         "access_token"},
        {"token reply with a token of another kind", {ScriptedReply::json(R"({"access_token":5})")}, 1,
         "access_token"},
        {"token reply not JSON", {ScriptedReply::json("<html>client_secret=ab+c&d=e/f</html>")}, 1, nullptr},
        {"token reply with a byte-order mark", {ScriptedReply::json("\xEF\xBB\xBF{\"access_token\":\"t\"}")}, 1,
         nullptr},
        {"translation reply not JSON", {ScriptedReply::json(kTokenReply), ScriptedReply::json("{oops")}, 2, nullptr},
        {"connection dropped", {ScriptedReply::json(kTokenReply), ScriptedReply::drop(), ScriptedReply::drop()}, 3,
         nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A server per case starts the count at 0 and keeps replies left over from one case out of
        // the next.
        LocalHttpServer local;
        for (const auto &r : c.replies)
            local.enqueue(r);
        Translator::set_startup_settings(StartupSettings{BackendKind::Baidu, false, "m"});
        Translator t("en", "zh", kKey, kSecret);
        t.set_baidu_base(local.url());
        // The handler for TimeoutError stands before the one for qm::Error so that a time-out is
        // reported as the wrong kind of failure and not accepted as an ordinary one.
        try {
            t.translate("Hello");
            ADD_FAILURE() << "no failure";
        } catch (const TimeoutError &e) {
            ADD_FAILURE() << "not a time-out: " << e.message().toStdString();
        } catch (const qm::Error &e) {
            expect_no_secret(e.message());
            if (c.named) {
                EXPECT_TRUE(e.message().contains(c.named)) << e.message().toStdString();
            }
        }
        EXPECT_EQ(local.request_count(), c.expected_requests);
    }
}

TEST_F(BaiduFixture, ErrorCodesThatEchoASecretAreLeftOut)
{
    // Longer than the 32 characters of a code that are shown.
    const QString key = QStringLiteral("AbCdEfGhIjKlMnOpQrStUvWxYz0123456789abcd");
    // The token is longer than 32 characters as well, so a code that is merely cut to length would
    // still show a large part of it.
    const QByteArray token = "24.0123456789abcdef0123456789abcdef.2592000.1";
    const QByteArray k = key.toLatin1();
    // The code is raw JSON: the string cases bring their own quotes, one case is an object and the
    // last a bare number. The echoes run from the whole 40-character key down to 9 characters of
    // it in the middle of another word, so comparing the code with the full key is not enough.
    const struct
    {
        const char *what;
        QByteArray code;
        const char *named; // what the error text still names, or nullptr
    } cases[] = {
        {"whole key", '"' + k + '"', nullptr},
        {"key cut to 20", '"' + k.left(20) + '"', nullptr},
        {"piece of the key inside", "\"E_" + k.mid(13, 9) + "_1\"", nullptr},
        {"the token", '"' + token + '"', nullptr},
        {"the secret in an object", R"({"a":"ab+c&d=e/f"})", nullptr},
        {"ordinary code", "110", "110"},
    };
    // The translator has to receive this very token first, because one of the cases echoes it
    // back.
    server.enqueue(ScriptedReply::json(R"({"access_token":")" + token + R"("})"));
    Translator::set_startup_settings(StartupSettings{BackendKind::Baidu, false, "m"});
    Translator t("en", "zh", key, kSecret);
    t.set_baidu_base(server.url());
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        server.enqueue(ScriptedReply::json(R"({"error_code":)" + c.code + "}"));
        const Translation r = t.translate("Hello");
        EXPECT_TRUE(r.service_error);
        // Comparing with an empty list, and not just testing for emptiness, makes a failed check
        // print the pieces that were found.
        EXPECT_EQ(qm::test::quoted_pieces(r.text, {key, kSecret, QString::fromLatin1(token)}), QStringList())
            << r.text.toStdString();
        // Without the ordinary code that must stay visible, an implementation dropping every code
        // would pass.
        if (c.named) {
            EXPECT_TRUE(r.text.contains(c.named)) << r.text.toStdString();
        }
    }
}

TEST_F(BaiduFixture, RefusedPortFailsWithTheClientsText)
{
    Translator::set_startup_settings(StartupSettings{BackendKind::Baidu, false, "m"});
    Translator t("en", "zh", kKey, kSecret);
    // The first request is the one for the token, so the refusal is met there, before any text is
    // sent.
    t.set_baidu_base(QUrl(QStringLiteral("http://127.0.0.1:%1").arg(LocalHttpServer::refused_port())));
    try {
        t.translate("Hello");
        ADD_FAILURE() << "no failure";
    } catch (const TimeoutError &) {
        ADD_FAILURE() << "a refused port is no time-out";
    } catch (const qm::Error &e) {
        expect_no_secret(e.message());
    }
}

TEST_F(BaiduFixture, RequestTimeOutIsNotTheTranslatorsTimeOut)
{
    // The held reply answers the token request. The test sets no limit of its own, so the wait
    // ends with that request's own time-out, which must arrive as a plain qm::Error. Callers can
    // thus tell it from TimeoutError, which stands for the translator's limit. The test takes as
    // long as that time-out.
    server.enqueue(ScriptedReply::hold());
    auto t = make();
    try {
        t->translate("Hello");
        ADD_FAILURE() << "no failure";
    } catch (const TimeoutError &) {
        ADD_FAILURE() << "the 3-second token time-out is the client's own failure";
    } catch (const qm::Error &e) {
        expect_no_secret(e.message());
    }
}

TEST_F(BaiduFixture, LimitAbortsAServerThatNeverAnswers)
{
    server.enqueue(ScriptedReply::json(kTokenReply));
    server.enqueue(ScriptedReply::hold());
    auto t = make();
    // The limit is set well below the 3 seconds of the token request's time-out, so it is the
    // limit that ends the call and TimeoutError is the right type.
    t->set_limit(300ms);
    EXPECT_THROW(t->translate("Hello"), TimeoutError);
    // The token and the held translation make 2: running into the limit does not send the text
    // again.
    EXPECT_EQ(server.request_count(), 2);
    // The same translator goes on with its token after a time-out.
    server.enqueue(ScriptedReply::json(dst_reply("你好")));
    EXPECT_EQ(t->translate("Hello").text, "你好");
    // Only the new translation was added, so the token fetched before the time-out was used again.
    EXPECT_EQ(server.request_count(), 3);
}
