// The main window: its navigation entries, the page switches and their animations, the
// pane and the page history in step, the title bar's place, the avatar and the support
// link, and the workers stopped on close.
#include "test_registry.h"
#include "url_catcher.h"

#include "common/config/urls.h"
#include "app/signal_bus.h"
#include "components/avatar_widget.h"
#include "kit/navigation/navigation_pane.h"
#include "kit/navigation/navigation_widget.h"
#include "kit/navigation/router.h"
#include "kit/widgets/stacked_widget.h"
#include "kit/window/title_bar.h"
#include "app/main_window.h"
#include "app/stacked_widget.h"
#include "view/resourcepack/generate_resourcepack_interface.h"
#include "view/extract/modpack_extract_interface.h"
#include "view/settings/setting_interface.h"
#include "view/work/work_interface.h"

#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include <atomic>
#include <memory>

using namespace qm::kit;
// The macro specialises a Qt template, so it stands at global scope, ahead of
// navigationEntries_data(), where addColumn and QFETCH carry the icon as a meta type.
Q_DECLARE_METATYPE(qm::kit::Icon)

namespace {

// QIcon has no equality operator, so two icons are compared by drawing both at 20 by 20 pixels and
// comparing the images.
QImage iconImage(const QIcon &icon)
{
    return icon.pixmap(QSize(20, 20)).toImage();
}

// A worker that runs until it is asked to stop, as the pages' workers do.
class LoopingWorker : public QThread
{
public:
    // Set from the thread that closes the window and read in run() on the worker's own thread,
    // hence atomic.
    std::atomic<bool> stopRequested{false};

protected:
    void run() override
    {
        // The loop has no other way out than the flag. A finished worker therefore proves that its
        // stop callback was called.
        while (!stopRequested)
            QThread::yieldCurrentThread();
    }
};

} // namespace

// Each test gets a MainWindow of its own from init() and loses it in cleanup(), while the router,
// the signal bus and the configuration are shared by the whole process. Tests that need real
// clicks, sizes or animations show the window first and wait until it is exposed. After an
// animated switch they call settle() before they read the current page, because a pop-out switch
// changes it only at the end.
class MainWindowTest : public QObject
{
    Q_OBJECT
    std::unique_ptr<MainWindow> w;
    // Created before the window and destroyed after it, so it is in place for the window's whole
    // life.
    std::unique_ptr<UrlCatcher> urls;

    // Looks the page up by object name, which is the same text as its route key
    // (navigationEntries() checks that). An unknown key gives null.
    QWidget *page(const QString &key) const { return w->stackWidget->view->findChild<QWidget *>(key); }
    // Completes the current switch animation (a pop-out switch changes page at its end).
    void settle()
    {
        // Without the isAnimating() check, a call after the animation has ended would wait two
        // seconds for a signal that no longer comes, and fail.
        auto *view = w->stackWidget->view;
        if (view->isAnimating()) {
            QSignalSpy done(view, &PopUpAniStackedWidget::aniFinished);
            // A failed QVERIFY returns from this helper only. The failure is recorded, but the
            // calling test runs on.
            QVERIFY(done.wait(2000));
        }
    }

private slots:
    void init()
    {
        // The history belongs to the process, not to the window. It is emptied before the new
        // window is built, so that no keys of the previous test's window stay in it.
        qrouter().clear();
        urls = std::make_unique<UrlCatcher>();
        w = std::make_unique<MainWindow>();
    }
    void cleanup()
    {
        w.reset();
        urls.reset();
    }

