#include "common/error.h"
#include "common/json/json.h"

#include <gtest/gtest.h>

namespace bj = boost::json;
using qm::json::parse;

TEST(JsonParse, KeepsFileOrderAndRepeatedKeysKeepFirstPlaceWithLastValue)
{
    const bj::value v = parse(R"({"b": 1, "a": 2, "b": 3, "c": {"x": [1, 2.5, "s", null, true]}})");
    const auto &o = v.as_object();
    ASSERT_EQ(o.size(), 3u);
    auto it = o.begin();
    EXPECT_EQ(it->key(), "b");
    EXPECT_EQ(it->value(), bj::value(3));
    ++it;
    EXPECT_EQ(it->key(), "a");
    ++it;
    EXPECT_EQ(it->key(), "c");
    EXPECT_EQ(qm::json::dumps(v), R"({"b": 3, "a": 2, "c": {"x": [1, 2.5, "s", null, true]}})");
}

TEST(JsonParse, RepeatedKeysInALargeObject)
{
    // Large objects take another path inside the library than small ones.
    std::string text = "{";
    for (int i = 0; i < 100; ++i)
        text += "\"k" + std::to_string(i) + "\": " + std::to_string(i) + ", ";
    text += "\"k5\": \"last\"}";
    const auto o = parse(text).as_object();
    ASSERT_EQ(o.size(), 100u);
    EXPECT_EQ(std::next(o.begin(), 5)->key(), "k5");
    EXPECT_EQ(std::next(o.begin(), 5)->value(), bj::value("last"));
}

TEST(JsonParse, RejectsBadInputWithAPosition)
{
    struct Case { std::string in; const char *where; };
    const Case cases[] = {
        {"\xEF\xBB\xBF{}", "第 1 行第 1 列"},
        {"", "第 1 行"},
        {"   ", "第 1 行"},
        {"{\"a\": 1,}", "第 1 行"},
        {"{\n  \"a\": tru\n}", "第 2 行"},
        {"{} x", "第 1 行第 4 列"},
        {"{}\n{}", "第 2 行第 1 列"},
        {"[1, 2", "第 1 行"},
        {"{\"a\": \"\xC3\"}", "第 1 行"},       // invalid UTF-8 inside a string
        {"\"\\ud800x\"", "第 1 行"},            // lone surrogate escape
        {"// c\n{}", "第 1 行"},
        {"{\"中文\": x}", "第 1 行第 8 列"},    // columns count characters, not bytes
    };
    for (const auto &c : cases) {
        try {
            parse(c.in);
            ADD_FAILURE() << "accepted: " << c.in;
        } catch (const qm::Error &e) {
            EXPECT_TRUE(e.message().startsWith(QStringLiteral("JSON 解析失败"))) << e.message().toStdString();
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.where)))
                << c.in << " -> " << e.message().toStdString();
        }
    }
}

TEST(JsonParse, DepthLimitFailsCleanly)
{
    const std::size_t deep = qm::json::MAX_DEPTH + 1;
    EXPECT_THROW(parse(std::string(deep, '[') + std::string(deep, ']')), qm::Error);
    EXPECT_THROW(parse(std::string(200000, '[')), qm::Error);
    std::string nested;
    for (int i = 0; i < 100000; ++i)
        nested += "{\"a\":";
    EXPECT_THROW(parse(nested), qm::Error);
    const std::size_t ok = qm::json::MAX_DEPTH;
    EXPECT_NO_THROW(parse(std::string(ok, '[') + std::string(ok, ']')));
}

TEST(JsonParse, StringsConvertToQStringAndBack)
{
    const bj::value v = parse("\"\\ufeffa\\u00e9\\ud83d\\ude00\\n\"");
    const QString q = qm::json::to_qstring(v.as_string());
    EXPECT_EQ(q, QString(QChar(0xFEFF)) + QStringLiteral("a\u00e9") + QString::fromUcs4(U"\U0001F600") + QStringLiteral("\n"));
    EXPECT_EQ(qm::json::to_json_string(q), v.as_string());
    EXPECT_EQ(qm::json::text_of(bj::value(12)), QStringLiteral("12"));
    std::string out = "x";
    qm::json::append_utf8(out, QString(QChar(0xD800)) + QStringLiteral("a\u00e9\u4e2d") + QString::fromUcs4(U"\U0010FFFF")
                                   + QChar(0xDC00));
    EXPECT_EQ(out, "x\xEF\xBF\xBD" "a\xC3\xA9\xE4\xB8\xAD\xF4\x8F\xBF\xBF\xEF\xBF\xBD");
    EXPECT_EQ(qm::json::text_of(parse("[\"a\", 1.0]")), QStringLiteral("[\"a\", 1.0]"));
}
