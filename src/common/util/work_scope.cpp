#include "common/util/work_scope.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <filesystem>
#include <optional>
#include <system_error>

namespace qm::util {

namespace {

// More links than this on one path is taken for a loop.
constexpr int MAX_LINKS = 40;

QString joined(const QString &folder, const QString &name)
{
    return folder.endsWith(QLatin1Char('/')) ? folder + name : folder + QLatin1Char('/') + name;
}

QString parent_of(const QString &path)
{
    const int slash = path.lastIndexOf(QLatin1Char('/'));
    return slash <= 0 ? QStringLiteral("/") : path.left(slash);
}

// The absolute path without links, "." or ".." (the parts that do not exist as named).
// Empty when the links do not end.
std::optional<QString> resolved(const QString &path, bool follow_last, int &links)
{
    const QString absolute = QDir::isAbsolutePath(path) ? path : joined(QDir::currentPath(), path);
    const QStringList parts = QDir::fromNativeSeparators(absolute).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString at = QStringLiteral("/");
    for (int i = 0; i < parts.size(); ++i) {
        const QString &part = parts.at(i);
        if (part == QLatin1String("."))
            continue;
        // `at` holds no links, so its parent is the one the system goes to.
        if (part == QLatin1String("..")) {
            at = parent_of(at);
            continue;
        }
        const QString next = joined(at, part);
        const QFileInfo info(next);
        if (i == parts.size() - 1 && !follow_last) {
            at = next;
        } else if (info.isSymLink()) {
            if (++links > MAX_LINKS)
                return std::nullopt;
            // The link's own text, taken from the folder that holds it (Qt's symLinkTarget
            // would tidy its ".." by spelling). A link that points nowhere (yet) still leads
            // where it points.
            std::error_code error;
            const std::filesystem::path text = std::filesystem::read_symlink(QFile::encodeName(next).toStdString(), error);
            if (error)
                return std::nullopt;
            const QString target_text = QFile::decodeName(QByteArray::fromStdString(text.string()));
            const std::optional<QString> target = resolved(
                QDir::isAbsolutePath(target_text) ? target_text : joined(at, target_text), true, links);
            if (!target)
                return std::nullopt;
            at = *target;
        } else {
            at = next; // no link below a folder without links
        }
    }
    return at;
}

} // namespace

bool is_below_work_folder(const QString &folder, const QString &path, FinalLink last)
{
    if (folder.isEmpty() || path.isEmpty())
        return false;
    const QFileInfo folder_info(folder);
    if (!folder_info.isDir())
        return false;
    const QString root = folder_info.canonicalFilePath();
    if (root.isEmpty())
        return false;
    int links = 0;
    const std::optional<QString> target = resolved(path, last == FinalLink::Target, links);
    if (!target || *target == root)
        return false;
    return target->startsWith(root.endsWith(QLatin1Char('/')) ? root : root + QLatin1Char('/'));
}

} // namespace qm::util
