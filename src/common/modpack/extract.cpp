#include "common/modpack/extract.h"

#include "common/error.h"
#include "common/json/json.h"
#include "common/modpack/scan.h"
#include "common/sources/better_quest.h"
#include "common/sources/ftb_quest.h"
#include "common/sources/safe_path.h"
#include "common/util/files.h"
#include "common/util/percent.h"
#include "snbt/snbt.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>

#include <boost/json.hpp>

namespace qm::modpack {

namespace {

QString quest_base(const QString &file_name)
{
    return QString(file_name).remove(QLatin1String(".snbt"));
}

// The components of `path` below `root`, or none when it is not below it.
QStringList relative_components(const QString &root, const QString &path)
{
    if (root.isEmpty())
        return {};
    const QString rel = QDir(root).relativeFilePath(path);
    if (rel.isEmpty() || rel.startsWith(QLatin1String("..")) || QDir::isAbsolutePath(rel))
        return {};
    return QDir::fromNativeSeparators(rel).split(QLatin1Char('/'), Qt::SkipEmptyParts);
}

QString quest_root(const QString &path, const QString &ftbq_folder, QHash<QString, bool> &holds_chapters)
{
    const QString top = QDir::cleanPath(QDir::fromNativeSeparators(ftbq_folder));
    QString folder = QFileInfo(path).path();
    while (true) {
        const QString clean = QDir::cleanPath(QDir::fromNativeSeparators(folder));
        auto it = holds_chapters.find(clean);
        if (it == holds_chapters.end())
            it = holds_chapters.insert(clean, QFileInfo(clean + QStringLiteral("/chapters")).isDir());
        if (it.value())
            return folder;
        if (clean == top || clean.size() <= top.size())
            return ftbq_folder;
        folder = QFileInfo(clean).path();
    }
}

struct PlannedFile
{
    QString path;
    QString text;
};

void write_all(const std::vector<PlannedFile> &files)
{
    for (const PlannedFile &f : files)
        qm::util::save_file(f.text, f.path);
}

// True when some folder named "lang" below the FTB Quests folder holds ".snbt" files.
bool has_quest_lang_files(const QString &ftbq_folder)
{
    bool found = false;
    qm::util::walk_folders(ftbq_folder, [&](const QString &folder, const QStringList &names) {
        if (names.contains(QLatin1String("lang"))
            && !find_files(folder + QDir::separator() + QStringLiteral("lang"), QStringLiteral(".snbt")).isEmpty())
            found = true;
        return found;
    });
    return found;
}

} // namespace

std::vector<QuestTarget> plan_quest_targets(const QStringList &ftbq_list, const QString &ftbq_folder)
{
    QHash<QString, int> uses;
    for (const QString &path : ftbq_list)
        ++uses[quest_base(QFileInfo(path).fileName())];

    QHash<QString, bool> holds_chapters;
    std::vector<QuestTarget> targets;
    targets.reserve(ftbq_list.size());
    for (const QString &path : ftbq_list) {
        const QString base = quest_base(QFileInfo(path).fileName());
        QuestTarget t{path, {QStringLiteral("ftbquests"), QStringLiteral("local")}, base};
        const QStringList below = ftbq_folder.isEmpty()
                                      ? QStringList()
                                      : relative_components(quest_root(path, ftbq_folder, holds_chapters), path);
        if (below.isEmpty()) {
            if (base != QLatin1String("data") && base != QLatin1String("chapter_groups"))
                t.components.append(QStringLiteral("chapters"));
            t.components.append(base + QStringLiteral(".snbt"));
        } else {
            QStringList named = below;
            named.last() = base;
            t.components += below.mid(0, below.size() - 1);
            t.components.append(base + QStringLiteral(".snbt"));
            if (uses.value(base) > 1)
                t.quest_name = named.join(QLatin1Char('.'));
        }
        targets.push_back(std::move(t));
    }
    return targets;
}

QString chosen_lang(const qm::sources::Mod &mod)
{
    for (const QString &name : mod.langList()) {
        if (name.toLower().contains(QLatin1String("en_us")))
            return name;
    }
    return mod.langList().isEmpty() ? QString() : mod.langList().first();
}

std::optional<ExtractReport> extract_modpack(const ExtractInput &input, const QString &work_folder,
                                             const Observer &observer)
{
    using qm::sources::join_inside;
    ExtractReport report;

    // Every target first: nothing is read or written before the plan holds.
    struct ModPlan
    {
        const qm::sources::Mod *mod;
        QString lang;
        QString target; // empty: nothing to write (no language file, or skipped)
    };
    std::vector<ModPlan> mods;
    QHash<QString, const qm::sources::Mod *> by_id;
    for (const qm::sources::Mod &mod : input.un_trans_mod_list) {
        ModPlan plan{&mod, chosen_lang(mod), {}};
        if (!plan.lang.isEmpty()) {
            try {
                const QStringList parts = mod.modName().isEmpty()
                                              ? QStringList{QStringLiteral("mods"), QStringLiteral("lang"), plan.lang}
                                              : QStringList{QStringLiteral("mods"), mod.modName(), QStringLiteral("lang"), plan.lang};
                plan.target = join_inside(work_folder, parts);
            } catch (const Error &e) {
                report.skipped.push_back({mod.path(), e.message()});
            }
        }
        if (!plan.target.isEmpty()) {
            const QString key = file_name_key(mod.modName());
            if (const auto *other = by_id.value(key))
                throw Error(QStringLiteral("两个模组的ID相同：%1 与 %2，请在列表中移除其一后重试").arg(other->path(), mod.path()));
            by_id.insert(key, &mod);
        }
        mods.push_back(std::move(plan));
    }

    struct QuestPlan
    {
        QuestTarget target;
        QString path; // empty when skipped
    };
    std::vector<QuestPlan> quests;
    QHash<QString, QString> quest_by_target;
    for (QuestTarget &t : plan_quest_targets(input.ftbq_list, input.ftbq_folder)) {
        QuestPlan plan{std::move(t), {}};
        try {
            plan.path = join_inside(work_folder, plan.target.components);
        } catch (const Error &e) {
            report.skipped.push_back({plan.target.source, e.message()});
        }
        if (!plan.path.isEmpty()) {
            const QString key = file_name_key(QDir::cleanPath(plan.path));
            if (quest_by_target.contains(key))
                throw Error(QStringLiteral("两个任务文件的输出位置相同：%1 与 %2，请在列表中移除其一后重试")
                                .arg(quest_by_target.value(key), plan.target.source));
            quest_by_target.insert(key, plan.target.source);
        }
        quests.push_back(std::move(plan));
    }

    const qsizetype total = qsizetype(input.un_trans_mod_list.size()) + input.ftbq_list.size() + input.bq_list.size();
    qsizetype done = 0;

    std::vector<PlannedFile> files;
    for (const ModPlan &plan : mods) {
        if (observer.stopping())
            return std::nullopt;
        ++done;
        if (!plan.target.isEmpty()) {
            try {
                if (auto text = plan.mod->get_lang_text(plan.lang))
                    files.push_back({plan.target, std::move(*text)});
                else
                    report.skipped.push_back({plan.mod->path(), QStringLiteral("压缩包 %1 中已没有语言文件 %2")
                                                                    .arg(plan.mod->path(), plan.lang)});
            } catch (const Error &e) {
                report.skipped.push_back({plan.mod->path(), e.message()});
            }
        }
        observer.report(qm::util::percent(done, total));
    }
    write_all(files);
    files.clear();

    if (!input.ftbq_list.isEmpty()) {
        boost::json::object ftbq_lang;
        bool any = false;
        for (const QuestPlan &plan : quests) {
            if (observer.stopping())
                return std::nullopt;
            ++done;
            if (!plan.path.isEmpty()) {
                try {
                    const qm::sources::FTBQuest quest(plan.target.source, plan.target.quest_name);
                    files.push_back({plan.path, qm::snbt::dumps(quest.quest_local())});
                    for (const auto &entry : quest.lang().lang_dic)
                        ftbq_lang.insert_or_assign(entry.key(), entry.value());
                    any = true;
                } catch (const Error &e) {
                    report.skipped.push_back({plan.target.source, e.message()});
                }
            }
            observer.report(qm::util::percent(done, total));
        }
        if (any) {
            files.push_back({join_inside(work_folder, {QStringLiteral("ftbquests"), QStringLiteral("lang"),
                                                       QStringLiteral("en_us.json")}),
                             QString::fromStdString(qm::json::dumps(ftbq_lang, 2))});
        }
        write_all(files);
        files.clear();
        report.quest_lang_files = !input.ftbq_folder.isEmpty() && has_quest_lang_files(input.ftbq_folder);
    }

    if (!input.bq_list.isEmpty()) {
        boost::json::object bq_lang;
        for (const QString &path : input.bq_list) {
            if (observer.stopping())
                return std::nullopt;
            ++done;
            try {
                const qm::sources::BetterQuest quest(path);
                // A later database replaces an earlier one: they share the one target.
                files.assign(1, {join_inside(work_folder, {QStringLiteral("betterquesting"), QStringLiteral("local"),
                                                           QStringLiteral("DefaultQuests.json")}),
                                 qm::sources::BetterQuest::dumps(quest.quest_local())});
                for (const auto &entry : quest.lang().lang_dic)
                    bq_lang.insert_or_assign(entry.key(), entry.value());
            } catch (const Error &e) {
                report.skipped.push_back({path, e.message()});
            }
            observer.report(qm::util::percent(done, total));
        }
        if (!files.empty()) {
            files.push_back({join_inside(work_folder, {QStringLiteral("betterquesting"), QStringLiteral("lang"),
                                                       QStringLiteral("en_us.json")}),
                             QString::fromStdString(qm::json::dumps(bq_lang, 2))});
        }
        write_all(files);
    }
    return report;
}

} // namespace qm::modpack
