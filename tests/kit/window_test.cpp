// Frameless window, its title bar and the title-bar buttons.
#include "kit/style/style_sheet.h"
#include "kit/theme/theme_manager.h"
#include "kit/window/frameless_window.h"
#include "kit/window/title_bar.h"
#include "kit/window/title_bar_buttons.h"

#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QWindow>
#include <QtTest>

using namespace qm::kit;

namespace {

// Sends straight to the QWindow, so the event arrives at window level before a child widget under
// the pointer is chosen. The button argument is the one that changed and buttons is the state
// after the event: a press passes left for both, a move passes none and left, a release passes
// left and none.
void sendToWindow(QWindow *w, QEvent::Type type, QPoint pos, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    // The global position is worked out from where the window is at this moment, so pos is
    // relative to its current geometry, not to the one it had when a drag began.
    QMouseEvent e(type, pos, w->mapToGlobal(pos), button, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
}

} // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data supplies rows to its
// namesake. The theme is shared by the whole process, so the tests that check colours set it
// before they look at one.
class WindowTest : public QObject
{
    Q_OBJECT
private slots:
    void titleBarFollowsTheWindow()
    {
        FramelessWindow w;
        QVERIFY(w.windowFlags() & Qt::FramelessWindowHint);
        TitleBar *bar = w.titleBar();
        QVERIFY(bar);
        QCOMPARE(bar->titleLabel()->objectName(), QStringLiteral("titleLabel"));
        // The object name and the direct parent both matter to style sheets: a selector such as
        // TitleBar > QLabel#titleLabel matches neither a renamed label nor one nested a level
        // deeper.
        QCOMPARE(bar->titleLabel()->parentWidget(), bar);
        w.setWindowTitle(QStringLiteral("Quillmere"));
        QCOMPARE(bar->titleLabel()->text(), QStringLiteral("Quillmere"));
        QPixmap pm(16, 16);
        pm.fill(Qt::red);
        w.setWindowIcon(QIcon(pm));
        // isHidden is asked because the window has not been shown yet, and isVisible would be
        // false whatever the label's own state.
        QVERIFY(!bar->iconLabel()->isHidden());

        w.resize(900, 600);
        // The buttons sit at the right end, minimise, maximise, close.
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(bar->geometry(), QRect(0, 0, 900, 32));
        QVERIFY(bar->minButton()->x() < bar->maxButton()->x());
        QVERIFY(bar->maxButton()->x() < bar->closeButton()->x());
        // QRect::right() is the last column inside the rectangle, so a button flush with a bar 900
        // wide ends at 899.
        QCOMPARE(bar->closeButton()->geometry().right(), bar->width() - 1);
    }

    void replacingTheTitleBarDeletesTheOldOne()
    {
        FramelessWindow w;
        // The QPointer turns null when the bar is destroyed, which lets the test ask about the old
        // bar without touching freed memory.
        QPointer<TitleBar> old = w.titleBar();
        auto *bar = new TitleBar(&w);
        w.setTitleBar(bar);
        // No event loop runs between the replacement and this check, so a deletion put off with
        // deleteLater would fail here.
        QVERIFY(old.isNull());
        QCOMPARE(w.titleBar(), bar);
        w.setWindowTitle(QStringLiteral("x"));
        QCOMPARE(bar->titleLabel()->text(), QStringLiteral("x"));
    }

    void buttonsCloseAndMaximise()
    {
        // Allocated on the heap because WA_DeleteOnClose makes the window delete itself. A window
        // on the stack would be destroyed a second time at the end of the test.
        auto *w = new FramelessWindow;
        w->setAttribute(Qt::WA_DeleteOnClose);
        QPointer<FramelessWindow> guard = w;
        w->resize(800, 600);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));

        QTest::mouseClick(w->titleBar()->maxButton(), Qt::LeftButton);
        // The window system may apply the new state later, so the check is retried while events
        // are processed. The button's own state is read after that.
        QTRY_VERIFY(w->isMaximized());
        QVERIFY(w->titleBar()->maxButton()->isMaxState());
        // A double-click on the empty part of the bar restores.
        QTest::mouseDClick(w->titleBar(), Qt::LeftButton, {}, QPoint(200, 10));
        QTRY_VERIFY(!w->isMaximized());
        QVERIFY(!w->titleBar()->maxButton()->isMaxState());

