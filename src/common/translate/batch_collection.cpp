/*
 * Chooses the files of a folder batch and then reads them into documents. The choice is made from
 * path and name alone, so damaged content shows only in the second step. There each file succeeds
 * or fails by itself: a failure puts its path and reason on the skipped list and the run goes on.
 */
#include "common/translate/batch_collection.h"

#include "common/error.h"
#include "common/lang/save_target.h"
#include "common/sources/better_quest.h"
#include "common/sources/ftb_quest.h"
#include "common/text/lower.h"
#include "common/text/path.h"
#include "common/util/files.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include <new>
#include <optional>
#include <utility>

namespace qm::translate {

namespace {

const QString kProjectFolder = QStringLiteral(".vesk");
const QString kLocalFolder = QStringLiteral("local");

// True for a file below the program's own folder, among its back-filled quests (Chinese
// already) or in an extraction's quest copies.
bool not_a_source(const QStringList &folders)
{
    // Names must match exactly, and the folders above the chosen one count too, so a batch started
    // inside ".vesk" finds nothing. In "config/ftbquests/local" the match comes at "local",
    // through the folder before it.
    for (qsizetype i = 0; i < folders.size(); ++i) {
        if (folders[i] == kProjectFolder || folders[i] == qm::lang::kBackfillFolderName)
            return true;
        if (i > 0 && folders[i] == kLocalFolder
            && (folders[i - 1] == QLatin1String("betterquesting") || folders[i - 1] == QLatin1String("ftbquests")))
            return true;
    }
    return false;
}

std::optional<BatchKind> kind_of(const QString &path)
{
    const QString name = QFileInfo(path).fileName();
    // Only the file name is tested: "ZH_CN.lang" is passed over, while a folder of that name does
    // not matter.
    if (qm::text::py_lower(name).contains(QStringLiteral("zh_cn")))
        return std::nullopt;
    const QString ext = qm::text::extension_of(name);
    if (ext != QLatin1String(".json") && ext != QLatin1String(".lang") && ext != QLatin1String(".snbt"))
        return std::nullopt;
    const QString folder = qm::text::folder_part(path);
    const QStringList folders = QDir::fromNativeSeparators(folder).split(u'/', Qt::SkipEmptyParts);
    if (not_a_source(folders))
        return std::nullopt;
    if (ext == QLatin1String(".json")) {
        // "betterquesting/lang/en_us.json" is a language file, and another ".json" directly in
        // "betterquesting" is the quest database. The test for "betterquesting" is case-sensitive
        // and also matches part of a folder name; the one for "lang" ignores case but needs the
        // whole name of the last folder.
        const bool in_lang_folder =
            !folders.isEmpty() && folders.last().compare(QLatin1String("lang"), Qt::CaseInsensitive) == 0;
        return folder.contains(QStringLiteral("betterquesting")) && !in_lang_folder ? BatchKind::BetterQuest
                                                                                     : BatchKind::Language;
    }
    if (ext == QLatin1String(".lang"))
        return BatchKind::Language;
    return BatchKind::FtbQuest;
}

qm::lang::Lang read_one(const BatchFile &file)
{
    switch (file.kind) {
    case BatchKind::Language: {
        qm::lang::Lang lang;
        lang.read_lang(file.path);
        return lang;
    }
    case BatchKind::BetterQuest: {
        qm::sources::BetterQuest quest(file.path);
        // The quest object ends with this return, so its document is moved out and not copied.
        return std::move(quest.lang());
    }
    case BatchKind::FtbQuest:
        break;
    }
    qm::sources::FTBQuest quest(file.path);
    return std::move(quest.lang());
}

} // namespace

std::vector<BatchFile> collect_batch(const QString &folder)
{
    std::vector<BatchFile> files;
    for (const QString &path : qm::util::walk_files(folder))
        if (const std::optional<BatchKind> kind = kind_of(path))
            files.push_back({path, *kind});
    return files;
}

BatchRead read_batch(const std::vector<BatchFile> &files)
{
    BatchRead read;
    read.documents.reserve(static_cast<qsizetype>(files.size()));
    for (const BatchFile &file : files) {
        try {
            // The document is appended only after the check, so a file that fails at either step
            // leaves nothing behind in the list.
            qm::lang::Lang lang = read_one(file);
            // A source that is no text would end the run at its row: the file goes instead.
            LangTranslateThread::check_sources(lang);
            read.documents.append(std::move(lang));
        } catch (const qm::Error &e) {
            // Skipped files leave no gap: if the second of three fails, documents[1] comes from
            // the third file, so indexes into files and documents need not agree.
            read.skipped.push_back({file.path, e.message()});
        } catch (const std::bad_alloc &) {
            // Running out of memory is not a qm::Error and needs its own handler; the partly read
            // document is already freed here, so the next file can still be tried.
            read.skipped.push_back({file.path, QStringLiteral("内存不足")});
        }
    }
    return read;
}

} // namespace qm::translate
