// Batches and runs through the real worker and translator against a chat service of our own on
// 127.0.0.1 that records every text it is asked: what a batch over an extracted work folder
// sends (only the key tables' texts), what it keeps (reviewed translations of the progress
// caches), what it passes over (unreadable files, hostile ones, references alone).
#include "common/config/config.h"
#include "common/json/json.h"
#include "common/lang/lang.h"
#include "common/text/regular_file.h"
#include "common/translate/batch_collection.h"
#include "common/translate/lang_translate_thread.h"
#include "common/translate/translator.h"
#include "support/file_fixtures.h"
#include "support/hostile_files.h"
#include "support/local_http_server.h"
#include "worker_fixture.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using qm::lang::Column;
using qm::lang::Lang;
using qm::test::LocalHttpServer;
using qm::test::make_fifo;
using qm::test::make_link;
using qm::test::make_sparse;
using qm::test::RecordedRequest;
using qm::test::ScriptedReply;
using qm::translate::BackendKind;
using qm::translate::BatchRead;
using qm::translate::ChatSettings;
using qm::translate::LangTranslateThread;
using qm::translate::StartupSettings;
using qm::translate::Translator;

namespace {

const QString kMachine = QStringLiteral("机译");

class BatchRun : public qm::test::WorkerFixture
{
protected:
    void SetUp() override
    {
        WorkerFixture::SetUp();
        qm::cfg().set(qm::cfg().workFolder, QStringLiteral("work"));
        m_server.set_default_reply(ScriptedReply::json(
            R"({"choices":[{"index":0,"message":{"role":"assistant","content":")" + kMachine.toUtf8() + R"("}}]})"));
    }

    static void put(const QString &path, const QByteArray &bytes)
    {
        ASSERT_TRUE(qm::test::write_bytes_with_folders(path, bytes)) << path.toStdString();
    }

    // A translator of the chat back end that asks our server.
    std::unique_ptr<Translator> chat_translator()
    {
        Translator::set_startup_settings(StartupSettings{BackendKind::Chat, false, "gpt-test"});
        auto translator = std::make_unique<Translator>("en", "zh", "k", "s");
        translator->set_chat_settings_source([this] { return ChatSettings{m_server.url("/v1").toString(), "", "sk-t"}; });
        return translator;
    }

    // The texts the server was asked to translate, in order: each request's prompt matched
    // against the prompts of the candidates; a prompt of no candidate is told as it is.
    QStringList sent(const QStringList &candidates) const
    {
        QStringList texts;
        for (const RecordedRequest &request : m_server.requests()) {
            const auto body = qm::json::parse(request.body.toStdString());
            const QString prompt = qm::json::to_qstring(
                body.at("messages").as_array().at(0).as_object().at("content").as_string());
            QString text = QStringLiteral("<unknown prompt> ") + prompt;
            for (const QString &candidate : candidates)
                if (Translator::generate_prompt(candidate) == prompt)
                    text = candidate;
            texts << text;
        }
        return texts;
    }

    // A batch over `folder` as the page runs it: collected, read, translated keeping the
    // translations of the caches.
    QStringList run_batch(const QString &folder, BatchRead &read)
    {
        read = qm::translate::read_batch(qm::translate::collect_batch(folder));
        LangTranslateThread worker(read.documents, chat_translator());
        worker.set_keep_translations(true);
        return run(worker);
    }

    static const Lang *document_of(const BatchRead &read, const QString &path)
    {
        for (const Lang &doc : read.documents)
            if (doc.file_path == path)
                return &doc;
        return nullptr;
    }

