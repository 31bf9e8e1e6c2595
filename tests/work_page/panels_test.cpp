// The glossary search panels over a small injected glossary, in a shown window: what a search
// shows, what a click copies, and which panel Ctrl+/ reaches.
#include "page_fixture.h"

#include "glossary/glossary_fixture.h"
#include "kit/widgets/item_views.h"
#include "kit/widgets/line_edit.h"
#include "kit/widgets/button.h"
#include "view/work/search_interface.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QSignalSpy>
#include <QTest>

using qm::glossary::Entry;
using workpage_test::Harness;

namespace {

// Supplies the entries that both search panels work on: PanelsTest turns them into one Terms
// object, types queries into a panel and compares its tree, read back through shown(), with the
// renderings given here. The keys around "stone" differ only by case, a plural or a leading blank,
// so that exact matches can be told from near ones, and "air" has an empty rendering to click. A
// new key close to these can change which terms a search returns.
std::vector<Entry> glossary()
{
    std::vector<Entry> entries = {
        {"stones", {"石头们"}},
        {"Stone", {"石头（大写）"}},
        {"stone", {"石头", "石"}},
        {" stone", {"前有空格的石头"}},
        {"cobblestone", {"圆石"}},
        {"air", {"", "空气"}},
    };
    // Sixty keys close to "block": more than a search may show.
    for (int i = 0; i < 60; ++i)
        entries.push_back({QString("block%1").arg(i, 2, 10, QChar('0')), {QString("方块%1").arg(i)}});
    return entries;
}

// The tree as "term: rendering, rendering" lines, with each item's expansion and tool tips checked.
QStringList shown(QTreeWidget *tree)
{
    // A healthy item adds nothing to its line, while a fault adds a mark, so comparing plain
    // strings also checks the item's state. An expanded "stone" gives "stone: 石头, 石"; collapsed,
    // it gives "stone: 石头, 石 (collapsed)" and the comparison fails.
    QStringList out;
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem *term = tree->topLevelItem(i);
        QStringList renderings;
        for (int c = 0; c < term->childCount(); ++c) {
            QTreeWidgetItem *child = term->child(c);
            renderings << child->text(0);
            if (child->toolTip(0) != "点击复制: " + child->text(0) || child->childCount() != 0)
                renderings.last() += "(bad item)";
        }
        out << term->text(0) + ": " + renderings.join(", ") + (term->isExpanded() ? "" : " (collapsed)") +
                   (term->toolTip(0).isEmpty() ? "" : " (tool tip)");
    }
    return out;
}

} // namespace

// Puts both panels side by side in one window over the same Terms, which is built once and kept
// across the tests, while the window and panels are new for each. The panel pointers do not own:
// the window deletes both panels, so they are valid only between init() and cleanup().
class PanelsTest : public QObject
{
    Q_OBJECT
    std::unique_ptr<qm::glossary::Terms> terms = std::make_unique<qm::glossary::Terms>(
        qm::glossary::testing::make_terms(glossary()));
    // Declared after terms so that it is destroyed first: the panels inside were given the address
    // of terms.
    std::unique_ptr<QWidget> window;
    SearchDictInterface *dict = nullptr;
    SearchCacheInterface *memory = nullptr;

    void search(SearchInterface *panel, const QString &text)
    {
        panel->lineEdit->setText(text);
        QTest::keyClick(panel->lineEdit, Qt::Key_Return);
    }
    void click(QTreeWidgetItem *item)
    {
        QTreeWidget *tree = item->treeWidget();
        // visualItemRect() is in viewport coordinates, so an item scrolled out of view would put
        // the click outside the visible area.
        tree->scrollToItem(item);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(item).center());
    }

