// The pieces of the runtime a test needs to look inside a model folder (configuration,
// tokenizer and network), and the NumPy reference scripts of this folder.
#pragma once

#include "common/translate/local/marian_network.h"
#include "common/translate/local/marian_tokenizer.h"
#include "common/translate/local/model_config.h"
#include "support/tiny_models.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>

namespace qm::test {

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

} // namespace qm::test
