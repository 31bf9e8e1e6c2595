// The documents of a folder batch: every usable language and quest file under one folder, in the
// order of the folder walk, each read into a document of its own for the translation run.
#pragma once

#include "common/translate/lang_translate_thread.h"
#include "common/util/skipped.h"

#include <QString>

#include <vector>

namespace qm::translate {

// How a file of the batch is read.
enum class BatchKind {
    Language,    // ".json" and ".lang": a fresh Lang reads it
    BetterQuest, // ".json" in a folder whose path holds "betterquesting", not in a "lang" folder
    FtbQuest,    // ".snbt": an FTB Quests file
};

struct BatchFile
{
    QString path;
    BatchKind kind;
    bool operator==(const BatchFile &other) const = default;
};

// The files the batch takes, in walk order (a folder's files before its subfolders, hidden
// folders walked, links to folders not followed, only regular files). Passed over: names
// holding "zh_cn" in any case; every file whose extension is not ".json", ".lang" or ".snbt";
// everything in the program's own ".vesk" folder (progress caches) and in its back-fill
// folders ("回填后文件", quests translated already); and the quest copies an extraction leaves
// in "betterquesting/local" and "ftbquests/local", whose texts are the keys of the key tables
// beside them ("betterquesting/lang", "ftbquests/lang"), which are taken instead. A ".json" below "betterquesting" is the quest database unless it sits in a folder
// named "lang". Paths are the folder as given joined to the names with the platform's
// separator. Nothing for a path that is no folder.
std::vector<BatchFile> collect_batch(const QString &folder);

// The documents of a batch and the files passed over while reading them.
struct BatchRead
{
    LangTranslateThread::Documents documents;
    qm::util::SkippedList skipped;
};

// Reads the files in order, each into a document of its own (which finds or creates its progress
// cache). A file that cannot be read (damaged, not a regular file any more, over the size bound)
// or that holds a source that is no text is skipped with the reason; the others are read.
BatchRead read_batch(const std::vector<BatchFile> &files);

} // namespace qm::translate
