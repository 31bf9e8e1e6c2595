// Every file the program writes goes through QSaveFile: the target is replaced only once the
// whole content is on disk, so a crash never leaves a half-written cache or settings file.
//
// A job that writes many files at once may put off the forcing to disk: each file is still
// written beside its target and renamed over it whole, and one sync_to_disk at the end of the
// job, before it says it is done, makes all of them durable together.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace qm::text {

enum class Folders { Create, MustExist };

// Now: the file is on disk when the call returns. Deferred: it is complete under its name when
// the call returns (never half written), but on disk only after sync_to_disk names it.
enum class Sync { Now, Deferred };

// Writes bytes to path (created or replaced). With Folders::Create the missing folders above it
// are made first. Throws qm::Error with the platform's reason.
void write_file_atomic(const QString &path, const QByteArray &bytes,
                       Folders folders = Folders::Create, Sync sync = Sync::Now);

// Text as UTF-8 with each "\n" written as the platform's line end.
void write_text_file_atomic(const QString &path, const QString &text,
                            Folders folders = Folders::Create, Sync sync = Sync::Now);

// Forces to disk the files written with Sync::Deferred at `paths` together with the folders
// that hold their names: one sync of each file system involved where the platform has that,
// else each file and each folder in turn. Throws qm::Error when the system reports a failure.
void sync_to_disk(const QStringList &paths);

#ifdef Q_OS_UNIX
// The pieces of a replacement written by hand (a deferred write, an archive streamed to disk):
// a new file beside `target` under a name of its own ("<target>.<random>", never one that
// exists), opened for writing; its descriptor, with `temporary` set to its name, or -1 with
// errno set when none can be made.
int open_beside(const QByteArray &target, QByteArray &temporary);
// Writes all `size` bytes of `data` at `offset` (at the file's position when it is negative),
// going on after interruptions. False with errno set on failure.
bool write_fully(int fd, const char *data, qint64 size, qint64 offset = -1);
#endif

} // namespace qm::text
