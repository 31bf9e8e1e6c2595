#include "common/modpack/scan.h"

#include "common/error.h"
#include "common/sources/resource_pack.h"
#include "common/util/files.h"

#include <QDir>
#include <QFileInfo>

#include <QSet>

namespace qm::modpack {

QStringList find_files(const QString &folder, const QString &suffix)
{
#ifdef Q_OS_WIN
    const Qt::CaseSensitivity cs = Qt::CaseInsensitive;
#else
    const Qt::CaseSensitivity cs = Qt::CaseSensitive;
#endif
    QStringList found;
    qm::util::walk_folders(folder, [&](const QString &at, const QStringList &) {
        // QDir's name filters ignore letter case on every platform and match folders too, so
        // the suffix is tested here on plain files only.
        const QStringList names = qm::util::regular_file_names(at, false);
        for (const QString &name : names) {
            if (name.endsWith(suffix, cs))
                found.append(at + QDir::separator() + name);
        }
        return false;
    });
    return found;
}

qsizetype code_points(const QString &text)
{
    qsizetype n = 0;
    for (int i = 0; i < text.size(); ++i) {
        if (!(text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()))
            ++n;
    }
    return n;
}

std::optional<ScanResult> scan_modpack(const QString &pack_folder, const Observer &observer)
{
    if (!QFileInfo(pack_folder).isDir())
        throw Error(QStringLiteral("所选目录不存在：%1").arg(pack_folder));

    const auto mods_folder = qm::util::get_if_folder_exists(pack_folder, QStringLiteral("mods"));
    const auto packs_folder = qm::util::get_if_folder_exists(pack_folder, QStringLiteral("resourcepacks"));
    const auto ftbq_folder = qm::util::get_if_subfolder_exists(pack_folder, QStringLiteral("config/ftbquests"));
    const auto bq_folder = qm::util::get_if_subfolder_exists(pack_folder, QStringLiteral("config/betterquesting"));

    ScanResult result;
    QSet<QString> translated;
    if (packs_folder) {
        observer.tell(QStringLiteral("检测到i18n资源包，正在读取中..."));
        for (const QString &zip : find_files(*packs_folder, QStringLiteral(".zip"))) {
            if (observer.stopping())
                return std::nullopt;
            try {
                const qm::sources::ResourcePack pack(zip);
                for (const QString &id : pack.mods())
                    translated.insert(id);
            } catch (const Error &e) {
                result.skipped.push_back({zip, e.message()});
            }
        }
        observer.tell(QStringLiteral("i18n资源包读取完毕"));
    }

    if (mods_folder) {
        const QStringList jars = find_files(*mods_folder, QStringLiteral(".jar"));
        if (!jars.isEmpty()) {
            observer.tell(QStringLiteral("检测到模组，正在处理中..."));
            for (const QString &jar : jars) {
                if (observer.stopping())
                    return std::nullopt;
                try {
                    qm::sources::Mod mod(jar);
                    observer.tell(QStringLiteral("模组：") + mod.modName());
                    if (translated.contains(mod.modName()) || mod.langList().isEmpty())
                        continue;
                    bool chinese = false;
                    for (const QString &name : mod.langList()) {
                        if (name.toLower().contains(QLatin1String("zh_cn"))) {
                            chinese = true;
                            break;
                        }
                    }
                    if (chinese)
                        continue;
                    const auto first = mod.get_lang_text(mod.langList().first());
                    if (first && code_points(*first) > 5)
                        result.un_trans_mod_list.push_back(std::move(mod));
                } catch (const Error &e) {
                    result.skipped.push_back({jar, e.message()});
                }
            }
            observer.tell(QStringLiteral("模组处理完成"));
        }
    }

    if (ftbq_folder) {
        observer.tell(QStringLiteral("检测到FTB任务，正在处理中..."));
        result.ftbq_folder = *ftbq_folder;
        result.ftbq_list = find_files(*ftbq_folder, QStringLiteral(".snbt"));
        observer.tell(QStringLiteral("FTB任务处理完成"));
    }

    if (bq_folder) {
        observer.tell(QStringLiteral("检测到BetterQuesting任务，正在处理中..."));
        if (const auto db = qm::util::check_file_exists(*bq_folder, QStringLiteral("DefaultQuests.json")))
            result.bq_list.append(*db);
        observer.tell(QStringLiteral("BetterQuesting任务处理完成"));
    }
    return result;
}

} // namespace qm::modpack
