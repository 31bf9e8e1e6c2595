// Navigation pane, page-history router and the animated page stack.
#include "kit/navigation/navigation_pane.h"
#include "kit/navigation/navigation_widget.h"
#include "kit/navigation/router.h"
#include "kit/widgets/expand_layout.h"
#include "kit/widgets/scroll_area.h"
#include "kit/widgets/stacked_widget.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSignalSpy>
#include <QtTest>

using namespace qm::kit;

namespace {

// The object name doubles as the route key in the router tests, which push objectName() and expect
// pop() to find the page again by that name. The page has no parent until a stack takes it in.
QWidget *page(const QString &name)
{
    auto *w = new QWidget;
    w->setObjectName(name);
    return w;
}

// A frame around the animated stack with a switching slot of its own, like a window's page stack.
class Frame : public QFrame
{
    Q_OBJECT
public:
    Frame()
    {
        auto *l = new QHBoxLayout(this);
        view = new PopUpAniStackedWidget(this);
        l->addWidget(view);
    }
    PopUpAniStackedWidget *view;
    // Names of the pages in the order the slot was called. It tells a switch made through the slot
    // from one made on the view directly.
    QStringList switched;
public slots:
    // Being a slot, this can be called by name through the meta-object, which is how code that
    // knows nothing of this class can reach it. The default for popOut lets such a call pass the
    // page alone.
    void setCurrentWidget(QWidget *w, bool popOut = true)
    {
        switched << w->objectName();
        // With direct showing off, the page changes at the end of the transition, even one of 0
        // ms, so callers wait for the new current page instead of reading it at once.
        view->setCurrentWidget(w, popOut, false, 0);
    }
};

} // namespace

class NavigationTest : public QObject
{
    Q_OBJECT
private slots:
    // The router is shared by the tests and outlives the stacks they put on it. Clearing the
    // history lets the next test rely on isEmpty() and count() starting from nothing.
    void cleanup() { qrouter().clear(); }

    void plainSwitchIsImmediateAndRisesIntoPlace()
    {
        PopUpAniStackedWidget stack;
        stack.resize(300, 300);
        QWidget *a = page("a"), *b = page("b");
        stack.addWidget(a);
        // The offsets (0, 50) say where this page starts when it comes in: 50 px below its place,
        // from where it rises to (0, 0).
        stack.addWidget(b, 0, 50);
        stack.show();
        QVERIFY(QTest::qWaitForWindowExposed(&stack));
        // The spies come after the pages because the first page added to an empty stack becomes
        // current and would already be counted as a change.
        QSignalSpy changed(&stack, &QStackedWidget::currentChanged);
        QSignalSpy finished(&stack, &PopUpAniStackedWidget::aniFinished);

        // Arguments in order: index, popOut, show the next page directly, duration in ms. Leaving
        // out the easing gives the OutQuad checked below.
        stack.setCurrentIndex(1, false, true, 300);
        QCOMPARE(changed.count(), 1); // current at once
        QCOMPARE(stack.currentWidget(), b);
        QVERIFY(stack.isAnimating());
        // No event loop has run since the switch, so the page still stands at its starting offset.
        QCOMPARE(b->pos(), QPoint(0, 50));
        const auto t = stack.lastTransition();
        QVERIFY(!t.popOut);
        QCOMPARE(t.duration, 300);
        QCOMPARE(t.easing, QEasingCurve::OutQuad);
        QVERIFY(finished.wait(2000));
        QCOMPARE(b->pos(), QPoint(0, 0));
        QVERIFY(a->isHidden());

        // Switching to the current page changes nothing and emits nothing.
        stack.setCurrentIndex(1);
        QCOMPARE(changed.count(), 1);
        // The stack has two pages, so index 7 names none. The request is dropped and index 1 stays
        // current.
        stack.setCurrentIndex(7);
        QCOMPARE(stack.currentIndex(), 1);
    }

