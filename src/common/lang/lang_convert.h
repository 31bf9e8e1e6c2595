// The file browser's conversions between ".lang" files and flat ".json" language files: bytes in,
// bytes out (UTF-8, the platform's line ends), and the file step that writes the result beside
// the source. Every failure is a qm::Error with a Chinese message naming the file.
#pragma once

#include <QByteArray>
#include <QString>

namespace qm::lang {

enum class Conversion { LangToJson, JsonToLang };

// ".lang" lines into one JSON object indented by 4, every value a string. `name` only names
// the file in messages.
QByteArray lang_to_json_bytes(const QByteArray &lang, const QString &name);

// A JSON object into ".lang" lines, one per member in order: the key, "=", and the value as the
// document side writes it (text as it is, a line break as "\n", other values as one-line JSON).
// Refuses, before producing anything, a document that is not an object, a key that could not
// read back as the same entry (holding "=" or a line break, beginning with "#", white space at
// either end) and a number whose digits a double cannot keep. A value with white space at
// either end is written all the same (".lang" cannot hold that white space) and counted.
struct LangOutput
{
    QByteArray bytes;
    int trimmed_values = 0; // values whose white space at their ends reads back lost
};
LangOutput json_to_lang(const QByteArray &json, const QString &name);
// json_to_lang's bytes alone.
QByteArray json_to_lang_bytes(const QByteArray &json, const QString &name);

// Where the conversion of `path` writes: beside it, under its name less the last extension
// (a leading dot starts no extension, so ".lang" gives ".lang.json"). Empty when the path does
// not end in the source's suffix (".lang" or ".json", case-sensitive).
QString conversion_target(const QString &path, Conversion conversion);

// What a conversion wrote: the target's path and, for JSON to ".lang", how many values lost
// the white space at their ends.
struct Converted
{
    QString target;
    int trimmed_values = 0;
};

// Reads `path`, converts it and replaces the target through QSaveFile; every read or parse
// failure comes before anything is written (parse failures name the file by its name, read and
// write failures by its path).
Converted convert_file(const QString &path, Conversion conversion);

// The success text for the translator: "转化成功！", and how many values lost the white space at
// their ends when some did.
QString converted_text(const Converted &converted);

} // namespace qm::lang
