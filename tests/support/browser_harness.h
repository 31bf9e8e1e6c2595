// For tests of the file browser: a shown host window holding the browser over a work folder of
// the test's own, the bars it raises, and the bytes of the files it touched.
#pragma once

#include "common/config/config.h"
#include "kit/widgets/info_bar.h"
#include "kit/widgets/item_views.h"
#include "kit/widgets/menu.h"
#include "view/work/file_browser.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileSystemModel>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QList>
#include <QSignalSpy>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

namespace qm::test {

// The file's bytes, or "(missing)" when it cannot be read.
inline QByteArray bytes_of(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
}

struct Bar
{
    qm::kit::InfoBarIcon kind;
    QString title;
    QString content;
};

// Every bar at the bottom right of `host`, checked for the common form of the browser's bars:
// one of another form has "(bad form)" for its title.
inline QList<Bar> bars_on(const QWidget *host)
{
    using qm::kit::InfoBar;
    QList<Bar> out;
    for (InfoBar *b : InfoBar::barsOn(host, qm::kit::InfoBarPosition::BottomRight)) {
        // Paths in a bar may carry zero-width break opportunities after their separators.
        const QString content = QString(b->content()).remove(QChar(0x200B));
        if (b->duration() != 1500 || !b->isClosable() || b->orientation() != Qt::Horizontal)
            out.append({b->iconKind(), QStringLiteral("(bad form)"), content});
        else
            out.append({b->iconKind(), b->title(), content});
    }
    return out;
}

// Each bar as "kind|title|content".
inline QStringList bar_lines(const QList<Bar> &bars)
{
    QStringList out;
    for (const Bar &b : bars)
        out << QStringLiteral("%1|%2|%3").arg(int(b.kind)).arg(b.title, b.content);
    return out;
}

// All bars on one line, separated by "; ".
inline QString describe(const QList<Bar> &bars)
{
    return bar_lines(bars).join(QStringLiteral("; "));
}

// A host window (the browser's parent, standing in for the work page's content area) with the
// browser and a line edit beside it, over the work folder `root` = `base`/work of a temporary
// folder. The work folder is made, then handed to `fill`; the settings point at it.
struct BrowserHarness
{
    QTemporaryDir dir;
    QString base; // the temporary folder, canonical
    QString root; // the work folder
    std::unique_ptr<QWidget> host;
    FileBrowser *browser = nullptr;
    QLineEdit *otherEditor = nullptr;

    explicit BrowserHarness(const std::function<void(const QString &)> &fill)
    {
        base = QDir(dir.path()).canonicalPath();
        root = base + QStringLiteral("/work");
        QDir().mkpath(root);
        fill(root);
        auto &cfg = qm::cfg();
        cfg.set(cfg.workFolder, root);
        host = std::make_unique<QWidget>();
        auto *layout = new QHBoxLayout(host.get());
        browser = new FileBrowser(cfg.workFolder);
        browser->setObjectName(QStringLiteral("fileBrowser"));
        layout->addWidget(browser);
        otherEditor = new QLineEdit(host.get());
        layout->addWidget(otherEditor);
        host->resize(800, 600);
    }

    // Shows the host and makes it the active window.
    bool show_active()
    {
        host->show();
        QApplication::setActiveWindow(host.get());
        return QTest::qWaitForWindowActive(host.get());
    }

    // Shows the host, active, and waits until the work folder is listed as `names`.
    bool start(const QStringList &names)
    {
        QSignalSpy loaded(browser->model, &QFileSystemModel::directoryLoaded);
        if (!show_active())
            return false;
        return wait_listed(root, names, &loaded);
    }

    // Waits until the model has listed `folder` and sorted its rows into `names`.
    bool wait_listed(const QString &folder, const QStringList &names, QSignalSpy *loaded = nullptr)
    {
        std::optional<QSignalSpy> own;
        if (!loaded)
            loaded = &own.emplace(browser->model, &QFileSystemModel::directoryLoaded);
        for (int i = 0; i < 100 && rows(folder) != names; ++i)
            if (!loaded->wait(100) && rows(folder) != names)
                QTest::qWait(0); // the model sorts on a zero timer after the rows arrive
        return rows(folder) == names;
    }

    QStringList rows(const QString &folder) const
    {
        QStringList out;
        const QModelIndex parent = browser->model->index(folder);
        for (int r = 0; r < browser->model->rowCount(parent); ++r)
            out << browser->model->fileName(browser->model->index(r, 0, parent));
        return out;
    }

    QModelIndex at(const QString &rel) const { return browser->model->index(root + QLatin1Char('/') + rel); }
    QString path(const QString &rel) const { return root + QLatin1Char('/') + rel; }

    QString current() const
    {
        const QModelIndex i = browser->tree_view->currentIndex();
        return i.isValid() ? QDir(root).relativeFilePath(browser->model->filePath(i)) : QString();
    }

    qm::kit::RoundMenu *open_menu() const
    {
        for (qm::kit::RoundMenu *m : browser->findChildren<qm::kit::RoundMenu *>(QString(), Qt::FindDirectChildrenOnly))
            if (m->isVisible())
                return m;
        return nullptr;
    }

    // A real context-menu event on the tree's viewport at `pos` (viewport coordinates).
    void context_click(const QPoint &pos) const
    {
        QWidget *viewport = browser->tree_view->viewport();
        QContextMenuEvent event(QContextMenuEvent::Mouse, pos, viewport->mapToGlobal(pos));
        QApplication::sendEvent(viewport, &event);
    }

    void close_menus() const
    {
        for (qm::kit::RoundMenu *m : browser->findChildren<qm::kit::RoundMenu *>())
            m->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

} // namespace qm::test