    void popOutWithoutDirectShowChangesPageAtTheEnd()
    {
        PopUpAniStackedWidget stack;
        stack.resize(300, 300);
        QWidget *a = page("a"), *b = page("b");
        stack.addWidget(a);
        stack.addWidget(b);
        stack.show();
        QVERIFY(QTest::qWaitForWindowExposed(&stack));
        QSignalSpy changed(&stack, &QStackedWidget::currentChanged);
        QSignalSpy finished(&stack, &PopUpAniStackedWidget::aniFinished);

        stack.setCurrentWidget(b, true, false, 200, QEasingCurve::InQuad);
        // The old page is the one that moves here, so it has to stay current and visible, and the
        // change signal has to wait, until it has slid out.
        QCOMPARE(stack.currentWidget(), a);
        QCOMPARE(changed.count(), 0);
        const auto t = stack.lastTransition();
        QVERIFY(t.popOut);
        QVERIFY(!t.showNextWidgetDirectly);
        QCOMPARE(t.duration, 200);
        QCOMPARE(t.easing, QEasingCurve::InQuad);
        QVERIFY(finished.wait(2000));
        QCOMPARE(stack.currentWidget(), b);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(a->pos(), QPoint(0, 0)); // the old page is back in place for its next showing
    }

    void aNewSwitchFinishesTheRunningOne()
    {
        PopUpAniStackedWidget stack;
        QWidget *a = page("a"), *b = page("b"), *c = page("c");
        stack.addWidget(a);
        stack.addWidget(b);
        stack.addWidget(c);
        stack.show();
        QVERIFY(QTest::qWaitForWindowExposed(&stack));
        // Ten seconds is longer than the default five that QTRY_VERIFY waits below. The test
        // therefore passes only if the second switch ends this one, not if it runs out by itself.
        stack.setCurrentWidget(b, true, false, 10000);
        stack.setCurrentWidget(c, false, true, 0);
        QCOMPARE(stack.currentWidget(), c);
        QTRY_VERIFY(!stack.isAnimating());
        // Asked again once all is at rest: a late ending of the first switch would have brought b
        // to the front.
        QCOMPARE(stack.currentWidget(), c);
    }

    void routerGoesBackPerStackAndIgnoresRepeats()
    {
        QStackedWidget s1;
        QWidget *a = page("a"), *b = page("b"), *c = page("c");
        s1.addWidget(a);
        s1.addWidget(b);
        s1.addWidget(c);
        QStackedWidget s2;
        QWidget *x = page("x"), *y = page("y");
        s2.addWidget(x);
        s2.addWidget(y);
        Router &r = qrouter();
        // The default key names the page a stack returns to when its last record is popped. It is
        // no record itself and does not count in the history.
        r.setDefaultRouteKey(&s1, "a");
        r.setDefaultRouteKey(&s2, "x");
        QSignalSpy empty(&r, &Router::emptyChanged);
        // Every page change records itself, as a window does.
        connect(&s1, &QStackedWidget::currentChanged, &r, [&](int i) { r.push(&s1, s1.widget(i)->objectName()); });
        connect(&s2, &QStackedWidget::currentChanged, &r, [&](int i) { r.push(&s2, s2.widget(i)->objectName()); });

        r.push(&s1, "a"); // the default with no history: nothing to go back to
        QVERIFY(r.isEmpty());
        // These three switches leave the records b of s1, y of s2 and c of s1, one history across
        // both stacks.
        s1.setCurrentWidget(b);
        s2.setCurrentWidget(y);
        s1.setCurrentWidget(c);
        r.push(&s1, "c"); // a repeat of the last record
        QCOMPARE(r.count(), 3);
        // Only the first push turned the history from empty to filled; the later ones must not
        // signal again.
        QCOMPARE(empty.count(), 1);

        // Takes c off and shows b, the record of s1 before it. The change handler above then
        // pushes b once more, and the count of 2 holds only if that push adds nothing.
        r.pop();
        QCOMPARE(s1.currentWidget(), b);
        QCOMPARE(r.count(), 2); // going back records nothing new
        // y was the only record of s2, so s2 falls back to its default x while s1 stays on b.
        r.pop();
        QCOMPARE(s2.currentWidget(), x);
        r.pop();
        QCOMPARE(s1.currentWidget(), a);
        QVERIFY(r.isEmpty());
        QCOMPARE(empty.count(), 2);
        QCOMPARE(empty.last().at(0).toBool(), true);
        r.pop(); // empty: harmless
        QCOMPARE(s1.currentWidget(), a);
    }

    void routerSwitchesAFrameThroughItsOwnSlot()
    {
        Frame frame;
        QWidget *a = page("a"), *b = page("b");
        frame.view->addWidget(a);
        frame.view->addWidget(b);
        qrouter().setDefaultRouteKey(&frame, "a");
        qrouter().push(&frame, "b");
        // Switched on the view and not through the slot of the frame, so that the list of names
        // holds nothing but what the router calls.
        frame.view->setCurrentWidget(b, false, true, 0);
        qrouter().pop();
        QCOMPARE(frame.switched, QStringList{"a"});
        QTRY_COMPARE(frame.view->currentWidget(), a);
    }

