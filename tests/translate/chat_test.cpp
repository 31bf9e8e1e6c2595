// The chat-completions back end and its client against a scripted server on 127.0.0.1.
#include "common/json/json.h"
#include "common/translate/chat_client.h"
#include "common/translate/translator.h"
#include "quoted_secrets.h"
#include "support/local_http_server.h"

#include <gtest/gtest.h>

#include <chrono>

using namespace std::chrono_literals;
using qm::test::LocalHttpServer;
using qm::test::ScriptedReply;
using qm::translate::ChatClient;
using qm::translate::ChatSettings;
using qm::translate::BackendKind;
using qm::translate::StartupSettings;
using qm::translate::TimeoutError;
using qm::translate::Translator;

namespace {

const QString kKey = QStringLiteral("sk-secret-4242");

// The argument is a complete JSON value, so a text has to come with its own quotes and escapes.
QByteArray content_reply(const QByteArray &content_json)
{
    return R"({"id":"c1","choices":[{"index":0,"message":{"role":"assistant","content":)" + content_json +
           R"(}}],"usage":{}})";
}

// The source is called later, during translate, and the tests' lambdas capture locals by
// reference. Those locals must therefore live as long as the translator. The key for the requests
// comes from the source, not from the last two constructor arguments.
std::unique_ptr<Translator> chat_translator(const std::function<ChatSettings()> &source, bool keep_original = false,
                                            const QString &model = "gpt-test")
{
    Translator::set_startup_settings(StartupSettings{BackendKind::Chat, keep_original, model});
    auto t = std::make_unique<Translator>("en", "zh", "k", "s");
    t->set_chat_settings_source(source);
    return t;
}

} // namespace

TEST(ChatBackend, SendsOneUserMessageAndReturnsTheContentUntouched)
{
    LocalHttpServer server;
    // The blanks at the front and the line break at the end must survive, so trimming the content
    // would fail this test.
    server.enqueue(ScriptedReply::json(content_reply(R"("  在 #minecraft:stone 上\n")")));
    server.enqueue(ScriptedReply::json(content_reply(R"("二")")));
    int made = 0;
    auto t = chat_translator(
        [&] {
            ++made;
            return ChatSettings{server.url("/v1").toString(), "Your OrgId", kKey};
        },
        true);
    QStringList notices;
    QObject::connect(t.get(), &Translator::spec_format, [&](const QString &n) { notices << n; });

    EXPECT_EQ(t->translate("On &a #minecraft:stone icon.png").text, "  在 #minecraft:stone 上\n");
    EXPECT_EQ(t->translate("Two").text, "二");
    // The settings are asked for with the first text and the client is kept for the second.
    // Changed settings therefore do not reach a translator that has already made its client.
    EXPECT_EQ(made, 1);
    EXPECT_TRUE(notices.isEmpty());

    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 2);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].path, "/v1/chat/completions");
    EXPECT_EQ(requests[0].header("Authorization"), "Bearer " + kKey.toUtf8());
    // "Your OrgId" counts as no organisation, although it is not empty.
    EXPECT_FALSE(requests[0].has_header("OpenAI-Organization"));
    // The expected body is built with generate_prompt and the project's own serializer, so this
    // checks the envelope and the order of its members. The wording of the prompt is left to the
    // prompt tests.
    const QByteArray expected = QByteArray::fromStdString(qm::json::dumps(boost::json::object{
        {"model", "gpt-test"},
        {"messages",
         boost::json::array{boost::json::object{
             {"role", "user"},
             {"content", qm::json::to_json_string(Translator::generate_prompt("On &a #minecraft:stone icon.png"))}}}}}));
    EXPECT_EQ(requests[0].body, expected);
}

TEST(ChatBackend, EndpointAndOrganisationHeader)
{
    LocalHttpServer server;
    server.set_default_reply(ScriptedReply::json(content_reply(R"("ok")")));
    struct Case
    {
        QString base;
        QString org;
        QByteArray path;
        QByteArray org_header; // null: no header
    };
    // Any run of slashes at the end of the base is removed before the endpoint is added: "/v1",
    // "/v1/" and "/v1//" give the same path. A base without a path works too, and an organisation
    // made of blanks sends no header.
    const Case cases[] = {
        {server.url("/v1").toString(), "org-1", "/v1/chat/completions", "org-1"},
        {server.url("/v1/").toString(), "", "/v1/chat/completions", QByteArray()},
        {server.url("/v1//").toString(), "Your OrgId", "/v1/chat/completions", QByteArray()},
        {server.url().toString(), "  ", "/chat/completions", QByteArray()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.base.toStdString());
        const int before = server.request_count();
        ChatClient client(c.base, c.org, kKey, 10000);
        EXPECT_EQ(client.create_completion("m", {{"user", "p"}}), "ok");
        // Exactly one more request shows that nothing was sent twice, and it makes sure that the
        // last recorded request belongs to this case.
        ASSERT_EQ(server.request_count(), before + 1);
        const auto request = server.requests().back();
        EXPECT_EQ(request.path, c.path);
        EXPECT_EQ(request.header("OpenAI-Organization"), c.org_header);
    }
}

