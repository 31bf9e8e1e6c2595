// A translation run's worker storing results into the shared rows while the translator types
// and steps in the review view: every store into the row on show reaches the editor through
// refresh_row, nothing the view shows is written back, and no access races (run under TSan);
// large caches handed over from their reading thread.
#include "views_registry.h"

#include "view/work/mc_color_edit.h"
#include "view/work/review_lang_widget.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <atomic>
#include <string>
#include <thread>

using qm::lang::Column;

namespace {

// The worker's per-row report, a queued signal as a worker thread's signals are.
class Reporter : public QObject
{
    Q_OBJECT
Q_SIGNALS:
    void stored(qsizetype row);
};

} // namespace

class ReviewThreadsTest : public QObject
{
    Q_OBJECT

private slots:
    void workerStoresWhileTheTranslatorEdits()
    {
        constexpr int kRows = 12;
        const auto rows = viewstest::numbered_rows(kRows);
        QWidget window;
        auto *view = new ReviewLangWidget(rows, viewstest::matcher());
        (new QVBoxLayout(&window))->addWidget(view);
        window.resize(1000, 800);
        window.show();
        QApplication::setActiveWindow(&window);
        QVERIFY(QTest::qWaitForWindowActive(&window));
        view->text_edit_trans->setFocus();

        qRegisterMetaType<qsizetype>("qsizetype");
        Reporter reporter;
        connect(&reporter, &Reporter::stored, view, &ReviewLangWidget::refresh_row, Qt::QueuedConnection);
        std::atomic<bool> stop{false};
        std::atomic<int> stored{0};
        // The worker: stores each result, then reports the row to the GUI thread, as the
        // work page connects the worker's per-row report to refresh_row.
        std::thread worker([&] {
            for (int round = 0; !stop.load() && round < 400; ++round) {
                for (int i = 0; i < kRows; ++i) {
                    rows->set_machine_result(i, QStringLiteral("机翻 %1 #%2").arg(i).arg(round));
                    emit reporter.stored(i);
                    stored.fetch_add(1);
                }
            }
        });
        for (int step = 0; step < 150; ++step) {
            QTest::keyClicks(view->text_edit_trans, QStringLiteral("x"));
            QCoreApplication::processEvents();
            // What the view shows is the row's value, or the worker's store is still queued.
            if (step % 3 == 0)
                QTest::keyClick(view->text_edit_trans, Qt::Key_D, Qt::ControlModifier);
            if (step % 7 == 0)
                view->prev_data();
        }
        stop.store(true);
        worker.join();
        QCoreApplication::processEvents();
        QVERIFY(stored.load() > 0);

        // No stale editor: the entry on show holds exactly its row's translation.
        const qsizetype shown = view->current_index;
        QCOMPARE(view->text_edit_trans->text(), rows->value(shown, Column::Translation));
        // The machine column is the worker's alone; a row the translator did not touch after
        // the worker's last store keeps that store in both columns.
        for (int i = 0; i < kRows; ++i)
            QVERIFY(rows->value(i, Column::MachineTranslation).startsWith(QStringLiteral("机翻 %1 #").arg(i)));

        // A store now, reported: shown at once and not written back by the next render.
        rows->set_machine_result(shown, QStringLiteral("最后"));
        view->refresh_row(shown);
        QTest::keyClick(view->text_edit_trans, Qt::Key_Shift);
        QCOMPARE(view->text_edit_trans->text(), QStringLiteral("最后"));
        QCOMPARE(rows->value(shown, Column::Translation), QStringLiteral("最后"));
    }

    // The hand-over of caches read on their own thread.
    void largeCachesReadAside()
    {
        const QString cache = viewstest::work_folder() + QStringLiteral("/.vesk/cache");
        QDir().mkpath(cache);
        std::string big = "{";
        for (int i = 0; big.size() < std::size_t(ReviewLangWidget::READ_ASIDE_BYTES) + 1000; ++i)
            big += "\"k" + std::to_string(i) + "\": {\"ori\": \"Text " + std::to_string(i) + "\", \"trans\": \"文字\"},";
        big += R"("stone": {"ori": "Stone", "trans": "石头"}})";
        QFile file(cache + QStringLiteral("/big.json"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(big.data(), qint64(big.size()));
        file.close();
        const auto rows = viewstest::rows({{QStringLiteral("stone"), QStringLiteral("Stone")}});
        {
            ReviewLangWidget view(rows, viewstest::matcher());
            QSignalSpy ready(&view, &ReviewLangWidget::cacheTableReady);
            view.update_table(rows);
            QVERIFY(ready.wait(60000));
            QCOMPARE(view.all_cache_dic->translations_for(QStringLiteral("Stone")), QStringList{QStringLiteral("石头")});
            view.update_table(rows); // destroyed while this read runs: waits for it
        }
        QDir(viewstest::work_folder() + QStringLiteral("/.vesk")).removeRecursively();
    }
};
VIEWS_TEST(ReviewThreadsTest);

#include "views_threads_test.moc"
