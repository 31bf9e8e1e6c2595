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

// The folder named as the program's one argument, made when missing; empty (after printing
// the usage) when the argument is missing.
inline QString picture_folder(int argc, char **argv, const char *program)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_DIR\n", program);
        return QString();
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(out);
    return out;
}

// Gives the window the program's geometry: the primary screen less 40 pixels of height.
inline void place_as_at_start(QWidget &w)
{
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    w.setGeometry(screen.x(), screen.y(), screen.width(), screen.height() - 40);
}

// Places and shows the window as the program does.
inline bool show_as_at_start(MainWindow &w)
{
    place_as_at_start(w);
    w.show();
    return QTest::qWaitForWindowExposed(&w);
}

// Waits for the page change to end, then `ms` more for the page's own fade-in to paint.
inline void settle(MainWindow &w, int ms = 150)
{
    QElapsedTimer t;
    t.start();
    while (w.stackWidget->view->isAnimating() && t.elapsed() < 3000)
        QTest::qWait(20);
    QTest::qWait(ms);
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