TEST(ChatBackend, HostileRepliesFailWithClearMessagesAndNoKey)
{
    // Each of these must end in a qm::Error and not in a text. The first two bodies repeat the
    // key, so a message quoting them would be caught. Null, absent or non-text content is refused
    // and not turned into an empty translation, and the long run of brackets has to come out of
    // the parser as an ordinary error.
    const ScriptedReply cases[] = {
        ScriptedReply::json(R"({"error":{"message":"Incorrect API key provided: sk-secret-4242","type":"invalid_request_error","code":"invalid_api_key"}})",
                            401),
        ScriptedReply::json("rate limited sk-secret-4242", 429),
        ScriptedReply::json("internal", 500),
        ScriptedReply::json(R"({"choices":[]})"),
        ScriptedReply::json(R"({"id":"x"})"),
        ScriptedReply::json(R"({"choices":{"0":1}})"),
        ScriptedReply::json(R"({"choices":[{"message":{"role":"assistant","content":null}}]})"),
        ScriptedReply::json(R"({"choices":[{"message":{"role":"assistant"}}]})"),
        ScriptedReply::json(R"({"choices":[{"text":"legacy"}]})"),
        ScriptedReply::json(R"({"choices":[{"message":{"content":["a"]}}]})"),
        ScriptedReply::json(R"({"choices":["x"]})"),
        ScriptedReply::json("not json"),
        ScriptedReply::json(""),
        ScriptedReply::json("[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[["),
        ScriptedReply::drop(),
    };
    for (const ScriptedReply &reply : cases) {
        SCOPED_TRACE(reply.body.toStdString());
        LocalHttpServer server;
        // Set as the default and not queued once, so a second attempt, for instance after a
        // dropped connection, meets the same reply.
        server.set_default_reply(reply);
        auto t = chat_translator([&] { return ChatSettings{server.url("/v1").toString(), "org", kKey}; });
        try {
            const auto r = t->translate("Hello");
            ADD_FAILURE() << "no failure, got " << r.text.toStdString();
        } catch (const TimeoutError &e) {
            ADD_FAILURE() << e.message().toStdString();
        } catch (const qm::Error &e) {
            EXPECT_FALSE(e.message().isEmpty());
            EXPECT_FALSE(e.message().contains(kKey)) << e.message().toStdString();
            EXPECT_FALSE(e.message().contains("127.0.0.1")) << e.message().toStdString();
        }
    }
}

TEST(ChatBackend, StatusIsNamedInTheFailure)
{
    LocalHttpServer server;
    // The failure must name the status and the short code, while the message beside them holds the
    // key and is no source to quote from.
    server.enqueue(ScriptedReply::json(R"({"error":{"code":"invalid_api_key","message":"sk-secret-4242"}})", 401));
    ChatClient client(server.url("/v1").toString(), "", kKey, 10000);
    try {
        client.create_completion("m", {{"user", "p"}});
        ADD_FAILURE() << "no failure";
    } catch (const qm::Error &e) {
        EXPECT_TRUE(e.message().contains("401")) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains("invalid_api_key")) << e.message().toStdString();
    }
}

