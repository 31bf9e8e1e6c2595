/*
 * Ties the folder readers, the tokenizer and the network together so that text goes in and text
 * comes out. Loading reads the configuration first, because both the weights and the vocabulary
 * are read against its sizes. Translating then runs encode, search and decode in that order,
 * handing the deadline on to the search.
 */
#include "common/translate/local/local_model.h"

#include "common/translate/local/load_failure.h"
#include "common/translate/local/marian_network.h"
#include "common/translate/local/marian_tokenizer.h"
#include "common/translate/local/model_config.h"
#include "common/translate/local/sequence_search.h"

#include <QFileInfo>

namespace qm::translate {

using namespace qm::translate::local;

struct LocalModel::Impl
{
    std::unique_ptr<MarianTokenizer> tokenizer;
    std::unique_ptr<MarianNetwork> network;
};

LocalModel::LocalModel() : d(std::make_unique<Impl>()) {}
LocalModel::~LocalModel() = default;

std::unique_ptr<LocalModel> LocalModel::load(const QString &folder)
{
    const QFileInfo info(folder);
    if (!info.exists())
        fail_load(folder, QStringLiteral("模型文件夹不存在"));
    if (!info.isDir())
        fail_load(folder, QStringLiteral("不是文件夹"));
    ModelConfig config = read_model_config(folder);
    std::unique_ptr<MarianWeights> weights = load_marian_weights(folder, config);
    std::unique_ptr<LocalModel> model(new LocalModel);
    model->d->tokenizer = MarianTokenizer::load(folder, config);
    // The configuration is moved away here, so whatever else needs it, as the tokenizer does, has
    // to be loaded before this line.
    model->d->network = std::make_unique<MarianNetwork>(std::move(config), std::move(weights));
    return model;
}

QString LocalModel::translate(const QString &text, const Deadline &deadline) const
{
    if (deadline.expired())
        fail_timeout();
    std::vector<int> ids = d->tokenizer->encode(text);
    // The encoder knows only as many positions as its table holds; the rest of a longer text
    // is dropped, like the end of a translation beyond the length limit.
    const ModelConfig &config = d->network->config();
    if (int(ids.size()) > config.max_positions) {
        // With 512 positions, 600 ids are cut to the first 512 and the last of those becomes the
        // end-of-sequence id, so 511 ids of the text survive and the encoder still sees a
        // terminated sentence.
        ids.resize(size_t(config.max_positions));
        ids.back() = config.eos_id;
    }
    const SearchResult result = generate(*d->network, ids, config.generation, deadline);
    return d->tokenizer->decode(result.tokens);
}

} // namespace qm::translate
