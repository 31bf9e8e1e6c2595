// Qt's own texts in the program's language: the file and folder choosers, the input dialogs
// and the standard buttons ("OK", "Cancel") come from Qt, which speaks English unless its
// Simplified Chinese catalogue is installed on the application.
#pragma once

#include <QLibraryInfo>
#include <QString>

class QCoreApplication;
class QTranslator;

namespace qm {

// Loads Qt's zh_CN catalogue ("qt_zh_CN", which draws in the module catalogues, else
// "qtbase_zh_CN") from `folder` and installs it on `app`, which owns it. Null when neither
// is there: Qt's dialogs then stay English, and nothing else changes.
QTranslator *install_qt_chinese(QCoreApplication &app,
                                const QString &folder = QLibraryInfo::location(QLibraryInfo::TranslationsPath));

} // namespace qm
