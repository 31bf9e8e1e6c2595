// The core rules under the work page: the extension that decides how a chosen file is read, the
// one-line form of log messages, and the translation worker's per-row report and its refusal of
// sources that are no text.
#include "common/lang/lang.h"
#include "common/text/path.h"
#include "common/translate/lang_translate_thread.h"
#include "support/file_fixtures.h"
#include "translate/scripted_translator.h"
#include "translate/worker_fixture.h"

#include <gtest/gtest.h>

#include <mutex>

using qm::lang::Column;
using qm::lang::Lang;
using qm::test::ScriptedTranslator;
using qm::translate::LangTranslateThread;
using qm::translate::Translation;

TEST(ExtensionOf, LastComponentFromItsLastDotLowerCased)
{
    // Only the last component counts, so the dot in folder.d gives nothing. Leading dots do not
    // start an extension, which leaves "..json" without one, yet ".hidden.lang" still has its
    // later dot. A dot at the very end gives "." alone, and lower-casing reaches beyond ASCII, as
    // the full-width letters show.
    const std::pair<const char *, const char *> cases[] = {
        {"/w/mods/x/lang/en_us.json", ".json"},
        {"/w/x.lang", ".lang"},
        {"/w/chapters/x.snbt", ".snbt"},
        {"/w/X.JSON", ".json"},
        {"/w/X.SNBT", ".snbt"},
        {"/w/archive.tar.GZ", ".gz"},
        {"/w/.json", ""},
        {"/w/..json", ""},
        {"/w/.hidden.lang", ".lang"},
        {"/w/noext", ""},
        {"/w/file.", "."},
        {"/w/a.txt", ".txt"},
        {"/w/folder.d/noext", ""},
        {"relative.Lang", ".lang"},
        {"", ""},
        {"/w/名字.ＪＳＯＮ", ".ｊｓｏｎ"},
    };
    for (const auto &[path, ext] : cases)
        EXPECT_EQ(qm::text::extension_of(QString::fromUtf8(path)), QString::fromUtf8(ext)) << path;
}

TEST(LogLine, EveryLineBreakBecomesAVisibleEscape)
{
    // A "\r\n" pair counts as one break, while "\n\n" counts as two. Vertical tab, form feed,
    // U+0085, U+2028 and U+2029 are breaks as well; a tab is not, and markup passes through
    // unescaped.
    const std::pair<QString, QString> cases[] = {
        {"plain <b>text</b> & <player>", "plain <b>text</b> & <player>"},
        {"a\nb", "a\\nb"},
        {"a\r\nb", "a\\nb"},
        {"a\rb", "a\\nb"},
        {"a\n\nb", "a\\n\\nb"},
        {QString("a") + QChar(0x2028) + "b" + QChar(0x2029) + "c", "a\\nb\\nc"},
        {QString("a\vb\fc") + QChar(0x85) + "d", "a\\nb\\nc\\nd"},
        {"tab\tstays", "tab\tstays"},
        {"", ""},
    };
    for (const auto &[message, line] : cases)
        EXPECT_EQ(qm::translate::log_line(message), line) << message.toStdString();
}

namespace {

class WorkerReportTest : public qm::test::WorkerFixture
{
protected:
    // A language file of raw JSON members, read as the page reads it.
    std::shared_ptr<Lang> raw_document(const QString &name, const QByteArray &json)
    {
        // Goes through a real file so that the reader itself decides how members that are not
        // strings are kept.
        const QString path = m_dir.filePath(name + ".json");
        qm::test::write_bytes(path, json);
        auto doc = std::make_shared<Lang>();
        doc->read_lang(path);
        return doc;
    }
};

} // namespace

