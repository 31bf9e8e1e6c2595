// Entry point: the fixed start-up sequence, then the main window and Qt's event loop.
#include "common/util/startup.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char *argv[])
{
    qm::util::start_before_application();
    QApplication app(argc, argv);
    qm::util::start_after_application();
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Quillmere"));
    window.show();
    return app.exec();
}
