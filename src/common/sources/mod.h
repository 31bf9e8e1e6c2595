// A mod jar, read only: its mod id, the names of its language entries and the text of one
// language entry. Every call opens the jar, walks its entries in archive order and closes it.
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace qm::sources {

class Mod
{
public:
    // Reads the id and the language list in one pass; throws qm::Error when the file is not
    // a readable zip archive.
    explicit Mod(const QString &path);

    const QString &path() const { return m_path; }
    // The folder after "assets/" of the last entry, in archive order, that has one; empty
    // when none has. Taken from inside a downloaded file: pass it through join_inside
    // before it becomes part of a path.
    const QString &modName() const { return m_modName; }
    // For every entry whose name holds "lang/" and a name after it, that name (repeats stay).
    const QStringList &langList() const { return m_langList; }

    // The text of the first entry whose name contains "lang/" + lang_name, decoded strictly
    // as UTF-8 (a byte-order mark stays). Absent when no entry matches. Throws qm::Error
    // naming the entry when it is not valid UTF-8 or too large for a language file.
    std::optional<QString> get_lang_text(const QString &lang_name) const;

private:
    void get_info();

    QString m_path;
    QString m_modName;
    QStringList m_langList;
};

} // namespace qm::sources
