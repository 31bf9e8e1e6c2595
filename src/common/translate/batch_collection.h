// The documents of a folder batch: every usable language and quest file under one folder, in the
// order of the folder walk, each read into a document of its own for the translation run.
#pragma once

#include "common/translate/lang_translate_thread.h"

#include <QString>

#include <vector>

namespace qm::translate {

// How a file of the batch is read.
enum class BatchKind {
    Language,    // ".json" and ".lang": a fresh Lang reads it
    BetterQuest, // ".json" in a folder whose path holds "betterquesting": the quest database
    FtbQuest,    // ".snbt": an FTB Quests file
};

struct BatchFile
{
    QString path;
    BatchKind kind;
    bool operator==(const BatchFile &other) const = default;
};

// The files the batch takes, in walk order (a folder's files before its subfolders, hidden
// folders walked, links to folders not followed): names holding "zh_cn" in any case are passed
// over, and so is every file whose extension is not ".json", ".lang" or ".snbt". Paths are the
// folder as given joined to the names with the platform's separator. Nothing for a path that is
// no folder.
std::vector<BatchFile> collect_batch(const QString &folder);

// Reads the files in order, each into a document of its own (which finds or creates its progress
// cache). The first failure ends the reading and is thrown (qm::Error); the caches made until
// then stay.
LangTranslateThread::Documents read_batch(const std::vector<BatchFile> &files);

} // namespace qm::translate