TEST_F(WorkerReportTest, EachStoredRowIsReportedAfterItsResultIsInTheRow)
{
    auto doc = document("a", {{"k1", "one"}, {"k2", "two"}, {"k3", "three"}});
    // The worker is given a copy of the document, but the row list is reached through a pointer
    // that the copy shares, so its results can be read here.
    auto rows = doc->lang_bilingual_list;
    LangTranslateThread worker({*doc}, std::make_unique<ScriptedTranslator>([](const QString &text, int,
                                                                               ScriptedTranslator &) {
                                   return Translation{text.toUpper()};
                               }));
    // Read on the worker's thread at the moment of the report: the row must already hold it.
    std::mutex m;
    QStringList seen;
    QObject::connect(
        &worker, &LangTranslateThread::row_stored, &worker,
        [&](int row) {
            // The direct connection runs this on the thread that emits the signal, hence the lock
            // around the shared list.
            std::lock_guard lock(m);
            seen << QString("%1=%2").arg(row).arg(rows->value(row, Column::Translation));
        },
        Qt::DirectConnection);
    QStringList order;
    // This object lives in the test's thread, so signals from the worker's thread are queued for
    // it. Both connections share this one receiver, which keeps the two kinds of report in the
    // order they were emitted.
    QObject receiver;
    QObject::connect(&worker, &LangTranslateThread::row_stored, &receiver,
                     [&](int row) { order << "stored:" + QString::number(row); });
    QObject::connect(&worker, &LangTranslateThread::info, &receiver, [&](const QString &t) { order << t; });
    const QStringList log = run(worker);
    EXPECT_EQ(log.back(), "finished");
    EXPECT_EQ(seen, QStringList({"0=ONE", "1=TWO", "2=THREE"}));
    // For each row the stored report falls between the line that announces the source and the line
    // that gives the result.
    EXPECT_EQ(order, QStringList({"正在翻译:one", "stored:0", "翻译结果为:ONE", "正在翻译:two", "stored:1",
                                  "翻译结果为:TWO", "正在翻译:three", "stored:2", "翻译结果为:THREE"}));
}

TEST_F(WorkerReportTest, ASourceThatIsNoTextFailsTheRunAtItsRow)
{
    // The object under b is row 1: row 0 is translated and keeps its result, row 1 ends the run,
    // and row 2 is never sent.
    auto doc = raw_document("quests", R"({"a": "Apple", "b": {"c": 1}, "d": "Dirt"})");
    QStringList sent;
    LangTranslateThread worker({*doc}, std::make_unique<ScriptedTranslator>([&](const QString &text, int,
                                                                               ScriptedTranslator &) {
                                   sent << text;
                                   return Translation{text.toUpper()};
                               }));
    const QStringList log = run(worker);
    EXPECT_EQ(sent, QStringList{"Apple"});
    EXPECT_EQ(log.back(), "error:“b”的原文不是文本，无法翻译");
    EXPECT_EQ(count_of(log, "finished"), 0);
    EXPECT_EQ(count_of(log, "info:正在翻译:"), 1);
    EXPECT_EQ(doc->lang_bilingual_list->row(0).translation, "APPLE");
    EXPECT_EQ(doc->lang_bilingual_list->row(2).translation, "");
    // Row 0 was stored, yet a run that fails leaves no cache entries for the document.
    EXPECT_TRUE(cache_of(*doc).isEmpty());
}

TEST_F(WorkerReportTest, CheckSourcesNamesTheFirstKeyOfAnyKindButText)
{
    // Where two members are no text, as l and o in the second case, the first in document order is
    // named. 1e400 is beyond the range of a double and the long integer beyond 64 bits, so these
    // two cannot be held as ordinary numbers.
    const std::pair<const char *, const char *> cases[] = {
        {R"({"a": "x", "n": 3})", "n"},
        {R"({"a": "x", "l": [1], "o": {}})", "l"},
        {R"({"t": true})", "t"},
        {R"({"z": null})", "z"},
        {R"({"键": 1.5})", "键"},
        // Numbers the reader keeps as their text are numbers all the same.
        {R"({"a": "x", "huge": 1e400})", "huge"},
        {R"({"big": 123456789012345678901234567890})", "big"},
    };
    int i = 0;
    for (const auto &[json, key] : cases) {
        // The counter gives each case a file of its own in the shared folder.
        auto doc = raw_document(QString("c%1").arg(i++), json);
        try {
            LangTranslateThread::check_sources(*doc);
            ADD_FAILURE() << json;
        } catch (const qm::Error &e) {
            EXPECT_EQ(e.message(), QString("“%1”的原文不是文本，无法翻译").arg(QString::fromUtf8(key)));
        }
    }
    // An empty string is still text, and a document without rows has nothing to refuse.
    auto texts = raw_document("texts", R"({"a": "x", "b": ""})");
    EXPECT_NO_THROW(LangTranslateThread::check_sources(*texts));
    EXPECT_NO_THROW(LangTranslateThread::check_sources(Lang()));
}