        QTest::mouseClick(w->titleBar()->closeButton(), Qt::LeftButton);
        // Deletion on close happens through the event loop, so the guard has to be polled.
        QTRY_VERIFY(guard.isNull());
    }

    void buttonColoursComeFromPropertiesOrTheTheme()
    {
        setTheme(Theme::Light);
        MinimizeButton b;
        QCOMPARE(b.normalColor(), QColor(Qt::black));
        QCOMPARE(b.hoverBackgroundColor(), QColor(0, 0, 0, 26));
        setTheme(Theme::Dark);
        // The same button changes from black to white without being rebuilt: an unset colour is
        // looked up in the current theme.
        QCOMPARE(b.normalColor(), QColor(Qt::white));
        QCOMPARE(b.pressedBackgroundColor(), QColor(255, 255, 255, 51));
        // A colour set by a style sheet stays whatever the theme.
        b.setStyleSheet(QStringLiteral("qm--kit--MinimizeButton { qproperty-normalColor: rgb(1, 2, 3); }"));
        // qproperty values are applied when a widget is polished, which normally happens on
        // showing. This button is never shown, so polishing is forced.
        b.ensurePolished();
        QCOMPARE(b.normalColor(), QColor(1, 2, 3));
        setTheme(Theme::Light);
        QCOMPARE(b.normalColor(), QColor(1, 2, 3));

        CloseButton c;
        QCOMPARE(c.normalBackgroundColor(), QColor(Qt::transparent));
        QCOMPARE(c.hoverBackgroundColor(), QColor(232, 17, 35));
    }

    void windowSheetColoursTheButtonsInEachTheme()
    {
        // A window sheet per theme that sets the button colours by class, as a program does.
        QTemporaryDir dir;
        // The values sit one step away from plain black or white, as 0, 0, 1 does, so a match
        // proves that the colour came from the sheet and not from the theme defaults.
        const QByteArray light = "qm--kit--MinimizeButton { qproperty-normalColor: rgb(0, 0, 1); "
                                 "qproperty-hoverBackgroundColor: rgba(0, 0, 0, 26); }"
                                 "qm--kit--TitleBar > QLabel#titleLabel { color: rgb(0, 0, 2); }";
        const QByteArray dark = "qm--kit--MinimizeButton { qproperty-normalColor: rgb(255, 255, 254); "
                                "qproperty-hoverBackgroundColor: rgba(255, 255, 255, 26); }"
                                "qm--kit--TitleBar > QLabel#titleLabel { color: rgb(255, 255, 253); }";
        for (auto [name, data] : {std::pair{"light.qss", light}, std::pair{"dark.qss", dark}}) {
            // The file is closed when f goes out of scope at the end of each pass, so both sheets
            // are complete on disk before one is applied.
            QFile f(dir.filePath(name));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(data);
        }
        struct Sheet : StyleSheetBase {
            QString dir;
            // themeFolder has to give light and dark here, since those are the names the files
            // were written under.
            QString path(Theme t) const override { return dir + "/" + themeFolder(t) + ".qss"; }
        } sheet;
        // Must be set before apply, because path() builds the file name from it.
        sheet.dir = dir.path();

        setTheme(Theme::Light);
        FramelessWindow w;
        w.setWindowTitle("t");
        sheet.apply(&w);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        MinimizeButton *min = w.titleBar()->minButton();
        QCOMPARE(min->normalColor(), QColor(0, 0, 1));
        QCOMPARE(w.titleBar()->titleLabel()->palette().color(QPalette::WindowText), QColor(0, 0, 2));
        // The sheet is not applied again by hand: the theme switch alone has to bring in dark.qss,
        // and before setTheme returns, as the checks below do not wait.
        setTheme(Theme::Dark);
        QCOMPARE(min->normalColor(), QColor(255, 255, 254));
        QCOMPARE(min->hoverBackgroundColor(), QColor(255, 255, 255, 26));
        QCOMPARE(w.titleBar()->titleLabel()->palette().color(QPalette::WindowText), QColor(255, 255, 253));
        setTheme(Theme::Light);
        QCOMPARE(min->normalColor(), QColor(0, 0, 1));
    }

    void edgesAreFoundNearTheBorder_data()
    {
        QTest::addColumn<QPoint>("pos");
        QTest::addColumn<int>("edges");
        QTest::newRow("inside") << QPoint(200, 200) << 0;
        QTest::newRow("left") << QPoint(2, 200) << int(Qt::LeftEdge);
        QTest::newRow("right") << QPoint(398, 200) << int(Qt::RightEdge);
        QTest::newRow("top") << QPoint(200, 0) << int(Qt::TopEdge);
        QTest::newRow("bottom") << QPoint(200, 299) << int(Qt::BottomEdge);
        QTest::newRow("top-left") << QPoint(1, 1) << int(Qt::TopEdge | Qt::LeftEdge);
        QTest::newRow("bottom-right") << QPoint(399, 299) << int(Qt::BottomEdge | Qt::RightEdge);
        // With the left row, this bounds the width of the border: x = 2 still counts as an edge
        // and 5 no longer does.
        QTest::newRow("just inside") << QPoint(5, 5) << 0;
    }
    void edgesAreFoundNearTheBorder()
    {
        QFETCH(QPoint, pos);
        QFETCH(int, edges);
        FramelessWindow w;
        // The rows assume this size, whose last pixel is (399, 299). The window is never shown, so
        // edgesAt has to work from the size alone.
        w.resize(400, 300);
        QCOMPARE(int(w.edgesAt(pos)), edges);
        w.setResizeEnabled(false);
        QCOMPARE(int(w.edgesAt(pos)), 0);
    }

    void draggingAnEdgeResizesWithinTheMinimum()
    {
        FramelessWindow w;
        w.setMinimumSize(300, 200);
        w.setGeometry(100, 100, 500, 400);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QWindow *h = w.windowHandle();
        // Read after the window is exposed, since a window manager may have placed it somewhere
        // other than requested.
        const QRect before = w.geometry();

        sendToWindow(h, QEvent::MouseButtonPress, QPoint(499, 200), Qt::LeftButton, Qt::LeftButton);
        sendToWindow(h, QEvent::MouseMove, QPoint(559, 200), Qt::NoButton, Qt::LeftButton);
        sendToWindow(h, QEvent::MouseButtonRelease, QPoint(559, 200), Qt::LeftButton, Qt::NoButton);
        // The pointer went from x = 499, the last column, to 559, so the width grows by 60 to 560.
        QTRY_COMPARE(w.width(), before.width() + 60);
        QCOMPARE(w.x(), before.x());

        // Dragging the left edge far to the right stops at the minimum width.
        sendToWindow(h, QEvent::MouseButtonPress, QPoint(1, 200), Qt::LeftButton, Qt::LeftButton);
        sendToWindow(h, QEvent::MouseMove, QPoint(1000, 200), Qt::NoButton, Qt::LeftButton);
        sendToWindow(h, QEvent::MouseButtonRelease, QPoint(1000, 200), Qt::LeftButton, Qt::NoButton);
        QTRY_COMPARE(w.width(), 300);
        // The window was 560 wide, and a pull of 999 to the right would leave a negative width. It
        // stops at 300, and the right edge must not have moved; the final 1 is there because
        // right() is inclusive.
        QCOMPARE(w.geometry().right(), before.x() + before.width() + 60 - 1);
    }

    void draggingTheBarMovesTheWindow()
    {
        FramelessWindow w;
        w.setGeometry(100, 100, 500, 400);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const QPoint start = w.pos();
        QTest::mousePress(w.titleBar(), Qt::LeftButton, {}, QPoint(100, 10));
        // Built by hand so that it carries the held left button and a matching global position.
        // The drag from (100, 10) to (140, 30) is the offset of (40, 20) expected below.
        QMouseEvent move(QEvent::MouseMove, QPoint(140, 30), w.titleBar()->mapToGlobal(QPoint(140, 30)),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(w.titleBar(), &move);
        QTest::mouseRelease(w.titleBar(), Qt::LeftButton, {}, QPoint(140, 30));
        QTRY_COMPARE(w.pos(), start + QPoint(40, 20));
    }
};

// Supplies main with an application object and runs the slots. The moc file is included after it
// because the Q_OBJECT class is declared in a source file.
QTEST_MAIN(WindowTest)
#include "window_test.moc"