    void navigationEntries_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("text");
        QTest::addColumn<qm::kit::Icon>("icon");
        // Kept as a plain int, as the position type is not declared to the meta type system here.
        // The test casts it back.
        QTest::addColumn<int>("area");
        QTest::addColumn<int>("index");
        // The index is the page's place in the stacked view and runs on across the pane's areas: 0
        // at the top, 1 and 2 in the scroll area, 3 at the bottom.
        QTest::newRow("work") << "workInterface" << "工作台" << Icon::Edit << int(NavigationItemPosition::Top) << 0;
        QTest::newRow("extract") << "toolInterface" << "整合包待翻译部分提取" << Icon::Scroll
                                 << int(NavigationItemPosition::Scroll) << 1;
        QTest::newRow("pack") << "resourceInterface" << "生成资源包" << Icon::Minimize
                              << int(NavigationItemPosition::Scroll) << 2;
        QTest::newRow("settings") << "settingInterface" << "设置" << Icon::Setting
                                  << int(NavigationItemPosition::Bottom) << 3;
    }
    void navigationEntries()
    {
        QFETCH(QString, key);
        QFETCH(QString, text);
        QFETCH(qm::kit::Icon, icon);
        QFETCH(int, area);
        QFETCH(int, index);
        // The cast gives null both for a missing key and for an entry of another class, so the
        // check below has to come before the first use.
        auto *entry = qobject_cast<NavigationPushButton *>(w->navigationInterface->widget(key));
        QVERIFY(entry);
        QCOMPARE(entry->text(), text);
        QCOMPARE(entry->toolTip(), text);
        QVERIFY(entry->isSelectable());
        QCOMPARE(iconImage(entry->icon()), iconImage(qm::kit::icon(icon)));
        QVERIFY(w->navigationInterface->routeKeys(NavigationItemPosition(area)).contains(key));
        QWidget *p = w->stackWidget->view->widget(index);
        QCOMPARE(p->objectName(), key);
        QCOMPARE(p->parentWidget(), static_cast<QWidget *>(w->stackWidget->view));
    }

    void areasInOrder()
    {
        auto *pane = w->navigationInterface;
        QCOMPARE(pane->routeKeys(NavigationItemPosition::Top), QStringList{"workInterface"});
        // With two entries the braces need the parentheses around them: the preprocessor would
        // otherwise take the comma as one between macro arguments.
        QCOMPARE(pane->routeKeys(NavigationItemPosition::Scroll), QStringList({"toolInterface", "resourceInterface"}));
        // The avatar sits in the bottom area above the settings entry, though it has no page in
        // the stacked view.
        QCOMPARE(pane->routeKeys(NavigationItemPosition::Bottom), QStringList({"avatar", "settingInterface"}));
        // The separator comes right after the work entry.
        const auto top = pane->areaWidgets(NavigationItemPosition::Top);
        const int work = top.indexOf(pane->widget("workInterface"));
        // indexOf() gives -1 for a missing widget, and the entry must not be the last one either,
        // as the next line reads the place after it.
        QVERIFY(work >= 0 && work + 1 < top.size());
        QVERIFY(qobject_cast<NavigationSeparator *>(top.at(work + 1)));
        // The four pages in order, each of the class the entry stands for.
        auto *view = w->stackWidget->view;
        QCOMPARE(view->count(), 4);
        QVERIFY(qobject_cast<WorkInterface *>(view->widget(0)));
        QVERIFY(qobject_cast<ModpackExtractInterface *>(view->widget(1)));
        QVERIFY(qobject_cast<GenerateResourcepackInterface *>(view->widget(2)));
        QVERIFY(qobject_cast<SettingInterface *>(view->widget(3)));
        auto *avatar = qobject_cast<AvatarWidget *>(pane->widget("avatar"));
        QVERIFY(avatar);
        QVERIFY(!avatar->isSelectable());
        QCOMPARE(avatar->avatar().size(), QSize(24, 24));
    }

    void startsOnTheWorkPage()
    {
        // The window is not shown in this test, so these are the values its constructor leaves
        // behind.
        QCOMPARE(w->stackWidget->view->currentIndex(), 0);
        QCOMPARE(w->navigationInterface->currentItem(), QString("workInterface"));
        QCOMPARE(qrouter().defaultRouteKey(w->stackWidget), QString("workInterface"));
        QCOMPARE(w->workInterface->verticalScrollBar()->value(), 0);
        QCOMPARE(w->windowTitle(), QString("Quillmere"));
        QCOMPARE(w->minimumWidth(), 760);
        QVERIFY(!w->windowIcon().isNull());
        QCOMPARE(w->titleBar()->objectName(), QString("titleBar"));
        // A subclass of QWidget paints the background of a style sheet only with this attribute
        // set.
        QVERIFY(w->titleBar()->testAttribute(Qt::WA_StyledBackground));
        // Type selectors in a style sheet match this name. A class without Q_OBJECT would report
        // the name of its base.
        QCOMPARE(QString(w->metaObject()->className()), QString("MainWindow"));
        QCOMPARE(QString(w->stackWidget->metaObject()->className()), QString("StackedWidget"));
    }

    void switchKinds()
    {
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        auto *view = w->stackWidget->view;

        // A user's click on an entry: the plain switch.
        QWidget *entry = w->navigationInterface->widget("toolInterface");
        // A real mouse click on the entry, so the switch takes the user's way and not a direct
        // call of switchTo().
        QTest::mouseClick(entry, Qt::LeftButton, {}, entry->rect().center());
        QCOMPARE(view->lastTransition().popOut, false);
        QCOMPARE(view->lastTransition().duration, 300);
        // Read before settle(): the plain switch has changed the page already while its animation
        // still runs. For the pop-out switch below, the page is read after settle().
        QCOMPARE(view->currentWidget(), page("toolInterface"));
        settle();

        // Any switch made by code: the pop-out switch.
        w->switchTo(page("resourceInterface"), false);
        QCOMPARE(view->lastTransition().popOut, true);
        QCOMPARE(view->lastTransition().showNextWidgetDirectly, false);
        QCOMPARE(view->lastTransition().duration, 200);
        QCOMPARE(view->lastTransition().easing, QEasingCurve::InQuad);
        settle();
        QCOMPARE(view->currentWidget(), page("resourceInterface"));

        w->stackWidget->setCurrentWidget(page("settingInterface"));
        QCOMPARE(view->lastTransition().popOut, true);
        settle();

        // The two setters of the container differ: setCurrentWidget() above ran the pop-out
        // switch, while setting an index runs the plain one with its 300 ms.
        w->stackWidget->setCurrentIndex(0);
        QCOMPARE(view->lastTransition().popOut, false);
        QCOMPARE(view->lastTransition().duration, 300);
        settle();
        QCOMPARE(view->currentIndex(), 0);
    }

    void paneAndHistoryFollowEveryChange()
    {
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        // Taken as the base because building the window may have left entries of its own. The
        // three keys below differ from the start page and from each other, so each adds one.
        const int before = qrouter().count();
        for (const char *key : {"resourceInterface", "settingInterface", "toolInterface"}) {
            w->stackWidget->setCurrentWidget(page(key));
            // These are pop-out switches, so the pane and the router are compared only after the
            // page has really changed.
            settle();
            QCOMPARE(w->navigationInterface->currentItem(), QString(key));
            QCOMPARE(qrouter().currentKey(w->stackWidget), QString(key));
        }
        QCOMPARE(qrouter().count(), before + 3);
    }

    void switchShowsThePageFromItsTop()
    {
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        auto *extract = w->modpackExtractInterface;
        auto *tall = new QWidget;
        // Gives the scroll bar a range well beyond 700. With short content setValue(700) would be
        // cut to the maximum and the test would prove nothing.
        tall->setMinimumHeight(5000);
        extract->setWidget(tall);
        w->switchTo(extract);
        settle();
        extract->verticalScrollBar()->setValue(700);
        QCOMPARE(extract->verticalScrollBar()->value(), 700);
        // Switching to the page that is already current scrolls it back too.
        w->switchTo(extract);
        QCOMPARE(extract->verticalScrollBar()->value(), 0);
        // Scrolled down again before leaving, so that the return to the page has something to
        // reset, this time with false as the second argument.
        extract->verticalScrollBar()->setValue(700);
        w->switchTo(w->workInterface);
        settle();
        w->switchTo(extract, false);
        settle();
        QCOMPARE(extract->verticalScrollBar()->value(), 0);
    }

    void titleBarPlacementAndMinimumWidth()
    {
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        const int height = w->titleBar()->height();
        w->resize(1000, 700);
        // The bar starts 46 pixels from the left and takes the rest of the width: 1000 - 46 = 954.
        QCOMPARE(w->titleBar()->geometry(), QRect(46, 0, 954, height));
        w->resize(500, 700);
        // The 500 asked for is below the minimum width, so the window stops at 760 and the bar
        // gets 760 - 46 = 714.
        QCOMPARE(w->width(), 760);
        QCOMPARE(w->titleBar()->geometry(), QRect(46, 0, 714, height));
        // The page column starts 48 pixels down, under the title strip.
        QCOMPARE(w->stackWidget->y(), 48);
    }

    void avatarAndSupportSignalOpenTheSupportPage()
    {
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        QWidget *avatar = w->navigationInterface->widget("avatar");
        QTest::mouseClick(avatar, Qt::LeftButton, {}, avatar->rect().center());
        QCOMPARE(urls->opened, QList<QUrl>{QUrl(QString::fromLatin1(qm::config::SUPPORT_URL))});
        // The avatar is not selectable, so the click opens the link but moves neither the
        // selection nor the page.
        QCOMPARE(w->navigationInterface->currentItem(), QString("workInterface"));
        QCOMPARE(w->stackWidget->view->currentIndex(), 0);

        emit qm::signalBus().supportSignal();
        // Exactly one more than after the click: one signal opens the link once.
        QCOMPARE(urls->opened.size(), 2);
        QCOMPARE(urls->opened.last(), QUrl(QString::fromLatin1(qm::config::SUPPORT_URL)));
    }

    void closingStopsAndWaitsForWorkers()
    {
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        // Destroying a QThread that still runs aborts the program, so close() must have ended all
        // three before they go out of scope.
        LoopingWorker translate, scan, pack;
        // The callback only asks the worker to stop. Waiting for its end is left to the window.
        w->workInterface->workers.add(&translate, [&] { translate.stopRequested = true; });
        w->modpackExtractInterface->workers.add(&scan, [&] { scan.stopRequested = true; });
        w->generateResourcepackInterface->workers.add(&pack, [&] { pack.stopRequested = true; });
        for (QThread *t : {static_cast<QThread *>(&translate), static_cast<QThread *>(&scan),
                           static_cast<QThread *>(&pack)})
            t->start();
        QVERIFY(w->close());
        // Nothing in the test waits for the threads, so this holds only if close() itself blocked
        // until they ended.
        QVERIFY(translate.isFinished());
        QVERIFY(scan.isFinished());
        QVERIFY(pack.isFinished());
    }
};

SHELL_TEST(MainWindowTest);
#include "main_window_test.moc"
