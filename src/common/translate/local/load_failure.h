// Every problem found while reading a model folder is reported the same way, naming the file,
// so that the user knows which download is broken.
#pragma once

#include <QString>

namespace qm::translate::local {

// Throws qm::Error "本地模型加载失败：<file>：<reason>".
[[noreturn]] void fail_load(const QString &file, const QString &reason);

} // namespace qm::translate::local
