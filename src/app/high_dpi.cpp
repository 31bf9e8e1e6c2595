/*
 * Maps one setting either to Qt's own scaling or to a fixed factor passed through the environment.
 */
#include "app/high_dpi.h"

#include <QGuiApplication>

QString qm::scale_factor_text(const QVariant &dpiScale)
{
    // QString::number drops a zero fraction, so whole numbers read "1" and "2".
    return QString::number(dpiScale.toDouble(), 'g', 6);
}

void qm::apply_dpi_scale(const QVariant &dpiScale)
{
    if (dpiScale.toString() == QLatin1String("Auto")) {
        QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
        QGuiApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    } else {
        // Qt's own scaling goes off here so that the screen's factor is not multiplied with the
        // fixed one.
        qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
        qputenv("QT_SCALE_FACTOR", scale_factor_text(dpiScale).toLatin1());
    }
    QGuiApplication::setAttribute(Qt::AA_UseHighDpiPixmaps);
}
