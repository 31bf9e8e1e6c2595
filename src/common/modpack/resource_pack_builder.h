// The resource-pack builder: packs the Chinese language files below a chosen folder, with the
// pack's "pack.mcmeta" and icon, into a resource-pack zip the game loads. The files are read
// straight from the chosen folder (only regular files, each at most a bound) and the zip
// replaces an older one only once it is complete: nothing of the user's is written, removed or
// broken by a failed job.
#pragma once

#include "common/util/skipped.h"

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
    // The bytes of the pack's icon; by default the built-in logo. Throws qm::Error.
    std::function<QByteArray()> icon;
};

struct ResourcePackObserver
{
    // After each visited file, the share of files visited in whole per cent.
    std::function<void(int percent)> progress;
    // Asked between files and while the zip is written; true abandons the job without a zip.
    std::function<bool()> stop_requested;
};

enum class BuildOutcome { Done, Stopped };

struct PackResult
{
    BuildOutcome outcome = BuildOutcome::Stopped;
    // The zip made, as an absolute path.
    QString zip_path;
    // Files that would have gone into the pack but were passed over: FIFOs, sockets, devices
    // and links to them or to nothing (never opened), files over the size bound.
    qm::util::SkippedList skipped;
};

// Runs one job. Gives Stopped when the observer asked to stop (nothing written). Throws
// qm::Error with a Chinese message naming the path concerned (also a file that turned into
// something other than a regular file, or grew past the bound, while the zip was written); the
// older zip then stays as it was and no partial file is left.
PackResult build_resource_pack(const ResourcePackJob &job, const ResourcePackObserver &observer = {});

// The zip's path for a pack name: `zip_base` (or the working directory) joined with name + ".zip".
QString pack_zip_path(const QString &zip_base, const QString &pack_name);

// The bytes of the built-in logo ":/images/logo.png" as it is stored. Throws qm::Error.
QByteArray builtin_logo();

} // namespace qm::modpack
