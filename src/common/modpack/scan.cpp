#include "common/modpack/scan.h"

#include "common/error.h"
#include "common/modpack/extract.h"
#include "common/sources/resource_pack.h"
#include "common/sources/zip_reader.h"
#include "common/text/regular_file.h"
#include "common/util/files.h"

#include <QDir>
#include <QFileInfo>

#include <QSet>

namespace qm::modpack {

namespace {

// The most the listed mods keep of their language entries together.
constexpr qint64 kKeptBytesBudget = 256LL * 1024 * 1024;

bool name_matches(const QString &name, const QString &suffix)
{
#ifdef Q_OS_WIN
    return name.endsWith(suffix, Qt::CaseInsensitive);
#else
    return name.endsWith(suffix, Qt::CaseSensitive);
#endif
}

} // namespace

QStringList find_files(const QString &folder, const QString &suffix, SkippedList *refused)
{
    QStringList found;
    qm::util::walk_folders(folder, [&](const QString &at, const QStringList &) {
        // QDir's name filters ignore letter case on every platform and match folders too, so
        // the suffix is tested here on files only.
        // What the listing of regular files leaves out (FIFOs, sockets, devices and links to
        // them or to nothing) is named, never opened.
        SkippedList passed_over;
        const QStringList names = qm::util::regular_file_names(at, true, refused ? &passed_over : nullptr);
        for (const QString &name : names) {
            if (name_matches(name, suffix))
                found.append(at + QDir::separator() + name);
        }
        for (const Skipped &s : passed_over) {
            if (name_matches(QFileInfo(s.path).fileName(), suffix))
                refused->push_back({s.path, qm::text::refusal_message(s.path, s.reason)});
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

std::optional<ScanResult> scan_modpack(const QString &folder, const Observer &observer)
{
    if (!QFileInfo(folder).isDir())
        throw Error(QStringLiteral("所选目录不存在：%1").arg(folder));
    // Every path of the result, and every target the extraction plans from them, stands on its
    // own, whatever the current folder is later.
    const QString pack_folder =
        QDir::isRelativePath(folder) ? QDir::toNativeSeparators(QFileInfo(folder).absoluteFilePath()) : folder;

    const auto mods_folder = qm::util::get_if_folder_exists(pack_folder, QStringLiteral("mods"));
    const auto packs_folder = qm::util::get_if_folder_exists(pack_folder, QStringLiteral("resourcepacks"));
    const auto ftbq_folder = qm::util::get_if_subfolder_exists(pack_folder, QStringLiteral("config/ftbquests"));
    const auto bq_folder = qm::util::get_if_subfolder_exists(pack_folder, QStringLiteral("config/betterquesting"));

    ScanResult result;
    QSet<QString> translated;
    qint64 kept = 0;
    if (packs_folder) {
        observer.tell(QStringLiteral("检测到i18n资源包，正在读取中..."));
        for (const QString &zip : find_files(*packs_folder, QStringLiteral(".zip"), &result.skipped)) {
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
        const QStringList jars = find_files(*mods_folder, QStringLiteral(".jar"), &result.skipped);
        if (!jars.isEmpty()) {
            observer.tell(QStringLiteral("检测到模组，正在处理中..."));
            for (const QString &jar : jars) {
                if (observer.stopping())
                    return std::nullopt;
                try {
                    // One open per jar: the entry list, the first language entry for the
                    // length test and the entry the extraction will take, which the mod keeps.
                    const qm::sources::ZipReader zip(jar);
                    qm::sources::Mod mod(jar, zip);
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
                    const QString &first_name = mod.langList().first();
                    const auto first = mod.read_lang_bytes(zip, first_name);
                    if (!first)
                        continue;
                    if (code_points(mod.lang_text_of(first_name, *first)) <= 5)
                        continue;
                    const QString chosen = chosen_lang(mod);
                    std::optional<QByteArray> bytes = chosen == first_name ? first : mod.read_lang_bytes(zip, chosen);
                    // Real packs keep a few MB in all; past the budget (language files inflated
                    // far beyond any real one) the extraction reads the jar again instead.
                    if (bytes && kept + bytes->size() <= kKeptBytesBudget) {
                        kept += bytes->size();
                        mod.keep_lang_bytes(chosen, std::move(*bytes));
                    }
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
        result.ftbq_list = find_files(*ftbq_folder, QStringLiteral(".snbt"), &result.skipped);
        observer.tell(QStringLiteral("FTB任务处理完成"));
    }

    if (bq_folder) {
        observer.tell(QStringLiteral("检测到BetterQuesting任务，正在处理中..."));
        if (const auto db = qm::util::check_file_exists(*bq_folder, QStringLiteral("DefaultQuests.json"))) {
            // Anything of that name but a regular file (a FIFO, a device, a link to one, a
            // folder) is named here and never opened.
            if (const QString why = qm::text::not_regular_reason(*db); !why.isEmpty())
                result.skipped.push_back({*db, qm::text::refusal_message(*db, why)});
            else
                result.bq_list.append(*db);
        }
        observer.tell(QStringLiteral("BetterQuesting任务处理完成"));
    }
    return result;
}

} // namespace qm::modpack
