// The translator on the local model: the model folder under the working directory, loaded once
// per translator before any text; the shielding as it works with a model loaded; failed loads;
// and the time limit reaching into the model's decoding.
#include "common/translate/lang_translate_thread.h"
#include "common/translate/local/local_model.h"
#include "common/translate/translator.h"
#include "support/tiny_models.h"
#include "worker_fixture.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <optional>

namespace {

using namespace qm::translate;
using qm::test::Entries;

// A local-model translator whose model is not loaded yet, as after a load that failed.
class UnloadedTranslator : public Translator
{
public:
    explicit UnloadedTranslator(bool original = false) : Translator(StartupSettings{BackendKind::LocalModel, original, "m"}, nullptr) {}
};

class LocalBackEnd : public qm::test::WorkerFixture
{
protected:
    void SetUp() override
    {
        WorkerFixture::SetUp();
        m_saved = Translator::startup_settings();
        Translator::set_startup_settings(StartupSettings{BackendKind::LocalModel, false, "m"});
    }
    void TearDown() override
    {
        Translator::set_startup_settings(m_saved);
        WorkerFixture::TearDown();
    }

    // Puts a copy of a built model where the translator looks: under the working directory.
    static QString place(const QString &model)
    {
        const QString folder = QDir::current().absoluteFilePath(kLocalModelFolder);
        qm::test::copy_files(model, folder);
        return folder;
    }
    static void remove_model() { ASSERT_TRUE(QDir(QDir::current().absoluteFilePath("models")).removeRecursively()); }

    // What the model makes of a text on its own, loaded from where the test built it.
    static QString model_output(const QString &model, const QString &text)
    {
        return LocalModel::load(model)->translate(text, Deadline::never());
    }

    // Reports of a translator's shielding, in order.
    static QStringList notices_of(Translator &t, const std::function<void()> &call)
    {
        QStringList notices;
        const auto c = QObject::connect(&t, &Translator::spec_format, [&](const QString &n) { notices << n; });
        call();
        QObject::disconnect(c);
        return notices;
    }

