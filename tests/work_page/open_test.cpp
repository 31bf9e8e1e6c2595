// Opening a chosen file: one table over names and broken fixtures, each chosen after a quest is
// open, giving the extension, the bars in order, which document and quest the page then holds,
// and that nothing on disk changed but a new empty progress cache.
#include "page_fixture.h"

#include "common/lang/progress_cache.h"
#include "common/sources/ftb_quest.h"
#include "kit/widgets/item_views.h"
#include "kit/widgets/line_edit.h"
#include "view/work/browse_lang_widget.h"
#include "view/work/pivot_interface.h"
#include "view/work/review_lang_widget.h"

#include <QLabel>

#include <QTest>

using qm::lang::Column;
using workpage_test::Harness;

namespace {

// Holds three texts to translate, the chapter's title, the quest's title and one description line,
// which is where the 3 rows expected below come from.
const QByteArray kQuest = "{\n\ttitle: \"Getting Started\"\n\tquests: [\n\t\t{\n\t\t\ttitle: \"Wood\"\n"
                          "\t\t\tdescription: [\"Chop some trees.\"]\n\t\t}\n\t]\n}\n";

// Expected bars: an entry ending in "*" matches any bar that begins with the rest.
bool barsMatch(const QStringList &actual, const QStringList &expected)
{
    // Comparing the sizes first keeps the indexing in range and makes a surplus or missing bar a
    // mismatch.
    if (actual.size() != expected.size())
        return false;
    for (int i = 0; i < actual.size(); ++i) {
        const QString &e = expected.at(i);
        // "error|错误|*" loses its star and then matches any error bar with that title, whatever its
        // message and duration.
        if (e.endsWith('*') ? !actual.at(i).startsWith(e.chopped(1)) : actual.at(i) != e)
            return false;
    }
    return true;
}

// What changed on disk: the files added, as "path=bytes", and those changed or removed.
QStringList diskChanges(const QMap<QString, QByteArray> &before, const QMap<QString, QByteArray> &after)
{
    QStringList out;
    for (auto it = after.begin(); it != after.end(); ++it) {
        // A cache file's name is a hash that depends on the path and the content, so it is
        // reported just as "cache": a new empty one gives "added cache={}".
        if (!before.contains(it.key()))
            out << "added " + QString(it.key().startsWith(".vesk/cache/") ? "cache" : it.key()) + "=" + it.value();
        else if (before.value(it.key()) != it.value())
            out << "changed " + it.key();
    }
    // The first pass walks only the files that exist afterwards, so removed ones need this second
    // pass.
    for (auto it = before.begin(); it != before.end(); ++it)
        if (!after.contains(it.key()))
            out << "removed " + it.key();
    return out;
}

} // namespace

// Every test function, and every row of the table, gets a fresh page and work folder from init()
// and gives them up in cleanup(). If opening fails in init(), Qt Test doesn't run the function's
// body.
class OpenTest : public QObject
{
    Q_OBJECT
    Harness h;

private slots:
    void init() { h.open(); }
    void cleanup() { h.close(); }

    void chooseAfterAQuest_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("ext");
        QTest::addColumn<QStringList>("bars");
        // Which document is current afterwards: "kept" (the quest's, re-read or untouched),
        // or "new quest"; rows: the current document's row count (-1: the quest's own).
        QTest::addColumn<QString>("document");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QStringList>("disk");
        // Whether both views were refilled from the current document (and the label emptied).
        QTest::addColumn<bool>("refilled");

