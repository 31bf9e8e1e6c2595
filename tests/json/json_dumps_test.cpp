/*
 * Pins down the exact text dumps() writes for Boost.JSON values: layout, escapes and number forms.
 * The expected texts follow the conventions of Python's json.dumps with ensure_ascii off. Inputs
 * are built directly or come from parse(), and the last test sends a document through both
 * functions to show that writing loses nothing.
 */
#include "common/json/json.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace bj = boost::json;
using qm::json::dumps;
using qm::json::parse;

TEST(JsonDumps, LayoutWithAndWithoutIndent)
{
    const bj::value v = parse(R"({"a": [1, {"b": null}], "e": {}, "l": [], "s": "x"})");
    EXPECT_EQ(dumps(v), R"({"a": [1, {"b": null}], "e": {}, "l": [], "s": "x"})");
    EXPECT_EQ(dumps(v, 1),
              "{\n"
              " \"a\": [\n"
              "  1,\n"
              "  {\n"
              "   \"b\": null\n"
              "  }\n"
              " ],\n"
              " \"e\": {},\n"
              " \"l\": [],\n"
              " \"s\": \"x\"\n"
              "}");
    // An indent of 0 still breaks lines, only without leading blanks; the one-line form comes from
    // leaving the argument out.
    EXPECT_EQ(dumps(v, 0), "{\n\"a\": [\n1,\n{\n\"b\": null\n}\n],\n\"e\": {},\n\"l\": [],\n\"s\": \"x\"\n}");
    EXPECT_EQ(dumps(bj::object(), 1), "{}");
    EXPECT_EQ(dumps(bj::array(), 4), "[]");
    // Only a container with members is spread over lines, so the inner list stays "[]".
    EXPECT_EQ(dumps(parse("[[]]"), 2), "[\n  []\n]");
}

TEST(JsonDumps, EscapesOnlyWhatJsonRequires)
{
    struct Case { std::string in; std::string out; };
    // The slash, DEL, U+2028 and U+FEFF pass unchanged. Literals such as "\xA7" "a" are split
    // because the hex escape would otherwise take in the letter a.
    const Case cases[] = {
        {"plain", "\"plain\""},
        {"q\"b\\s/", "\"q\\\"b\\\\s/\""},
        {"\n\r\t\b\f", "\"\\n\\r\\t\\b\\f\""},
        {std::string("\x00\x01\x1f", 3), "\"\\u0000\\u0001\\u001f\""},
        {"\x1b[0m", "\"\\u001b[0m\""},
        {"\x7f", "\"\x7f\""},
        {"中文 \xC2\xA7" "a \xE2\x80\xA8 \xEF\xBB\xBF", "\"中文 \xC2\xA7" "a \xE2\x80\xA8 \xEF\xBB\xBF\""},
        {"\xF0\x9F\x98\x80", "\"\xF0\x9F\x98\x80\""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(dumps(bj::value(bj::string_view(c.in))), c.out) << c.in;
    bj::object o;
    // Keys need the same escaping as values.
    o["k\n\"ey"] = "v";
    EXPECT_EQ(dumps(o), "{\"k\\n\\\"ey\": \"v\"}");
}

// Long strings are scanned several bytes at a time: a byte to escape must be found at every
// place of such a run, and bytes next to the limits must pass unchanged.
TEST(JsonDumps, EscapesAtEveryPlaceOfALongString)
{
    struct Case { char in; std::string out; };
    // The lone \xA7 is not valid UTF-8 and still passes, so bytes from 0x80 up are copied
    // unchecked. Compared as a signed char it would be below 0x20 and look like a control
    // character.
    const Case cases[] = {
        {'"', "\\\""}, {'\\', "\\\\"}, {'\0', "\\u0000"}, {'\x1f', "\\u001f"}, {'\n', "\\n"},
        {' ', " "}, {'!', "!"}, {'#', "#"}, {'[', "["}, {']', "]"}, {'\x7f', "\x7f"}, {'\xA7', "\xA7"},
    };
    for (const auto &c : cases) {
        // The input is 19 bytes long at every step: at = 2 gives two a, the tested byte and
        // sixteen b.
        for (std::size_t at = 0; at < 19; ++at) {
            const std::string in = std::string(at, 'a') + c.in + std::string(18 - at, 'b');
            const std::string out = '"' + std::string(at, 'a') + c.out + std::string(18 - at, 'b') + '"';
            EXPECT_EQ(dumps(bj::value(bj::string_view(in))), out) << int(c.in) << " at " << at;
        }
    }
    // Escapes in a row, with no plain run between them. 0x0b lies among the bytes with short forms
    // but has none in JSON.
    const std::string all = "\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0a\x0b\x0c\x0d\x0e\x0f\x10";
    EXPECT_EQ(dumps(bj::value(bj::string_view(all))),
              "\"\\u0001\\u0002\\u0003\\u0004\\u0005\\u0006\\u0007\\b\\t\\n\\u000b\\f\\r\\u000e\\u000f\\u0010\"");
}

TEST(JsonDumps, NumbersInShortestRoundTripForm)
{
    struct Case { double in; const char *out; };
    // Exponents begin at 1e16 and below 0.0001: 9999999999999998.0 is written out, 1e16 is not.
    // Whole doubles keep ".0", or they would be read back as integers.
    const Case cases[] = {
        {1.0, "1.0"}, {0.0, "0.0"}, {-0.0, "-0.0"}, {0.1, "0.1"}, {2.5, "2.5"},
        {-1.5, "-1.5"}, {1e-05, "1e-05"}, {0.0001, "0.0001"}, {1.5e-07, "1.5e-07"},
        {1e16, "1e+16"}, {1e15, "1000000000000000.0"}, {123456789012345678.0, "1.2345678901234568e+17"},
        {1.7976931348623157e308, "1.7976931348623157e+308"}, {5e-324, "5e-324"},
        {0.30000000000000004, "0.30000000000000004"}, {100.0, "100.0"}, {1e100, "1e+100"},
        {9999999999999998.0, "9999999999999998.0"}, {12345.678, "12345.678"},
        {std::numeric_limits<double>::infinity(), "Infinity"},
        {-std::numeric_limits<double>::infinity(), "-Infinity"},
        {std::nan(""), "NaN"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(dumps(bj::value(c.in)), c.out) << c.out;
    EXPECT_EQ(dumps(bj::value(std::int64_t(-42))), "-42");
    EXPECT_EQ(dumps(bj::value(std::uint64_t(18446744073709551615ull))), "18446744073709551615");
    // The exponent makes 1E2 a double, hence 100.0, while 3 stays an integer.
    EXPECT_EQ(dumps(parse("[true, false, null, 1E2, 3]")), "[true, false, null, 100.0, 3]");
}

TEST(JsonDumps, RoundTripsParsedFiles)
{
    const std::string text = "{\n \"item.a\": \"A \\\"b\\\" \\u00a7c\",\n \"n\": {\n  \"x\": [\n   1.25,\n   \"中\"\n  ]\n }\n}";
    const bj::value v = parse(text);
    EXPECT_EQ(dumps(v, 1), "{\n \"item.a\": \"A \\\"b\\\" \xC2\xA7" "c\",\n \"n\": {\n  \"x\": [\n   1.25,\n   \"中\"\n  ]\n }\n}");
    EXPECT_EQ(parse(dumps(v, 1)), v);
    EXPECT_EQ(parse(dumps(v)), v);
}
