#include "common/sources/mod.h"

#include "common/error.h"
#include "common/sources/entry_names.h"
#include "common/sources/zip_reader.h"
#include "common/text/utf8.h"

namespace qm::sources {

Mod::Mod(const QString &path) : m_path(path)
{
    get_info();
}

void Mod::get_info()
{
    const ZipReader zip(m_path);
    for (std::int64_t i = 0; i < zip.count(); ++i) {
        const QString entry = zip.name(i);
        if (auto id = component_after(entry, QLatin1String("assets/")))
            m_modName = *id;
        if (auto lang = component_after(entry, QLatin1String("lang/")))
            m_langList.append(*lang);
    }
}

std::optional<QString> Mod::get_lang_text(const QString &lang_name) const
{
    const ZipReader zip(m_path);
    const QString needle = QStringLiteral("lang/") + lang_name;
    for (std::int64_t i = 0; i < zip.count(); ++i) {
        const QString entry = zip.name(i);
        if (!entry.contains(needle))
            continue;
        const QByteArray bytes = zip.read(i);
        try {
            return text::decode_utf8_strict(bytes);
        } catch (const Error &e) {
            throw Error(QStringLiteral("压缩包 %1 中的 %2 不是有效的 UTF-8 文本：%3").arg(m_path, entry, e.message()));
        }
    }
    return std::nullopt;
}

} // namespace qm::sources
