// The browse view (table, search fonts, refill, double-click) and the view pivot (tabs,
// router records, the jump from a browse row into the review tab, shortcuts per tab).
#include "views_registry.h"

#include "kit/navigation/router.h"
#include "kit/widgets/button.h"
#include "kit/widgets/item_views.h"
#include "kit/widgets/line_edit.h"
#include "kit/widgets/pivot.h"
#include "view/work/browse_lang_widget.h"
#include "view/work/mc_color_edit.h"
#include "view/work/pivot_interface.h"
#include "view/work/review_lang_widget.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>

using qm::kit::qrouter;

namespace {

// A double-click as the pointer makes it: press, release, then the double-click event.
void double_click(QWidget *w, const QPoint &at)
{
    // An item view reports a double-click only for an index that was pressed before, so the plain
    // click has to come first.
    QTest::mouseClick(w, Qt::LeftButton, {}, at);
    QTest::mouseDClick(w, Qt::LeftButton, {}, at);
}

// The font of each filled source cell as "B" (the hit font), "s" (the miss font) or "-"
// (the table's own), one letter per table row; "." for a row without items.
QString fonts(const BrowseLangWidget &v)
{
    QString out;
    for (int i = 0; i < v.table->rowCount(); ++i) {
        const QTableWidgetItem *item = v.table->item(i, 1);
        if (!item) {
            out += u'.';
            continue;
        }
        // font() gives a default QFont for a cell that has no font set, hence the separate test of
        // the role below. Any other font becomes "?" and so fails the comparison.
        const QFont f = item->font();
        if (f == QFont(QStringLiteral("Segoe UI"), 12, QFont::Bold))
            out += u'B';
        else if (f == QFont(QStringLiteral("SimSun"), 10))
            out += u's';
        else if (item->data(Qt::FontRole).isNull())
            out += u'-';
        else
            out += u'?';
    }
    return out;
}

// The rows tell a right search for "stone" from a wrong one: rows 0, 2 and 4 have it in the source
// text in differing case, row 3 only in its key. A search that looked at keys too would give
// "BsBBB" instead of "BsBsB".
qm::lang::RowListPtr stones()
{
    return viewstest::rows({
        {QStringLiteral("block.cobblestone_wall"), QStringLiteral("Cobblestone Wall")},
        {QStringLiteral("block.dirt"), QStringLiteral("Dirt")},
        {QStringLiteral("block.stone"), QStringLiteral("stone")},
        {QStringLiteral("stone.key.only"), QStringLiteral("Gravel")},
        {QStringLiteral("block.sandstone"), QStringLiteral("SANDSTONE (ǅ)")},
    });
}

} // namespace

class BrowseViewTest : public QObject
{
    Q_OBJECT

private slots:
    void builtOverTheHelpRowsShowsEightRows()
    {
        const auto help = viewstest::help_rows();
        BrowseLangWidget v(help);
        QCOMPARE(v.table->rowCount(), 8);
        QCOMPARE(v.table->columnCount(), 2);
        QCOMPARE(v.table->columnWidth(0), 300);
        QCOMPARE(v.table->horizontalHeaderItem(0)->text(), QStringLiteral("键值"));
        QCOMPARE(v.table->horizontalHeaderItem(1)->text(), QStringLiteral("原文"));
        QVERIFY(v.table->horizontalHeader()->stretchLastSection());
        QCOMPARE(v.table->item(1, 1)->text(), help->value(1, qm::lang::Column::Source));
        QCOMPARE(v.table->item(2, 0)->text(), QString());
        // The three help entries fill rows 0 to 2. The rows after them have null items, so code
        // that walks the table must check item() before using it.
        for (int i = 3; i < 8; ++i)
            QVERIFY(!v.table->item(i, 0) && !v.table->item(i, 1));
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 2; ++j)
                QVERIFY(!(v.table->item(i, j)->flags() & Qt::ItemIsEditable));
        // As high as its place allows, down to its minimum.
        QCOMPARE(v.minimumHeight(), BrowseLangWidget::kMinHeight);
        QCOMPARE(v.maximumHeight(), QWIDGETSIZE_MAX);
        QCOMPARE(v.searchWorkEdit->placeholderText(), QStringLiteral("从原文中检索"));
        QCOMPARE(v.objectName(), QStringLiteral("frame"));
        // This compares the pointers: the view works on the caller's list, not on a copy.
        QVERIFY(v.data == help);

