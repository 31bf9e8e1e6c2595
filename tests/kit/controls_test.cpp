// Pivot, command bar, menus and actions, state tool tip, progress bar and the text wrapping.
#include "kit/style/font.h"
#include "kit/style/text_wrap.h"
#include "kit/widgets/button.h"
#include "kit/widgets/combo_box.h"
#include "kit/widgets/command_bar.h"
#include "kit/widgets/item_views.h"
#include "kit/widgets/line_edit.h"
#include "kit/widgets/menu.h"
#include "kit/widgets/pivot.h"
#include "kit/widgets/progress_bar.h"
#include "kit/widgets/state_tool_tip.h"

#include <QScreen>
#include <QShortcut>
#include <QSignalSpy>
#include <QtTest>

using namespace qm::kit;

// Drives the kit's real widgets with simulated clicks and keys and checks the state, signals and
// geometry that result. Qt Test calls the private slots one after another, and each builds its own
// widgets on the stack, so children and heap objects given a parent go away with it. Checks on
// things that settle through the event loop poll with the QTRY macros or wait on a spy; plain
// checks demand the result at once. The delay and fade settings of the state tool tip are static,
// so they outlast the test that sets them.
class ControlsTest : public QObject
{
    Q_OBJECT
private slots:
    void pivotSelectsOneItemAndRunsItsAction()
    {
        Pivot pivot;
        // The item actions capture this list by reference, so it records which action ran and how
        // often.
        QStringList ran;
        pivot.addItem("browseInterface", "浏览视图", [&] { ran << "browse"; });
        pivot.addItem("reviewInterface", "编辑视图", [&] { ran << "review"; });
        QCOMPARE(pivot.currentRouteKey(), QStringLiteral("browseInterface")); // the first item starts current
        QCOMPARE(pivot.routeKeys(), (QStringList{"browseInterface", "reviewInterface"}));
        QSignalSpy changed(&pivot, &Pivot::currentItemChanged);

        // A click does three things at once: it moves the selection, runs the item's action and
        // emits the change signal a single time.
        QTest::mouseClick(pivot.item("reviewInterface"), Qt::LeftButton);
        QCOMPARE(pivot.currentRouteKey(), QStringLiteral("reviewInterface"));
        QVERIFY(pivot.item("reviewInterface")->isSelected());
        QVERIFY(!pivot.item("browseInterface")->isSelected());
        QCOMPARE(ran, QStringList{"review"});
        QCOMPARE(changed.count(), 1);

        // Of these three calls the first alone changes anything: the second repeats the current
        // key and the third names no item. The signal count therefore goes from 1 to 2 while the
        // list of run actions stays as it was.
        pivot.setCurrentItem("browseInterface"); // by code: no action
        pivot.setCurrentItem("browseInterface");
        pivot.setCurrentItem("unknown");
        QCOMPARE(ran, QStringList{"review"});
        QCOMPARE(changed.count(), 2);
        QCOMPARE(pivot.currentItem(), pivot.item("browseInterface"));
    }

