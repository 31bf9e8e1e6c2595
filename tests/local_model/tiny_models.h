// Random model folders built once per test run, plus the pieces of the runtime a test needs
// to look inside: configuration, tokenizer and network of a folder.
#pragma once

#include "common/translate/local/marian_network.h"
#include "common/translate/local/marian_tokenizer.h"
#include "common/translate/local/model_config.h"
#include "marian_folder_writer.h"

#include <QString>
#include <QStringList>
#include <memory>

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
QString make_folder(const qm::tools::MarianFolderSpec &spec);

struct OpenedModel
{
    qm::translate::local::ModelConfig config;
    std::unique_ptr<qm::translate::local::MarianTokenizer> tokenizer;
    std::unique_ptr<qm::translate::local::MarianNetwork> network;
};
OpenedModel open_model(const QString &folder);

// Runs a script of this folder with NumPy's python; returns its standard output and fails
// the test on a non-zero exit.
QByteArray run_script(const QString &script, const QStringList &args);

// Id of a piece in the folder's vocab.json, -1 when absent.
int vocab_id(const QString &folder, const QString &piece);

} // namespace qm::test