    void paneKeepsAreasInOrder()
    {
        NavigationPane pane(nullptr, true, true);
        pane.addItem("work", Icon::Edit, "工作台", {}, true, NavigationItemPosition::Top, "工作台");
        pane.addSeparator();
        pane.addItem("tool", Icon::Scroll, "提取", {}, true, NavigationItemPosition::Scroll);
        pane.addItem("res", Icon::Minimize, "资源包", {}, true, NavigationItemPosition::Scroll);
        pane.addWidget("avatar", new NavigationWidget(false), {}, NavigationItemPosition::Bottom);
        pane.addItem("setting", Icon::Setting, "设置", {}, true, NavigationItemPosition::Bottom);

        // The separator was added without a position and lands in the top area. It has no route
        // key, so the keys list one entry where the widgets list two.
        QCOMPARE(pane.routeKeys(NavigationItemPosition::Top), QStringList{"work"});
        QCOMPARE(pane.routeKeys(NavigationItemPosition::Scroll), (QStringList{"tool", "res"}));
        QCOMPARE(pane.routeKeys(NavigationItemPosition::Bottom), (QStringList{"avatar", "setting"}));
        const auto top = pane.areaWidgets(NavigationItemPosition::Top);
        QCOMPARE(top.size(), 2);
        QVERIFY(qobject_cast<NavigationSeparator *>(top.at(1)));
        QCOMPARE(pane.widget("work")->toolTip(), QStringLiteral("工作台"));
        QVERIFY(pane.menuButton());
        QVERIFY(pane.returnButton());
        // The button follows the history of the shared router, so this needs the router to be
        // empty when the test starts.
        QVERIFY(!pane.returnButton()->isEnabled());
        // The pane merely stands in as the owner of a record; what matters is that the history is
        // no longer empty.
        qrouter().push(&pane, "x");
        QVERIFY(pane.returnButton()->isEnabled());
    }

