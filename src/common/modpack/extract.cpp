/*
 * Copies a modpack's language files and quests into a work folder, in three passes: mod language
 * files, FTB quests, Better Questing databases. extract_modpack wraps run_extraction, which plans
 * the mod and FTB targets first, then reads, converts and writes pass by pass through one
 * JobFiles. A source that cannot be planned, read or merged is noted in the report's skipped list
 * and the job goes on; a failed write ends the job. A stop request gives no report, and files of
 * passes already written stay.
 */
#include "common/modpack/extract.h"

#include "common/error.h"
#include "common/json/json.h"
#include "common/lang/lang_file.h"
#include "common/modpack/scan.h"
#include "common/sources/better_quest.h"
#include "common/sources/ftb_quest.h"
#include "common/sources/safe_path.h"
#include "common/text/atomic_write.h"
#include "common/text/strings.h"
#include "common/text/utf8.h"
#include "common/util/files.h"
#include "common/util/percent.h"
#include "snbt/snbt.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <boost/json.hpp>

namespace qm::modpack {

namespace {

QString quest_base(const QString &file_name)
{
    return QString(file_name).remove(QLatin1String(".snbt"));
}

QString absolute_clean(const QString &path)
{
    // Makes paths comparable as text: one separator, no "." or ".." parts, no trailing slash
    // except on a root. Links are not resolved, and the file need not exist.
    return QDir::cleanPath(QFileInfo(QDir::fromNativeSeparators(path)).absoluteFilePath());
}

// The components of `path` below `root` (both absolute and clean), or none when it is not
// below it.
QStringList relative_components(const QString &root, const QString &path)
{
    if (root.isEmpty())
        return {};
    const QString rel = QDir(root).relativeFilePath(path);
    if (rel.isEmpty() || rel.startsWith(QLatin1String("..")) || QDir::isAbsolutePath(rel))
        return {};
    return QDir::fromNativeSeparators(rel).split(QLatin1Char('/'), Qt::SkipEmptyParts);
}

// True when `folder` lies in a folder named "lang" below `top`, or is one: a newer quest set
// keeps per-locale copies of its chapters there, which are no quest folders of their own.
bool in_lang_folder(const QString &folder, const QString &top)
{
    // Only the part after `top` is looked at, so a modpack that itself lies in some folder named
    // "lang" is not affected.
    if (folder.size() <= top.size())
        return false;
    return folder.mid(top.size()).split(QLatin1Char('/'), Qt::SkipEmptyParts).contains(QLatin1String("lang"));
}

// Both paths absolute and clean. A file outside `top` has `top` as its quest folder, which it
// is not below.
QString quest_root(const QString &path, const QString &top, QHash<QString, bool> &holds_chapters)
{
    // The slash keeps a sibling out: "/p/quests2/a.snbt" starts with "/p/quests" but not with
    // "/p/quests/".
    if (!path.startsWith(top.endsWith(QLatin1Char('/')) ? top : top + QLatin1Char('/')))
        return top;
    QString folder = QFileInfo(path).path();
    // Climbs from the file's folder to the nearest one that has a "chapters" folder in it. With
    // `top` "/p/quests" and "/p/quests/a/chapters/x.snbt", the folder "chapters" has none inside,
    // "a" has, and "/p/quests/a" is returned. Each step shortens the folder, and `top` is the
    // answer when the climb reaches it without a hit.
    while (true) {
        // Neighbouring quest files share their folders, so each folder is looked up on disk once
        // per plan.
        auto it = holds_chapters.find(folder);
        if (it == holds_chapters.end())
            it = holds_chapters.insert(folder, !in_lang_folder(folder, top)
                                                   && QFileInfo(folder + QStringLiteral("/chapters")).isDir());
        if (it.value())
            return folder;
        if (folder == top || folder.size() <= top.size())
            return top;
        folder = QFileInfo(folder).path();
    }
}

// One output file held in memory: a pass gathers these and writes them together at its end, so a
// stop during a pass leaves nothing of it behind.
struct PlannedFile
{
    QString path;
    QByteArray bytes;
};

QByteArray text_bytes(const QString &text)
{
    return qm::text::to_platform_line_ends(text).toUtf8();
}

// The job's files: each replaced whole when its pass is written, all forced to disk together
// once before the job reports (also when it stops or fails on the way).
class JobFiles
{
public:
    void write(std::vector<PlannedFile> &files)
    {
        for (const PlannedFile &f : files) {
            qm::util::save_bytes(f.bytes, f.path, qm::text::Sync::Deferred);
            // Reached only when the save went through, so a failure at a later file still leaves
            // the earlier ones listed for the sync.
            m_written.append(f.path);
        }
        // The caller uses the same vector for the next pass and counts on finding it empty.
        files.clear();
    }
    void sync()
    {
        const QStringList written = std::move(m_written);
        m_written.clear();
        qm::text::sync_to_disk(written);
    }
    // On the way out of a failure: what was written is kept as well as it can be.
    void sync_quietly() noexcept
    {
        // Called while another exception is being handled; one leaving here would end the program
        // through noexcept and hide the first.
        try {
            sync();
        } catch (...) {
        }
    }

private:
    QStringList m_written;
};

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

// One mod's chosen language file as read from its jar.
struct ModFile
{
    const qm::sources::Mod *mod;
    QString lang;
    QByteArray bytes;

