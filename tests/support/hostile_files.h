// Things in a folder that are no regular files, made by the tests: FIFOs, sockets, links to
// them and to devices, and sparse files far larger than the disk they take.
#pragma once

#include <QString>
#include <QStringList>

namespace qm::test {

// Each fails the current test when the thing cannot be made.
void make_fifo(const QString &path);
// A listening-less Unix socket left at `path` (opening it fails at once).
void make_socket(const QString &path);
void make_link(const QString &target, const QString &path);
// A regular file of `size` bytes that takes no room on the disk.
void make_sparse(const QString &path, qint64 size);

// What the entries of make_hostile_entries are, and the word their refusal holds.
struct HostileEntry
{
    const char *stem; // the name without the suffix
    const char *reason;
};
// fifo, link-to-fifo, zero (a link to /dev/zero), socket, folder, dangling (a link to nothing).
extern const HostileEntry kHostileEntries[6];

// Makes every entry of kHostileEntries in `folder`, each named stem + suffix ("fifo.json").
void make_hostile_entries(const QString &folder, const QString &suffix);

} // namespace qm::test
