// JSON reading on Boost.JSON with the rules our files need, and a writer whose bytes match the
// layout of the files the program has always written (", " / ": " separators, indent N, non-ASCII
// kept, shortest round-trip floats), so caches and language files stay byte-identical.
#pragma once

#include <QString>
#include <boost/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qm::json {

// Nesting deeper than this fails cleanly instead of exhausting the stack.
inline constexpr std::size_t MAX_DEPTH = 512;

// What every handler of boost::json::basic_parser here declares: the library's own size limits
// and the short names of the callbacks' argument types.
struct ParserHandlerBase
{
    static constexpr std::size_t max_object_size = boost::json::object::max_size();
    static constexpr std::size_t max_array_size = boost::json::array::max_size();
    static constexpr std::size_t max_key_size = boost::json::string::max_size();
    static constexpr std::size_t max_string_size = boost::json::string::max_size();

    using ec_t = boost::json::error_code;
    using sv = boost::json::string_view;
};

// Parses one JSON text (UTF-8 bytes). Objects keep their members in file order; a repeated key
// keeps its first place and takes the last value. A leading byte-order mark, invalid UTF-8,
// trailing data or too deep nesting fail. Throws qm::Error with the line and column.
// Numbers that a double cannot hold (beyond its range, so small they would become zero, or
// integers beyond 64 bits) are kept as their text: see is_number_text.
boost::json::value parse(std::string_view bytes, boost::json::storage_ptr sp = {});
// True for the text of a JSON number that is not a 64-bit integer when parse keeps it as its
// text (beyond a double's range, rounded to zero, or an integer).
bool keeps_number_as_text(std::string_view text);

// Serialises a value. indent < 0: one line, items separated by ", " and keys by ": ".
// indent >= 0: each item on its own line, indented by `indent` spaces per level, "," at line ends.
// Empty containers are "{}" and "[]"; strings escape only '"', '\\' and control characters
// (\n \r \t \b \f, others as \u00xx); floats in shortest round-trip form ("1.0", "1e-05", "1e+16").
std::string dumps(const boost::json::value &value, int indent = -1);
// The same for an object, written in place (passing it as a value would copy it whole first).
std::string dumps(const boost::json::object &object, int indent = -1);

// Appends what dumps writes for a value that stands `level` containers deep.
void append_value(std::string &out, const boost::json::value &value, int indent, int level);

// True when one of the eight bytes in w needs an escape in a JSON string: below 0x20, '"' or '\\'.
inline bool word_needs_escape(std::uint64_t w)
{
    constexpr std::uint64_t ones = 0x0101010101010101ull;
    constexpr std::uint64_t highs = 0x8080808080808080ull;
    const auto has_zero = [](std::uint64_t x) { return (x - ones) & ~x & highs; };
    const std::uint64_t below = (w - ones * 0x20) & ~w & highs;
    return (below | has_zero(w ^ (ones * '"')) | has_zero(w ^ (ones * '\\'))) != 0;
}

// Appends the JSON string literal of s (with its quotes) to out, escaped as dumps does.
void append_string_literal(std::string &out, std::string_view s);

// A float in shortest round-trip form as our files spell it ("1.0", "0.1", "1e-05", "1e+16", "NaN",
// "Infinity"): positional for exponents -5 < e < 16, else scientific with a two-digit exponent.
std::string float_repr(double d);

// A fresh arena for one document's values: allocation is a pointer bump and everything is
// released at once when the last value using it goes. `expected` bytes, when known, are taken in
// one block first.
boost::json::storage_ptr make_arena(std::size_t expected = 0);

// Replaces target by source, taking source's storage along (plain move assignment would copy
// element by element when the two use different storage).
void replace(boost::json::object &target, boost::json::object &&source);

// Appends the UTF-8 form of s to out (a lone surrogate becomes U+FFFD).
void append_utf8(std::string &out, const QString &s);

// Conversions between Boost.JSON's UTF-8 strings and QString (keys and strings already taken
// as text; a value is read as text through string_text or text_of below).
QString to_qstring(boost::json::string_view s);
boost::json::string to_json_string(const QString &s, boost::json::storage_ptr sp = {});
inline boost::json::value to_json_value(const QString &s, boost::json::storage_ptr sp = {})
{
    return boost::json::value(to_json_string(s, std::move(sp)));
}

// A number kept as its text is a string value that starts with this byte, which no UTF-8 text
// holds; dumps writes it back as the bare number. A value is read as text through the
// accessors below, which know the mark.
inline constexpr char NUMBER_TEXT_MARK[] = "\xFF";
bool is_number_text(const boost::json::value &v);
// The number's text, without the mark (v must be a number kept as text).
std::string_view number_text(const boost::json::value &v);

// The one way a JSON value is read as text. string_text: the UTF-8 text of a string value, and
// nothing for any other value, a number kept as its text included (it is a number, like 5).
std::optional<std::string_view> string_text(const boost::json::value &v);
// text_of: a string's text, any other value in its one-line JSON form (a number kept as its
// text gives its digits, as written in the file).
QString text_of(const boost::json::value &v);
// text_of as UTF-8, appended to out.
void append_text_of(std::string &out, const boost::json::value &v);

} // namespace qm::json