    QString where() const { return QStringLiteral("压缩包 %1 中的 %2").arg(mod->path(), mod->lang_entry_name(lang)); }
};

// The mods whose chosen files meet at one target, in scan order.
struct ModTarget
{
    QString path;
    QString lang; // the file name, as the first mod has it
    std::vector<ModFile> files;
};

QString lower_suffix(const QString &name)
{
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : name.mid(dot).toLower();
}

std::string_view view(const QByteArray &bytes)
{
    return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
}

QByteArray without_byte_order_marks(QByteArray bytes)
{
    while (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    return bytes;
}

// ".json": every object's members in turn, a later value replacing an earlier one in its place.
QByteArray merge_json(const std::vector<boost::json::object> &objects)
{
    // Starting from the first object fixes the order: {a:1, b:2} followed by {b:3, c:4} gives
    // {a:1, b:3, c:4}. `objects` must not be empty.
    boost::json::object merged = objects.front();
    for (std::size_t i = 1; i < objects.size(); ++i) {
        for (const auto &member : objects[i])
            merged.insert_or_assign(member.key(), member.value());
    }
    return qm::text::to_platform_line_ends(QByteArray::fromStdString(qm::json::dumps(merged, 2)));
}

// ".lang": the first file's lines as they are, except that a line whose key a later file gives
// another value carries that value; then the keys the first file lacks, one line each in the
// order they first come, with the first file's line end. Lines are split as the reader splits
// them.
QByteArray merge_lang(const QByteArray &first, const std::vector<boost::json::object> &objects)
{
    // `merged` has the final value of each key, `later` the keys that some file after the first
    // gives; lines with other keys are copied without a lookup of the value. With "a=1\nb=2" first
    // and b=3, c=4 later, the result is "a=1\nb=3\nc=4\n".
    boost::json::object merged = objects.front();
    QSet<QByteArray> later;
    for (std::size_t i = 1; i < objects.size(); ++i) {
        for (const auto &member : objects[i]) {
            merged.insert_or_assign(member.key(), member.value());
            later.insert(QByteArray(member.key().data(), int(member.key().size())));
        }
    }
    const auto value_of = [&](std::string_view key) {
        const boost::json::string &s = merged.at(boost::json::string_view(key.data(), key.size())).get_string();
        return std::string_view(s.data(), s.size());
    };

    QByteArray out;
    out.reserve(first.size() + first.size() / 4);
    QByteArray line_end;
    qm::lang::for_each_lang_line(view(first), [&](std::string_view raw, std::string_view end) {
        if (line_end.isEmpty() && !end.empty())
            line_end = QByteArray(end.data(), int(end.size()));
        const qm::lang::LangLine line = qm::lang::lang_line(raw);
        bool rewritten = false;
        if (line.kind == qm::lang::LangLine::Entry
            && later.contains(QByteArray::fromRawData(line.key.data(), int(line.key.size())))) {
            const std::string_view now = value_of(line.key);
            // Only a changed value rewrites the line; an equal one leaves the raw bytes as they
            // stood. A key that stands on two lines of the first file gets the later value on
            // both.
            if (now != line.value) {
                out.append(line.key.data(), int(line.key.size())).append('=').append(now.data(), int(now.size()));
                rewritten = true;
            }
        }
        if (!rewritten)
            out.append(raw.data(), int(raw.size()));
        out.append(end.data(), int(end.size()));
    });
    // The first file has no line end at all, being empty or a single line, so the platform's own
    // is used.
    if (line_end.isEmpty())
        line_end = qm::text::to_platform_line_ends(QByteArray("\n"));
    // Says whether the next added line starts on a fresh line. An empty file counts as ended, or
    // the output would open with a blank line.
    bool ended = first.isEmpty() || first.endsWith('\n') || first.endsWith('\r');
    const boost::json::object &head = objects.front();
    for (const auto &member : merged) {
        if (head.contains(member.key()))
            continue;
        if (!ended)
            out.append(line_end);
        const boost::json::string &value = member.value().get_string();
        out.append(member.key().data(), int(member.key().size())).append('=').append(value.data(), int(value.size()));
        out.append(line_end);
        ended = true;
    }
    return out;
}

// What one target of the mods pass becomes: the one file byte for byte, or the readable files
// merged key by key. Files that cannot take part are named in `skipped`.
std::optional<QByteArray> resolve(const ModTarget &target, SkippedList &skipped, int &merged_files)
{
    // A lone file is checked for valid UTF-8 but not parsed, so its formatting and line ends reach
    // the work folder as they are.
    if (target.files.size() == 1) {
        const ModFile &only = target.files.front();
        try {
            qm::text::check_utf8_strict(only.bytes.constData(), only.bytes.size());
        } catch (const Error &e) {
            skipped.push_back({only.mod->path(), QStringLiteral("%1 不是有效的 UTF-8 文本：%2").arg(only.where(), e.message())});
            return std::nullopt;
        }
        return only.bytes;
    }

    const QString suffix = lower_suffix(target.lang);
    if (suffix != QLatin1String(".json") && suffix != QLatin1String(".lang")) {
        // No keys to merge by: the later file replaces the earlier ones, which are named.
        const ModFile &last = target.files.back();
        for (std::size_t i = 0; i + 1 < target.files.size(); ++i) {
            const ModFile &f = target.files[i];
            skipped.push_back({f.mod->path(), QStringLiteral("%1 与 %2 的同名语言文件写到同一位置 %3，它既非 .json 也非 .lang 文件，无法按键合并，已由后者取代")
                                                  .arg(f.where(), last.mod->path(), target.path)});
        }
        // Goes round once more with a single file, so the first branch checks the survivor and the
        // recursion ends there.
        const ModTarget single{target.path, target.lang, {last}};
        return resolve(single, skipped, merged_files);
    }

    // `readable` and `objects` stay in step: both grow only after a file has parsed as a whole, so
    // entry i of one belongs to entry i of the other. merge_lang relies on this for the first
    // file's bytes and keys.
    std::vector<const ModFile *> readable;
    std::vector<boost::json::object> objects;
    for (const ModFile &f : target.files) {
        try {
            boost::json::object object;
            if (suffix == QLatin1String(".json")) {
                boost::json::value value = qm::lang::parse_json_bytes(without_byte_order_marks(f.bytes), f.where());
                if (!value.is_object())
                    throw Error(QStringLiteral("%1 的顶层不是 JSON 对象").arg(f.where()));
                object = std::move(value.get_object());
            } else {
                qm::lang::parse_lang_bytes(f.bytes, object, f.where());
            }
            objects.push_back(std::move(object));
            readable.push_back(&f);
        } catch (const Error &e) {
            skipped.push_back({f.mod->path(), QStringLiteral("无法与同 ID 模组的同名语言文件合并：%1").arg(e.message())});
        }
    }
    if (readable.empty())
        return std::nullopt;
    // With one file left there is nothing to merge, so its bytes go out as they were read and it
    // is not counted in merged_files.
    if (readable.size() == 1)
        return readable.front()->bytes;
    merged_files += int(readable.size());
    return suffix == QLatin1String(".json") ? merge_json(objects) : merge_lang(readable.front()->bytes, objects);
}

} // namespace

// Gives each quest file its path components below the work folder and a quest name, one target per
// input path and in the same order; run_extraction's progress count relies on getting one for each
// path.
std::vector<QuestTarget> plan_quest_targets(const QStringList &ftbq_list, const QString &ftbq_folder)
{
    // Counted over the whole list first, so the first of two files with the same name already gets
    // the longer quest name.
    QHash<QString, int> uses;
    for (const QString &path : ftbq_list)
        ++uses[quest_base(QFileInfo(path).fileName())];

    const QString top = ftbq_folder.isEmpty() ? QString() : absolute_clean(ftbq_folder);
    QHash<QString, bool> holds_chapters;
    std::vector<QuestTarget> targets;
    targets.reserve(ftbq_list.size());
    for (const QString &path : ftbq_list) {
        const QString base = quest_base(QFileInfo(path).fileName());
        QuestTarget t{path, {QStringLiteral("ftbquests"), QStringLiteral("local")}, base};
        QStringList below;
        if (!top.isEmpty()) {
            const QString file = absolute_clean(path);
            below = relative_components(quest_root(file, top, holds_chapters), file);
        }
        // No known place below the quest folder: a fixed layout is used instead. "intro.snbt" goes
        // to ftbquests/local/chapters, while "data" and "chapter_groups" go straight into
        // ftbquests/local.
        if (below.isEmpty()) {
            if (base != QLatin1String("data") && base != QLatin1String("chapter_groups"))
                t.components.append(QStringLiteral("chapters"));
            t.components.append(base + QStringLiteral(".snbt"));
        } else {
            // The folders below the quest root are kept. Two files "chapters/a/intro.snbt" and
            // "chapters/b/intro.snbt" keep those paths and get the quest names "chapters.a.intro"
            // and "chapters.b.intro"; a name used once stays plain "intro".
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

// Prefers the first name that holds "en_us" in upper or lower case, such as "en_US.lang", then the
// first name of the list. An empty result means the mod has no language file.
QString chosen_lang(const qm::sources::Mod &mod)
{
    for (const QString &name : mod.langList()) {
        if (name.toLower().contains(QLatin1String("en_us")))
            return name;
    }
    return mod.langList().isEmpty() ? QString() : mod.langList().first();
}

namespace {

// Returns nothing when stopped. Write failures leave as exceptions, and so `job` belongs to the
// caller, which syncs what was written in either case.
std::optional<ExtractReport> run_extraction(const ExtractInput &input, const QString &work_folder,
                                            const Observer &observer, JobFiles &job)
{
    using qm::sources::join_inside;
    ExtractReport report;

    // Every target first: nothing is read or written before the plan holds.
    struct ModPlan
    {
        const qm::sources::Mod *mod;
        QString lang;
        int target = -1; // -1: nothing to write (no language file, or skipped)
    };
    std::vector<ModPlan> mods;
    std::vector<ModTarget> mod_targets;
    QHash<QString, int> target_of;
    for (const qm::sources::Mod &mod : input.un_trans_mod_list) {
        ModPlan plan{&mod, chosen_lang(mod)};
        if (!plan.lang.isEmpty()) {
            try {
                // A mod without a name uses mods/lang directly, so such mods can meet at one
                // target, where resolve() settles which bytes are written.
                const QStringList parts = mod.modName().isEmpty()
                                              ? QStringList{QStringLiteral("mods"), QStringLiteral("lang"), plan.lang}
                                              : QStringList{QStringLiteral("mods"), mod.modName(), QStringLiteral("lang"), plan.lang};
                const QString path = join_inside(work_folder, parts);
                const QString key = file_name_key(path);
                auto it = target_of.find(key);
                if (it == target_of.end()) {
                    it = target_of.insert(key, int(mod_targets.size()));
                    mod_targets.push_back({path, plan.lang, {}});
                }
                plan.target = it.value();
            } catch (const Error &e) {
                report.skipped.push_back({mod.path(), e.message()});
            }
        }
        // Kept even without a target, because the reading loop counts each mod toward the
        // progress.
        mods.push_back(std::move(plan));
    }

    struct QuestPlan
    {
        QuestTarget target;
        QString path; // empty when skipped
    };
    std::vector<QuestPlan> quests;
    QHash<QString, std::vector<std::size_t>> quests_by_target;
    for (QuestTarget &t : plan_quest_targets(input.ftbq_list, input.ftbq_folder)) {
        QuestPlan plan{std::move(t), {}};
        try {
            plan.path = join_inside(work_folder, plan.target.components);
            quests_by_target[file_name_key(QDir::cleanPath(plan.path))].push_back(quests.size());
        } catch (const Error &e) {
            report.skipped.push_back({plan.target.source, e.message()});
        }
        quests.push_back(std::move(plan));
    }
    // Files that would write one target are all passed over, each naming the others; the rest
    // of the modpack goes on.
    for (std::size_t i = 0; i < quests.size(); ++i) {
        const QuestPlan &plan = quests[i];
        if (plan.path.isEmpty())
            continue;
        const auto &sharing = quests_by_target.value(file_name_key(QDir::cleanPath(plan.path)));
        if (sharing.size() < 2)
            continue;
        QStringList others;
        for (const std::size_t j : sharing) {
            if (j != i)
                others.append(quests[j].target.source);
        }
        report.skipped.push_back({plan.target.source, QStringLiteral("任务文件 %1 与 %2 将写到同一位置 %3，均已跳过")
                                                          .arg(plan.target.source, others.join(QStringLiteral("、")), plan.path)});
    }
    // Cleared only after every clash has been reported: the loop above passes over empty paths, so
    // clearing a group at its first file would leave the others unreported.
    for (auto it = quests_by_target.cbegin(); it != quests_by_target.cend(); ++it) {
        if (it.value().size() > 1) {
            for (const std::size_t i : it.value())
                quests[i].path.clear();
        }
    }

    // Each source counts once, also when it is skipped, so `done` ends at `total`: with 3 mods, 2
    // quest files and 1 database, the mods pass ends at 3 of 6.
    const qsizetype total = qsizetype(input.un_trans_mod_list.size()) + input.ftbq_list.size() + input.bq_list.size();
    qsizetype done = 0;

    std::vector<PlannedFile> files;
    for (const ModPlan &plan : mods) {
        // Stopping here leaves nothing written, as the mods pass saves its files only after the
        // loop.
        if (observer.stopping())
            return std::nullopt;
        ++done;
        if (plan.target >= 0) {
            try {
                if (auto bytes = plan.mod->get_lang_bytes(plan.lang))
                    mod_targets[std::size_t(plan.target)].files.push_back({plan.mod, plan.lang, std::move(*bytes)});
                else
                    report.skipped.push_back({plan.mod->path(), QStringLiteral("压缩包 %1 中已没有语言文件 %2")
                                                                    .arg(plan.mod->path(), plan.lang)});
            } catch (const Error &e) {
                report.skipped.push_back({plan.mod->path(), e.message()});
            }
        }
        observer.report(qm::util::percent(done, total));
    }
    for (ModTarget &target : mod_targets) {
        if (target.files.empty())
            continue;
        if (auto bytes = resolve(target, report.skipped, report.merged_files))
            files.push_back({target.path, std::move(*bytes)});
        // Frees the raw bytes as soon as the target is settled, so that they do not all stay in
        // memory beside the results.
        target.files.clear();
    }
    job.write(files);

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
                    // The bytes are made before push_back runs, so a quest that fails to convert
                    // adds no file and none of its entries.
                    files.push_back({plan.path, text_bytes(qm::snbt::dumps(quest.quest_local()))});
                    // All quests share one table; for a key that two of them use, the later entry
                    // wins.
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
                             qm::text::to_platform_line_ends(QByteArray::fromStdString(qm::json::dumps(ftbq_lang, 2)))});
        }
        job.write(files);
        report.quest_lang_files = !input.ftbq_folder.isEmpty() && has_quest_lang_files(input.ftbq_folder);
    }

    if (!input.bq_list.isEmpty()) {
        boost::json::object bq_lang;
        for (const QString &path : input.bq_list) {
            if (observer.stopping())
                return std::nullopt;
            ++done;
            // A database that fails to load or convert leaves an earlier one's file in place,
            // since assign() runs only with finished bytes.
            try {
                const qm::sources::BetterQuest quest(path);
                // A later database replaces an earlier one: they share the one target.
                files.assign(1, {join_inside(work_folder, {QStringLiteral("betterquesting"), QStringLiteral("local"),
                                                           QStringLiteral("DefaultQuests.json")}),
                                 text_bytes(qm::sources::BetterQuest::dumps(quest.quest_local()))});
                for (const auto &entry : quest.lang().lang_dic)
                    bq_lang.insert_or_assign(entry.key(), entry.value());
            } catch (const Error &e) {
                report.skipped.push_back({path, e.message()});
            }
            observer.report(qm::util::percent(done, total));
        }
        // `files` was emptied by the write before this pass, so anything in it now is a converted
        // database.
        if (!files.empty()) {
            files.push_back({join_inside(work_folder, {QStringLiteral("betterquesting"), QStringLiteral("lang"),
                                                       QStringLiteral("en_us.json")}),
                             qm::text::to_platform_line_ends(QByteArray::fromStdString(qm::json::dumps(bq_lang, 2)))});
        }
        job.write(files);
    }
    return report;
}

} // namespace

std::optional<ExtractReport> extract_modpack(const ExtractInput &input, const QString &work_folder,
                                             const Observer &observer)
{
    JobFiles job;
    std::optional<ExtractReport> report;
    // The exception goes on unchanged after the sync, which cannot throw over it.
    try {
        report = run_extraction(input, work_folder, observer, job);
    } catch (...) {
        job.sync_quietly();
        throw;
    }
    // Before the end report: what the job says it wrote is on disk.
    job.sync();
    // Empty after a stop; the files of the passes finished before it have been synced too.
    return report;
}

} // namespace qm::modpack
