// What a modpack job tells while it runs and how it learns that it should stop: the synchronous
// scan and extraction call these, and their worker threads turn them into signals and read the
// thread's interruption flag. Every member may be left empty.
#pragma once

#include "common/util/skipped.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace qm::modpack {

struct Observer
{
    std::function<void(const QString &text)> info;
    std::function<void(int percent)> progress;
    // Asked between two items; true ends the job without an end report.
    std::function<bool()> stop_requested;

    void tell(const QString &text) const
    {
        if (info)
            info(text);
    }
    void report(int percent) const
    {
        if (progress)
            progress(percent);
    }
    bool stopping() const { return stop_requested && stop_requested(); }
};

using Skipped = qm::util::Skipped;
using SkippedList = qm::util::SkippedList;
using qm::util::skipped_text;

// Runs a job of a worker thread: the text of the failure that ended it, none when it did not
// fail (a qm::Error's message, or the text of any other exception).
std::optional<QString> failure_of(const std::function<void()> &job);

// Names as this platform's file system compares them: two names with the same key are one file.
QString file_name_key(const QString &name);

} // namespace qm::modpack
