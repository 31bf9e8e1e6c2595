// The work page in the main window at common screen sizes (the window as the program places it:
// the screen less 40 pixels of height): what a translator must see without scrolling, and every
// bar of the page and of its browser inside the visible part of the window whatever the scroll.
#include "page_fixture.h"

#include "app/main_window.h"
#include "app/stacked_widget.h"
#include "common/config/config.h"
#include "kit/widgets/command_bar.h"
#include "kit/widgets/info_bar.h"
#include "kit/widgets/item_views.h"
#include "kit/widgets/button.h"
#include "kit/widgets/line_edit.h"
#include "kit/widgets/stacked_widget.h"
#include "support/file_fixtures.h"
#include "view/work/browse_lang_widget.h"
#include "view/work/file_browser.h"
#include "view/work/mc_color_edit.h"
#include "view/work/pivot_interface.h"
#include "view/work/review_lang_widget.h"
#include "view/work/search_interface.h"

#include <QFileSystemModel>
#include <QLabel>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

namespace {

QRect inWindow(const QWidget *w)
{
    return QRect(w->mapTo(w->window(), QPoint()), w->size());
}

// The part of the window where the page's content is seen.
QRect seen(WorkInterface *page)
{
    return inWindow(page->viewport()) & page->window()->rect();
}

struct Named
{
    QString name;
    QWidget *widget;
};

QString describe(const QRect &r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

} // namespace

class FitTest : public QObject
{
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<MainWindow> w;
    WorkInterface *page = nullptr;
    QString work;
    FileBrowser::TextDialog savedDialog;

    void write(const QString &relative, const QByteArray &bytes)
    {
        QVERIFY(qm::test::write_bytes_with_folders(work + "/" + relative, bytes));
    }
    // The main window over a fresh work folder, at `size`, shown on the work page.
    void open(QSize size)
    {
        dir = std::make_unique<QTemporaryDir>();
        work = dir->filePath("work");
        write("mods/x/lang/en_us.json", R"({"a": "Apple"})");
        write("mods/x/lang/bad.json", R"({"a=b": "c"})");
        qm::cfg().set(qm::cfg().workFolder, work);
        w = std::make_unique<MainWindow>();
        w->resize(size);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        page = w->workInterface;
        QTRY_VERIFY(page->isVisible() && !w->stackWidget->view->isAnimating());
        QCOMPARE(w->size(), size);
        QApplication::processEvents();
    }
    // Widgets of the page that stand outside the seen part of the window.
    QStringList outOfView(const std::vector<Named> &widgets)
    {
        QStringList out;
        for (const auto &[name, widget] : widgets) {
            if (!widget->isVisible() || !seen(page).contains(inWindow(widget)))
                out << name + " at " + describe(inWindow(widget)) + " outside " + describe(seen(page));
        }
        return out;
    }
    void scrollTo(double share)
    {
        QScrollBar *bar = page->verticalScrollBar();
        bar->setValue(int(bar->maximum() * share));
        QApplication::processEvents();
    }
    QModelIndex waitForIndex(const QString &relative)
    {
        FileBrowser *browser = page->fileBrowser;
        QModelIndex index;
        if (!QTest::qWaitFor([&] {
                index = browser->model->index(work + "/" + relative);
                return index.isValid();
            }))
            return {};
        return index;
    }

private slots:
    void init() { savedDialog = FileBrowser::textDialog; }
    void cleanup()
    {
        qDeleteAll(w ? w->findChildren<qm::kit::InfoBar *>() : QList<qm::kit::InfoBar *>());
        w.reset();
        FileBrowser::textDialog = savedDialog;
    }

    void theBarsTheSearchAndTheLogsEndNeedNoScroll_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("1366x768") << QSize(1366, 728);
        QTest::newRow("1920x1080") << QSize(1920, 1040);
    }
    void theBarsTheSearchAndTheLogsEndNeedNoScroll()
    {
        QFETCH(QSize, size);
        open(size);
        if (QTest::currentTestFailed())
            return;
        auto *commandBar = page->middleBox->findChild<qm::kit::CommandBar *>();
        QVERIFY(commandBar);
        QCOMPARE(page->verticalScrollBar()->value(), 0);
        const std::vector<Named> first = {
            {"command bar", commandBar},
            {"glossary search box", page->searchDictInterface->lineEdit},
            {"browse view's search box", page->langBrowser->browseInterface->searchWorkEdit},
            {"remaining time", page->remain_time_label},
            {"log", page->transLog},
        };
        QCOMPARE(outOfView(first).join("; "), QString());
        // The shortcut help fits the log as a whole.
        QCOMPARE(page->transLog->verticalScrollBar()->maximum(), 0);
        // The views fill what the command bar leaves.
        QVERIFY(inWindow(commandBar).top() - inWindow(page->langBrowser).bottom() < 40);

        // The review view: its boxes and its row of buttons.
        page->langBrowser->handleJumpToReview(0);
        QApplication::processEvents();
        ReviewLangWidget *review = page->langBrowser->reviewInterface;
        QCOMPARE(outOfView({{"command bar", commandBar},
                            {"translation box", review->text_edit_trans},
                            {"review buttons", review->nextButton}})
                     .join("; "),
                 QString());
    }

    void everyBarStandsInView_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("1366x768") << QSize(1366, 728);
        QTest::newRow("1920x1080") << QSize(1920, 1040);
        // Lower than the page's columns: the page scrolls.
        QTest::newRow("a low window") << QSize(1100, 420);
    }
    void everyBarStandsInView()
    {
        QFETCH(QSize, size);
        open(size);
        if (QTest::currentTestFailed())
            return;
        FileBrowser *browser = page->fileBrowser;
        const QModelIndex folder = waitForIndex("mods/x");
        const QModelIndex bad = waitForIndex("mods/x/lang/bad.json");
        QVERIFY(folder.isValid() && bad.isValid());
        int made = 0;
        FileBrowser::textDialog = [&made](QWidget *, const QString &, const QString &, const QString &, bool *ok) {
            *ok = true;
            return QStringLiteral("new%1").arg(++made);
        };

        for (const double share : {1.0, 0.5, 0.0}) {
            scrollTo(share);
            // A bar of the page, a bar of the browser on its parent and one on itself (a
            // conversion that fails), and one of the glossary panel.
            page->handle_translate_stop();
            browser->tree_view->setCurrentIndex(bad);
            browser->json_to_lang();
            browser->tree_view->setCurrentIndex(folder);
            browser->create_folder();
            page->searchDictInterface->lineEdit->clear();
            page->searchDictInterface->handle_search();

            const QList<qm::kit::InfoBar *> bars = w->findChildren<qm::kit::InfoBar *>();
            QCOMPARE(bars.size(), 4);
            // In view where they appear, and still after the page scrolls on.
            for (const double then : {share, 1.0 - share}) {
                scrollTo(then);
                std::vector<Named> named;
                for (qm::kit::InfoBar *bar : bars)
                    named.push_back({bar->title() + " " + bar->content(), bar});
                QCOMPARE(outOfView(named).join("; "), QString());
            }
            qDeleteAll(bars);
        }
    }
};

WORKPAGE_TEST(FitTest);
#include "fit_test.moc"
