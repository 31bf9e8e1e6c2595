// Every problem found while reading a model folder is reported the same way, naming the file,
// so that the user knows which download is broken.
#pragma once

#include "common/text/regular_file.h"

#include <QByteArray>
#include <QString>

#include <memory>

namespace qm::translate::local {

// Throws qm::Error "本地模型加载失败：<file>：<reason>".
[[noreturn]] void fail_load(const QString &file, const QString &reason);

// Opens a file of the model folder: only a regular file, never blocking (a FIFO or device in
// its place fails with the reason, as does a missing file).
std::unique_ptr<qm::text::RegularFile> open_model_file(const QString &path);

// The whole of a small model file (configuration, vocabulary, tokenizer) of at most
// `max_bytes`; a larger one fails with "文件过大".
QByteArray read_model_file(const QString &path, qint64 max_bytes);

} // namespace qm::translate::local
