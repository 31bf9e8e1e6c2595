// The review view: stepping and jumping, that showing an entry writes nothing and an edit
// writes the exact text, the suggestion cards from real cache files, the machine translation
// and a real matcher, copying, counters, shortcuts and the refresh of a row stored elsewhere.
#include "review_fixtures.h"
#include "views_registry.h"

#include "common/config/config.h"
#include "kit/widgets/info_bar.h"
#include "kit/widgets/line_edit.h"
#include "kit/widgets/button.h"
#include "view/work/link_card.h"
#include "view/work/mc_color_edit.h"
#include "view/work/review_lang_widget.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>

#include <string>

using qm::lang::Column;

namespace {

using workbench_test::cards;
using workbench_test::put_cache;
using workbench_test::Shown;

// The view reads this setting at the moment it shows an entry, so a change made while a view is
// open appears on the machine card only after the entry is shown again, for instance by jump_to().
void set_api(const char *api)
{
    // The setting lives in the one configuration that the tests of this program share, which is
    // why cleanup() puts "1" back.
    qm::cfg().set(qm::cfg().translateApi, QString::fromLatin1(api));
}

} // namespace

// Tests of the review view, driven through its own widgets and checked against the row list behind
// it. Tests that need focus, shortcuts or typing open the view in a Shown window and wait until it
// is active; the others build a bare ReviewLangWidget and call it directly. Rows and view are
// local to a test, while the cache folder, the configuration and the clipboard outlive it.
class ReviewViewTest : public QObject
{
    Q_OBJECT

private slots:
    // QtTest runs this after each test function and after each data row, also when a check has
    // failed, so a test that stops halfway leaves no state to the next.
    void cleanup()
    {
        // The card tests compare complete lists, so a cache file left over from an earlier test
        // would add cards and break them.
        QDir(viewstest::work_folder() + QStringLiteral("/.vesk")).removeRecursively();
        // The card test ends with the setting at "2", while other tests expect the label that
        // belongs to "1".
        set_api("1");
    }