    LocalHttpServer m_server;
};

// The work folder as an extraction leaves it, with a reviewed cache and a broken mod file.
TEST_F(BatchRun, ExtractedWorkFolderSendsOnlyTheKeyTablesTexts)
{
    // The quest copies hold the keys where the texts were.
    put("work/betterquesting/local/DefaultQuests.json",
        R"({"questDatabase:9": {"0:10": {"properties:10": {"betterquesting:10": {"name:8": "bq.name.0", "desc:8": "bq.desc.0"}}}}})");
    put("work/betterquesting/lang/en_us.json", R"({"bq.name.0": "Zombie Hunt", "bq.desc.0": "Slay ten zombies."})");
    put("work/ftbquests/local/chapters/start.snbt",
        "{\n\ttitle: \"{ftbquests.chapter.start.title}\"\n\tquests: [{\n\t\ttitle: \"{ftbquests.chapter.start.quest1.title}\"\n\t}]\n}\n");
    put("work/ftbquests/local/data.snbt", "{\n\ttitle: \"{ftbquests.data.title}\"\n}\n");
    put("work/ftbquests/lang/en_us.json",
        R"({"ftbquests.chapter.start.title": "Getting Started", "ftbquests.chapter.start.quest1.title": "{atm9.quest.bounty.subt.zombie}",)"
        R"( "ftbquests.data.title": "{atm9.a} {atm9.b}", "ftbquests.chapter.start.quest1.desc": "Find the {atm9.item} first"})");
    put("work/mods/x/lang/en_us.json", R"({"block.x.machine": "Redstone Control mode", "block.x.gear": "Iron Gear"})");
    put("work/mods/broken/lang/en_us.json", "// generated\n{\"a\": \"Unread\"}\n");
    // The translator reviewed a row of the mod and saved the progress (F5).
    {
        Lang mod;
        mod.read_lang("work/mods/x/lang/en_us.json");
        mod.lang_bilingual_list->set_translation(0, "红石控制模式");
        ASSERT_FALSE(mod.save_cache().isEmpty());
    }
    const int caches_before = int(QDir("work/.vesk/cache").entryList(QDir::Files).size());
    ASSERT_GE(caches_before, 1);

    const QStringList expected = {"Zombie Hunt", "Slay ten zombies.", "Getting Started", "Find the {atm9.item} first",
                                  "Iron Gear"};
    BatchRead read;
    const QStringList log = run_batch("work", read);
    EXPECT_EQ(log.back(), "finished");
    EXPECT_EQ(sent(expected), expected);

    // Three documents: the two key tables and the mod; the broken file is named.
    ASSERT_EQ(read.documents.size(), 3);
    ASSERT_EQ(read.skipped.size(), 1u);
    EXPECT_EQ(read.skipped[0].path, "work/mods/broken/lang/en_us.json");
    EXPECT_FALSE(read.skipped[0].reason.isEmpty());

    const Lang *mod = document_of(read, "work/mods/x/lang/en_us.json");
    ASSERT_NE(mod, nullptr);
    EXPECT_EQ(cache_of(*mod), QStringList({"block.x.machine=红石控制模式", "block.x.gear=" + kMachine}));
    const Lang *bq = document_of(read, "work/betterquesting/lang/en_us.json");
    ASSERT_NE(bq, nullptr);
    EXPECT_EQ(cache_of(*bq), QStringList({"bq.name.0=" + kMachine, "bq.desc.0=" + kMachine}));
    // The references keep their source in the row and in the cache.
    const Lang *ftb = document_of(read, "work/ftbquests/lang/en_us.json");
    ASSERT_NE(ftb, nullptr);
    EXPECT_EQ(ftb->lang_bilingual_list->value(1, Column::Translation), "{atm9.quest.bounty.subt.zombie}");
    EXPECT_EQ(cache_of(*ftb), QStringList({"ftbquests.chapter.start.title=" + kMachine,
                                           "ftbquests.chapter.start.quest1.title={atm9.quest.bounty.subt.zombie}",
                                           "ftbquests.data.title={atm9.a} {atm9.b}",
                                           "ftbquests.chapter.start.quest1.desc=" + kMachine}));
    EXPECT_TRUE(log.contains("info:跳过（原文只有花括号中的引用，保留原文）:{atm9.quest.bounty.subt.zombie}"));
    EXPECT_TRUE(log.contains("info:保留了进度缓存中已有的 1 条译文，没有重新翻译"));
    // One cache per document and no more: the caches themselves were no source.
    EXPECT_EQ(int(QDir("work/.vesk/cache").entryList(QDir::Files).size()), 3);

    // A second batch over the same folder sends nothing: every row holds its translation.
    const int requests = m_server.request_count();
    BatchRead again;
    EXPECT_EQ(run_batch("work", again).back(), "finished");
    EXPECT_EQ(m_server.request_count(), requests);
    EXPECT_EQ(again.documents.size(), 3);
    EXPECT_EQ(int(QDir("work/.vesk/cache").entryList(QDir::Files).size()), 3);
    const Lang *mod_again = document_of(again, "work/mods/x/lang/en_us.json");
    ASSERT_NE(mod_again, nullptr);
    EXPECT_EQ(cache_of(*mod_again), QStringList({"block.x.machine=红石控制模式", "block.x.gear=" + kMachine}));
}

// A run over the open document (F1) translates every row again, the reviewed one too, but
// sends no reference.
TEST_F(BatchRun, OpenDocumentRunSendsEveryRowButReferences)
{
    auto doc = document("en_us", {{"a", "Redstone Control mode"}, {"b", "{atm9.quest.bounty.subt.zombie}"},
                                  {"c", QStringLiteral(" §6{a.b}\n{c.d}§r ")}, {"d", "{}"}});
    doc->lang_bilingual_list->set_translation(0, "红石控制模式");
    LangTranslateThread worker({*doc}, chat_translator());
    const QStringList log = run(worker);
    EXPECT_EQ(log.back(), "finished");
    const QStringList expected = {"Redstone Control mode", "{}"};
    EXPECT_EQ(sent(expected), expected);
    const auto rows = doc->lang_bilingual_list->snapshot();
    EXPECT_EQ(rows[0].translation, kMachine);
    EXPECT_EQ(rows[1].translation, "{atm9.quest.bounty.subt.zombie}");
    EXPECT_EQ(rows[2].translation, QStringLiteral(" §6{a.b}\n{c.d}§r "));
    EXPECT_EQ(count_of(log, "info:跳过（原文只有花括号中的引用，保留原文）:"), 2);
}

// Whoever asks the translator, a text of references alone reaches no back end.
TEST_F(BatchRun, TranslatorGivesReferencesBackUnsent)
{
    Translator::set_startup_settings(StartupSettings{BackendKind::Baidu, false, "m"});
    Translator baidu("en", "zh", "k", "s");
    baidu.set_baidu_base(m_server.url());
    auto chat = chat_translator();
    for (Translator *translator : {&baidu, chat.get()}) {
        QStringList notices;
        QObject::connect(translator, &Translator::spec_format, [&](const QString &n) { notices << n; });
        const auto result = translator->translate("{atm9.quest.bounty.subt.zombie} {atm9.b}");
        EXPECT_EQ(result.text, "{atm9.quest.bounty.subt.zombie} {atm9.b}");
        EXPECT_FALSE(result.service_error);
        EXPECT_EQ(notices, QStringList{qm::translate::kNoticeReferencesOnly});
    }
    EXPECT_EQ(m_server.request_count(), 0);
}

// A batch over a folder holding things that are no plain files: nothing blocks, nothing grows
// without bound, the files swapped after the walk are named, the rest is translated.
TEST_F(BatchRun, HostileTreeIsPassedOver)
{
    put("work/pack/a.json", R"({"a": "Alpha"})");
    put("work/pack/b.json", R"({"b": "Beta"})");
    put("work/pack/c.json", R"({"c": "Gamma"})");
    put("work/pack/d.json", R"({"d": "Delta"})");
    ASSERT_NO_FATAL_FAILURE(make_fifo("work/pack/fifo.json"));
    ASSERT_NO_FATAL_FAILURE(make_link(QDir::current().absoluteFilePath("work/pack/fifo.json"), "work/pack/to_fifo.json"));
    ASSERT_NO_FATAL_FAILURE(make_link("/dev/zero", "work/pack/zero.lang"));
    ASSERT_NO_FATAL_FAILURE(make_fifo("work/pack/lang.snbt"));

    const std::vector<qm::translate::BatchFile> files = qm::translate::collect_batch("work/pack");
    ASSERT_EQ(files.size(), 4u);
    // Swapped after the walk: a FIFO, a link to a device, a file grown past the bound.
    ASSERT_TRUE(QFile::remove("work/pack/a.json"));
    ASSERT_NO_FATAL_FAILURE(make_fifo("work/pack/a.json"));
    ASSERT_TRUE(QFile::remove("work/pack/b.json"));
    ASSERT_NO_FATAL_FAILURE(make_link("/dev/zero", "work/pack/b.json"));
    ASSERT_NO_FATAL_FAILURE(make_sparse("work/pack/c.json", qm::text::kFileSizeLimit + 1));

    const BatchRead read = qm::translate::read_batch(files);
    QStringList skipped;
    for (const auto &s : read.skipped)
        skipped << s.path;
    EXPECT_EQ(skipped, QStringList({"work/pack/a.json", "work/pack/b.json", "work/pack/c.json"}));
    for (const auto &s : read.skipped)
        EXPECT_FALSE(s.reason.isEmpty()) << s.path.toStdString();
    ASSERT_EQ(read.documents.size(), 1);
    LangTranslateThread worker(read.documents, chat_translator());
    worker.set_keep_translations(true);
    EXPECT_EQ(run(worker).back(), "finished");
    EXPECT_EQ(sent({"Delta"}), QStringList{"Delta"});
}

} // namespace