private slots:
    void init()
    {
        window = std::make_unique<QWidget>();
        auto *layout = new QHBoxLayout(window.get());
        dict = new SearchDictInterface(nullptr, terms.get());
        memory = new SearchCacheInterface(nullptr, terms.get());
        dict->setFixedHeight(400);
        memory->setFixedHeight(400);
        layout->addWidget(dict);
        layout->addWidget(memory);
        window->resize(700, 500);
        window->show();
        window->activateWindow();
        // Focus and shortcut checks need an active window; when this fails, Qt Test skips the test
        // function.
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        // A marker text: the clipboard outlives the window, and a test that finds "before" again
        // knows that nothing was copied.
        QApplication::clipboard()->setText("before");
    }
    void cleanup()
    {
        Harness::takeBars(dict, qm::kit::InfoBarPosition::TopRight);
        Harness::takeBars(memory, qm::kit::InfoBarPosition::TopRight);
        window.reset();
    }

    void builtAsBothPanelsAre()
    {
        // The casts give the braced list one element type, which the loop needs to deduce it.
        for (SearchInterface *panel : {static_cast<SearchInterface *>(dict), static_cast<SearchInterface *>(memory)}) {
            QCOMPARE(panel->width(), 300);
            QCOMPARE(panel->view->objectName(), QString("view"));
            QCOMPARE(panel->widget(), panel->view);
            QVERIFY(panel->widgetResizable());
            QCOMPARE(panel->styleSheet(), QString("font-size: 10px;border-top: none;border-right: none"));
            QVERIFY(panel->tree->isHeaderHidden());
            QCOMPARE(panel->tree->columnCount(), 1);
            QCOMPARE(panel->vBoxLayout->spacing(), 30);
            QCOMPARE(panel->vBoxLayout->contentsMargins(), QMargins(36, 20, 36, 36));
            // The starting row is not in glossary(), so it comes from the panel itself and
            // disappears with the first search that finds something.
            QCOMPARE(shown(panel->tree), QStringList{"spawner: 刷怪笼"});
        }
        QCOMPARE(dict->lineEdit->placeholderText(), QString("术语检索"));
        QCOMPARE(memory->lineEdit->placeholderText(), QString("记忆库检索"));
        // Comparing addresses shows that the panel uses the very object passed in, not a copy.
        QCOMPARE(&memory->term_dict, terms.get());
    }

    void searchShowsTheClosestTermsExactFirst()
    {
        search(dict, "stone");
        // Only the exact match has a fixed place; the near ones are looked up anywhere in the
        // list, so their ranking may change without failing the test.
        const QStringList tree = shown(dict->tree);
        QVERIFY(tree.size() >= 3);
        QCOMPARE(tree.first(), QString("stone: 石头, 石"));
        QVERIFY(tree.contains("Stone: 石头（大写）"));
        QVERIFY(tree.contains("stones: 石头们"));
        QVERIFY(!tree.contains("spawner: 刷怪笼"));
        QVERIFY(Harness::takeBars(dict, qm::kit::InfoBarPosition::TopRight).isEmpty());
        // Letter case counts: the capitalised key now comes first.
        search(dict, "Stone");
        QCOMPARE(shown(dict->tree).first(), QString("Stone: 石头（大写）"));
        // The text goes as typed: a blank before the word takes part, so "stone" is not exact.
        search(dict, " stone");
        QCOMPARE(shown(dict->tree).first(), QString(" stone: 前有空格的石头"));
        // At most fifty, and the memory panel searches the same way on its glossary.
        search(memory, "block");
        // All sixty "block" keys are candidates, so exactly 50 rows shows the limit at work, with
        // at least ten left out.
        QCOMPARE(memory->tree->topLevelItemCount(), 50);
    }

    void nothingFoundWarnsOnThePanelAndKeepsTheTree_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << "";
        QTest::newRow("no key near") << "qqqqqqqqzz";
        QTest::newRow("blanks") << "   ";
    }
    void nothingFoundWarnsOnThePanelAndKeepsTheTree()
    {
        QFETCH(QString, text);
        // Replaces the starting row first, so that an unchanged tree afterwards means the last
        // result was kept, not that the panel went back to its start.
        search(dict, "cobblestone");
        const QStringList before = shown(dict->tree);
        search(dict, text);
        QCOMPARE(shown(dict->tree), before);
        QCOMPARE(Harness::takeBars(dict, qm::kit::InfoBarPosition::TopRight), QStringList{"warning|检索为空||1500"});
        QVERIFY(Harness::takeBars(window.get(), qm::kit::InfoBarPosition::TopRight).isEmpty());
        QCOMPARE(dict->lineEdit->text(), text);
    }

    void searchButtonAndEnterSearchOnceEach()
    {
        dict->lineEdit->setText("qqqqqqqqzz");
        // Each search without a result raises one bar, so the number of bars counts the searches;
        // a trigger connected twice would give 2. takeBars() removes what it returns, so the count
        // for Enter starts from zero.
        dict->lineEdit->searchButton()->click();
        QCOMPARE(Harness::takeBars(dict, qm::kit::InfoBarPosition::TopRight).size(), 1);
        QTest::keyClick(dict->lineEdit, Qt::Key_Enter);
        QCOMPARE(Harness::takeBars(dict, qm::kit::InfoBarPosition::TopRight).size(), 1);
        // Typing alone searches nothing.
        QTest::keyClicks(dict->lineEdit, "stone");
        QCOMPARE(shown(dict->tree), QStringList{"spawner: 刷怪笼"});
    }

    void onlyAMouseClickOnARenderingCopies()
    {
        search(dict, "air");
        QTreeWidgetItem *air = dict->tree->topLevelItem(0);
        QCOMPARE(air->text(0), QString("air"));
        click(air);
        QCOMPARE(QApplication::clipboard()->text(), QString("before"));
        QVERIFY(Harness::takeBars(dict, qm::kit::InfoBarPosition::TopRight).isEmpty());

        click(air->child(1));
        QCOMPARE(QApplication::clipboard()->text(), QString("空气"));
        QCOMPARE(Harness::takeBars(dict, qm::kit::InfoBarPosition::TopRight), QStringList{"success|已复制到剪切板||1500"});

        // An empty rendering copies the empty text, with the same bar.
        click(air->child(0));
        // The clipboard held "空气" from the click before, so an empty text here proves that the
        // copy took place.
        QCOMPARE(QApplication::clipboard()->text(), QString());
        QCOMPARE(Harness::takeBars(dict, qm::kit::InfoBarPosition::TopRight), QStringList{"success|已复制到剪切板||1500"});

        // Moving and activating by keyboard copies nothing.
        QApplication::clipboard()->setText("before");
        dict->tree->setFocus();
        dict->tree->setCurrentItem(air);
        // The term is expanded, so Down moves to its first rendering and the next Down to "空气".
        // Return and Space are thus pressed on an item that a mouse click would copy.
        QTest::keyClick(dict->tree, Qt::Key_Down);
        QCOMPARE(dict->tree->currentItem(), air->child(0));
        QTest::keyClick(dict->tree, Qt::Key_Down);
        QTest::keyClick(dict->tree, Qt::Key_Return);
        QTest::keyClick(dict->tree, Qt::Key_Space);
        QCOMPARE(QApplication::clipboard()->text(), QString("before"));
        QVERIFY(Harness::takeBars(dict, qm::kit::InfoBarPosition::TopRight).isEmpty());
    }

    void ctrlSlashFocusesTheGlossaryPanelOnly()
    {
        search(dict, "stone");
        const QStringList tree = shown(dict->tree);
        // The focus starts in the other panel, so finding it in the glossary panel's box shows
        // that the key moved it.
        memory->lineEdit->setFocus();
        QTest::keyClick(window.get(), Qt::Key_Slash, Qt::ControlModifier);
        QVERIFY(dict->lineEdit->hasFocus());
        QCOMPARE(dict->lineEdit->text(), QString("stone"));
        QCOMPARE(shown(dict->tree), tree);
        // Without the glossary panel in the window, the key reaches no panel.
        dict->hide();
        // Moves the focus off the memory panel's box, so that a key wrongly reaching that panel
        // would show.
        memory->tree->setFocus();
        QTest::keyClick(window.get(), Qt::Key_Slash, Qt::ControlModifier);
        QVERIFY(!memory->lineEdit->hasFocus());
    }
};

// Static objects in different source files are initialised in no fixed order, so these tests must
// not count on another class having run first.
WORKPAGE_TEST(PanelsTest);
#include "panels_test.moc"
