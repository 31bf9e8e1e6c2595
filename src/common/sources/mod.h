// A mod jar, read only: its mod id, the names of its language entries and the bytes or text of
// one language entry. Every read opens the jar, reads what it needs and closes it; a caller that
// holds the jar open already builds the mod from that archive and may keep the bytes of the one
// entry it will need later, so that the jar is opened and the entry inflated once.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

namespace qm::sources {

class ZipReader;

class Mod
{
public:
    // Reads the id and the language list in one pass; throws qm::Error when the file is not
    // a readable zip archive.
    explicit Mod(const QString &path);
    // The same from the archive `zip`, already open at `path`.
    Mod(const QString &path, const ZipReader &zip);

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
    // The same for bytes of that entry read already.
    QString lang_text_of(const QString &lang_name, const QByteArray &bytes) const;

    // The bytes of that entry as stored, not decoded: the kept ones when keep_lang_bytes kept
    // this name, else read from the jar. Absent when no entry matches. Throws qm::Error when
    // the jar or the entry cannot be read or the entry is too large for a language file.
    std::optional<QByteArray> get_lang_bytes(const QString &lang_name) const;
    // The same from `zip`, the jar open already.
    std::optional<QByteArray> read_lang_bytes(const ZipReader &zip, const QString &lang_name) const;

    // The whole name of the entry that get_lang_bytes reads for `lang_name`, as the jar held it
    // when the mod was built ("lang/" + lang_name when none matched).
    QString lang_entry_name(const QString &lang_name) const;

    // Keeps the bytes of the entry for `lang_name` (read from this jar), replacing any kept
    // before; get_lang_bytes gives them from now on without opening the jar.
    void keep_lang_bytes(const QString &lang_name, QByteArray bytes);
    bool keeps_lang_bytes(const QString &lang_name) const { return m_kept && m_kept_name == lang_name; }

private:
    void get_info(const ZipReader &zip);
    // The index of the first entry of `zip` whose name contains "lang/" + lang_name, -1 when
    // none has.
    std::int64_t find_lang(const ZipReader &zip, const QString &lang_name) const;

    QString m_path;
    QString m_modName;
    QStringList m_langList;
    // Every entry that yielded a name of m_langList (only these can hold "lang/" + a name of
    // it), in archive order: its index and its whole name.
    std::vector<std::pair<std::int64_t, QString>> m_lang_entries;
    bool m_kept = false;
    QString m_kept_name;
    QByteArray m_kept_bytes;
};

} // namespace qm::sources
