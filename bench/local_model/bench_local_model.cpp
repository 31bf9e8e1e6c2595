// The local model at the size of the published English-to-Chinese models (d 512, 6+6 layers,
// 8 heads, FFN 2048, 65,001 ids) with random weights written at start: load time, one
// 20-token sentence decoded greedily and with 4 beams, and resident memory.
#include "common/translate/local/local_model.h"
#include "common/translate/local/marian_network.h"
#include "common/translate/local/marian_tokenizer.h"
#include "common/translate/local/marian_weights.h"
#include "common/translate/local/sequence_search.h"
#include "marian_folder_writer.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>

namespace {

using namespace qm::translate::local;
using qm::translate::Deadline;
using qm::translate::LocalModel;

const QString &folder()
{
    static QTemporaryDir dir;
    static const QString path = [] {
        qm::tools::MarianFolderSpec spec;
        spec.d_model = 512;
        spec.encoder_layers = spec.decoder_layers = 6;
        spec.heads = 8;
        spec.ffn = 2048;
        spec.vocab_size = 65001;
        // Never ending on its own, so that every run decodes exactly as many tokens as asked.
        spec.eos_bias = -1000.0f;
        const QString p = dir.path() + QStringLiteral("/minecraft-en-zh");
        qm::tools::write_marian_folder(p, spec);
        return p;
    }();
    return path;
}

// Resident and peak resident memory of the process, in MiB.
double status_mib(const char *field)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(int(qstrlen(field))).trimmed().split(' ').first().toDouble() / 1024.0;
    return 0;
}

struct Opened
{
    ModelConfig config;
    std::unique_ptr<MarianTokenizer> tokenizer;
    std::unique_ptr<MarianNetwork> network;
    std::vector<int> source;
};

Opened &opened()
{
    static Opened o = [] {
        Opened m;
        m.config = read_model_config(folder());
        m.tokenizer = MarianTokenizer::load(folder(), m.config);
        m.network = std::make_unique<MarianNetwork>(m.config, load_marian_weights(folder(), m.config));
        m.source = m.tokenizer->encode(
            QStringLiteral("Smelt iron ore in a furnace to get iron ingots, then build a nether portal and travel to the End."));
        m.source.resize(19);
        m.source.push_back(m.config.eos_id);
        return m;
    }();
    return o;
}

void BM_Load(benchmark::State &state)
{
    folder();
    const double before = status_mib("VmRSS:");
    double after = 0;
    for (auto _ : state) {
        // The weights are mapped, not read: pages come in as the first translation uses them.
        auto model = LocalModel::load(folder());
        after = status_mib("VmRSS:");
        benchmark::DoNotOptimize(model);
    }
    state.counters["rss_growth_MiB"] = after - before;
}

void decode(benchmark::State &state, int beams)
{
    Opened &m = opened();
    GenerationSettings s = m.config.generation;
    s.num_beams = beams;
    s.max_new_tokens = 20;
    size_t tokens = 0;
    for (auto _ : state) {
        const SearchResult r = generate(*m.network, m.source, s, Deadline::never());
        tokens = r.tokens.size();
        benchmark::DoNotOptimize(r);
    }
    state.counters["output_tokens"] = double(tokens);
    state.counters["rss_MiB"] = status_mib("VmRSS:");
}

// The encoder's share of either search.
void BM_Encode20(benchmark::State &state)
{
    Opened &m = opened();
    for (auto _ : state)
        benchmark::DoNotOptimize(m.network->encode(m.source));
}

void BM_Greedy20(benchmark::State &state)
{
    decode(state, 1);
}

void BM_Beam4_20(benchmark::State &state)
{
    decode(state, 4);
}

// The public call with the folder's own settings (4 beams) on a text that never ends, so
// it runs to the 128-token limit: the longest a single text can take.
void BM_TranslateToLimit(benchmark::State &state)
{
    auto model = LocalModel::load(folder());
    for (auto _ : state)
        benchmark::DoNotOptimize(model->translate(QStringLiteral("Iron Ingot"), Deadline::never()));
}

} // namespace

BENCHMARK(BM_Load)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Encode20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Greedy20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Beam4_20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TranslateToLimit)->Unit(benchmark::kMillisecond)->Iterations(1);

