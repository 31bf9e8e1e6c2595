/*
 * Fixes which texts parse() accepts, how it reports the ones it refuses, and which values come
 * out, together with the helpers that carry text between JSON, UTF-8 and QString. A refusal is a
 * qm::Error whose message names the line and, where known, the column, counted from 1. Numbers
 * become integers or doubles, or keep their written text when neither can hold them. Several tests
 * run parse() and dumps() as a pair, since what one writes the other must read back to the same
 * value.
 */
#include "common/error.h"
#include "common/json/json.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>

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
    // The repeat arrives as the 101st member. It replaces the number 5 by a text at index 5, and
    // the size stays 100.
    text += "\"k5\": \"last\"}";
    const auto o = parse(text).as_object();
    ASSERT_EQ(o.size(), 100u);
    EXPECT_EQ(std::next(o.begin(), 5)->key(), "k5");
    EXPECT_EQ(std::next(o.begin(), 5)->value(), bj::value("last"));
}

TEST(JsonParse, RejectsBadInputWithAPosition)
{
    struct Case { std::string in; const char *where; };
    // Cases without a column leave it open. In the last one x is the 8th character but the 12th
    // byte, as the two Chinese characters take three bytes each. After a complete document only
    // white space may follow, so the position names the first character beyond it.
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
    // MAX_DEPTH itself is still accepted, as the last check shows; one level more is refused.
    const std::size_t deep = qm::json::MAX_DEPTH + 1;
    EXPECT_THROW(parse(std::string(deep, '[') + std::string(deep, ']')), qm::Error);
    // Without a limit, a parser that recurses for each bracket could exhaust the stack here, and a
    // crash is nothing EXPECT_THROW could catch. The objects below take the same test through
    // their own nesting.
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
    // Inside a string U+FEFF is data and must survive, unlike a byte-order mark ahead of the
    // document. The escaped surrogate pair joins into one character.
    const bj::value v = parse("\"\\ufeffa\\u00e9\\ud83d\\ude00\\n\"");
    const QString q = qm::json::to_qstring(v.as_string());
    EXPECT_EQ(q, QString(QChar(0xFEFF)) + QStringLiteral("a\u00e9") + QString::fromUcs4(U"\U0001F600") + QStringLiteral("\n"));
    EXPECT_EQ(qm::json::to_json_string(q), v.as_string());
    // A value that is not a string gives its JSON text, so the list further down keeps its quotes
    // and its 1.0.
    EXPECT_EQ(qm::json::text_of(bj::value(12)), QStringLiteral("12"));
    std::string out = "x";
    // The text is added to what the string already holds, so the x stays. A surrogate without its
    // partner becomes U+FFFD, the bytes EF BF BD, while the proper pair for U+10FFFF takes four
    // bytes.
    qm::json::append_utf8(out, QString(QChar(0xD800)) + QStringLiteral("a\u00e9\u4e2d") + QString::fromUcs4(U"\U0010FFFF")
                                   + QChar(0xDC00));
    EXPECT_EQ(out, "x\xEF\xBF\xBD" "a\xC3\xA9\xE4\xB8\xAD\xF4\x8F\xBF\xBF\xEF\xBF\xBD");
    EXPECT_EQ(qm::json::text_of(parse("[\"a\", 1.0]")), QStringLiteral("[\"a\", 1.0]"));
}

// UTF-16 is encoded four ASCII units at a time: every other unit at every place of such a run
// must come out as it would one unit at a time.
TEST(JsonParse, Utf8EncodingAtEveryPlaceOfAnAsciiRun)
{
    // These stand at the borders between encoded lengths: 0x7F is the last one-byte unit, 0x80 the
    // first of two bytes and 0xFFFF the last of three. The emoji is a surrogate pair and takes
    // four.
    const QString pieces[] = {QStringLiteral("\u00e9"), QStringLiteral("\u4e2d"), QString::fromUcs4(U"\U0001F600"),
                              QString(QChar(0x7F)), QString(QChar(0x80)), QString(QChar(0xFFFF))};
    for (const QString &piece : pieces) {
        // Ten ASCII units surround the piece, so it meets every offset in a group of four and the
        // rest at the end. At place 3 the emoji's two units lie on both sides of a group border.
        for (int at = 0; at < 11; ++at) {
            const QString in = QString(at, QLatin1Char('x')) + piece + QString(10 - at, QLatin1Char('y'));
            std::string out;
            qm::json::append_utf8(out, in);
            EXPECT_EQ(QByteArray::fromStdString(out), in.toUtf8()) << at;
        }
    }
    // A lone surrogate after a run of ASCII, and one at the very end.
    std::string out;
    // Eight letters fill two groups, so the first surrogate opens a new one. The last has nothing
    // after it, and the search for its partner must not read past the end.
    qm::json::append_utf8(out, QStringLiteral("abcdefgh") + QChar(0xDC00) + QStringLiteral("abcd") + QChar(0xD800));
    EXPECT_EQ(out, "abcdefgh\xEF\xBF\xBD" "abcd\xEF\xBF\xBD");
}

