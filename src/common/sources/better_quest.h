// The BetterQuesting quest database ("DefaultQuests.json") as a source of texts: every non-empty
// value of a field whose name contains "name:" or "desc:" (in nested objects; arrays are not
// entered) moves into a key table under "bq.name.N" / "bq.desc.N", and the database keeps the
// key in its place. There is no back-fill: the localised database keeps the keys.
#pragma once

#include "common/lang/lang.h"

#include <QString>

#include <boost/json.hpp>

#include <cstdint>

namespace qm::sources {

class BetterQuest
{
public:
    // Reads, walks and builds the document from the key table (creating its progress cache in
    // the work folder when there is none yet). Throws qm::Error when the file cannot be read,
    // is not valid UTF-8 or JSON, its top value is not an object, or it is nested so deep over
    // so many values that dumps would write many times the file's length; the document's
    // failures.
    explicit BetterQuest(const QString &p);

    // Where a walk stands: the key table so far and the next number of each kind.
    struct Walk
    {
        boost::json::object key_value; // key -> source value, in walk order
        std::int64_t name_index = 0;
        std::int64_t desc_index = 0;
    };

    // Walks one object depth first in member order, replacing each taken value by its key in
    // place. Nesting deeper than the JSON reader allows fails instead of exhausting the stack.
    static void traverse_trans(boost::json::object &dictionary, Walk &walk);

    // The database's JSON text: one member per line, one blank of indent per level, a comma at
    // the end of every member but the last, non-ASCII as it is, numbers as they were read (an
    // integer stays one, 1.0 stays 1.0).
    static QString dumps(const boost::json::value &dic);

    const QString &input_path() const { return m_input_path; }
    // The walk works in place, so the parsed and the localised database are one tree.
    const boost::json::value &quest() const { return m_quest; }
    const boost::json::value &quest_local() const { return m_quest; }
    // Key to source value, in walk order: the document's own map.
    const boost::json::object &key_table() const { return m_lang.lang_dic; }
    lang::Lang &lang() { return m_lang; }
    const lang::Lang &lang() const { return m_lang; }

private:
    static void traverse(boost::json::object &dictionary, Walk &walk, std::size_t depth);

    QString m_input_path;
    boost::json::value m_quest;
    lang::Lang m_lang;
};

} // namespace qm::sources
