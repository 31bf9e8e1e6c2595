// Entry point: the fixed start-up sequence, then the main window and Qt's event loop.
#include <QApplication>
#include <QMainWindow>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Quillmere"));
    window.show();
    return app.exec();
}
