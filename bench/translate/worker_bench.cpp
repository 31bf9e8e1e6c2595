// The worker's own cost per row: a 50,000-row document through LangTranslateThread with an
// instant back end, every report delivered to a receiver on another thread, while a stand-in
// GUI thread reads and edits rows once per millisecond and times each access (the lock wait and
// the access itself).
#include "common/json/json.h"
#include "common/lang/lang.h"
#include "common/translate/lang_translate_thread.h"

#include <QDir>
#include <QFile>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QThread>
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>

using qm::translate::LangTranslateThread;
using qm::translate::Translation;

namespace {

constexpr int kRows = 50000;

// Hands the text straight back as its translation and ignores the deadline, so the time measured
// is the worker's and not a service's.
class InstantTranslator : public qm::translate::Translator
{
public:
    InstantTranslator() : Translator(qm::translate::StartupSettings{std::nullopt, false, "m"}, nullptr) {}

protected:
    Translation dispatch(const QString &text, const qm::translate::Deadline &) override
    {
        return Translation{text};
    }
};

// Writes the rows to a JSON file and loads them through read_lang, so the document is built by the
// normal reading path. Gives null when the file cannot be opened.
std::shared_ptr<qm::lang::Lang> make_document(const QString &folder)
{
    boost::json::object object;
    for (int i = 0; i < kRows; ++i)
        object[qm::json::to_json_string(QStringLiteral("item.quillmere.entry_%1").arg(i))] =
            qm::json::to_json_value(QStringLiteral("Use &aEmerald on #minecraft:stone, row %1").arg(i));
    const QString path = folder + QStringLiteral("/en_us.json");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return nullptr;
    file.write(QByteArray::fromStdString(qm::json::dumps(object, 4)));
    // Closed first so that read_lang finds the whole file.
    file.close();
    auto doc = std::make_shared<qm::lang::Lang>();
    doc->read_lang(path);
    return doc;
}

void BM_WorkerFiftyThousandRows(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString old = QDir::currentPath();
    // Anything written to a relative path during the run lands in the temporary folder; the old
    // directory is restored at the end.
    QDir::setCurrent(dir.path());
    auto doc = make_document(dir.path());
    if (!doc) {
        state.SkipWithError("cannot write the document");
        return;
    }

    QThread receiver_thread;
    receiver_thread.start();
    QObject receiver;
    // The lambdas below use this object as their context, so they run in its thread's event loop
    // and each report costs a queued delivery.
    receiver.moveToThread(&receiver_thread);

    double worst_lock_us = 0;
    long long slow_accesses = 0;
    long long accesses = 0;
    long long reports = 0;
    for (auto _ : state) {
        LangTranslateThread worker({*doc}, std::make_unique<InstantTranslator>());
        // Counted on the receiver thread and read on this one, hence atomic. Queued calls to one
        // object run in the order posted, so reports sent ahead of the closing signal are counted
        // before it releases the semaphore.
        std::atomic<long long> received{0};
        QSemaphore done;
        QObject::connect(&worker, &LangTranslateThread::progress, &receiver, [&](int) { ++received; });
        QObject::connect(&worker, &LangTranslateThread::index, &receiver, [&](const QString &) { ++received; });
        QObject::connect(&worker, &LangTranslateThread::info, &receiver, [&](const QString &) { ++received; });
        QObject::connect(&worker, &LangTranslateThread::remain_time, &receiver, [&](const QString &) { ++received; });
        QObject::connect(&worker, &LangTranslateThread::finished, &receiver, [&] { done.release(); });
        // An error releases the semaphore as well, otherwise the loop below would not end.
        QObject::connect(&worker, &LangTranslateThread::error, &receiver, [&](const QString &) { done.release(); });
        worker.start();
        // The stand-in GUI thread: one read and one edit per millisecond, each timed.
        qsizetype i = 0;
        // The semaphore is also the clock: the call waits up to 1 ms for the end signal, and each
        // timeout leads to one read and one edit.
        while (!done.tryAcquire(1, 1)) {
            const auto t0 = std::chrono::steady_clock::now();
            (void)doc->lang_bilingual_list->row(i % kRows);
            // Edits a different row from the one read, except where both indexes meet: pass 10
            // reads row 10 and edits row 70, pass 8000 edits row 6000. As 7 and 50,000 share no
            // factor, the edits reach all rows in time.
            doc->lang_bilingual_list->set_translation((i * 7) % kRows, QStringLiteral("手改"));
            const std::chrono::duration<double, std::micro> waited = std::chrono::steady_clock::now() - t0;
            worst_lock_us = std::max(worst_lock_us, waited.count());
            slow_accesses += waited.count() > 1000.0;
            ++accesses;
            ++i;
        }
        // The end signal can arrive before the thread has stopped, and the worker must not be
        // destroyed until it has.
        worker.wait();
        reports += received.load();
    }
    state.counters["rows_per_s"] = benchmark::Counter(double(kRows) * state.iterations(), benchmark::Counter::kIsRate);
    state.counters["reports_per_run"] = double(reports) / double(state.iterations());
    // The worst wait and the access counts cover all iterations together; only the reports are
    // averaged per run.
    state.counters["gui_worst_lock_us"] = worst_lock_us;
    state.counters["gui_accesses"] = double(accesses);
    state.counters["gui_accesses_over_1ms"] = double(slow_accesses);

    // The event loop has to end before the QThread is destroyed, as destroying a running one
    // aborts the program.
    receiver_thread.quit();
    receiver_thread.wait();
    QDir::setCurrent(old);
}
// Wall time is used because the work happens on other threads, which this thread's CPU time would
// miss.
BENCHMARK(BM_WorkerFiftyThousandRows)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

} // namespace

