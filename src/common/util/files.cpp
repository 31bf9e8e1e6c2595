#include "common/util/files.h"

#include "common/error.h"
#include "common/text/atomic_write.h"
#include "common/text/path.h"
#include "common/text/regular_file.h"
#include "common/text/strings.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include <algorithm>
#include <functional>
#include <vector>

namespace qm::util {

namespace {

QString join(const QString &folder, const QString &name)
{
    if (folder.isEmpty() || folder.endsWith(QDir::separator()) || folder.endsWith(u'/'))
        return folder + name;
    return folder + QDir::separator() + name;
}

// Subfolders in name order. Links to folders count as subfolders but are never entered,
// so a link loop cannot trap the walk. No QDir::System: it would add FIFOs, sockets, device
// files and broken links, which are no folders.
QStringList subfolders(const QString &folder)
{
    return QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
}

} // namespace

void walk_folders(const QString &directory, const FolderVisit &visit)
{
    if (!QFileInfo(directory).isDir())
        return;
    std::vector<QString> stack{directory};
    while (!stack.empty()) {
        const QString folder = stack.back();
        stack.pop_back();
        const QStringList names = subfolders(folder);
        if (visit(folder, names))
            return;
        for (auto it = names.crbegin(); it != names.crend(); ++it) {
            const QString child = join(folder, *it);
            if (!QFileInfo(child).isSymLink())
                stack.push_back(child);
        }
    }
}

QStringList regular_file_names(const QString &folder, bool follow_links, SkippedList *passed_over)
{
    // Qt 5 lists links to FIFOs and devices under QDir::Files even without QDir::System; with it
    // the FIFOs, sockets, devices and broken links themselves come too, so that each is looked
    // at here (and named when asked for).
    const QDir::Filters filters = QDir::Files | QDir::Hidden | (passed_over ? QDir::System : QDir::Filters())
                                  | (follow_links ? QDir::Filters() : QDir::NoSymLinks);
    QStringList names = QDir(folder).entryList(filters, QDir::Name);
    names.erase(std::remove_if(names.begin(), names.end(),
                               [&](const QString &name) {
                                   const QString path = join(folder, name);
                                   // QDir::NoSymLinks still lets broken links through.
                                   if (!follow_links && QFileInfo(path).isSymLink())
                                       return true;
                                   const QString why = qm::text::not_regular_reason(path);
                                   if (why.isEmpty())
                                       return false;
                                   if (passed_over)
                                       passed_over->push_back({path, why});
                                   return true;
                               }),
                names.end());
    return names;
}

QStringList walk_files(const QString &directory, SkippedList *passed_over)
{
    QStringList files;
    walk_folders(directory, [&](const QString &folder, const QStringList &) {
        const QStringList names = regular_file_names(folder, true, passed_over);
        for (const QString &name : names)
            files << join(folder, name);
        return false;
    });
    return files;
}

void save_file(const QString &data, const QString &path)
{
    save_bytes(qm::text::to_platform_line_ends(data).toUtf8(), path);
}

void save_bytes(const QByteArray &bytes, const QString &path, qm::text::Sync sync)
{
    if (qm::text::folder_part(path).isEmpty())
        throw qm::Error(QStringLiteral("无法保存文件 %1：路径中没有文件夹").arg(path));
    qm::text::write_file_atomic(path, bytes, qm::text::Folders::Create, sync);
}

std::optional<QString> check_file_exists(const QString &directory_path, const QString &file_name)
{
    if (!QFileInfo::exists(QDir(directory_path).filePath(file_name)))
        return std::nullopt;
    return directory_path + QLatin1Char('/') + file_name;
}

std::optional<QString> get_if_folder_exists(const QString &directory, const QString &target_folder)
{
    std::optional<QString> found;
    walk_folders(directory, [&](const QString &folder, const QStringList &names) {
        if (!names.contains(target_folder))
            return false;
        found = qm::text::normpath(join(folder, target_folder));
        return true;
    });
    return found;
}

std::optional<QString> get_if_subfolder_exists(const QString &directory, const QString &target_folder)
{
    const QStringList parts = target_folder.split(u'/');
    if (parts.size() != 2)
        throw qm::Error(QStringLiteral("目标文件夹“%1”应为“文件夹/子文件夹”").arg(target_folder));
    std::optional<QString> found;
    walk_folders(directory, [&](const QString &folder, const QStringList &names) {
        if (!folder.endsWith(parts[0]) || !names.contains(parts[1]))
            return false;
        found = qm::text::normpath(join(folder, parts[1]));
        return true;
    });
    return found;
}

} // namespace qm::util
