#include "common/modpack/resource_pack_builder.h"

#include "common/error.h"
#include "common/json/json.h"
#include "common/sources/zip_writer.h"
#include "common/text/file_error.h"
#include "common/text/regular_file.h"
#include "common/text/strings.h"
#include "common/util/percent.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

namespace qm::modpack {

namespace {

const QString kLogo = QStringLiteral(":/images/logo.png");

QString join(const QString &folder, const QString &name)
{
    if (folder.endsWith(QDir::separator()) || folder.endsWith(u'/'))
        return folder + name;
    return folder + QDir::separator() + name;
}

struct Seen
{
    QStringList folders; // below the walked folder
    QString name;
    QString path;
};

// Every entry below `root` that is no folder: regular files, links to anything but a folder
// (broken ones too), FIFOs, sockets and devices; hidden ones too. A folder's own entries in
// name order, then its subfolders depth first in name order; links to folders are never
// entered. Nothing found is opened. Read with readdir rather than through walk_folders and
// QDir: the pack is built from a whole work folder, and QDir's listing added about a fifth to the
// build's time.
std::vector<Seen> list_entries(const QString &root)
{
    struct Folder
    {
        QString path;
        QStringList folders;
    };
    std::vector<Seen> out;
    std::vector<Folder> stack{{root, {}}};
    while (!stack.empty()) {
        const Folder at = std::move(stack.back());
        stack.pop_back();
        DIR *dir = ::opendir(QFile::encodeName(at.path).constData());
        if (!dir)
            continue;
        QStringList files;
        QStringList folders;
        while (const dirent *entry = ::readdir(dir)) {
            const char *name = entry->d_name;
            if (name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0)))
                continue;
            unsigned char type = entry->d_type;
            struct stat st;
            if (type == DT_UNKNOWN) {
                if (::fstatat(::dirfd(dir), name, &st, AT_SYMLINK_NOFOLLOW) != 0)
                    continue;
                type = S_ISDIR(st.st_mode) ? DT_DIR : S_ISLNK(st.st_mode) ? DT_LNK : DT_REG;
            }
            // A link to a folder is no file and is not entered either (a loop cannot trap the walk).
            if (type == DT_LNK && ::fstatat(::dirfd(dir), name, &st, 0) == 0 && S_ISDIR(st.st_mode))
                continue;
            (type == DT_DIR ? folders : files).append(QFile::decodeName(name));
        }
        ::closedir(dir);
        std::sort(files.begin(), files.end());
        std::sort(folders.begin(), folders.end());
        for (const QString &name : std::as_const(files))
            out.push_back({at.folders, name, join(at.path, name)});
        for (auto it = folders.crbegin(); it != folders.crend(); ++it)
            stack.push_back({join(at.path, *it), QStringList(at.folders) << *it});
    }
    return out;
}

struct Packed
{
    QStringList destination; // below the pack's root: "assets", ...
    QString source;
};

// The order the entries of a pack's folder tree take: a folder's own files in name order, then
// its subfolders depth first in name order.
bool tree_order(const Packed &a, const Packed &b)
{
    const QStringList &x = a.destination;
    const QStringList &y = b.destination;
    const qsizetype n = std::min(x.size(), y.size());
    for (qsizetype i = 0; i < n; ++i) {
        if (x[i] == y[i])
            continue;
        const bool x_file = i == x.size() - 1;
        const bool y_file = i == y.size() - 1;
        if (x_file != y_file)
            return x_file;
        return x[i] < y[i];
    }
    return x.size() < y.size();
}

bool stopping(const ResourcePackObserver &observer)
{
    return observer.stop_requested && observer.stop_requested();
}

// Why a path that is no regular file is passed over, found without opening it.
QString refusal(const QString &path)
{
    const QString why = qm::text::not_regular_reason(path);
    return qm::text::refusal_message(path, why.isEmpty() ? QStringLiteral("不是普通文件") : why);
}

} // namespace

