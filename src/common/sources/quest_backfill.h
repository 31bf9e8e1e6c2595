// Putting translations into the written text of a localised FTB quest. Translations come from
// people and from machine services, so each is escaped before it lands between the writer's
// double quotes; the keys in braces are escaped the same way when the localised quest is made.
#pragma once

#include <QString>

#include <utility>
#include <vector>

namespace qm::sources {

// Key to translation, in the order in which the translations are applied.
using Translations = std::vector<std::pair<QString, QString>>;

// `text` made safe to stand between double quotes of SNBT text while keeping the escapes it
// was written with: a backslash and the character after it stay as they are, an unescaped
// '"' becomes \", a line break (LF, CR LF or a lone CR) becomes \n, and a backslash that
// would escape the closing quote or a line break is doubled.
QString escape_quoted(const QString &text);

// Replaces every "{key}" of `written` by the escaped translation of `key`, in map order, the
// way a sequence of plain replacements would: a translation put in is itself searched for the
// keys that come after its own in the map, never for earlier ones (a key listed twice fills
// with its first translation, and a placeholder of it that a translation between the two puts
// in fills with the second). One thing a run of replacements does is left out: a "{key}" that
// only comes into being when a translation joins the text on either side of its placeholder
// (the "{" before it, the "}" after it) is not filled. The placeholders that the walk makes are
// whole quoted texts, so this needs a file that already holds braces around a key and a
// translation made of another key's name. Keys are searched in their escaped form
// (escape_quoted), as the localised quest holds them.
// Linear in the text and the translations for keys without braces. When a key holds a brace,
// every key costs a pass over the whole text, and work beyond 2^28 characters is refused with
// qm::Error (mostly before any of it is done). Throws qm::Error as well when the result, or the
// translations with the keys they name filled in, taken together, would pass `max_chars`
// (translations that name each other's keys can grow without bound). The default, 2^23
// characters, is many times the largest real quest and keeps a fill within about a second and
// 64 MB, whatever the input.
QString fill_placeholders(const QString &written, const Translations &translations,
                          int max_chars = 1 << 23);

} // namespace qm::sources
