/*
 * Writes model folders into temporary directories and hands out their paths. The three ready-made
 * models are built on first use and then shared, so a test that changes files should work on a
 * copy from copy_folder. The directories stay until static destruction, and a failure to create or
 * copy one surfaces as std::runtime_error.
 */
#include "support/tiny_models.h"

#include "common/error.h"
#include "common/translate/local/local_model.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <deque>

namespace qm::test {

namespace {

// Folders live until the test program ends.
std::deque<QTemporaryDir> &folders()
{
    // A deque grows at the end without moving the folders it already holds, so each stays at its
    // address.
    static std::deque<QTemporaryDir> dirs;
    return dirs;
}

QString new_folder()
{
    folders().emplace_back();
    if (!folders().back().isValid())
        throw std::runtime_error("no temporary folder");
    return folders().back().path();
}

} // namespace

QString make_folder(const qm::tools::MarianFolderSpec &spec)
{
    const QString path = new_folder() + QStringLiteral("/model");
    qm::tools::write_marian_folder(path, spec);
    return path;
}

const QString &tiny_model()
{
    // The initialiser of the static runs once, even with several threads calling, so later calls
    // return the same path without writing again.
    static const QString path = [] {
        qm::tools::MarianFolderSpec spec;
        spec.separate_output = true;
        spec.eos_bias = 1.0f;
        spec.eos_embedding_scale = 2.0f;
        return make_folder(spec);
    }();
    return path;
}

const QString &endless_model()
{
    static const QString path = [] {
        qm::tools::MarianFolderSpec spec;
        spec.eos_bias = -1000.0f;
        spec.seed = 11;
        return make_folder(spec);
    }();
    return path;
}

const QString &slow_model()
{
    static const QString path = [] {
        qm::tools::MarianFolderSpec spec;
        // Wider layers and a larger vocabulary make each step cost more, while the low end bias
        // keeps decoding from stopping early.
        spec.d_model = 128;
        spec.ffn = 512;
        spec.vocab_size = 4000;
        spec.eos_bias = -1000.0f;
        spec.num_beams = 1;
        return make_folder(spec);
    }();
    return path;
}

void copy_files(const QString &source, const QString &target)
{
    if (!QDir().mkpath(target))
        throw std::runtime_error("cannot create " + target.toStdString());
    for (const QString &name : QDir(source).entryList(QDir::Files))
        if (!QFile::copy(source + QLatin1Char('/') + name, target + QLatin1Char('/') + name))
            throw std::runtime_error("copy failed");
}

QString copy_folder(const QString &source)
{
    const QString target = new_folder() + QStringLiteral("/model");
    copy_files(source, target);
    return target;
}

int vocab_id(const QString &folder, const QString &piece)
{
    QFile f(folder + QStringLiteral("/vocab.json"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QJsonObject vocab = QJsonDocument::fromJson(f.readAll()).object();
    // Malformed JSON parses to an empty object, so it gives -1 just like an absent piece.
    return vocab.contains(piece) ? vocab.value(piece).toInt() : -1;
}

QString load_failure(const QString &folder)
{
    try {
        qm::translate::LocalModel::load(folder);
    } catch (const qm::Error &e) {
        return e.message();
    }
    return QStringLiteral("(loaded)");
}

} // namespace qm::test
