// The local model as the translator uses it: load, translate, the length limit, special
// tokens, the deadline, and the two weight formats giving the same network.
#include "model_probe.h"

#include "common/translate/local/local_model.h"
#include "common/translate/local/sequence_search.h"

#include <gtest/gtest.h>
#include <sentencepiece_processor.h>

#include <QFile>
#include <thread>

namespace qm::test {
namespace {

using namespace qm::translate::local;
using qm::translate::Deadline;
using qm::translate::LocalModel;
using qm::translate::TimeoutError;

TEST(LocalModelRuntime, TranslatesWithTheModelsOwnSettings)
{
    auto model = LocalModel::load(tiny_model());
    OpenedModel m = open_model(tiny_model());
    EXPECT_EQ(m.config.generation.num_beams, 4);

    for (const char *text : {"Crafting Table", "", "Don't mine {morvane}"}) {
        SCOPED_TRACE(text);
        const QString out = model->translate(QString::fromUtf8(text), Deadline::never());
        // What the beam search of the folder's own settings decodes to.
        const SearchResult best =
            generate(*m.network, m.tokenizer->encode(QString::fromUtf8(text)), m.config.generation, Deadline::never());
        EXPECT_EQ(out, m.tokenizer->decode(best.tokens));
        for (const char *special : {"<pad>", "</s>", "<unk>"})
            EXPECT_FALSE(out.contains(QLatin1String(special)));
        // Same input, same output: nothing is left over from the previous call.
        EXPECT_EQ(model->translate(QString::fromUtf8(text), Deadline::after(std::chrono::minutes(1))), out);
    }
}

TEST(LocalModelRuntime, StopsAtTheLengthLimit)
{
    OpenedModel m = open_model(endless_model());
    const std::vector<int> source = m.tokenizer->encode(QStringLiteral("Iron Ingot"));
    for (int beams : {1, 4}) {
        SCOPED_TRACE(beams);
        GenerationSettings s = m.config.generation;
        s.num_beams = beams;
        const SearchResult r = generate(*m.network, source, s, Deadline::never());
        ASSERT_EQ(r.tokens.size(), size_t(kMaxGeneratedTokens));
        // The folder asks for the end token to be forced in the last place.
        EXPECT_EQ(r.tokens.back(), 0);
        EXPECT_EQ(std::count(r.tokens.begin(), r.tokens.end(), m.config.pad_id), 0) << "banned token produced";
    }
    // A beam cut at the limit keeps the score it had: the forced end token costs nothing.
    // With a limit of one token the only hypothesis is the forced end token itself.
    GenerationSettings one = m.config.generation;
    one.num_beams = 4;
    one.max_new_tokens = 1;
    const SearchResult cut = generate(*m.network, source, one, Deadline::never());
    EXPECT_EQ(cut.tokens, std::vector<int>{0});
    EXPECT_EQ(cut.score, 0.0);
    // Through the public call: a text that would go on is cut, without a failure.
    EXPECT_NO_THROW(LocalModel::load(endless_model())->translate(QStringLiteral("Iron Ingot"), Deadline::never()));
}

TEST(LocalModelRuntime, EarlyStoppingDecidesWhenBeamSearchEnds)
{
    // The small model's settings, whose outputs end after varied lengths.
    qm::tools::MarianFolderSpec spec;
    spec.separate_output = true;
    spec.eos_bias = 1.0f;
    spec.eos_embedding_scale = 2.0f;
    spec.early_stopping = QStringLiteral("never");
    OpenedModel m = open_model(make_folder(spec));
    ASSERT_EQ(m.config.generation.early_stopping, EarlyStopping::Never);

    // The later a mode gives up on the running beams, the more steps it takes: "true" stops
    // as soon as enough have ended, "never" only once none could win even at the limit.
    int later = 0;
    for (const char *text : {"Crafting Table", "Mine the stone with a pickaxe.", "Iron Ingot",
                             "Right click to open the backpack.", "Zombies burn in the sunlight."}) {
        SCOPED_TRACE(text);
        const std::vector<int> source = m.tokenizer->encode(QString::fromUtf8(text));
        int steps[3] = {};
        const EarlyStopping modes[3] = {EarlyStopping::Always, EarlyStopping::Heuristic, EarlyStopping::Never};
        for (int i = 0; i < 3; ++i) {
            GenerationSettings s = m.config.generation;
            s.early_stopping = modes[i];
            generate(*m.network, source, s, Deadline::never(), [&](int, const Matrix &) { ++steps[i]; });
        }
        EXPECT_LE(steps[0], steps[1]);
        EXPECT_LE(steps[1], steps[2]);
        later += steps[1] < steps[2];
    }
    EXPECT_GT(later, 0) << "\"never\" ended like false on every text";
}

TEST(LocalModelRuntime, TokenizerAddsEndTokenAndDecodesWithoutSpecials)
{
    OpenedModel m = open_model(tiny_model());
    const std::vector<int> ids = m.tokenizer->encode(QStringLiteral("Iron Ingot"));
    ASSERT_GE(ids.size(), 2u);
    EXPECT_EQ(ids.back(), m.config.eos_id);
    EXPECT_EQ(m.tokenizer->encode(QString()), std::vector<int>{m.config.eos_id});
    // Characters the source model never saw map to the unknown id, not to a crash or a gap.
    const int unk = vocab_id(tiny_model(), QStringLiteral("<unk>"));
    const std::vector<int> odd = m.tokenizer->encode(QStringLiteral("☃"));
    EXPECT_NE(std::find(odd.begin(), odd.end(), unk), odd.end());

    // A leading target-language code such as ">>cmn_Hans<<" is one token of its own (unknown
    // to this vocabulary), not pieces of text.
    std::vector<int> coded = m.tokenizer->encode(QStringLiteral(">>cmn_Hans<< Iron Ingot"));
    ASSERT_FALSE(coded.empty());
    EXPECT_EQ(coded.front(), unk);
    coded.erase(coded.begin());
    EXPECT_EQ(coded, ids);

    // The target model's own pieces for a phrase, with special tokens mixed in.
    sentencepiece::SentencePieceProcessor target;
    ASSERT_TRUE(target.Load((tiny_model() + QStringLiteral("/target.spm")).toStdString()).ok());
    std::vector<std::string> pieces;
    ASSERT_TRUE(target.Encode("工作台 铁锭", &pieces).ok());
    const int pad = m.config.pad_id;
    const int eos = m.config.eos_id;
    std::vector<int> out{pad};
    for (const std::string &piece : pieces) {
        const int id = vocab_id(tiny_model(), QString::fromStdString(piece));
        ASSERT_GE(id, 0) << piece;
        out.insert(out.end(), {id, unk, pad});
    }
    out.push_back(eos);
    EXPECT_EQ(m.tokenizer->decode(out), QStringLiteral("工作台 铁锭"));
    // Ids outside the vocabulary are skipped as well.
    out.insert(out.begin() + 2, {-5, 1 << 30});
    EXPECT_EQ(m.tokenizer->decode(out), QStringLiteral("工作台 铁锭"));
    EXPECT_EQ(m.tokenizer->decode({pad, eos}), QString());

    // Pieces of the shared vocabulary that only the source model knows (an English name the
    // model copies into its output) come out as words, without the word-start mark.
    std::vector<std::string> english;
    sentencepiece::SentencePieceProcessor source;
    ASSERT_TRUE(source.Load((tiny_model() + QStringLiteral("/source.spm")).toStdString()).ok());
    ASSERT_TRUE(source.Encode("Iron Ingot", &english).ok());
    std::vector<int> copied{pad};
    int unknown_to_target = 0;
    for (const std::string &piece : english) {
        unknown_to_target += target.IsUnknown(target.PieceToId(piece));
        copied.push_back(vocab_id(tiny_model(), QString::fromStdString(piece)));
        ASSERT_GE(copied.back(), 0) << piece;
    }
    ASSERT_GT(unknown_to_target, 0);
    copied.push_back(eos);
    EXPECT_EQ(m.tokenizer->decode(copied), QStringLiteral("Iron Ingot"));
}

TEST(LocalModelRuntime, DeadlineEndsTheCallWithTheTimeOutFailure)
{
    auto model = LocalModel::load(slow_model());
    // Already over before encoding.
    EXPECT_THROW(model->translate(QStringLiteral("Iron Ingot"), Deadline::after(std::chrono::milliseconds(0))),
                 TimeoutError);

    // Passing while decoding: the search gives up between two steps.
    OpenedModel m = open_model(slow_model());
    int steps = 0;
    const std::vector<int> source = m.tokenizer->encode(QStringLiteral("Mine the stone with a pickaxe."));
    EXPECT_THROW(generate(*m.network, source, m.config.generation, Deadline::after(std::chrono::milliseconds(1)),
                          [&](int, const Matrix &) { ++steps; }),
                 TimeoutError);
    EXPECT_LT(steps, kMaxGeneratedTokens);
    EXPECT_THROW(model->translate(QStringLiteral("Iron Ingot"), Deadline::after(std::chrono::milliseconds(1))),
                 TimeoutError);
}

TEST(LocalModelRuntime, TranslatesOnOtherThreadsThanTheOneThatLoaded)
{
    // Loaded on this thread, as the translator loads it while the worker is made, and used on
    // other threads: two calls at once on two models, sharing the pool that splits the products.
    auto first = LocalModel::load(slow_model());
    auto second = LocalModel::load(slow_model());
    const QString a = QStringLiteral("Iron Ingot");
    const QString b = QStringLiteral("Mine the stone with a pickaxe.");
    const QString want_a = first->translate(a, Deadline::never());
    const QString want_b = second->translate(b, Deadline::never());
    QString got_a, got_b;
    std::thread ta([&] { got_a = first->translate(a, Deadline::never()); });
    std::thread tb([&] { got_b = second->translate(b, Deadline::never()); });
    ta.join();
    tb.join();
    EXPECT_EQ(got_a, want_a);
    EXPECT_EQ(got_b, want_b);
}

TEST(LocalModelRuntime, TorchArchiveGivesTheSameNetworkAsSafetensors)
{
    const QString folder = copy_folder(tiny_model());
    run_script(QStringLiteral("to_torch_archive.py"),
               {folder + QStringLiteral("/model.safetensors"), folder + QStringLiteral("/pytorch_model.bin")});
    ASSERT_TRUE(QFile::remove(folder + QStringLiteral("/model.safetensors")));

    OpenedModel a = open_model(tiny_model());
    OpenedModel b = open_model(folder);
    GenerationSettings greedy = a.config.generation;
    greedy.num_beams = 1;
    for (const char *text : {"Crafting Table", "Hold shift for more information.", ""}) {
        SCOPED_TRACE(text);
        const std::vector<int> ids = a.tokenizer->encode(QString::fromUtf8(text));
        std::vector<Matrix> la, lb;
        const SearchResult ra =
            generate(*a.network, ids, greedy, Deadline::never(), [&](int, const Matrix &l) { la.push_back(l); });
        const SearchResult rb =
            generate(*b.network, ids, greedy, Deadline::never(), [&](int, const Matrix &l) { lb.push_back(l); });
        EXPECT_EQ(ra.tokens, rb.tokens);
        ASSERT_EQ(la.size(), lb.size());
        for (size_t i = 0; i < la.size(); ++i)
            EXPECT_EQ(la[i], lb[i]) << "step " << i;
    }
    EXPECT_EQ(LocalModel::load(folder)->translate(QStringLiteral("Iron Ingot"), Deadline::never()),
              LocalModel::load(tiny_model())->translate(QStringLiteral("Iron Ingot"), Deadline::never()));
}

} // namespace
} // namespace qm::test
