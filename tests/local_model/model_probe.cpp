/*
 * Opens a model folder for tests by running the loading steps one by one, configuration first
 * because weights, tokenizer and network all need it, and runs helper scripts in a child process.
 */
#include "model_probe.h"

#include "common/translate/local/marian_weights.h"

#include <gtest/gtest.h>

#include <QProcess>

namespace qm::test {

using namespace qm::translate::local;

OpenedModel open_model(const QString &folder)
{
    OpenedModel m;
    m.config = read_model_config(folder);
    auto weights = load_marian_weights(folder, m.config);
    m.tokenizer = MarianTokenizer::load(folder, m.config);
    m.network = std::make_unique<MarianNetwork>(m.config, std::move(weights));
    return m;
}

QByteArray run_script(const QString &script, const QStringList &args)
{
    QProcess p;
    p.start(QStringLiteral(QM_NUMPY_PYTHON),
            QStringList{QStringLiteral(QM_LOCAL_MODEL_SCRIPTS) + QLatin1Char('/') + script} + args);
    const bool finished = p.waitForFinished(600000);
    const QByteArray err = p.readAllStandardError();
    // EXPECT rather than ASSERT, which can't be used in a function that returns a value.
    EXPECT_TRUE(finished && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0)
        << script.toStdString() << " failed: " << err.toStdString();
    return p.readAllStandardOutput();
}

} // namespace qm::test