    // A script of steps ("next", "prev", "jump:<text>" by Return, "enter:<text>" by the keypad's
    // Enter) over n rows, then the jump box, the index label and the key on show.
    void stepsAndJumps_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("index");
        QTest::addColumn<QString>("key");
        QTest::newRow("start") << 10 << "" << "1" << "1/10" << "key.1";
        // Stepping is circular: back from entry 1 of 10 lands on 10, and the next row of the table
        // goes on from 10 to 1.
        QTest::newRow("back from first") << 10 << "prev" << "10" << "10/10" << "key.10";
        QTest::newRow("on from last") << 10 << "prev next" << "1" << "1/10" << "key.1";
        QTest::newRow("three on") << 10 << "next next next" << "4" << "4/10" << "key.4";
        // A number past the end wraps around the list: (12 - 1) mod 10 + 1 = 2. The box is
        // rewritten to the entry reached, not left at 12.
        QTest::newRow("12 of 10") << 10 << "jump:12" << "2" << "2/10" << "key.2";
        QTest::newRow("007") << 10 << "jump:007" << "7" << "7/10" << "key.7";
        // Full-width digits are decimal digits in Unicode and count as a number; the superscript
        // two further down is not one and is refused.
        QTest::newRow("full-width 12") << 10 << "enter:１２" << "2" << "2/10" << "key.2";
        // The number does not fit in 64 bits, yet it must wrap exactly. Its last digit is 3, so in
        // a list of 10 it means entry 3; a conversion that overflows or rounds would land
        // elsewhere.
        QTest::newRow("30 digits") << 10 << "jump:123456789012345678901234567893" << "3" << "3/10" << "key.3";
        // Refused input leaves the entry where it was and the typed text in the box. The step
        // before the jump puts the view on entry 2, so a wrong fall back to entry 1 would show.
        QTest::newRow("0") << 10 << "next jump:0" << "0" << "2/10" << "key.2";
        QTest::newRow("-3") << 10 << "next jump:-3" << "-3" << "2/10" << "key.2";
        // The underscore stands for a blank, as the script itself is split at blanks. A leading
        // blank is enough to refuse the input, although a lenient number parser would accept it.
        QTest::newRow("blank 3") << 10 << "next jump:_3" << " 3" << "2/10" << "key.2";
        QTest::newRow("3.0") << 10 << "next jump:3.0" << "3.0" << "2/10" << "key.2";
        QTest::newRow("superscript 2") << 10 << "next jump:²" << "²" << "2/10" << "key.2";
        QTest::newRow("word") << 10 << "next jump:three" << "three" << "2/10" << "key.2";
        QTest::newRow("empty box") << 10 << "next jump:" << "" << "2/10" << "key.2";
        // The smallest overrun: (4 - 1) mod 3 + 1 = 1. The next row gives (8 - 1) mod 3 + 1 = 2,
        // where the number passes the end more than once.
        QTest::newRow("4 of 3") << 3 << "jump:4" << "1" << "1/3" << "key.1";
        QTest::newRow("8 of 3") << 3 << "jump:8" << "2" << "2/3" << "key.2";
        QTest::newRow("one row") << 1 << "next prev next" << "1" << "1/1" << "key.1";
        // With no rows the view starts at index 0, shown as "1/0", and the key label keeps its
        // placeholder text. A jump changes nothing here.
        QTest::newRow("empty list") << 0 << "" << "1" << "1/0" << "键值";
        QTest::newRow("empty list jump") << 0 << "jump:1" << "1" << "1/0" << "键值";
        // A step on an empty list moves the index to -1, which shows as 0 in both the box and the
        // label; repeated steps stay there.
        QTest::newRow("empty list step") << 0 << "next" << "0" << "0/0" << "键值";
        QTest::newRow("empty list back") << 0 << "prev prev" << "0" << "0/0" << "键值";
    }
    void stepsAndJumps()
    {
        QFETCH(int, count);
        QFETCH(QString, script);
        QFETCH(QString, box);
        QFETCH(QString, index);
        QFETCH(QString, key);
        ReviewLangWidget view(viewstest::numbered_rows(count), viewstest::matcher());
        // An empty script gives no steps, so those data rows check the state right after
        // construction.
        for (const QString &step : script.split(u' ', Qt::SkipEmptyParts)) {
            if (step == QLatin1String("next")) {
                view.nextButton->click();
            } else if (step == QLatin1String("prev")) {
                view.prevButton->click();
            } else {
                const bool enter = step.startsWith(QLatin1String("enter:"));
                // Only the text after the first colon goes into the box, so "jump:" empties it
                // before the key is pressed.
                view.jump_index_edit->setText(step.mid(step.indexOf(u':') + 1).replace(u'_', u' '));
                // Return and the keypad's Enter are different key codes in Qt, and a real keypad
                // press also carries KeypadModifier; both have to trigger the jump.
                QTest::keyClick(view.jump_index_edit, enter ? Qt::Key_Enter : Qt::Key_Return, enter ? Qt::KeypadModifier : Qt::NoModifier);
            }
        }
        QCOMPARE(view.jump_index_edit->text(), box);
        QCOMPARE(view.index_label->text(), index);
        QCOMPARE(view.label_key->text(), key);
    }

    // The step leaves the index at -1, which is no valid row. The refresh with four rows has to
    // bring it back to 0 before any row is read.
    void aRefreshAfterAStepOnAnEmptyListStartsAtOne()
    {
        ReviewLangWidget view(viewstest::numbered_rows(0), viewstest::matcher());
        view.next_data();
        QCOMPARE(view.current_index, -1);
        view.text_edit_trans->setText(QStringLiteral("nowhere")); // an edit without a row goes nowhere
        view.update_table(viewstest::numbered_rows(4));
        QCOMPARE(view.index_label->text(), QStringLiteral("1/4"));
        QCOMPARE(view.text_edit_ori->text(), QStringLiteral("Source 1"));
    }

    // Showing, rendering and walking never write; the edits hold the rows' exact texts.
    void walkingEveryEntryChangesNoRow()
    {
        // Texts that a trip through a rich text document could alter: markup and entities, runs of
        // blanks, tabs, line breaks, a no-break space and U+2028. QTextDocument's plain text turns
        // the last two into a blank and a newline, so an edit that handed that text back would
        // fail here.
        const auto rows = viewstest::rows({
            {QStringLiteral("a"), QStringLiteral("&cStone <b>"), QStringLiteral("石头\n第二行"), QStringLiteral("石")},
            {QStringLiteral("b"), QStringLiteral("x   y"), QStringLiteral("  前后空白  ")},
            {QStringLiteral("c"), QStringLiteral("a & b"), QStringLiteral("&amp; <i>&lt; \"引号\"")},
            {QStringLiteral("d"), QStringLiteral("tab\there"), QStringLiteral("不换行") + QChar(0x00A0) + QStringLiteral("空格") + QChar(0x2028) + QStringLiteral("行")},
            {QStringLiteral("e"), QString(), QString()},
        });
        // Taken before the view exists, so a write during construction is caught as well.
        const qm::lang::RowSnapshot before = rows->snapshot();
        Shown shown(rows);
        QVERIFY(QTest::qWaitForWindowActive(&shown.window));
        ReviewLangWidget &v = *shown.view;
        v.text_edit_trans->setFocus();
        // Two rounds over five rows make ten steps, which covers the wrap from the last entry to
        // the first and shows each entry a second time.
        for (qsizetype i = 0; i < 2 * rows->size(); ++i) {
            // The expected texts come from the view's own index rather than from i, which runs
            // past the end of the list in the second round.
            const qm::lang::Row r = rows->row(v.current_index);
            QCOMPARE(v.text_edit_ori->text(), r.source);
            QCOMPARE(v.text_edit_trans->text(), r.translation);
            QTest::keyClick(v.text_edit_trans, Qt::Key_Shift); // a release re-renders
            QTest::keyClick(v.text_edit_trans, Qt::Key_D, Qt::ControlModifier);
        }
        // A refresh and a jump are part of the walk too, so they come before the second snapshot.
        // Entry 4 is the row with the no-break space and U+2028.
        v.update_table(rows);
        v.jump_index_edit->setText(QStringLiteral("4"));
        v.jump_to();
        const qm::lang::RowSnapshot after = rows->snapshot();
        // Checked first, since the loop below indexes both snapshots with the same i.
        QCOMPARE(after.size(), before.size());
        for (qsizetype i = 0; i < before.size(); ++i)
            QVERIFY2(after[i] == before[i], qPrintable(QStringLiteral("row %1 changed").arg(i)));
    }

    void oneTypedCharacterStoresTheWholeText()
    {
        const auto rows = viewstest::numbered_rows(5);
        // Stored before the view is built, so no refresh is needed. The colour code and the angle
        // brackets must come back as plain characters once the text is edited.
        rows->set_translation(2, QStringLiteral("&c来源 <3>"));
        Shown shown(rows);
        QVERIFY(QTest::qWaitForWindowActive(&shown.window));
        ReviewLangWidget &v = *shown.view;
        v.jump_index_edit->setText(QStringLiteral("3"));
        v.jump_to();
        v.text_edit_trans->setFocus();
        QTest::keyClick(v.text_edit_trans, Qt::Key_End);
        QTest::keyClicks(v.text_edit_trans, QStringLiteral("!"));
        QCOMPARE(rows->value(2, Column::Translation), QStringLiteral("&c来源 <3>!"));
        QCOMPARE(rows->value(3, Column::Translation), QString());
        // Leaving the entry and coming back loads the edit from the row again, which shows that
        // the stored text and the shown text agree.
        v.next_data();
        v.prev_data();
        QCOMPARE(v.text_edit_trans->text(), QStringLiteral("&c来源 <3>!"));
        // Deleting and cutting are edits too.
        v.text_edit_trans->setFocus();
        // Home puts the cursor before the "&", so Delete takes that one character and "c来源 <3>!"
        // remains.
        QTest::keyClick(v.text_edit_trans, Qt::Key_Home);
        QTest::keyClick(v.text_edit_trans, Qt::Key_Delete);
        QCOMPARE(rows->value(2, Column::Translation), QStringLiteral("c来源 <3>!"));
        v.text_edit_trans->selectAll();
        v.text_edit_trans->cut();
        QCOMPARE(rows->value(2, Column::Translation), QString());
    }

    void countsCharactersAsCodePoints()
    {
        // The emoji takes two UTF-16 units, so QString::size() of the second source is 4 while the
        // counter must say 3. The total is 5 + 3 = 8.
        const auto rows = viewstest::rows({{QStringLiteral("a"), QStringLiteral("Stone")},
                                           {QStringLiteral("b"), QStringLiteral("\U0001F600ab")}});
        ReviewLangWidget v(rows, viewstest::matcher());
        // Connected after construction, so the two signals counted below are those of
        // update_table() and next_data().
        QSignalSpy shown(&v, &ReviewLangWidget::dataUpdated);
        // The total stays 0 until update_table() has run; the count of the entry on show is there
        // at once.
        QCOMPARE(v.current_edit_info->text(), QStringLiteral("此节字符：5     总字符：0"));
        v.update_table(rows);
        QCOMPARE(v.current_edit_info->text(), QStringLiteral("此节字符：5     总字符：8"));
        v.next_data();
        QCOMPARE(v.current_edit_info->text(), QStringLiteral("此节字符：3     总字符：8"));
        QCOMPARE(shown.count(), 2);
        QCOMPARE(shown.at(1).at(0).toString(), QStringLiteral("\U0001F600ab"));
    }

    // Cache cards in table order (a key in three files: first and last only; a broken, a
    // BOM-led, an array and a too-deep file passed over; a subfolder read after its parent's
    // files), then the machine translation named by the setting at show time, then at most
    // five glossary cards; a card identical to one above it is left out.
    void suggestionCardsComeFromCachesMachineAndGlossary()
    {
        put_cache(QStringLiteral("a.json"), R"({"k1": {"ori": "Stone", "trans": "石头"}, "k2": {"ori": "Cobblestone Wall", "trans": "圆石墙"}})");
        // k1 is in a.json too and comes a third time in the subfolder, so its value here is the
        // middle one and is dropped. k3 repeats the card of k1 in a.json, and k4 and k5 have no
        // translation to offer.
        put_cache(QStringLiteral("b.json"), R"({"k1": {"ori": "Stone", "trans": "石"}, "k3": {"ori": "Stone", "trans": "石头"}, "k4": {"ori": "Stone"}, "k5": ["Stone"]})");
        put_cache(QStringLiteral("c_broken.json"), R"({"k6": {"ori": "Stone", "trans": "坏")");
        // The byte escapes need an ordinary literal, because a raw string would keep the
        // backslashes; the compiler joins the two neighbours.
        put_cache(QStringLiteral("d_bom.json"), "\xEF\xBB\xBF" R"({"k7": {"ori": "Stone", "trans": "BOM"}})");
        put_cache(QStringLiteral("e_array.json"), R"([{"ori": "Stone", "trans": "数组"}])");
        put_cache(QStringLiteral("f_deep.json"), "{\"k8\": " + QByteArray(700, '[') + QByteArray(700, ']') + "}");
        put_cache(QStringLiteral("sub/g.json"), R"({"k1": {"ori": "Stone", "trans": "子目录"}})");
        const auto rows = viewstest::rows({
            {QStringLiteral("block.stone"), QStringLiteral("Stone"), QString(), QStringLiteral("机翻石头")},
            {QStringLiteral("block.wall"), QStringLiteral("Cobblestone Wall of stone")},
            {QStringLiteral("many"), QStringLiteral("stone stone stone stone stone stone stone")},
        });
        ReviewLangWidget v(rows, viewstest::matcher());
        // The caches are not read at construction.
        QCOMPARE(cards(v), (QStringList{QStringLiteral("离线翻译|机翻石头|Stone"), QStringLiteral("术语库|stone的译文|stone")}));
        v.update_table(rows);
        QCOMPARE(cards(v), (QStringList{
                               QStringLiteral("进度缓存|石头|Stone"),
                               QStringLiteral("进度缓存|子目录|Stone"),
                               QStringLiteral("离线翻译|机翻石头|Stone"),
                               QStringLiteral("术语库|stone的译文|stone"),
                           }));
        // The panel takes 52 for itself and 52 for each card, so four cards give 260.
        QCOMPARE(v.suggestPanel->height(), 52 + 4 * 52);
        set_api("0");
        // The box still says 1, so this shows the same entry again and the card takes its label
        // from the new setting. It is at position 2, behind the two cache cards.
        v.jump_to();
        QCOMPARE(cards(v).at(2), QStringLiteral("百度翻译|机翻石头|Stone"));
        set_api("2");
        v.jump_to();
        QCOMPARE(cards(v).at(2), QStringLiteral("ChatGPT|机翻石头|Stone"));

        v.next_data();
        // "Cobblestone Wall" is cached, but this source goes on after it, so no cache card
        // appears. The row has no machine translation either.
        QCOMPARE(cards(v), (QStringList{
                               QStringLiteral("术语库|cobblestone的译文|cobblestone"),
                               QStringLiteral("术语库|stone的译文|stone"),
                           }));
        v.next_data();
        // Seven matches of the same term come down to one card.
        QCOMPARE(cards(v), QStringList{QStringLiteral("术语库|stone的译文|stone")});

        // A cache written later shows from the next refresh on.
        put_cache(QStringLiteral("h.json"), R"({"k9": {"ori": "Stone", "trans": "新的"}})");
        // The step wraps from the third row to the first. It does not read the caches again, so
        // the count stays at 4 until update_table() runs.
        v.next_data();
        QCOMPARE(cards(v).size(), 4);
        v.update_table(rows);
        QCOMPARE(cards(v).at(2), QStringLiteral("进度缓存|新的|Stone"));
    }

    // Caches too large to read between two frames are read aside; the entry on show gets its
    // cache cards when they are in, and a read overtaken by a later refresh is dropped.
    void largeCachesAreReadAsideAndTheCardsFollow()
    {
        std::string big = "{";
        // Filler entries push the file over the size from which the view reads aside. The one
        // entry that matters is appended last, so its card shows that the file was read to the
        // end.
        for (int i = 0; big.size() < std::size_t(ReviewLangWidget::READ_ASIDE_BYTES) + 1000; ++i)
            big += "\"filler." + std::to_string(i) + "\": {\"ori\": \"Filler text number " + std::to_string(i)
                 + "\", \"trans\": \"填充文字 " + std::to_string(i) + "\"},\n";
        big += R"("block.stone": {"ori": "Stone", "trans": "石头"}})";
        put_cache(QStringLiteral("big.json"), QByteArray::fromStdString(big));
        const auto rows = viewstest::rows({{QStringLiteral("block.stone"), QStringLiteral("Stone")}});
        ReviewLangWidget v(rows, viewstest::matcher());
        // The spy is in place before the first read starts, so a quick read cannot finish unseen.
        QSignalSpy ready(&v, &ReviewLangWidget::cacheTableReady);
        v.update_table(rows);
        v.update_table(rows); // overtakes the first read
        // No event loop has run since the refresh, so the view has to come up without cache cards
        // instead of waiting for the read.
        QCOMPARE(cards(v), QStringList{QStringLiteral("术语库|stone的译文|stone")});
        QVERIFY(ready.wait(20000));
        QCOMPARE(cards(v), (QStringList{QStringLiteral("进度缓存|石头|Stone"), QStringLiteral("术语库|stone的译文|stone")}));
        QVERIFY(v.all_cache_dic->table().contains("filler.0"));
        // Only the latest read was taken.
        QCoreApplication::processEvents();
        QCOMPARE(ready.count(), 1);
        QCOMPARE(rows->value(0, Column::Translation), QString());
    }

    void aPressOnACardCopiesIt()
    {
        const auto rows = viewstest::rows({{QStringLiteral("k"), QStringLiteral("Cobblestone"), QString(), QStringLiteral("圆石")}});
        Shown shown(rows);
        QVERIFY(QTest::qWaitForWindowActive(&shown.window));
        ReviewLangWidget &v = *shown.view;
        // Emptied first, so text left on the clipboard by another test cannot satisfy the check.
        QApplication::clipboard()->clear();
        // There are no cache files here, so item 0 is the machine translation and item 1 the
        // glossary card. The glossary key is lower case and still matches "Cobblestone".
        auto *glossary = qobject_cast<SuggestCard *>(v.suggestPanel->vBoxLayout->itemAt(1)->widget());
        // A press without a release is enough to copy.
        QTest::mousePress(glossary, Qt::LeftButton, {}, QPoint(4, 4));
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("cobblestone的译文"));
        const auto bars = qm::kit::InfoBar::barsOn(&v, qm::kit::InfoBarPosition::TopRight);
        QCOMPARE(bars.size(), 1);
        QCOMPARE(bars.at(0)->iconKind(), qm::kit::InfoBarIcon::Success);
        QCOMPARE(bars.at(0)->title(), QStringLiteral("已复制到剪切板"));
        QCOMPARE(bars.at(0)->content(), QString());
        QCOMPARE(bars.at(0)->duration(), 1500);
    }

    // Ctrl+A steps back unless an editable text widget has the focus (it selects all there);
    // Ctrl+D steps on from anywhere; Ctrl+Return and Esc move the focus to and from the edit.
    void shortcutsFollowTheFocus()
    {
        Shown shown(viewstest::numbered_rows(5));
        QVERIFY(QTest::qWaitForWindowActive(&shown.window));
        ReviewLangWidget &v = *shown.view;
        // A button takes no text, so Ctrl+A here means a step back, from entry 1 round to 5.
        v.nextButton->setFocus();
        QTest::keyClick(v.nextButton, Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(v.index_label->text(), QStringLiteral("5/5"));
        QTest::keyClick(v.nextButton, Qt::Key_D, Qt::ControlModifier);
        QCOMPARE(v.index_label->text(), QStringLiteral("1/5"));

        QTest::keyClick(v.nextButton, Qt::Key_Return, Qt::ControlModifier);
        QVERIFY(v.text_edit_trans->hasFocus());
        v.text_edit_trans->setText(QStringLiteral("abc"));
        QTest::keyClick(v.text_edit_trans, Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(v.index_label->text(), QStringLiteral("1/5"));
        QCOMPARE(v.text_edit_trans->textCursor().selectedText(), QStringLiteral("abc"));
        QTest::keyClick(v.text_edit_trans, Qt::Key_D, Qt::ControlModifier);
        QCOMPARE(v.index_label->text(), QStringLiteral("2/5"));
        QTest::keyClick(v.text_edit_trans, Qt::Key_Escape);
        QVERIFY(!v.text_edit_trans->hasFocus());

        // The jump box is editable text as well. Ctrl+A selects its "2" and the entry stays.
        v.jump_index_edit->setFocus();
        QTest::keyClick(v.jump_index_edit, Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(v.index_label->text(), QStringLiteral("2/5"));
        QCOMPARE(v.jump_index_edit->selectedText(), QStringLiteral("2"));
    }

    // A value stored into the row on show by someone else shows at once, and is not written
    // back over by the edit; the translator's next keystroke edits the new text.
    void refreshRowShowsAStoredValueWithoutWritingIt()
    {
        const auto rows = viewstest::numbered_rows(4);
        Shown shown(rows);
        QVERIFY(QTest::qWaitForWindowActive(&shown.window));
        ReviewLangWidget &v = *shown.view;
        v.next_data();
        v.text_edit_trans->setFocus();
        QTest::keyClicks(v.text_edit_trans, QStringLiteral("ab"));
        QCOMPARE(rows->value(1, Column::Translation), QStringLiteral("ab"));

        // Storing a machine result sets both the translation and the machine translation of the
        // row, and so replaces the "ab" just typed. The view does not show it until refresh_row()
        // is called for that row.
        rows->set_machine_result(1, QStringLiteral("&a机器译文"));
        rows->set_machine_result(2, QStringLiteral("别的行"));
        v.refresh_row(2); // not on show: nothing
        QCOMPARE(v.text_edit_trans->text(), QStringLiteral("ab"));
        v.refresh_row(1);
        QCOMPARE(v.text_edit_trans->text(), QStringLiteral("&a机器译文"));
        // The cursor stood behind "ab" at position 2 and keeps that position in the new text, so
        // End is needed before typing at its end.
        QCOMPARE(v.text_edit_trans->textCursor().position(), 2);
        QCOMPARE(rows->value(1, Column::Translation), QStringLiteral("&a机器译文"));
        QCOMPARE(rows->value(1, Column::MachineTranslation), QStringLiteral("&a机器译文"));
        QTest::keyClick(v.text_edit_trans, Qt::Key_End);
        QTest::keyClicks(v.text_edit_trans, QStringLiteral("!"));
        QCOMPARE(rows->value(1, Column::Translation), QStringLiteral("&a机器译文!"));
    }
};
// Adds a factory during static initialisation; the test object itself is built when that factory
// is called.
VIEWS_TEST(ReviewViewTest);

#include "views_review_test.moc"
