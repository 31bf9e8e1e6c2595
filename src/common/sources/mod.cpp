/*
 * Walks the entry names once on construction, keeping the mod id and, for each language entry, its
 * index and whole name, so that later lookups test this short list first. A request for text goes
 * through the request for bytes, which answers from the kept bytes or opens the jar again and
 * finds the entry by its remembered index.
 */
#include "common/sources/mod.h"

#include "common/error.h"
#include "common/sources/entry_names.h"
#include "common/sources/zip_reader.h"
#include "common/text/utf8.h"

namespace qm::sources {

Mod::Mod(const QString &path) : m_path(path)
{
    const ZipReader zip(m_path);
    get_info(zip);
}

Mod::Mod(const QString &path, const ZipReader &zip) : m_path(path)
{
    get_info(zip);
}

void Mod::get_info(const ZipReader &zip)
{
    for (std::int64_t i = 0; i < zip.count(); ++i) {
        const QString entry = zip.name(i);
        if (auto id = component_after(entry, QLatin1String("assets/")))
            m_modName = *id;
        if (auto lang = component_after(entry, QLatin1String("lang/"))) {
            // Both lists grow together, so position k in one describes the same entry as position
            // k in the other.
            m_langList.append(*lang);
            m_lang_entries.emplace_back(i, entry);
        }
    }
}

std::int64_t Mod::find_lang(const ZipReader &zip, const QString &lang_name) const
{
    const QString needle = QStringLiteral("lang/") + lang_name;
    // An entry that holds "lang/" and a name after it gave a name of the list, so the entries
    // kept are the only ones to look at, unless the archive has changed since.
    for (const auto &[index, name] : m_lang_entries) {
        if (!name.contains(needle))
            continue;
        // The count is tested first because a replaced jar may be shorter: index 12 is out of
        // range in an archive of 5 entries. The name test then catches one whose entries merely
        // moved.
        if (index < zip.count() && zip.name(index) == name)
            return index;
        // Another archive at the path now: walk it as it is.
        for (std::int64_t i = 0; i < zip.count(); ++i) {
            if (zip.name(i).contains(needle))
                return i;
        }
        // The walk has tested every entry for the same needle, so further remembered names could
        // add nothing.
        return -1;
    }
    return -1;
}

std::optional<QByteArray> Mod::read_lang_bytes(const ZipReader &zip, const QString &lang_name) const
{
    const std::int64_t at = find_lang(zip, lang_name);
    if (at < 0)
        return std::nullopt;
    return zip.read(at);
}

std::optional<QByteArray> Mod::get_lang_bytes(const QString &lang_name) const
{
    if (keeps_lang_bytes(lang_name))
        return m_kept_bytes;
    const ZipReader zip(m_path);
    return read_lang_bytes(zip, lang_name);
}

QString Mod::lang_entry_name(const QString &lang_name) const
{
    const QString needle = QStringLiteral("lang/") + lang_name;
    // Same order and same test as find_lang, so that an error names the entry that was read.
    for (const auto &entry : m_lang_entries) {
        if (entry.second.contains(needle))
            return entry.second;
    }
    return needle;
}

void Mod::keep_lang_bytes(const QString &lang_name, QByteArray bytes)
{
    // A flag of its own, since empty bytes may be kept too and could not mark an empty slot.
    m_kept = true;
    m_kept_name = lang_name;
    m_kept_bytes = std::move(bytes);
}

std::optional<QString> Mod::get_lang_text(const QString &lang_name) const
{
    const auto bytes = get_lang_bytes(lang_name);
    if (!bytes)
        return std::nullopt;
    return lang_text_of(lang_name, *bytes);
}

QString Mod::lang_text_of(const QString &lang_name, const QByteArray &bytes) const
{
    try {
        return text::decode_utf8_strict(bytes);
    } catch (const Error &e) {
        // One arg call fills all three places at once; chained calls would also replace a "%2"
        // standing in the path.
        throw Error(QStringLiteral("压缩包 %1 中的 %2 不是有效的 UTF-8 文本：%3").arg(m_path, lang_entry_name(lang_name), e.message()));
    }
}

} // namespace qm::sources