TEST(ChatBackend, ErrorCodesThatEchoTheKeyAreLeftOut)
{
    // A key made only of identifier characters, so that an echo of it looks like a code.
    const QString key = QStringLiteral("sk-proj-AbCdEfGhIjKlMnOpQrStUvWxYz0123456789abcd");
    const QByteArray k = key.toLatin1();
    // error is the raw JSON object placed in the reply. The cases shrink the echo to 8 characters
    // inside another word and also split the 48-character key into halves of 24 over code and
    // type. Each member is judged by itself: an echo in the code removes the code, but a plain
    // type next to it is still named.
    const struct
    {
        const char *what;
        QByteArray error;
        const char *named; // a code the failure still names, or nullptr
    } cases[] = {
        {"whole key as code", R"({"code":")" + k + R"("})", nullptr},
        {"first 20 characters", R"({"code":")" + k.left(20) + R"("})", nullptr},
        {"one piece of 8", R"({"code":"bad_)" + k.mid(21, 8) + R"(_x"})", nullptr},
        {"key split over code and type", R"({"code":")" + k.left(24) + R"(","type":")" + k.mid(24) + R"("})", nullptr},
        {"echo in the code, plain type", R"({"code":")" + k.mid(3, 30) + R"(","type":"invalid_request_error"})",
         "invalid_request_error"},
        {"ordinary code", R"({"code":"invalid_api_key","message":")" + k + R"("})", "invalid_api_key"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        LocalHttpServer server;
        server.set_default_reply(ScriptedReply::json(R"({"error":)" + c.error + "}", 401));
        auto t = chat_translator([&] { return ChatSettings{server.url("/v1").toString(), "", key}; });
        try {
            t->translate("Hello");
            ADD_FAILURE() << "no failure";
        } catch (const qm::Error &e) {
            EXPECT_EQ(qm::test::quoted_pieces(e.message(), {key}), QStringList()) << e.message().toStdString();
            // The status must remain even when both code and type are left out, so that the
            // failure still says something useful.
            EXPECT_TRUE(e.message().contains("401")) << e.message().toStdString();
            if (c.named) {
                EXPECT_TRUE(e.message().contains(c.named)) << e.message().toStdString();
            }
        }
    }
}

TEST(ChatBackend, UnusableSettingsFailAndTheNextTextTriesAgain)
{
    // An empty base, two schemes that are not HTTP, a base without a scheme and one without a host
    // are all refused by the constructor, before any request is made.
    for (const QString &base : {QString(""), QString("file:///etc"), QString("ftp://127.0.0.1/v1"),
                                QString("127.0.0.1:80"), QString("http://")}) {
        SCOPED_TRACE(base.toStdString());
        EXPECT_THROW(ChatClient(base, "", kKey, 1000), qm::Error);
    }
    // Key and organisation become header values, where a line break would start a header of its
    // own. The constructor throws on both, so nothing has to listen at the base given here.
    EXPECT_THROW(ChatClient("http://127.0.0.1:1/v1", "", "key\r\nX-Injected: 1", 1000), qm::Error);
    EXPECT_THROW(ChatClient("http://127.0.0.1:1/v1", "or\ng", "key", 1000), qm::Error);

    LocalHttpServer server;
    server.enqueue(ScriptedReply::json(content_reply(R"("好")")));
    int made = 0;
    // The first call gets an unusable base and the second a working one. A failed attempt must not
    // be remembered: the source is asked again, which gives made == 2, whereas two texts after a
    // success leave it at 1. One queued reply is enough because the first attempt never reaches
    // the server.
    auto t = chat_translator([&] {
        ++made;
        return ChatSettings{made == 1 ? QString("not a url") : server.url().toString(), "", kKey};
    });
    EXPECT_THROW(t->translate("Hello"), qm::Error);
    EXPECT_EQ(t->translate("Hello").text, "好");
    EXPECT_EQ(made, 2);
}

TEST(ChatBackend, LimitEndsAServiceThatNeverAnswers)
{
    LocalHttpServer server;
    // This back end has no token step, so the held reply already belongs to the translation, and
    // the limit has to break off that request.
    server.enqueue(ScriptedReply::hold());
    auto t = chat_translator([&] { return ChatSettings{server.url().toString(), "", kKey}; });
    t->set_limit(300ms);
    EXPECT_THROW(t->translate("Hello"), TimeoutError);
}

TEST(ChatBackend, RefusedPortIsTheClientsFailure)
{
    const QString base = QStringLiteral("http://127.0.0.1:%1/v1").arg(LocalHttpServer::refused_port());
    auto t = chat_translator([&] { return ChatSettings{base, "", kKey}; });
    try {
        t->translate("Hello");
        ADD_FAILURE() << "no failure";
    } catch (const TimeoutError &) {
        ADD_FAILURE() << "a refused port is no time-out";
    } catch (const qm::Error &e) {
        // The base includes the port and the path, so this fails if the message quotes the
        // configured address.
        EXPECT_FALSE(e.message().contains(base));
    }
}
