// Every file the program writes goes through QSaveFile: the target is replaced only once the
// whole content is on disk, so a crash never leaves a half-written cache or settings file.
#pragma once

#include <QByteArray>
#include <QString>

namespace qm::text {

enum class Folders { Create, MustExist };

// Writes bytes to path (created or replaced). With Folders::Create the missing folders above it
// are made first. Throws qm::Error with the platform's reason.
void write_file_atomic(const QString &path, const QByteArray &bytes,
                       Folders folders = Folders::Create);

// Text as UTF-8 with each "\n" written as the platform's line end.
void write_text_file_atomic(const QString &path, const QString &text,
                            Folders folders = Folders::Create);

} // namespace qm::text
