#include "app/qt_catalogue.h"

#include <QCoreApplication>
#include <QTranslator>

#include <memory>

namespace qm {

QTranslator *install_qt_chinese(QCoreApplication &app, const QString &folder)
{
    auto translator = std::make_unique<QTranslator>(&app);
    for (const char *name : {"qt_zh_CN", "qtbase_zh_CN"}) {
        if (translator->load(QString::fromLatin1(name), folder) && !translator->isEmpty()) {
            QCoreApplication::installTranslator(translator.get());
            return translator.release();
        }
    }
    return nullptr;
}

} // namespace qm
