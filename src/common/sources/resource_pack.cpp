/*
 * Collects on construction the mod ids whose entries hold a Simplified Chinese language file.
 */
#include "common/sources/resource_pack.h"

#include "common/sources/entry_names.h"
#include "common/sources/zip_reader.h"

#include <QSet>

namespace qm::sources {

ResourcePack::ResourcePack(const QString &path) : m_path(path)
{
    get_mods_with_i18n();
}

void ResourcePack::get_mods_with_i18n()
{
    const ZipReader zip(m_path);
    QSet<QString> seen; // a pack may hold thousands of entries: no list search per entry
    for (std::int64_t i = 0; i < zip.count(); ++i) {
        const QString entry = zip.name(i);
        // The final dot ends the language code: "lang/zh_cn.json" passes, "lang/zh_cn_old.json"
        // does not.
        if (!entry.contains(QLatin1String("lang/zh_cn.")))
            continue;
        if (auto id = component_after(entry, QLatin1String("assets/"))) {
            // The set only answers whether an id is known; m_mods keeps the order.
            if (!seen.contains(*id)) {
                seen.insert(*id);
                m_mods.append(*id);
            }
        }
    }
}

} // namespace qm::sources
