// An FTB Quests file (".snbt") as a source of texts. Construction reads the quest, takes every
// translatable text into a key table under a key made from its place in the file
// ("ftbquests.<kind>.<quest name>.<path>"), and leaves the key in braces in the text's place:
// the localised quest. back_fill puts translations back in place of the keys.
#pragma once

#include "common/lang/lang.h"
#include "common/sources/quest_backfill.h"
#include "snbt/value.h"

#include <QString>
#include <QStringList>

#include <boost/json.hpp>

namespace qm::sources {

class FTBQuest
{
public:
    // Text field names, compared exactly.
    static const QStringList end_tag;
    // A text holding one of these anywhere is never extracted.
    static const QStringList stop_tag;

    // Reads and walks the quest and builds the document (creating its progress cache in the
    // work folder when there is none yet). Byte-order marks at the start are passed over as
    // text before the quest (the file's bytes, marks included, still name the cache). Throws
    // qm::Error: "不支持的任务类型！" when the file name does not end with ".snbt"; the file
    // system's or the decoder's failure; our own message when the SNBT reader fails or the top
    // value is not a dictionary; the document's failures.
    explicit FTBQuest(const QString &p);
    // The same with the quest name given instead of taken from the file name: files of one
    // name in several folders of a modpack need names of their own, or their keys would meet.
    FTBQuest(const QString &p, const QString &quest_name);

    // The localised quest's SNBT text (plain layout, whatever the file's layout was) with each
    // translated key in braces replaced by its translation, escaped for the quotes it stands
    // in; keys without a translation stay in braces. The result is read back and must have the
    // localised quest's shape, else qm::Error. Changes nothing in the object.
    QString back_fill(const Translations &lang_) const;

    // The path text as given, and in its normal form (separators collapsed, "." segments gone).
    const QString &input_path() const { return m_input_path; }
    QString input_path_text() const;
    const QString &quest_name() const { return m_quest_name; }
    // 0: plain layout; 1: a line ends with a comma.
    int quest_type() const { return m_quest_type; }
    // "chapter_groups", "reward_tables", "data" or "chapter".
    const QString &kind() const { return m_kind; }
    // The walk works in place, so the parsed and the localised quest are one tree.
    const snbt::Value &quest() const { return m_quest; }
    const snbt::Value &quest_local() const { return m_quest; }
    // Key to English text, in walk order: the document's own map.
    const boost::json::object &key_table() const { return m_lang.lang_dic; }
    // The document made from the key table; its progress cache is named after the quest file.
    lang::Lang &lang() { return m_lang; }
    const lang::Lang &lang() const { return m_lang; }

private:
    void parse_quest_file(const QString &p);
    void trans_lang();
    void dfs(snbt::Value &data, QStringList &prefix, bool flag);

    QString m_input_path;
    QString m_quest_name;
    int m_quest_type = 0;
    QString m_kind;
    snbt::Value m_quest;
    boost::json::object m_key_table; // filled by the walk, then handed to the document
    // What the file grows into. Every key repeats the whole path above its text, and the writer
    // puts one tab per level before every line, so a file nested deep, or with very long keys,
    // above many values would make keys and written text far larger than itself. The keys' and
    // the tabs' total is bounded by a multiple of the file's length.
    void grow(qint64 chars);
    qint64 m_grown = 0;
    qint64 m_grown_limit = 0;
    int m_level = 0; // nesting level of the value in hand: the writer's tabs before its lines
    lang::Lang m_lang;
};

} // namespace qm::sources
