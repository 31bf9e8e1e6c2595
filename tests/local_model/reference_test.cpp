// The runtime against the NumPy reference: same token ids from greedy and beam search, and
// the same logits, on random models of two shapes.
#include "model_probe.h"

#include "common/translate/local/sequence_search.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryFile>

namespace qm::test {
namespace {

using namespace qm::translate::local;
using qm::translate::Deadline;

// The order matters: a variant takes its inputs from the front, so the second one sees only the
// first six, the empty string among them.
const char *const kInputs[] = {
    "Crafting Table",
    "Mine the stone with a pickaxe.",
    "",
    "Iron Ingot",
    "Right click to open the backpack.",
    "Don't mine {morvane}",
    "Use &aEmerald on {morvane}",
    "Hold shift for more information.",
    "Zombies burn in the sunlight.",
    "A magical wand that stores mana.",
    "Quantum Entanglement Singularity",
    "Energy: 1000 RF/t",
    "Travel to the End and defeat the dragon. Then build a nether portal.",
    "x",
    "   spaced   out   ",
    "Ünïcödé and 中文 mixed",
    "Storage Drawer",
    "Press the button to start the generator.",
    "Lava flows slowly in the overworld.",
    "Copper Wire, Steel Plate and Glass Pane",
};

// Sent to the script and used to filter the callback, so both sides record the same steps.
constexpr int kLogitSteps = 3;

// inputs is how many entries of kInputs, counted from the first, the variant runs.
struct Variant
{
    const char *name;
    qm::tools::MarianFolderSpec spec;
    size_t inputs;
};

std::vector<Variant> variants()
{
    qm::tools::MarianFolderSpec gelu;
    gelu.activation = QStringLiteral("gelu");
    gelu.store_positions = true;
    gelu.length_penalty = 0.6;
    gelu.early_stopping = QStringLiteral("never");
    gelu.num_beams = 3;
    gelu.heads = 2;
    gelu.ffn = 24;
    gelu.eos_bias = 4.2f;
    gelu.seed = 21;
    return {{"swish_4_beams", {}, std::size(kInputs)}, {"gelu_stored_positions_3_beams", gelu, 6}};
}

TEST(LocalModelReference, MatchesNumpyOnGreedyAndBeamSearch)
{
    for (const Variant &v : variants()) {
        SCOPED_TRACE(v.name);
        // The first variant is recognised by its name and uses the shared tiny model, so its empty
        // spec is never built. Renaming it in variants() alone would send it to make_folder.
        const QString folder = std::string(v.name) == "swish_4_beams" ? tiny_model() : make_folder(v.spec);
        OpenedModel m = open_model(folder);

        std::vector<std::vector<int>> sources;
        QJsonArray json_sources;
        for (size_t i = 0; i < v.inputs; ++i) {
            // The script receives ids from the runtime's own tokenizer, so the comparison covers
            // the network and the search, not the tokenizing.
            sources.push_back(m.tokenizer->encode(QString::fromUtf8(kInputs[i])));
            QJsonArray ids;
            for (int id : sources.back())
                ids.append(id);
            json_sources.append(ids);
        }
        QTemporaryFile request;
        ASSERT_TRUE(request.open());
        request.write(QJsonDocument(QJsonObject{{"sources", json_sources}, {"logit_steps", kLogitSteps},
                                                {"max_new_tokens", kMaxGeneratedTokens}})
                          .toJson());
        // The script opens the file by name from another process, so buffered bytes must reach the
        // file first. The request object has to live until the script is done, as its destructor
        // removes the file.
        request.flush();
        const QJsonArray expected =
            QJsonDocument::fromJson(run_script(QStringLiteral("reference.py"), {folder, request.fileName()}))
                .object()
                .value(QStringLiteral("results"))
                .toArray();
        // Stops here when the script failed or returned too few results, as the loop indexes both
        // lists alike.
        ASSERT_EQ(size_t(expected.size()), sources.size());

        GenerationSettings greedy = m.config.generation;
        // Greedy search is the same generate call with one beam; the other settings stay the
        // model's own.
        greedy.num_beams = 1;
        size_t capped = 0;
        for (size_t i = 0; i < sources.size(); ++i) {
            SCOPED_TRACE(kInputs[i]);
            const QJsonObject want = expected[int(i)].toObject();
            std::vector<Matrix> logits;
            const SearchResult g = generate(*m.network, sources[i], greedy, Deadline::never(),
                                            [&](int step, const Matrix &l) {
                                                // The matrix is copied, as the reference is only
                                                // passed for the call. An output that ends early
                                                // records fewer steps, which is why the sizes are
                                                // compared before the values.
                                                if (step < kLogitSteps)
                                                    logits.push_back(l);
                                            });
            std::vector<int> want_greedy;
            for (const auto &t : want.value(QStringLiteral("greedy")).toArray())
                want_greedy.push_back(t.toInt());
            EXPECT_EQ(g.tokens, want_greedy);
            // Adds 1 when the output reached the token limit, else 0.
            capped += g.tokens.size() == size_t(kMaxGeneratedTokens);


            const QJsonArray want_logits = want.value(QStringLiteral("greedy_logits")).toArray();
            ASSERT_EQ(size_t(want_logits.size()), logits.size());
            for (size_t s = 0; s < logits.size(); ++s) {
                const QJsonArray row = want_logits[int(s)].toArray();
                ASSERT_EQ(row.size(), logits[s].cols());
                // Keeps the largest difference in the row, so one wrong logit can't be averaged
                // away. Row 0 is the only hypothesis of a greedy search.
                double worst = 0;
                for (int t = 0; t < row.size(); ++t)
                    worst = std::max(worst, std::abs(row[t].toDouble() - double(logits[s](0, t))));
                EXPECT_LT(worst, 1e-4) << "step " << s;
            }

            const SearchResult b = generate(*m.network, sources[i], m.config.generation, Deadline::never());
            std::vector<int> want_beam;
            for (const auto &t : want.value(QStringLiteral("beam")).toArray())
                want_beam.push_back(t.toInt());
            EXPECT_EQ(b.tokens, want_beam);
            // Tokens must match exactly, but the score is a sum of floating-point results and gets
            // a tolerance.
            EXPECT_NEAR(b.score, want.value(QStringLiteral("beam_score")).toDouble(), 1e-4);
        }
        // The inputs should exercise both ends: outputs stopped by the end token and by the cap.
        EXPECT_LT(capped, sources.size());
        EXPECT_GT(capped, 0u);
    }
}

} // namespace
} // namespace qm::test
