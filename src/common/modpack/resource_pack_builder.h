// The resource-pack builder: packs the Chinese language files below a chosen folder, with the
// pack's "pack.mcmeta" and icon, into a resource-pack zip the game loads. It stages the pack in
// a temporary folder of its own, never inside the chosen folder, and replaces the zip only once
// the new one is complete: nothing of the user's is written, removed or broken by a failed job.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

namespace qm::modpack {

// What "pack.mcmeta" says of the pack.
struct PackMeta
{
    int pack_format = 6;
    QString description;
};

// The bytes of "pack.mcmeta": UTF-8 JSON indented by four, the platform's line ends, none
// after the last brace.
QByteArray pack_mcmeta(const PackMeta &meta);

// Whether a file goes into the pack, by its name and the names of the folders between the
// chosen folder and the file (the chosen folder's own path is not part of them): its lower-cased
// name holds "zh_cn" and none of those folders is named exactly "old".
bool is_pack_language_file(const QStringList &folders, const QString &name);

// Whether a selected file is left out because a folder between the chosen folder and it has
// "resourcepack" in its name (a game folder's own resource packs).
bool is_in_resource_pack_folder(const QStringList &folders);

// Where a file lands in the pack, from its path components below the chosen folder: "assets/"
// and the last three of them (all of them when there are fewer).
QString pack_destination(const QStringList &components);

struct ResourcePackJob
{
    // The folder whose language files are packed; it must exist.
    QString folder;
    PackMeta meta;
    // The pack's name, asked for when the zip is made; the zip is this plus ".zip" (a folder
    // part names a folder below `zip_base`).
    std::function<QString()> pack_name;
    // The folder the zip name is taken from; empty means the working directory.
    QString zip_base;
    // Writes the icon to the given path; by default the built-in logo. Throws qm::Error.
    std::function<void(const QString &path)> write_icon;
};

struct ResourcePackObserver
{
    // After each visited file, the share of files visited in whole per cent.
    std::function<void(int percent)> progress;
    // Asked between files; true abandons the job without a zip.
    std::function<bool()> stop_requested;
};

enum class BuildOutcome { Done, Stopped };

// Runs one job. Returns Stopped when the observer asked to stop (nothing written but the
// temporary staging folder, already gone). Throws qm::Error with a Chinese message naming the
// path concerned; the older zip then stays as it was and no partial file is left.
BuildOutcome build_resource_pack(const ResourcePackJob &job, const ResourcePackObserver &observer = {});

// The zip's path for a pack name: `zip_base` (or the working directory) joined with name + ".zip".
QString pack_zip_path(const QString &zip_base, const QString &pack_name);

// Writes the built-in logo ":/images/logo.png" to `path` as it is stored. Throws qm::Error.
void write_builtin_logo(const QString &path);

} // namespace qm::modpack
