// Runs a plain Python script beside a benchmark, in the same run: the script times its own work
// and prints the seconds it took, so that the interpreter's start-up is not counted.
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace qm::bench {

// The python3 on the search path, empty when there is none.
QString python3();

// Writes `script` to a temporary file, runs python3 on it with `args` and waits at most
// `timeout_ms`. Gives the number the script printed (its whole standard output, trimmed), or
// no value when python3 is missing, the script cannot be written, or the run times out, crashes,
// ends with a code other than 0 or prints no number.
std::optional<double> run_python_peer(const char *script, const QStringList &args, int timeout_ms);

} // namespace qm::bench