    void clicksSelectAndReportTheUser()
    {
        NavigationPane pane;
        QList<std::pair<QString, bool>> calls;
        // The flag handed to an action tells whether the user clicked (true) or code did (false).
        pane.addItem("a", Icon::Edit, "A", [&](bool u) { calls.append({"a", u}); });
        pane.addItem("b", Icon::Edit, "B", [&](bool u) { calls.append({"b", u}); });
        // False makes the widget not selectable: clicks still run its action, but it never becomes
        // the current item.
        auto *avatar = new NavigationWidget(false);
        pane.addWidget("avatar", avatar, [&](bool u) { calls.append({"avatar", u}); });
        pane.setCurrentItem("a");
        pane.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pane));

        QTest::mouseClick(pane.widget("b"), Qt::LeftButton);
        QCOMPARE(pane.currentItem(), QStringLiteral("b"));
        QVERIFY(pane.widget("b")->isSelected());
        QVERIFY(!pane.widget("a")->isSelected());
        QTest::mouseClick(avatar, Qt::LeftButton);
        QCOMPARE(pane.currentItem(), QStringLiteral("b")); // the avatar is never current
        QVERIFY(!avatar->isSelected());
        // The exact list also proves that setCurrentItem("a") above ran no action, or an entry for
        // a would come first.
        QCOMPARE(calls, (QList<std::pair<QString, bool>>{{"b", true}, {"avatar", true}}));

        emit pane.widget("a")->clicked(false); // a click made by code
        QCOMPARE(calls.last(), (std::pair<QString, bool>{"a", false}));
        QCOMPARE(pane.currentItem(), QStringLiteral("a"));

        calls.clear();
        pane.setCurrentItem("b"); // selecting runs no action
        // Neither a widget that cannot be selected nor an unknown key may take the selection away
        // from b.
        pane.setCurrentItem("avatar");
        pane.setCurrentItem("nope");
        QCOMPARE(pane.currentItem(), QStringLiteral("b"));
        QVERIFY(calls.isEmpty());
    }

    void itemStatesRepaintAndFollowThePointer()
    {
        NavigationPane pane;
        auto *w = pane.addItem("a", Icon::Edit, "A");
        pane.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pane));
        // The event is sent by hand, so the result does not hang on where the real pointer is.
        QEvent enter(QEvent::Enter);
        QCoreApplication::sendEvent(w, &enter);
        QVERIFY(w->isHover());
        QTest::mousePress(w, Qt::LeftButton);
        QVERIFY(w->isPressed());
        QTest::mouseRelease(w, Qt::LeftButton);
        QVERIFY(!w->isPressed());
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(w, &leave);
        QVERIFY(!w->isHover());
        // A press that leaves the item before release is no click.
        QSignalSpy clicked(w, &NavigationWidget::clicked);
        QTest::mousePress(w, Qt::LeftButton);
        // The point (-5, -5) lies outside the item, though the item still receives the release.
        QTest::mouseRelease(w, Qt::LeftButton, {}, QPoint(-5, -5));
        QCOMPARE(clicked.count(), 0);
    }

    void menuButtonTogglesCompactMode()
    {
        NavigationPane pane;
        // Without an animation the width is final as soon as the click returns, so it can be
        // compared at once.
        pane.setAnimationDuration(0);
        auto *item = pane.addItem("a", Icon::Edit, "A");
        QSignalSpy mode(&pane, &NavigationPane::displayModeChanged);
        QCOMPARE(pane.displayMode(), NavigationDisplayMode::Compact);
        QCOMPARE(pane.width(), NavigationPane::kCompactWidth);
        QVERIFY(item->isCompacted());

        pane.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pane));
        QTest::mouseClick(pane.menuButton(), Qt::LeftButton);
        QCOMPARE(pane.displayMode(), NavigationDisplayMode::Expand);
        QVERIFY(!item->isCompacted());
        QCOMPARE(pane.width(), 312);
        QCOMPARE(mode.count(), 1);
        QCOMPARE(mode.last().at(0).value<NavigationDisplayMode>(), NavigationDisplayMode::Expand);
        // Items added while expanded start expanded.
        QVERIFY(!pane.addItem("b", Icon::Edit, "B")->isCompacted());
        pane.collapse();
        pane.collapse();
        // Two signals in all, one for expanding and one for the first collapse; the second
        // collapse changes nothing and stays silent.
        QCOMPARE(mode.count(), 2);
        QVERIFY(item->isCompacted());
        QCOMPARE(pane.width(), NavigationPane::kCompactWidth);
    }

    void expandLayoutReflowsWhenAWidgetChangesHeight()
    {
        QWidget host;
        auto *layout = new ExpandLayout(&host);
        layout->setSpacing(10);
        layout->setContentsMargins(5, 5, 5, 0);
        auto *a = new QWidget(&host);
        auto *b = new QWidget(&host);
        a->resize(10, 100);
        b->resize(10, 50);
        layout->addWidget(a);
        layout->addWidget(b);
        // Top margin, first height, spacing and second height make 165; the bottom margin is 0.
        QCOMPARE(layout->heightForWidth(300), 5 + 100 + 10 + 50);
        host.resize(300, layout->heightForWidth(300));
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        // The layout sets the width, 300 less 5 on each side, and leaves each widget the height it
        // was given. The second starts at 5 + 100 + 10 = 115.
        QCOMPARE(a->geometry(), QRect(5, 5, 290, 100));
        QCOMPARE(b->geometry(), QRect(5, 115, 290, 50));

        a->resize(a->width(), 40);
        // The resize alone moves the widget below, to 5 + 40 + 10, and shrinks the host by the
        // same 60 px.
        QCOMPARE(b->y(), 55);
        QCOMPARE(host.height(), 5 + 40 + 10 + 50);
        a->hide();
        // A hidden widget gives up its height and the spacing after it, so b moves to the top
        // margin.
        QTRY_COMPARE(b->y(), 5);
    }

    void singleDirectionAreaTurnsTheWheel()
    {
        SingleDirectionScrollArea area(nullptr, Qt::Horizontal);
        auto *inner = new QWidget;
        inner->setFixedSize(2000, 50);
        area.setWidget(inner);
        area.resize(200, 80);
        area.show();
        QVERIFY(QTest::qWaitForWindowExposed(&area));
        QCOMPARE(area.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        // One notch downwards with no horizontal part, as an ordinary mouse wheel sends it; the
        // area has to turn it into sideways movement.
        QWheelEvent wheel(QPointF(50, 20), QPointF(area.mapToGlobal(QPoint(50, 20))), QPoint(), QPoint(0, -120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(area.viewport(), &wheel);
        QVERIFY(area.horizontalScrollBar()->value() > 0);
    }
};

// Classes with Q_OBJECT that are declared in a .cpp file need its .moc file included at the end,
// or their meta-objects are missing at link time.
QTEST_MAIN(NavigationTest)
#include "navigation_test.moc"
