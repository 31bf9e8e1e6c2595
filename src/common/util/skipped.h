// Files a job passed over instead of failing, and how they are told: a warning bar names a few
// of them, a report file in the work folder holds them all.
#pragma once

#include <QString>

#include <vector>

namespace qm::util {

// A file that a job passed over instead of failing: one damaged jar, quest or language file
// must not cost the translator the rest of the job.
struct Skipped
{
    QString path;
    QString reason;
};
using SkippedList = std::vector<Skipped>;

// How many files a warning bar names before it says how many more there are.
inline constexpr int kSkippedShown = 10;

// One line per skipped file: the reason alone when it names the file already (the readers'
// messages do), else the path and the reason.
QString skipped_line(const Skipped &skipped);

// The lines of the first `shown` files, then "等另外 N 个文件" when there are more.
QString skipped_text(const SkippedList &skipped, int shown = kSkippedShown);

// The same for bare names: the first `shown`, one a line, then "等另外 N 个文件".
QString names_text(const std::vector<QString> &names, int shown = kSkippedShown);

// Writes every skipped file (one line each, file and reason) to `path` atomically, creating
// the folders above it. Throws qm::Error.
void write_skipped_report(const QString &path, const SkippedList &skipped);

// The warning for the files a job passed over: `heading`, the first few of them
// (skipped_text), then where the whole list went: it is written to `report_path`, or the text
// says why it could not be.
QString skipped_notice(const QString &heading, const SkippedList &skipped, const QString &report_path);

} // namespace qm::util