    void commandBarMakesButtonsForActions()
    {
        CommandBar bar;
        bar.setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        auto *save = new Action(Icon::Pin, "保存进度", &bar);
        auto *migrate = new Action(Icon::History, "从旧版本迁移", &bar);
        auto *drop = new TransparentDropDownPushButton("预翻译", &bar, Icon::Basketball);
        bar.addWidget(drop);
        bar.addSeparator();
        // The actions get buttons after the widgets already there, which gives the order
        // drop-down, separator, save, migrate: four widgets, with the save button at index 2.
        bar.addActions({save, migrate});
        const auto widgets = bar.commandWidgets();
        QCOMPARE(widgets.size(), 4);
        QCOMPARE(widgets.at(0), drop);
        // qobject_cast gives null for any other class, so this checks the type of the widget and
        // not just its presence.
        QVERIFY(qobject_cast<CommandSeparator *>(widgets.at(1)));
        auto *saveButton = qobject_cast<CommandButton *>(widgets.at(2));
        QVERIFY(saveButton);
        QCOMPARE(saveButton->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
        QCOMPARE(saveButton->text(), QStringLiteral("保存进度"));
        QVERIFY(bar.actions().contains(save));
        // The spy listens to the action, not to the button, so a count of 1 shows that the click
        // was passed on, and passed on once.
        QSignalSpy triggered(save, &QAction::triggered);
        bar.show();
        QTest::mouseClick(saveButton, Qt::LeftButton);
        QCOMPARE(triggered.count(), 1);
    }

    void dropDownButtonOpensItsMenu()
    {
        QWidget host;
        auto *button = new DropDownPushButton("保存", &host, Icon::Save);
        // The menu is a child of a stack widget and is itself on the stack. Declared after the
        // host, it is destroyed first and leaves the host's child list; in the other order the
        // host would try to delete it.
        RoundMenu menu(&host);
        auto *a = new Action(Icon::Save, "保存", &menu);
        a->setShortcutText("F3");
        menu.addAction(a);
        button->setMenu(&menu);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        QTest::mouseClick(button, Qt::LeftButton);
        QTRY_VERIFY(menu.isVisible());
        // The key is shown in the menu's shortcut column but never bound, so it cannot compete
        // with the page's own binding of it.
        QVERIFY(a->shortcut().isEmpty());
        // QMenu draws what follows a tab in its shortcut column. The joined text is for the menu,
        // while the icon text keeps the bare label.
        QCOMPARE(a->text(), QStringLiteral("保存\tF3"));
        QCOMPARE(a->iconText(), QStringLiteral("保存"));
        QCOMPARE(a->shortcutText(), QStringLiteral("F3"));
        menu.hide();
    }

    // Qt matches no shortcut of a window while one of its menus is open: a command key the menu
    // has no use for closes it and acts in the window once; letters stay with the menu.
    void aCommandKeyPassesThroughAnOpenMenu()
    {
        QWidget host;
        auto *button = new DropDownPushButton("保存", &host, Icon::Save);
        RoundMenu menu(&host);
        menu.addAction(new Action(Icon::Save, "保存", &menu));
        button->setMenu(&menu);
        auto *key = new QShortcut(QKeySequence("F3"), &host);
        QSignalSpy ran(key, &QShortcut::activated);
        // Qt emits this signal instead of activated when a key matches more than one shortcut, so
        // it would reveal a key bound twice.
        QSignalSpy ambiguous(key, &QShortcut::activatedAmbiguously);
        host.show();
        host.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&host));
        // The second round shows that the pass-through still works after one use. A key acting
        // twice would already fail round one, with a count of 2 where i + 1 is 1.
        for (int i = 0; i < 2; ++i) {
            button->click();
            QTRY_VERIFY(menu.isVisible());
            QTest::keyClick(&menu, Qt::Key_X);
            QVERIFY(menu.isVisible());
            QTest::keyClick(&menu, Qt::Key_F3);
            // Not polled: by the time keyClick returns, the menu must be closed and the shortcut
            // must have run.
            QVERIFY(!menu.isVisible());
            QCOMPARE(ran.count(), i + 1);
            // The offscreen platform activates every window it shows, menus too.
            host.activateWindow();
            // The window shortcut matches only while its window is active, so the next round must
            // not begin before the host has the activation back.
            QTRY_COMPARE(QApplication::activeWindow(), &host);
        }
        QCOMPARE(ambiguous.count(), 0);
    }

    void aDropDownAtTheScreensFootOpensAbove()
    {
        QWidget host;
        auto *button = new DropDownPushButton("预翻译", &host, Icon::Basketball);
        RoundMenu menu(&host);
        menu.addAction(new Action(Icon::SendFill, "开始机翻", &menu));
        menu.addAction(new Action(Icon::Close, "终止机翻", &menu));
        button->setMenu(&menu);
        const QRect screen = host.screen()->availableGeometry();
        // With its top 60 above the screen's last row and a height of 50, the host leaves 11 rows
        // free beneath it, too few for a menu of two entries.
        host.setGeometry(screen.left() + 100, screen.bottom() - 60, 300, 50);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        button->click();
        QTRY_VERIFY(menu.isVisible());
        // Both sides are in screen coordinates: a menu is a window of its own, and the button's
        // top left corner is mapped to match.
        QVERIFY(menu.geometry().bottom() <= button->mapToGlobal(QPoint(0, 0)).y());
        menu.hide();
    }

    void submenusNest()
    {
        RoundMenu menu;
        auto *tools = new RoundMenu("额外工具", &menu);
        tools->setIcon(Icon::BookShelf);
        tools->addAction(new Action(Icon::CaretDownSolid, "JSON转LANG", tools));
        tools->addAction(new Action(Icon::CaretUpSolid, "LANG转JSON", tools));
        // addMenu returns the action that stands for the submenu in its parent; its text comes
        // from the submenu's title.
        QAction *entry = menu.addMenu(tools);
        QCOMPARE(entry->menu(), tools);
        QCOMPARE(entry->text(), QStringLiteral("额外工具"));
        QCOMPARE(tools->actions().size(), 2);
    }

    void stateToolTipClosesItselfWhenDone()
    {
        StateToolTip::setDoneDelay(10);
        StateToolTip::setFadeDuration(0);
        QWidget window;
        window.resize(1000, 700);
        window.show();
        // QPointer turns null when its object is deleted, which lets the test see the tool tip
        // delete itself without touching freed memory.
        QPointer<StateToolTip> tip = new StateToolTip("初始化中", "请耐心等待", &window);
        tip->move(tip->getSuitablePos());
        tip->show();
        // The margin is 24 from the right edge and 50 from the top: a tool tip 256 wide would
        // stand at x = 1000 - 256 - 24 = 720.
        QCOMPARE(tip->pos(), QPoint(1000 - tip->sizeHint().width() - 24, 50));
        // A second tool tip stands below the first.
        auto *second = new StateToolTip("提取中", "请耐心等待", &window);
        QVERIFY(second->getSuitablePos().y() >= tip->geometry().bottom());
        delete second;

        // A longer text widens the tool tip to the left: it stays whole on the window.
        const int right = tip->geometry().right();
        // The right edge is noted before the text changes, so an equal edge with a larger width
        // means that x moved left.
        tip->setContent("完成,文件已生成于工作同级目录下，请在游戏中启用资源包");
        QCOMPARE(tip->geometry().right(), right);
        QVERIFY(tip->width() >= tip->sizeHint().width());
        tip->setContent("完成");
        QCOMPARE(tip->content(), QStringLiteral("完成"));
        QSignalSpy closed(tip.data(), &StateToolTip::closedSignal);
        tip->setState(true);
        QVERIFY(tip->isDone());
        // wait() sees only signals emitted after it starts, so the close has to arrive through the
        // event loop and not inside setState().
        QVERIFY(closed.wait(2000));
        QTRY_VERIFY(tip.isNull());
    }

    void stateToolTipCloseButtonClosesAtOnce()
    {
        StateToolTip::setFadeDuration(0);
        QWidget window;
        window.show();
        QPointer<StateToolTip> tip = new StateToolTip("a", "b", &window);
        tip->show();
        // The state is never set to done here, so the click is the one thing that can close the
        // tool tip.
        QTest::mouseClick(tip->closeButton(), Qt::LeftButton);
        QTRY_VERIFY(tip.isNull());
    }

    void progressBarKeepsItsRange()
    {
        ProgressBar bar;
        QCOMPARE(bar.minimum(), 0);
        QCOMPARE(bar.maximum(), 100);
        QCOMPARE(bar.value(), 0);
        bar.setValue(40);
        QCOMPARE(bar.value(), 40);
        bar.resize(200, 4);
        QVERIFY(!bar.grab().isNull()); // paints at any value, 0 included
    }

    void aFontSetOnAKitControlHoldsUnderTheKitSheet()
    {
        QWidget host;
        QList<QWidget *> controls{new PushButton("x", &host), new PrimaryPushButton("x", &host),
                                  new TransparentDropDownPushButton("预翻译", &host), new ToolButton(Icon::Add, &host),
                                  new LineEdit(&host), new SearchLineEdit(&host), new TextEdit(&host),
                                  new ComboBox(&host), new TableWidget(&host), new TreeView(&host),
                                  new CommandButton(&host), new PivotItem("浏览视图", &host)};
        // Fonts are set before the host is shown because style sheet rules are applied when a
        // widget is polished, at the latest on showing. A sheet rule that overrode the font would
        // show up in the checks below.
        for (QWidget *w : controls)
            setFont(w, 12);
        auto *arial = new LineEdit(&host);
        arial->setFont(QFont("Arial", 9));
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        for (QWidget *w : controls)
            QVERIFY2(w->font().pixelSize() == 12, w->metaObject()->className());
        // pointSize() is -1 for a font sized in pixels, and pixelSize() is -1 for one sized in
        // points, so these checks cover the unit as well as the number.
        QCOMPARE(arial->font().pointSize(), 9);
        QCOMPARE(arial->font().family(), QStringLiteral("Arial"));
        // families() lists the names asked for, so this passes whether or not the font is
        // installed.
        QVERIFY(getFont(18, QFont::DemiBold).families().contains("Microsoft YaHei"));
    }

    void textWrapCountsWideCharactersTwice_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("width");
        // With once set, at most one break is added and the rest stays whole, even if it is wider
        // than the limit.
        QTest::addColumn<bool>("once");
        QTest::addColumn<QString>("wrapped");
        QTest::addColumn<bool>("broke");
        QTest::newRow("fits") << "hello" << 10 << true << "hello" << false;
        // "hello big" takes 9 of 10 columns and the next word would need 15, so the break replaces
        // the space before it.
        QTest::newRow("latin at space") << "hello big world" << 10 << true << "hello big\nworld" << true;
        QTest::newRow("latin all lines") << "aa bb cc dd" << 5 << false << "aa bb\ncc dd" << true;
        QTest::newRow("cjk counts two") << "查看帮助文档页面" << 8 << false << "查看帮助\n文档页面" << true;
        // Four characters fill the 8 columns; the other six, 12 columns wide, stay on one line
        // because of once.
        QTest::newRow("cjk once") << "查看帮助文档页面内容" << 8 << true << "查看帮助\n文档页面内容" << true;
        QTest::newRow("long word is cut") << "abcdefghij" << 4 << false << "abcd\nefgh\nij" << true;
        // A line feed already in the text is kept but does not count as a break, so the flag stays
        // false.
        QTest::newRow("kept line feeds") << "ab\ncd" << 10 << true << "ab\ncd" << false;
        // A width of 0 turns wrapping off instead of cutting at each character.
        QTest::newRow("no width") << "abc" << 0 << true << "abc" << false;
    }
    void textWrapCountsWideCharactersTwice()
    {
        QFETCH(QString, text);
        QFETCH(int, width);
        QFETCH(bool, once);
        QFETCH(QString, wrapped);
        QFETCH(bool, broke);
        const auto [out, didBreak] = TextWrap::wrap(text, width, once);
        QCOMPARE(out, wrapped);
        QCOMPARE(didBreak, broke);
        // One column for the Latin letter and two for the Chinese one.
        QCOMPARE(TextWrap::textWidth("a查"), 3);
    }
};

QTEST_MAIN(ControlsTest)
#include "controls_test.moc"