QByteArray pack_mcmeta(const PackMeta &meta)
{
    boost::json::object pack;
    pack["pack_format"] = meta.pack_format;
    const QByteArray description = meta.description.toUtf8();
    pack["description"] = boost::json::string_view(description.constData(), std::size_t(description.size()));
    boost::json::object root;
    root["pack"] = std::move(pack);
    const std::string text = qm::json::dumps(root, 4);
    return qm::text::to_platform_line_ends(QByteArray::fromStdString(text));
}

bool is_pack_language_file(const QStringList &folders, const QString &name)
{
    return name.toLower().contains(QLatin1String("zh_cn")) && !folders.contains(QLatin1String("old"));
}

bool is_in_resource_pack_folder(const QStringList &folders)
{
    for (const QString &folder : folders)
        if (folder.contains(QLatin1String("resourcepack")))
            return true;
    return false;
}

QString pack_destination(const QStringList &components)
{
    return QStringLiteral("assets/") + components.mid(std::max<qsizetype>(0, components.size() - 3)).join(u'/');
}

QString pack_zip_path(const QString &zip_base, const QString &pack_name)
{
    return QDir(zip_base.isEmpty() ? QDir::currentPath() : zip_base).filePath(pack_name + QStringLiteral(".zip"));
}

QByteArray builtin_logo()
{
    QFile logo(kLogo);
    if (!logo.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("无法读取内置图标 %1：%2")
                        .arg(kLogo, qm::text::file_failure_reason(kLogo, logo.error(), qm::text::FileAccess::Read)));
    return logo.readAll();
}

PackResult build_resource_pack(const ResourcePackJob &job, const ResourcePackObserver &observer)
{
    if (job.folder.isEmpty() || !QFileInfo(job.folder).isDir())
        throw Error(QStringLiteral("所选目录不存在：%1").arg(job.folder));

    PackResult result;
    // The files chosen, by destination: a later file replaces an earlier one of the same place.
    std::vector<Packed> packed;
    QHash<QString, std::size_t> at;
    bool stopped = false;
    const std::vector<Seen> seen = list_entries(job.folder);
    const qsizetype total = qsizetype(seen.size());
    qsizetype visited = 0;
    for (const Seen &file : seen) {
        if (stopping(observer)) {
            stopped = true;
            break;
        }
        ++visited;
        if (is_pack_language_file(file.folders, file.name) && !is_in_resource_pack_folder(file.folders)) {
            // Looked at after following links; read only when the zip is written.
            struct stat st;
            if (::stat(QFile::encodeName(file.path).constData(), &st) != 0 || !S_ISREG(st.st_mode)) {
                result.skipped.push_back({file.path, refusal(file.path)});
            } else if (qint64(st.st_size) > qm::text::kFileSizeLimit) {
                result.skipped.push_back({file.path, qm::text::too_large_message(file.path, qint64(st.st_size))});
            } else {
                QStringList destination =
                    pack_destination(QStringList(file.folders) << file.name).split(u'/', Qt::SkipEmptyParts);
                const QString key = destination.join(u'/');
                if (const auto it = at.constFind(key); it != at.constEnd()) {
                    packed[*it].source = file.path;
                } else {
                    at.insert(key, packed.size());
                    packed.push_back({std::move(destination), file.path});
                }
            }
        }
        if (observer.progress)
            observer.progress(qm::util::percent(visited, total));
    }
    if (stopped || stopping(observer))
        return result;
    std::stable_sort(packed.begin(), packed.end(), tree_order);

    const QByteArray icon = job.icon ? job.icon() : builtin_logo();
    const QString name = job.pack_name ? job.pack_name() : QString();
    const QString zip_path = pack_zip_path(job.zip_base, name);
    qm::sources::ZipWriter zip(zip_path);
    zip.add_bytes(QStringLiteral("pack.mcmeta"), pack_mcmeta(job.meta));
    zip.add_bytes(QStringLiteral("pack.png"), icon);
    for (const Packed &file : packed)
        zip.add_file(file.destination.join(u'/'), file.source);
    if (!zip.commit(observer.stop_requested))
        return result;
    result.outcome = BuildOutcome::Done;
    result.zip_path = QDir::cleanPath(QFileInfo(zip_path).absoluteFilePath());
    return result;
}

} // namespace qm::modpack
