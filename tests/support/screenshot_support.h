// What the picture programs share: waiting until the main window's page change has settled,
// and saving a widget as a PNG file (its path printed, for the person who looks at them).
#pragma once

#include "app/main_window.h"
#include "app/stacked_widget.h"
#include "kit/widgets/stacked_widget.h"

#include <QDir>
#include <QElapsedTimer>
#include <QTest>

#include <cstdio>

namespace qm::test {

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
