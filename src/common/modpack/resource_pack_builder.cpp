#include "common/modpack/resource_pack_builder.h"

#include "common/error.h"
#include "common/json/json.h"
#include "common/sources/zip_writer.h"
#include "common/text/atomic_write.h"
#include "common/text/strings.h"
#include "common/util/files.h"
#include "common/util/percent.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>

#include <vector>

namespace qm::modpack {

namespace {

const QString kLogo = QStringLiteral(":/images/logo.png");

struct FoundFile
{
    QStringList folders; // below the walked folder
    QString name;
    QString path;
};

QString join(const QString &folder, const QString &name)
{
    if (folder.endsWith(QDir::separator()) || folder.endsWith(u'/'))
        return folder + name;
    return folder + QDir::separator() + name;
}

// Every file below `root` (hidden ones and links to files included; folder links not entered):
// a folder's own files in name order, then its subfolders depth first in name order.
std::vector<FoundFile> list_files(const QString &root)
{
    std::vector<FoundFile> found;
    const qsizetype prefix = root.size();
    qm::util::walk_folders(root, [&](const QString &folder, const QStringList &) {
        const QStringList folders = folder.mid(prefix).split(QDir::separator(), Qt::SkipEmptyParts);
        const QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
        for (const QString &name : names)
            found.push_back({folders, name, join(folder, name)});
        return false;
    });
    return found;
}

// Copies by stream, so the copy is dated now and not with the source's time.
void copy_file(const QString &from, const QString &to)
{
    QFile in(from);
    if (!in.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("无法读取文件 %1：%2").arg(from, in.errorString()));
    QFile out(to);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw Error(QStringLiteral("无法复制文件 %1 到 %2：%3").arg(from, to, out.errorString()));
    QByteArray chunk(256 * 1024, Qt::Uninitialized);
    for (;;) {
        const qint64 got = in.read(chunk.data(), chunk.size());
        if (got < 0)
            throw Error(QStringLiteral("无法读取文件 %1：%2").arg(from, in.errorString()));
        if (got == 0)
            break;
        if (out.write(chunk.constData(), got) != got)
            throw Error(QStringLiteral("无法复制文件 %1 到 %2：%3").arg(from, to, out.errorString()));
    }
    if (!out.flush())
        throw Error(QStringLiteral("无法复制文件 %1 到 %2：%3").arg(from, to, out.errorString()));
}

bool stopping(const ResourcePackObserver &observer)
{
    return observer.stop_requested && observer.stop_requested();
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
    return qm::text::to_platform_line_ends(QString::fromUtf8(text.data(), int(text.size()))).toUtf8();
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

void write_builtin_logo(const QString &path)
{
    QFile logo(kLogo);
    if (!logo.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("无法读取内置图标 %1：%2").arg(kLogo, logo.errorString()));
    qm::text::write_file_atomic(path, logo.readAll(), qm::text::Folders::MustExist);
}

BuildOutcome build_resource_pack(const ResourcePackJob &job, const ResourcePackObserver &observer)
{
    if (job.folder.isEmpty() || !QFileInfo(job.folder).isDir())
        throw Error(QStringLiteral("所选目录不存在：%1").arg(job.folder));

    // Listed before the staging folder exists, so it can never be part of the pack even when the
    // chosen folder is the temporary folder itself.
    const std::vector<FoundFile> files = list_files(job.folder);

    QTemporaryDir staging(QDir::temp().filePath(QStringLiteral("quillmere-pack-XXXXXX")));
    if (!staging.isValid())
        throw Error(QStringLiteral("无法创建临时文件夹：%1").arg(staging.errorString()));
    const QString root = staging.path();

    QSet<QString> made_folders;
    const qsizetype total = qsizetype(files.size());
    qsizetype visited = 0;
    for (const FoundFile &file : files) {
        if (stopping(observer))
            return BuildOutcome::Stopped;
        ++visited;
        if (is_pack_language_file(file.folders, file.name) && !is_in_resource_pack_folder(file.folders)) {
            const QString target = root + u'/' + pack_destination(QStringList(file.folders) << file.name);
            const QString folder = QFileInfo(target).path();
            if (!made_folders.contains(folder)) {
                if (!QDir().mkpath(folder))
                    throw Error(QStringLiteral("无法创建文件夹 %1").arg(folder));
                made_folders.insert(folder);
            }
            copy_file(file.path, target);
        }
        if (observer.progress)
            observer.progress(qm::util::percent(visited, total));
    }
    if (stopping(observer))
        return BuildOutcome::Stopped;

    qm::text::write_file_atomic(root + QStringLiteral("/pack.mcmeta"), pack_mcmeta(job.meta),
                                qm::text::Folders::MustExist);
    const QString icon = root + QStringLiteral("/pack.png");
    if (job.write_icon)
        job.write_icon(icon);
    else
        write_builtin_logo(icon);
    if (stopping(observer))
        return BuildOutcome::Stopped;

    const QString name = job.pack_name ? job.pack_name() : QString();
    qm::sources::ZipWriter zip(pack_zip_path(job.zip_base, name));
    for (const FoundFile &file : list_files(root)) {
        QStringList parts = file.folders;
        parts << file.name;
        zip.add_file(parts.join(u'/'), file.path);
    }
    zip.commit();
    return BuildOutcome::Done;
}

} // namespace qm::modpack
