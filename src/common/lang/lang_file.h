// Reading and writing language files (".lang" lines of key=value, flat ".json" objects) and the
// JSON files of the document side. Suffix tests are case-sensitive on the path text.
#pragma once

#include <QByteArray>
#include <QString>
#include <boost/json/object.hpp>
#include <boost/json/value.hpp>

#include <string>
#include <string_view>

namespace qm::lang {

// Reads a file and parses it as JSON (objects in file order; a repeated key keeps its first
// place and takes the last value). Throws qm::Error naming the file.
boost::json::value parse_json_file(const QString &path, boost::json::storage_ptr sp = {});
// The same for the bytes of the file at path, already read.
boost::json::value parse_json_bytes(const QByteArray &bytes, const QString &path, boost::json::storage_ptr sp = {});

// Parses ".lang" bytes into `out`: lines end at LF, CR LF or lone CR; lines that are blank or
// whose first non-blank character is "#" are skipped; the rest split at the first "=", key and
// value stripped of white space and otherwise kept as written. A repeated key keeps its first
// place and takes the later value. A line without "=" throws qm::Error; `out` then holds the
// entries before it. `path` only names the file in messages.
void parse_lang_bytes(const QByteArray &bytes, boost::json::object &out, const QString &path);

// The lines of ".lang" text as parse_lang_bytes takes them: visit(raw, end) for each, `raw`
// the line as written and `end` its line end ("\n", "\r\n", "\r", empty for a last line
// without one).
template <class Visit>
void for_each_lang_line(std::string_view text, Visit &&visit)
{
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = pos;
        while (end < text.size() && text[end] != '\n' && text[end] != '\r')
            ++end;
        std::size_t next = end;
        if (next < text.size())
            next += (text[next] == '\r' && next + 1 < text.size() && text[next + 1] == '\n') ? 2 : 1;
        visit(text.substr(pos, end - pos), text.substr(end, next - end));
        pos = next;
    }
}

// What one line of ".lang" text holds, as parse_lang_bytes reads it: nothing (blank, or a "#"
// comment), an entry (key and value, each stripped of white space), or text without "=".
struct LangLine
{
    enum Kind { Nothing, Entry, NoEquals } kind = Nothing;
    std::string_view line; // stripped of white space
    std::string_view key;
    std::string_view value;
};
LangLine lang_line(std::string_view raw);

// The ".lang" form of a map: one "key=value" line per entry. Text values are written as they
// are, except that a line break inside becomes the two characters "\n" so that each entry stays
// on one line; other values in their JSON form.
std::string lang_text(const boost::json::object &data);

// True when a text value written as lang_text writes it would read back shorter: white space
// at either end of its line, which parse_lang_bytes strips (a line break there is written as
// "\n" and kept).
bool loses_end_white_space(std::string_view text);

// Writes by the path's suffix: ".lang" and ".json" (indent 1) write `data`, ".snbt" writes
// `text` unchanged; any other suffix writes nothing. The folder must exist. UTF-8 with the
// platform's line ends, replaced atomically. Throws qm::Error.
void save_lang_file(const boost::json::object &data, const QString &path, const QString &text = QString());

// Writes text made with "\n" line breaks as save_lang_file writes its files: the platform's
// line ends, the folder must exist, replaced atomically. Throws qm::Error.
void write_lang_text(std::string content, const QString &path);

} // namespace qm::lang
