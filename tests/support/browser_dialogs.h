// For tests of the file browser: any text or folder dialog the test did not plan for ends the
// test at once, instead of waiting for an answer no one gives.
#pragma once

#include "view/work/file_browser.h"

#include <QString>
#include <QtGlobal>

namespace qm::test {

inline void refuse_browser_dialogs()
{
    FileBrowser::textDialog = [](QWidget *, const QString &title, const QString &, const QString &, bool *ok) {
        qFatal("unexpected text dialog %s", qPrintable(title));
        *ok = false;
        return QString();
    };
    FileBrowser::folderDialog = [](QWidget *, const QString &title, const QString &) {
        qFatal("unexpected folder dialog %s", qPrintable(title));
        return QString();
    };
}

} // namespace qm::test
