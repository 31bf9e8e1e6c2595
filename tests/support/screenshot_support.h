// What the picture programs share: the theme switch, showing the window as the program does,
// waiting until the main window's page change has settled, and saving a widget as a PNG file
// (its path printed, for the person who looks at them).
#pragma once

#include "app/main_window.h"
#include "app/stacked_widget.h"
#include "common/config/config.h"
#include "kit/theme/theme_manager.h"
#include "kit/widgets/stacked_widget.h"

#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>

#include <cstdio>

namespace qm::test {

// Switches the settings and the kit to the theme; gives the pictures' name prefix.
inline QString use_theme(qm::kit::Theme theme)
{
    auto &cfg = qm::cfg();
    cfg.set(cfg.themeMode, QVariant::fromValue(theme));
    qm::kit::setTheme(theme);
    return theme == qm::kit::Theme::Dark ? QStringLiteral("dark_") : QStringLiteral("light_");
}

// Shows the window as the program does: the primary screen less 40 pixels of height.
inline bool show_as_at_start(MainWindow &w)
{
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    w.setGeometry(screen.x(), screen.y(), screen.width(), screen.height() - 40);
    w.show();
    return QTest::qWaitForWindowExposed(&w);
}

inline void settle(MainWindow &w)
{
    QElapsedTimer t;
    t.start();
    while (w.stackWidget->view->isAnimating() && t.elapsed() < 3000)
        QTest::qWait(20);
    QTest::qWait(150); // let the page's own fade-in paint
}

inline bool save_png(QWidget &w, const QString &dir, const QString &name)
{
    const QString path = QDir(dir).filePath(name + QStringLiteral(".png"));
    if (!w.grab().save(path)) {
        std::fprintf(stderr, "could not write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}

} // namespace qm::test
