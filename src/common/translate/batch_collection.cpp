#include "common/translate/batch_collection.h"

#include "common/sources/better_quest.h"
#include "common/sources/ftb_quest.h"
#include "common/text/lower.h"
#include "common/text/path.h"
#include "common/util/files.h"

#include <QFileInfo>

#include <optional>
#include <utility>

namespace qm::translate {

namespace {

std::optional<BatchKind> kind_of(const QString &path)
{
    const QString name = QFileInfo(path).fileName();
    if (qm::text::py_lower(name).contains(QStringLiteral("zh_cn")))
        return std::nullopt;
    const QString ext = qm::text::extension_of(name);
    if (ext == QStringLiteral(".json"))
        return qm::text::folder_part(path).contains(QStringLiteral("betterquesting")) ? BatchKind::BetterQuest
                                                                                       : BatchKind::Language;
    if (ext == QStringLiteral(".lang"))
        return BatchKind::Language;
    if (ext == QStringLiteral(".snbt"))
        return BatchKind::FtbQuest;
    return std::nullopt;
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

LangTranslateThread::Documents read_batch(const std::vector<BatchFile> &files)
{
    LangTranslateThread::Documents documents;
    documents.reserve(static_cast<qsizetype>(files.size()));
    for (const BatchFile &file : files) {
        switch (file.kind) {
        case BatchKind::Language:
            documents.append(qm::lang::Lang());
            documents.last().read_lang(file.path);
            break;
        case BatchKind::BetterQuest: {
            qm::sources::BetterQuest quest(file.path);
            documents.append(std::move(quest.lang()));
            break;
        }
        case BatchKind::FtbQuest: {
            qm::sources::FTBQuest quest(file.path);
            documents.append(std::move(quest.lang()));
            break;
        }
        }
    }
    return documents;
}

} // namespace qm::translate
