// Child process of the high-DPI test: applies one "DpiScale" value the way the entry point
// does, starts a GUI application and prints what Qt ended up with, one "name=value" a line.
#include "app/high_dpi.h"

#include <QGuiApplication>
#include <cstdio>
#include <cstring>

int main(int argc, char **argv)
{
    if (argc != 2)
        return 2;
    // "Auto" is the text, a value with a dot a real number, anything else a whole number,
    // matching how the settings file holds them.
    QVariant value;
    if (std::strcmp(argv[1], "Auto") == 0)
        value = QStringLiteral("Auto");
    else if (std::strchr(argv[1], '.'))
        value = QString::fromLatin1(argv[1]).toDouble();
    else
        value = QString::fromLatin1(argv[1]).toInt();
    qm::apply_dpi_scale(value);

    int fakeArgc = 1;
    QGuiApplication app(fakeArgc, argv);
    const auto env = [](const char *name) {
        return qEnvironmentVariableIsSet(name) ? qgetenv(name) : QByteArray("<unset>");
    };
    std::printf("QT_ENABLE_HIGHDPI_SCALING=%s\n", env("QT_ENABLE_HIGHDPI_SCALING").constData());
    std::printf("QT_SCALE_FACTOR=%s\n", env("QT_SCALE_FACTOR").constData());
    std::printf("scaling=%d\n", int(QGuiApplication::testAttribute(Qt::AA_EnableHighDpiScaling)));
    std::printf("pixmaps=%d\n", int(QGuiApplication::testAttribute(Qt::AA_UseHighDpiPixmaps)));
    std::printf("passthrough=%d\n",
                int(QGuiApplication::highDpiScaleFactorRoundingPolicy()
                    == Qt::HighDpiScaleFactorRoundingPolicy::PassThrough));
    return 0;
}
