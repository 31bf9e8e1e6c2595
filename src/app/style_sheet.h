// The program's own style sheets, one per kind of page or widget, each in a light and a
// dark variant under ":/qss/<theme>/<name>.qss". A page applies its member to itself while
// it is built; the kit then gives it the other variant whenever the theme changes.
#pragma once

#include "kit/style/style_sheet.h"

#include <QString>

namespace qm {

class StyleSheet : public kit::StyleSheetBase
{
public:
    static const StyleSheet LINK_CARD;
    static const StyleSheet FILE_BROWSER;
    static const StyleSheet MAIN_WINDOW;
    static const StyleSheet WORK_INTERFACE;
    static const StyleSheet VIEW_INTERFACE;
    static const StyleSheet SETTING_INTERFACE;
    static const StyleSheet NAVIGATION_VIEW_INTERFACE;

    // The sheet's file name without folder and extension, such as "main_window".
    const QString &value() const { return m_value; }
    // ":/qss/" + "light" or "dark" + "/" + value + ".qss"; Auto stands for the theme the kit
    // has resolved at the moment of the call, so no path names an automatic theme.
    QString path(kit::Theme theme = kit::Theme::Auto) const override;

private:
    explicit StyleSheet(const char *value) : m_value(QString::fromLatin1(value)) {}
    QString m_value;
};

} // namespace qm