        const QString jsonBar = "success|读取成功|检测为.json语言文件|3000";
        const QString refused = "info|无法读取|暂时只支持lang与snbt任务文件|3000";
        const QStringList newCache{"added cache={}"};
        QTest::newRow("x.json") << "x.json" << QByteArray(R"({"a": "Apple", "b": "Bee"})") << ".json"
                                << QStringList{jsonBar} << "kept" << 2 << newCache << true;
        // The comment and the blank line make no rows, so five lines of input leave 2.
        QTest::newRow("x.lang") << "x.lang" << QByteArray("a=Apple\n# note\n\n b = Bee \n") << ".lang"
                                << QStringList{"success|读取成功|检测为.lang语言文件|3000"} << "kept" << 2 << newCache << true;
        QTest::newRow("x.snbt") << "chapters/x.snbt" << kQuest << ".snbt"
                                << QStringList{"success|读取成功|检测为snbt任务文件，已提取出需翻译部分|3000"}
                                << "new quest" << 3 << newCache << true;
        // The extension is reported in lower case and the success bar appears, yet the document
        // ends with no rows; a cache is still created.
        QTest::newRow("X.JSON opens empty") << "X.JSON" << QByteArray(R"({"a": "Apple"})") << ".json"
                                            << QStringList{jsonBar} << "kept" << 0 << newCache << true;
        // Here the upper-case name is refused with an error before anything changes: the quest
        // keeps its rows, no cache appears and the views stay as they were.
        QTest::newRow("X.SNBT fails") << "X.SNBT" << kQuest << ".snbt"
                                      << QStringList{"error|错误|不支持的任务类型！|30000"} << "kept" << -1
                                      << QStringList{} << false;
        // A leading dot alone doesn't count as an extension, so this name gives an empty one and
        // is refused. A refusal, unlike an error, still refills the views from the current
        // document.
        QTest::newRow(".json") << ".json" << QByteArray("{}") << "" << QStringList{refused} << "kept" << -1
                               << QStringList{} << true;
        QTest::newRow("noext") << "noext" << QByteArray("a=b") << "" << QStringList{refused} << "kept" << -1
                               << QStringList{} << true;
        QTest::newRow("file.") << "file." << QByteArray("{}") << "." << QStringList{refused} << "kept" << -1
                               << QStringList{} << true;
        QTest::newRow("a.txt") << "a.txt" << QByteArray("{}") << ".txt" << QStringList{refused} << "kept" << -1
                               << QStringList{} << true;
        // The byte 0xff can't occur in UTF-8. The document object stays but loses its rows, while
        // the views go on showing the earlier list.
        QTest::newRow("bad UTF-8") << "bad.json" << QByteArray("{\"a\": \"\xff\"}") << ".json"
                                   << QStringList{"error|错误|*"} << "kept" << 0 << QStringList{} << false;
        QTest::newRow("BOM before JSON") << "bom.json" << QByteArray("\xEF\xBB\xBF{\"a\": \"b\"}") << ".json"
                                         << QStringList{"error|错误|*"} << "kept" << 0 << QStringList{} << false;
        // The valid first line isn't kept either: one bad line leaves the document with 0 rows.
        QTest::newRow("lang line without =") << "bad.lang" << QByteArray("a=b\nno equals here\n") << ".lang"
                                             << QStringList{"error|错误|*"} << "kept" << 0 << QStringList{} << false;
        // Unlike a broken .json or .lang file, a broken quest file leaves the open quest's rows
        // alone, hence -1 and not 0.
        QTest::newRow("bad SNBT") << "chapters/bad.snbt" << QByteArray("{ title:") << ".snbt"
                                  << QStringList{"error|错误|*"} << "kept" << -1 << QStringList{} << false;
        // This one fails late: both top-level keys have become rows and the cache has been written
        // before the value that is an object is reported, so only the views are left behind.
        QTest::newRow("values that are no text")
            << "DefaultQuests.json" << QByteArray(R"({"format": "2.0", "questDatabase:9": {"0:10": {}}})") << ".json"
            << QStringList{"error|错误|“questDatabase:9”的原文不是文本，无法翻译|30000"} << "kept" << 2 << newCache << false;
    }
    void chooseAfterAQuest()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, ext);
        QFETCH(QStringList, bars);
        QFETCH(QString, document);
        QFETCH(int, rows);
        QFETCH(QStringList, disk);
        QFETCH(bool, refilled);

        WorkInterface *p = h.page;
        p->handle_choose_file(h.file("quests/start.snbt", kQuest));
        // Drops the bars of the quest's own opening, so that the later call sees only those of the
        // second choice.
        Harness::takeBars(p);
        QVERIFY(p->quest);
        const auto questBefore = p->quest;
        const qm::lang::Lang *langBefore = p->lang.get();
        // The page's document is the one inside the quest, not a separate object. The address
        // taken here later tells a document re-read in place from a new one.
        QCOMPARE(langBefore, &questBefore->lang());
        const int questRows = int(langBefore->lang_bilingual_list->size());
        QCOMPARE(questRows, 3);

        ReviewLangWidget *review = p->langBrowser->reviewInterface;
        QCOMPARE(review->data_array, langBefore->lang_bilingual_list);
        // The list on show before the second choice. Where no refill is expected the views must
        // still hold it, even if the document's own rows have dropped to 0.
        const qm::lang::RowListPtr shownBefore = review->data_array;
        // A marker: a refill must empty this label, and without a refill the text must survive.
        review->current_trans_info->setText("翻译进度:3,已耗字符：9");

        const QString path = h.file(name, bytes);
        // Taken after the chosen file is written, so the fixture itself isn't counted as a change.
        const auto filesBefore = h.files();
        p->handle_choose_file(path);

        // The extension is updated even when the file is then refused or fails to load.
        QCOMPARE(*p->ext, ext);
        const QStringList shown = Harness::takeBars(p);
        QVERIFY2(barsMatch(shown, bars), qPrintable(shown.join("\n")));
        if (document == "new quest") {
            QVERIFY(p->quest != questBefore);
            QCOMPARE(p->lang.get(), &p->quest->lang());
            QCOMPARE(p->lang->file_path, path);
        } else {
            QCOMPARE(p->quest, questBefore);
            QCOMPARE(p->lang.get(), langBefore);
        }
        QCOMPARE(int(p->lang->lang_bilingual_list->size()), rows < 0 ? questRows : rows);
        QCOMPARE(diskChanges(filesBefore, h.files()), disk);
        if (refilled) {
            QCOMPARE(review->data_array, p->lang->lang_bilingual_list);
            QCOMPARE(p->langBrowser->browseInterface->data, p->lang->lang_bilingual_list);
            QCOMPARE(p->langBrowser->browseInterface->table->rowCount(), int(p->lang->lang_bilingual_list->size()));
            QCOMPARE(review->current_trans_info->text(), QString());
        } else {
            QCOMPARE(review->data_array, shownBefore);
            QCOMPARE(p->langBrowser->browseInterface->data, shownBefore);
            QCOMPARE(review->current_trans_info->text(), QString("翻译进度:3,已耗字符：9"));
        }
        // Choosing a file reports through bars alone; the log stays empty on failure too.
        QCOMPARE(p->transLog->toPlainText(), QString());
    }

    // The page's first document is empty: a refused first choice shows its (no) rows, and the
    // instruction rows are gone.
    void aRefusedFirstChoiceShowsTheEmptyDocument()
    {
        WorkInterface *p = h.page;
        // Until a file is chosen the browse view shows the page's instruction rows and not the
        // document's.
        QCOMPARE(p->langBrowser->browseInterface->data, p->data);
        const qm::lang::Lang *first = p->lang.get();
        p->handle_choose_file(h.file("readme.md", "# x"));
        QCOMPARE(Harness::takeBars(p), QStringList{"info|无法读取|暂时只支持lang与snbt任务文件|3000"});
        QCOMPARE(p->lang.get(), first);
        QCOMPARE(p->langBrowser->browseInterface->table->rowCount(), 0);
        // The label counts from one even when there is nothing to show, so an empty document reads
        // "1/0".
        QCOMPARE(p->langBrowser->reviewInterface->index_label->text(), QString("1/0"));
        QCOMPARE(*p->ext, QString(".md"));
    }

    void aBrokenCacheIsReportedAndLeftAsItWas()
    {
        const QByteArray bytes = R"({"a": "Apple"})";
        const QString path = h.file("mods/x/lang/en_us.json", bytes);
        // The name is computed from the same path and bytes the page will be given. If either
        // differed, the page would look for another cache and never meet the broken one.
        const QString cache = ".vesk/cache/" + qm::lang::encode_to_MD5(path, bytes) + ".json";
        h.file(cache, "{broken");
        const auto before = h.files();
        h.page->handle_choose_file(path);
        const QStringList shown = Harness::takeBars(h.page);
        QCOMPARE(shown.size(), 1);
        // The start and the duration are fixed; the detail between them is left open.
        QVERIFY2(shown.first().startsWith("error|错误|进度缓存文件损坏") && shown.first().endsWith("|30000"),
                 qPrintable(shown.first()));
        // Covers both halves of the promise: the broken cache keeps its bytes, and no new one is
        // written beside it.
        QCOMPARE(h.files(), before);
    }

    void aCacheWithEntriesIsReportedBeforeTheSuccess()
    {
        const QByteArray bytes = R"({"a": "Apple", "b": "Bee"})";
        const QString path = h.file("mods/x/lang/en_us.json", bytes);
        // Only the second of the two rows has an entry, so "b" gets its translation back and "a"
        // must stay empty.
        h.file(".vesk/cache/" + qm::lang::encode_to_MD5(path, bytes) + ".json",
               R"({"b": {"ori": "Bee", "trans": "蜜蜂"}})");
        h.page->handle_choose_file(path);
        QCOMPARE(Harness::takeBars(h.page),
                 QStringList({"success|读取到进度缓存||3000", "success|读取成功|检测为.json语言文件|3000"}));
        QCOMPARE(h.page->lang->lang_bilingual_list->value(1, Column::Translation), QString("蜜蜂"));
        QCOMPARE(h.page->lang->lang_bilingual_list->value(0, Column::Translation), QString());
        // A refused file then: its bar first, the document's cache bar after it, and no success.
        h.page->handle_choose_file(h.file("notes.txt", "x"));
        QCOMPARE(Harness::takeBars(h.page),
                 QStringList({"info|无法读取|暂时只支持lang与snbt任务文件|3000", "success|读取到进度缓存||3000"}));
        // The extension now belongs to the refused file, although the document is still the one
        // read from JSON.
        QCOMPARE(*h.page->ext, QString(".txt"));
    }
};

WORKPAGE_TEST(OpenTest);
#include "open_test.moc"