    StartupSettings m_saved;
};

TEST_F(LocalBackEnd, ARunUsesTheModelLoadedWhenItsWorkerWasMade)
{
    place(qm::test::tiny_model());
    const QStringList sources = {"Crafting Table", "Iron Ingot", "Mine the stone with a pickaxe."};
    auto doc = document("a", {{"k1", sources[0]}, {"k2", sources[1]}, {"k3", sources[2]}});
    LangTranslateThread worker(*doc, "en", "zh", "", "");
    // No text of the run may need the folder any more.
    remove_model();

    const QStringList log = run(worker);
    EXPECT_EQ(log.back(), "finished");
    EXPECT_EQ(count_of(log, "error:"), 0);
    QStringList cache;
    for (int i = 0; i < sources.size(); ++i) {
        const QString expected = model_output(qm::test::tiny_model(), sources[i]);
        EXPECT_EQ(doc->lang_bilingual_list->row(i).machine_translation, expected) << i;
        cache << QStringLiteral("k%1=%2").arg(i + 1).arg(expected);
    }
    EXPECT_EQ(cache_of(*doc), cache);
    // The next run loads again, and now finds nothing.
    EXPECT_THROW(LangTranslateThread(*doc, "en", "zh", "", ""), qm::Error);
}

TEST_F(LocalBackEnd, ShieldingWithTheModelLoaded)
{
    place(qm::test::tiny_model());
    struct Case
    {
        QString source;
        std::optional<QString> sent; // none: passed through, the model does not run
        // What a shielding that treated this text wrongly would send instead; the model's
        // answers to the two must differ for the case to tell them apart.
        QString wrong;
        QStringList notices;
    };
    const Case cases[] = {
        // Colour codes reach the model as they stand: no brackets and no colour notice.
        {"Use &aEmerald on #minecraft:stone", "Use &aEmerald on {morvane}", "Use [&&a]Emerald on {morvane}",
         {kNoticeItemReference}},
        {"&#FF00AA Gold Nugget", "&#FF00AA Gold Nugget", "[&&#FF00AA] Gold Nugget", {}},
        {"Don't mine #minecraft:stone", "Don't mine {morvane}", "Don't mine #minecraft:stone", {kNoticeItemReference}},
        {"Mix #forge:ingots/iron and #minecraft:sand", "Mix {morvane}/iron and {morvane}",
         "Mix #forge:ingots/iron and #minecraft:sand", {kNoticeItemReference}},
        {R"(Salt \\& Pepper)", "Salt PPP Pepper", R"(Salt \\& Pepper)", {}},
        // (The model cannot tell the backslashes apart from nothing: no wrong form to compare.)
        {R"(Say \"hi\" to the villager)", R"(Say "hi" to the villager)", {}, {}},
        {"", "", {}, {}},
        // Passed through: the source comes back as it is, without a suffix.
        {"icon.png", std::nullopt, {}, {kNoticeImage}},
        {"&aSee https://example.com/wiki", std::nullopt, {}, {kNoticeAddress}},
        {R"({\"text\":\"Hi\"})", std::nullopt, {}, {}},
    };
    for (const bool original : {false, true}) {
        Translator::set_startup_settings(StartupSettings{BackendKind::LocalModel, original, "m"});
        Translator t("en", "zh", "", "");
        for (const Case &c : cases) {
            SCOPED_TRACE((c.source + (original ? " (keep original)" : "")).toStdString());
            Translation result;
            const QStringList notices = notices_of(t, [&] { result = t.translate(c.source); });
            EXPECT_EQ(notices, c.notices);
            if (!c.sent) {
                EXPECT_EQ(result.text, c.source);
                continue;
            }
            const QString output = model_output(qm::test::tiny_model(), *c.sent);
            // The put-back of references is the shielding's own business; here the model's
            // answer holds nothing for it to change.
            ASSERT_FALSE(output.contains(MAGIC_WORD) || output.contains("PPP"));
            if (!c.wrong.isNull()) {
                ASSERT_NE(model_output(qm::test::tiny_model(), c.wrong), output) << "case cannot tell";
            }
            const QString suffix = original ? "[--" + c.source + "--]" : QString();
            EXPECT_EQ(result.text, output + suffix);
        }
    }
}

TEST_F(LocalBackEnd, AFailedLoadAtConstructionMeansNoWorker)
{
    auto doc = document("a", {{"k1", "Iron Ingot"}});
    struct Case
    {
        const char *name;
        std::function<void()> prepare;
        QString named_file;
    };
    const Case cases[] = {
        {"no model folder", [] {}, QString()},
        {"no target tokenizer", [] { ASSERT_TRUE(QFile::remove(place(qm::test::tiny_model()) + "/target.spm")); },
         "target.spm"},
        {"cut weights",
         [] {
             QFile weights(place(qm::test::tiny_model()) + "/model.safetensors");
             ASSERT_TRUE(weights.resize(weights.size() / 2));
         },
         "model.safetensors"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QDir(QDir::current().absoluteFilePath("models")).removeRecursively();
        c.prepare();
        try {
            LangTranslateThread worker(*doc, "en", "zh", "", "");
            ADD_FAILURE() << "a worker exists";
        } catch (const TimeoutError &) {
            ADD_FAILURE() << "not a time-out";
        } catch (const qm::Error &e) {
            EXPECT_TRUE(e.message().startsWith(QStringLiteral("本地模型加载失败"))) << e.message().toStdString();
            EXPECT_TRUE(e.message().contains(c.named_file)) << e.message().toStdString();
        }
    }
    EXPECT_EQ(doc->lang_bilingual_list->row(0).machine_translation, "");
    EXPECT_TRUE(cache_of(*doc).isEmpty());
}

TEST_F(LocalBackEnd, AModelMissingAtTheFirstTextIsLoadedBeforeTheShielding)
{
    // Without the folder the run ends on its first row with the load failure, writing nothing.
    auto doc = document("a", {{"k1", "Iron Ingot"}, {"k2", "Gold Nugget"}});
    LangTranslateThread worker({*doc}, std::make_unique<UnloadedTranslator>());
    const QStringList log = run(worker);
    ASSERT_EQ(count_of(log, "error:"), 1);
    EXPECT_TRUE(log.back().startsWith(QStringLiteral("error:本地模型加载失败"))) << log.back().toStdString();
    EXPECT_EQ(count_of(log, "finished"), 0);
    EXPECT_EQ(count_of(log, "info:正在翻译:"), 1);
    EXPECT_EQ(doc->lang_bilingual_list->row(0).machine_translation, "");
    EXPECT_TRUE(cache_of(*doc).isEmpty());

    // With the folder in place the first text loads it, and the shielding already sees it
    // loaded: the colour code goes to the model as it stands, without a colour notice.
    place(qm::test::tiny_model());
    UnloadedTranslator t(true);
    const QString source = "&aIron Ingot";
    Translation result;
    EXPECT_TRUE(notices_of(t, [&] { result = t.translate(source); }).isEmpty());
    EXPECT_EQ(result.text, model_output(qm::test::tiny_model(), source) + "[--" + source + "--]");
    remove_model();
    EXPECT_EQ(t.translate("Gold Nugget").text,
              model_output(qm::test::tiny_model(), "Gold Nugget") + "[--Gold Nugget--]");
}

TEST_F(LocalBackEnd, TheLimitEndsADecodingWithTheTranslatorsTimeOut)
{
    place(qm::test::slow_model());
    const QString source = "Smelt iron ore in a furnace to get iron ingots.";
    {
        Translator t("en", "zh", "", "");
        t.set_limit(std::chrono::milliseconds(1));
        EXPECT_THROW(t.translate(source), TimeoutError);
        // The abandoned decoding leaves nothing behind: the next text decodes as from a fresh model.
        t.set_limit(kTranslateLimit);
        EXPECT_EQ(t.translate(source).text, model_output(qm::test::slow_model(), source));
    }

    // Through a run: the worker's time-out report, and the row keeps what it had.
    auto doc = document("a", {{"k1", source}});
    doc->lang_bilingual_list->set_translations(0, "旧", "旧机");
    auto t = std::make_unique<Translator>("en", "zh", "", "");
    t->set_limit(std::chrono::milliseconds(1));
    LangTranslateThread worker({*doc}, std::move(t));
    const QStringList log = run(worker);
    EXPECT_EQ(log.back(), "error:" + LangTranslateThread::kTimeoutMessage);
    EXPECT_EQ(count_of(log, "error:"), 1);
    EXPECT_EQ(doc->lang_bilingual_list->row(0).translation, "旧");
    EXPECT_EQ(doc->lang_bilingual_list->row(0).machine_translation, "旧机");
    EXPECT_TRUE(cache_of(*doc).isEmpty());
}

} // namespace