TEST(JsonParse, NumbersAreReadCorrectlyRounded)
{
    struct Case { const char *in; double out; };
    // 2.2250738585072014E-308 is the smallest normal double and 5e-324 the smallest of all above
    // zero; 1e-310 lies between them. 0e400 is zero whatever its exponent, so it must not count as
    // too large.
    const Case cases[] = {
        {"0.1", 0.1},
        {"990.1841843726787", 990.1841843726787},
        {"121.44236501035509", 121.44236501035509},
        {"-1.9934908051011654e+189", -1.9934908051011654e+189},
        {"1.1430767782883795e-192", 1.1430767782883795e-192},
        {"2.2250738585072014E-308", 2.2250738585072014e-308},
        {"5e-324", 5e-324},
        {"1e-310", 1e-310},
        {"0e400", 0.0},
        {"-0.0", -0.0},
        {"1.5e308", 1.5e308},
    };
    for (const auto &c : cases) {
        const double d = parse(c.in).as_double();
        // 0.0 and -0.0 compare equal, so the sign needs its own check.
        EXPECT_EQ(std::signbit(d), std::signbit(c.out)) << c.in;
        EXPECT_EQ(d, c.out) << c.in << " -> " << qm::json::float_repr(d);
    }
    // Without a fraction or exponent this is an integer, and integers have no negative zero.
    EXPECT_EQ(parse("-0"), bj::value(0));
    EXPECT_EQ(parse("18446744073709551615"), bj::value(18446744073709551615ull));
}

TEST(JsonParse, FloatsSurviveAWriteAndReadUnchanged)
{
    // Shortest round-trip text of arbitrary doubles must read back bit for bit.
    std::mt19937_64 rng(7);
    // Everyday sizes come from this range, while raw bit patterns below spread over all exponents.
    // The fixed seed repeats the same patterns on each run.
    std::uniform_real_distribution<double> small(0.0, 1000.0);
    bj::array values;
    for (int i = 0; i < 20000; ++i) {
        values.push_back(small(rng));
        std::uint64_t bits = rng();
        double d;
        // Takes the 64 bits over as a double. Patterns for infinity and NaN are dropped, since
        // JSON has no number for them.
        std::memcpy(&d, &bits, sizeof d);
        if (std::isfinite(d))
            values.push_back(d);
    }
    const std::string text = qm::json::dumps(values);
    const bj::value back = parse(text);
    const auto &a = back.as_array();
    ASSERT_EQ(a.size(), values.size());
    for (std::size_t i = 0; i < a.size(); ++i)
        ASSERT_EQ(a[i].as_double(), values[i].as_double()) << qm::json::float_repr(values[i].as_double());
    // Equal text also shows a lost sign of zero, which == on doubles lets pass.
    EXPECT_EQ(qm::json::dumps(back), text);
}

// A number a double cannot hold would come back as Infinity (which no reader of ours accepts),
// as zero or as another integer: it is kept as it was written, through reading and writing.
TEST(JsonParse, NumbersADoubleCannotHoldKeepTheirText)
{
    // The first row leaves the exponent range of a double upwards or downwards. In the second,
    // -9223372036854775809 is one below the smallest signed and 18446744073709551616 one above the
    // largest unsigned 64-bit integer.
    const char *const kept[] = {
        "1e400", "-1e400", "1E+400", "1e-400", "-1e-400", "2.5e-999",
        "123456789012345678901234567890", "-9223372036854775809", "18446744073709551616",
    };
    for (const char *text : kept) {
        SCOPED_TRACE(text);
        const bj::value v = parse(text);
        EXPECT_TRUE(qm::json::is_number_text(v));
        EXPECT_EQ(qm::json::number_text(v), text);
        EXPECT_EQ(qm::json::text_of(v), QString::fromLatin1(text));
        // A kept number is carried in a Boost.JSON string value, so is_string() cannot tell it
        // from text; is_number_text() and string_text() can.
        EXPECT_EQ(qm::json::to_qstring(v.get_string()), QString::fromLatin1(text));
        // A number, not a string: no text of a string value.
        EXPECT_FALSE(qm::json::string_text(v));
        // Inside a document the number must be written without quotes, or the next reader would
        // take it for a string.
        const std::string doc = std::string("{\"n\": [") + text + "], \"s\": \"x\"}";
        const bj::value back = parse(qm::json::dumps(parse(doc)));
        EXPECT_EQ(qm::json::dumps(back), doc);
        EXPECT_EQ(qm::json::dumps(back, 1), std::string("{\n \"n\": [\n  ") + text + "\n ],\n \"s\": \"x\"\n}");
    }
    // Numbers a double holds stay numbers, and a text never looks like a kept number.
    for (const char *text : {"1e308", "-5e-324", "0e999", "9223372036854775807", "18446744073709551615", "\"1e400\""})
        EXPECT_FALSE(qm::json::is_number_text(parse(text))) << text;
}

TEST(JsonParse, InvalidUtf8IsNamedWithItsPlace)
{
    struct Case { std::string in; const char *what; };
    const Case cases[] = {
        {"{\"a\": \"\xFF\"}", "第 1 行第 8 列：不是有效的 UTF-8 编码：第 8 字节"},
        {"{\"中\": \"ok\",\n \"b\": \"x\xC3(\"}", "第 2 行第 9 列：不是有效的 UTF-8 编码：第 23 字节"},
        {"{\"\xED\xA0\x80\": 1}", "第 1 行第 3 列：不是有效的 UTF-8 编码：第 3 字节"},
        {"[1, \xFE]", "第 1 行第 5 列：不是有效的 UTF-8 编码：第 5 字节"},
    };
    for (const auto &c : cases) {
        try {
            parse(c.in);
            ADD_FAILURE() << "accepted: " << c.in;
        } catch (const qm::Error &e) {
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.what))) << e.message().toStdString();
        }
    }
    // Other syntax errors stay what they are, also right after a character of several bytes.
    try {
        parse("{\"中\": x}");
        FAIL();
    } catch (const qm::Error &e) {
        EXPECT_FALSE(e.message().contains(QStringLiteral("UTF-8"))) << e.message().toStdString();
    }
}