        // Twelve rows: eight until the next refill, which shows them all.
        const auto twelve = viewstest::numbered_rows(12);
        BrowseLangWidget w(twelve);
        QCOMPARE(w.table->rowCount(), 8);
        QCOMPARE(w.data->size(), 12);
        w.update_table(twelve);
        QCOMPARE(w.table->rowCount(), 12);
        QCOMPARE(w.table->item(11, 0)->text(), QStringLiteral("key.12"));
        // A refill with no rows must keep the header labels, which QTableWidget::clear() would
        // remove.
        w.update_table(viewstest::numbered_rows(0));
        QCOMPARE(w.table->rowCount(), 0);
        QCOMPARE(w.table->horizontalHeaderItem(1)->text(), QStringLiteral("原文"));
        w.searchWorkEdit->setText(QStringLiteral("x"));
        w.handle_work_search(); // nothing to mark, nothing fails
    }

    // One search after another on the same view: query, fonts of the five source cells.
    void searchMarksSourceCellsByFont_data()
    {
        QTest::addColumn<QStringList>("queries");
        QTest::addColumn<QString>("expected");
        QTest::newRow("stone with blanks") << QStringList{QStringLiteral("  STONE \t")} << "BsBsB";
        // The query occurs in the key of row 3 and in no source text. A search without a hit still
        // sets the miss font, hence "s" and not "-".
        QTest::newRow("only in a key") << QStringList{QStringLiteral("key.only")} << "sssss";
        // An empty query is passed over, so the marks of "dirt" stay. The next case does the same
        // with blanks, among them the ideographic space U+3000.
        QTest::newRow("empty keeps") << QStringList{QStringLiteral("dirt"), QString()} << "sBsss";
        QTest::newRow("blanks keep") << QStringList{QStringLiteral("dirt"), QStringLiteral(" \u3000 ")} << "sBsss";
        QTest::newRow("twice the same") << QStringList{QStringLiteral("wall"), QStringLiteral("wall")} << "Bssss";
        // Unicode lower-casing on both sides: the title-case digraph and its capital.
        QTest::newRow("unicode lower") << QStringList{QStringLiteral("Ǆ")} << "ssssB";
        QTest::newRow("nothing yet") << QStringList{} << "-----";
    }
    void searchMarksSourceCellsByFont()
    {
        QFETCH(QStringList, queries);
        QFETCH(QString, expected);
        const auto rows = stones();
        BrowseLangWidget v(rows);
        // The constructor lays out eight rows; the refill cuts the table to the five entries.
        // Without it fonts() would add "..." for the three rows without items.
        v.update_table(rows);
        for (const QString &q : queries) {
            v.searchWorkEdit->setText(q);
            QTest::keyClick(v.searchWorkEdit, Qt::Key_Return);
        }
        QCOMPARE(fonts(v), expected);
        // The search button runs the same search.
        BrowseLangWidget w(rows);
        w.update_table(rows);
        for (const QString &q : queries) {
            w.searchWorkEdit->setText(q);
            w.searchWorkEdit->search();
        }
        QCOMPARE(fonts(w), expected);
    }

    void searchOverTheHelpRowsPassesEmptyRowsAndARefillDropsTheFonts()
    {
        const auto help = viewstest::help_rows();
        BrowseLangWidget v(help);
        v.searchWorkEdit->setText(QStringLiteral("F1"));
        v.handle_work_search();
        // Of the three filled rows, row 1 alone contains the query. The search has to step over
        // the five rows without items.
        QCOMPARE(fonts(v), QStringLiteral("sBs....."));
        v.update_table(help);
        QCOMPARE(fonts(v), QStringLiteral("---"));
        QCOMPARE(v.table->columnWidth(0), 300);
        QVERIFY(v.table->item(0, 0)->data(Qt::FontRole).isNull());
    }

    void aDoubleClickReportsTheRow()
    {
        const auto rows = stones();
        BrowseLangWidget v(rows);
        v.resize(1000, 720);
        v.show();
        QVERIFY(QTest::qWaitForWindowExposed(&v));
        QSignalSpy spy(&v, &BrowseLangWidget::doubleClicked);
        for (int col : {0, 1}) {
            const QRect cell = v.table->visualRect(v.table->model()->index(0, col));
            double_click(v.table->viewport(), cell.center());
        }
        // Without a refill the table keeps eight rows for five entries, so row 6 has no items, yet
        // its double-click is reported as well. A receiver must therefore expect row numbers
        // beyond the list, as the jumps from help rows 3 to 7 in PivotTest do.
        const QRect empty = v.table->visualRect(v.table->model()->index(6, 1));
        double_click(v.table->viewport(), empty.center());
        QCOMPARE(spy.count(), 3);
        QCOMPARE(spy.at(0).at(0).toInt(), 0);
        QCOMPARE(spy.at(1).at(0).toInt(), 0);
        QCOMPARE(spy.at(2).at(0).toInt(), 6);
    }
};
VIEWS_TEST(BrowseViewTest);

class PivotTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init() before each test function and each data row. The router is shared
    // between the tests, so records left by an earlier one would spoil the counts checked here.
    void init() { qrouter().clear(); }

    void startsOnTheBrowseTabWithNothingRecorded()
    {
        const auto help = viewstest::help_rows();
        PivotInterface p(help, viewstest::matcher());
        QCOMPARE(QString::fromLatin1(p.metaObject()->className()), QStringLiteral("PivotInterface"));
        QCOMPARE(p.stackedWidget->currentWidget(), p.browseInterface);
        QCOMPARE(p.pivot->currentRouteKey(), QStringLiteral("browseInterface"));
        QCOMPARE(p.browseInterface->objectName(), QStringLiteral("browseInterface"));
        QCOMPARE(p.reviewInterface->objectName(), QStringLiteral("reviewInterface"));
        QCOMPARE(p.pivot->item(QStringLiteral("browseInterface"))->text(), QStringLiteral("浏览视图"));
        QCOMPARE(p.pivot->item(QStringLiteral("reviewInterface"))->text(), QStringLiteral("编辑视图"));
        // The opening page is registered as the default key, which does not count as a record:
        // there is nothing to go back from yet.
        QCOMPARE(qrouter().count(), 0);
        QCOMPARE(qrouter().defaultRouteKey(p.stackedWidget), QStringLiteral("browseInterface"));
        // One list object for both views.
        QVERIFY(p.browseInterface->data == help);
        QVERIFY(p.reviewInterface->data_array == help);
    }

    void everyChangeOfPageSelectsItsItemAndIsRecorded()
    {
        PivotInterface p(viewstest::help_rows(), viewstest::matcher());
        p.pivot->item(QStringLiteral("reviewInterface"))->click();
        QCOMPARE(p.stackedWidget->currentWidget(), p.reviewInterface);
        QCOMPARE(qrouter().count(), 1);
        QCOMPARE(qrouter().currentKey(p.stackedWidget), QStringLiteral("reviewInterface"));
        // Clicking the tab that is already shown changes no page, so the count stays at 1.
        p.pivot->item(QStringLiteral("reviewInterface"))->click();
        QCOMPARE(qrouter().count(), 1);
        p.pivot->item(QStringLiteral("browseInterface"))->click();
        QCOMPARE(p.stackedWidget->currentWidget(), p.browseInterface);
        QCOMPARE(qrouter().count(), 2);
        QCOMPARE(qrouter().currentKey(p.stackedWidget), QStringLiteral("browseInterface"));
        // The router going back changes the page, which selects its item.
        qrouter().pop();
        // Before the pop the records were "reviewInterface" and then "browseInterface". Taking off
        // the newer one leads back to the review page.
        QCOMPARE(p.stackedWidget->currentWidget(), p.reviewInterface);
        QCOMPARE(p.pivot->currentRouteKey(), QStringLiteral("reviewInterface"));
    }

    void aJumpWritesTheNumberAndShowsTheEntry_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("index");
        QTest::newRow("first") << 50 << 0 << "1" << "1/50";
        // Rows count from 0, the box and the label from 1, so row 41 is entry 42 of 50.
        QTest::newRow("41") << 50 << 41 << "42" << "42/50";
        // The browse table has eight rows for three help entries, and a jump from a row past the
        // list wraps round: row 3 gives 3 % 3 + 1 = 1, row 7 gives 7 % 3 + 1 = 2, shown as "2/3".
        // The count -1 selects the help rows.
        for (int row = 3; row < 8; ++row)
            QTest::newRow(qPrintable(QStringLiteral("help row %1").arg(row)))
                << -1 << row << QString::number((row) % 3 + 1) << QStringLiteral("%1/3").arg(row % 3 + 1);
    }
    void aJumpWritesTheNumberAndShowsTheEntry()
    {
        QFETCH(int, count);
        QFETCH(int, row);
        QFETCH(QString, box);
        QFETCH(QString, index);
        PivotInterface p(count < 0 ? viewstest::help_rows() : viewstest::numbered_rows(count), viewstest::matcher());
        // Connected after construction, so the first recorded text comes from the jump. QLineEdit
        // sends no textChanged when the same text is set again, so the list may be empty if the
        // box already held the number; the check then reads the box itself.
        QSignalSpy written(p.reviewInterface->jump_index_edit, &QLineEdit::textChanged);
        p.handleJumpToReview(row);
        // The number is written first (the jump then writes the entry it shows back).
        QCOMPARE(written.isEmpty() ? p.reviewInterface->jump_index_edit->text() : written.first().at(0).toString(),
                 QString::number(row + 1));
        // This is the final text, after any wrapping: for help row 7 the jump first writes "8" and
        // the box ends at "2".
        QCOMPARE(p.reviewInterface->jump_index_edit->text(), box);
        QCOMPARE(p.reviewInterface->index_label->text(), index);
        QCOMPARE(p.stackedWidget->currentWidget(), p.reviewInterface);
        QCOMPARE(p.pivot->currentRouteKey(), QStringLiteral("reviewInterface"));
        QCOMPARE(qrouter().currentKey(p.stackedWidget), QStringLiteral("reviewInterface"));
    }

    // In a real window: a double-click on a browse row opens that entry on the review tab;
    // the review shortcuts act only while its tab is shown.
    void aDoubleClickOpensTheEntryAndShortcutsFollowTheTab()
    {
        const auto rows = viewstest::numbered_rows(30);
        PivotInterface p(rows, viewstest::matcher());
        p.browseInterface->update_table(rows);
        p.reviewInterface->update_table(rows);
        p.resize(1400, 920);
        p.show();
        QApplication::setActiveWindow(&p);
        // Focus and shortcuts depend on the window being active, so no key is sent before that.
        QVERIFY(QTest::qWaitForWindowActive(&p));

        p.browseInterface->table->setFocus();
        // On the review tab Ctrl+D moves to the next entry and Ctrl+Return puts the focus into the
        // translation box, as the end of this test shows. Sent to the browse table, they must do
        // neither.
        QTest::keyClick(p.browseInterface->table, Qt::Key_D, Qt::ControlModifier);
        QTest::keyClick(p.browseInterface->table, Qt::Key_Return, Qt::ControlModifier);
        QCOMPARE(p.reviewInterface->index_label->text(), QStringLiteral("1/30"));
        QVERIFY(!p.reviewInterface->text_edit_trans->hasFocus());

        QTableWidget *table = p.browseInterface->table;
        // Row 4, counted from 0, is the fifth entry, hence "5/30", "key.5" and "Source 5" below.
        const QRect cell = table->visualRect(table->model()->index(4, 1));
        double_click(table->viewport(), cell.center());
        QCOMPARE(p.stackedWidget->currentWidget(), p.reviewInterface);
        QCOMPARE(p.reviewInterface->index_label->text(), QStringLiteral("5/30"));
        QCOMPARE(p.reviewInterface->label_key->text(), QStringLiteral("key.5"));
        QCOMPARE(p.reviewInterface->text_edit_ori->text(), QStringLiteral("Source 5"));

        // The focus starts on a button of the review tab, outside the translation box, so the last
        // check proves that Ctrl+Return moved it there.
        p.reviewInterface->prevButton->setFocus();
        QTest::keyClick(p.reviewInterface->prevButton, Qt::Key_D, Qt::ControlModifier);
        QCOMPARE(p.reviewInterface->index_label->text(), QStringLiteral("6/30"));
        QTest::keyClick(p.reviewInterface->prevButton, Qt::Key_Return, Qt::ControlModifier);
        QVERIFY(p.reviewInterface->text_edit_trans->hasFocus());
    }
};
VIEWS_TEST(PivotTest);

#include "views_browse_pivot_test.moc"
