// Random model folders in the published layout, built once per test program and shared by
// the tests of the model runtime and of the translator's local back end.
#pragma once

#include "marian_folder_writer.h"

#include <QString>

namespace qm::test {

// The small model: d 16, 2+2 layers, 4 heads, about 290 ids, 4 beams, its own output
// projection and an end token tuned so that outputs have varied lengths.
const QString &tiny_model();
// Same size, end token never chosen on its own: every output runs to the length limit.
const QString &endless_model();
// A model large enough that 128 decoding steps take well over a millisecond.
const QString &slow_model();

// A fresh copy of `source` in a new temporary folder, for tests that break files.
QString copy_folder(const QString &source);
// Copies the files of `source` into `target`, making `target` and its parents first.
void copy_files(const QString &source, const QString &target);
QString make_folder(const qm::tools::MarianFolderSpec &spec);

// Id of a piece in the folder's vocab.json, -1 when absent.
int vocab_id(const QString &folder, const QString &piece);

// The message a load of the model in `folder` fails with; "(loaded)" when it loads.
QString load_failure(const QString &folder);

} // namespace qm::test
