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
// either end) and a number whose digits a double cannot keep.
QByteArray json_to_lang_bytes(const QByteArray &json, const QString &name);

// Where the conversion of `path` writes: beside it, under its name less the last extension
// (a leading dot starts no extension, so ".lang" gives ".lang.json"). Empty when the path does
// not end in the source's suffix (".lang" or ".json", case-sensitive).
QString conversion_target(const QString &path, Conversion conversion);

// Reads `path`, converts it and replaces the target through QSaveFile; every read or parse
// failure comes before anything is written (parse failures name the file by its name, read and
// write failures by its path). Returns the target's path.
QString convert_file(const QString &path, Conversion conversion);

} // namespace qm::lang
