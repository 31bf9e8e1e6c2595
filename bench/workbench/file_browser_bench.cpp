// The file browser's costs on the GUI thread: both conversions of a 50,000-entry language file
// (bytes only, and with the disk), rooting the browser at a folder of 20,000 files, and the
// longest stall of the event loop while those rows arrive, beside Qt's model and tree alone.
#include "common/config/config.h"
#include "common/json/json.h"
#include "common/lang/lang_convert.h"
#include "common/lang/lang_file.h"
#include "kit/widgets/item_views.h"
#include "view/work/file_browser.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

namespace {

constexpr int kEntries = 50000;
constexpr int kFiles = 20000;

struct LanguageFiles
{
    QTemporaryDir dir;
    QByteArray lang;
    QByteArray json;
    QString langPath;
    QString jsonPath;

    LanguageFiles()
    {
        boost::json::object data;
        data.reserve(kEntries);
        for (int i = 0; i < kEntries; ++i) {
            const std::string n = std::to_string(i);
            data["item.examplemod.material_" + n + ".name"] =
                "Refined Material " + n + " \xC2\xA7" "7(tier " + std::to_string(i % 9) + ") \"quoted\"";
        }
        lang = QByteArray::fromStdString(qm::lang::lang_text(data));
        json = QByteArray::fromStdString(qm::json::dumps(data, 4));
        langPath = dir.filePath(QStringLiteral("en_us.lang"));
        jsonPath = dir.filePath(QStringLiteral("zh_cn.json"));
        QFile l(langPath), j(jsonPath);
        l.open(QIODevice::WriteOnly);
        l.write(lang);
        j.open(QIODevice::WriteOnly);
        j.write(json);
    }
};

LanguageFiles &language_files()
{
    static LanguageFiles files;
    return files;
}

void BM_LangToJsonBytes(benchmark::State &state)
{
    const auto &f = language_files();
    for (auto _ : state)
        benchmark::DoNotOptimize(qm::lang::lang_to_json_bytes(f.lang, QStringLiteral("en_us.lang")));
    state.SetBytesProcessed(state.iterations() * f.lang.size());
}
BENCHMARK(BM_LangToJsonBytes)->Unit(benchmark::kMillisecond);

void BM_JsonToLangBytes(benchmark::State &state)
{
    const auto &f = language_files();
    for (auto _ : state)
        benchmark::DoNotOptimize(qm::lang::json_to_lang_bytes(f.json, QStringLiteral("zh_cn.json")));
    state.SetBytesProcessed(state.iterations() * f.json.size());
}
BENCHMARK(BM_JsonToLangBytes)->Unit(benchmark::kMillisecond);

// As the menu entry runs it: read, convert, write through QSaveFile.
void BM_ConvertFile(benchmark::State &state)
{
    const auto &f = language_files();
    const bool toJson = state.range(0) == 0;
    for (auto _ : state)
        qm::lang::convert_file(toJson ? f.langPath : f.jsonPath,
                               toJson ? qm::lang::Conversion::LangToJson : qm::lang::Conversion::JsonToLang);
    state.SetLabel(toJson ? "lang to json" : "json to lang");
}
BENCHMARK(BM_ConvertFile)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

QString &many_files_folder()
{
    static QTemporaryDir dir;
    static QString folder = [] {
        const QString f = dir.filePath(QStringLiteral("work"));
        QDir().mkpath(f);
        for (int i = 0; i < 100; ++i)
            QDir().mkpath(f + QStringLiteral("/mod_%1").arg(i));
        for (int i = 0; i < kFiles - 100; ++i) {
            QFile file(f + QStringLiteral("/entry_%1.lang").arg(i));
            file.open(QIODevice::WriteOnly);
        }
        return f;
    }();
    return folder;
}

// The widget under test: the browser, or Qt's model and tree set up as the browser sets them
// up but without anything of ours.
struct Panel
{
    std::unique_ptr<QWidget> widget;
    QFileSystemModel *model = nullptr;
    QTreeView *tree = nullptr;
};

Panel make_panel(bool ours)
{
    Panel p;
    if (ours) {
        auto *b = new FileBrowser(qm::cfg().workFolder);
        p.widget.reset(b);
        p.model = b->model;
        p.tree = b->tree_view;
    } else {
        p.widget = std::make_unique<QWidget>();
        p.model = new QFileSystemModel(p.widget.get());
        p.model->setRootPath(many_files_folder());
        p.tree = new QTreeView(p.widget.get());
        p.tree->setModel(p.model);
        p.tree->header()->hide();
        p.tree->setRootIndex(p.model->index(many_files_folder()));
    }
    p.widget->resize(256, 1000);
    p.tree->resize(256, 1000);
    return p;
}

// Time to build and root the panel (what the GUI thread waits for before it goes on).
void BM_RootAtManyFiles(benchmark::State &state)
{
    qm::cfg().set(qm::cfg().workFolder, many_files_folder());
    for (auto _ : state) {
        Panel p = make_panel(state.range(0) == 1);
        benchmark::DoNotOptimize(p.tree->rootIndex());
        state.PauseTiming();
        p.widget.reset();
        state.ResumeTiming();
    }
    state.SetLabel(state.range(0) == 1 ? "FileBrowser" : "Qt model and tree");
}
BENCHMARK(BM_RootAtManyFiles)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// Shown panel, rows arriving in the background: the whole time until all are listed and sorted,
// and the longest gap between two turns of the event loop meanwhile.
void BM_RowsArrive(benchmark::State &state)
{
    qm::cfg().set(qm::cfg().workFolder, many_files_folder());
    double worstStall = 0;
    for (auto _ : state) {
        Panel p = make_panel(state.range(0) == 1);
        p.widget->show();
        QElapsedTimer sinceLast;
        double stall = 0;
        QTimer tick;
        tick.setInterval(0);
        QObject::connect(&tick, &QTimer::timeout, [&] {
            stall = std::max(stall, sinceLast.nsecsElapsed() / 1e6);
            sinceLast.restart();
        });
        QElapsedTimer total;
        total.start();
        sinceLast.start();
        tick.start();
        const QModelIndex root = p.model->index(many_files_folder());
        while (p.model->rowCount(root) < kFiles && total.elapsed() < 60000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        // Let the sort and the view's layout of the last batch run.
        for (int i = 0; i < 20; ++i)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        tick.stop();
        worstStall = std::max(worstStall, stall);
        state.PauseTiming();
        p.widget.reset();
        state.ResumeTiming();
    }
    state.counters["max_stall_ms"] = worstStall;
    state.SetLabel(state.range(0) == 1 ? "FileBrowser" : "Qt model and tree");
}
BENCHMARK(BM_RowsArrive)->Arg(1)->Arg(0)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace
