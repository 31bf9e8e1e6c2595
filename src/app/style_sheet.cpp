#include "app/style_sheet.h"

#include "kit/theme/theme_manager.h"

namespace qm {

const StyleSheet StyleSheet::LINK_CARD("link_card");
const StyleSheet StyleSheet::FILE_BROWSER("file_browser");
const StyleSheet StyleSheet::MAIN_WINDOW("main_window");
const StyleSheet StyleSheet::WORK_INTERFACE("work_interface");
const StyleSheet StyleSheet::VIEW_INTERFACE("view_interface");
const StyleSheet StyleSheet::SETTING_INTERFACE("setting_interface");
const StyleSheet StyleSheet::NAVIGATION_VIEW_INTERFACE("navigation_view_interface");

QString StyleSheet::path(kit::Theme theme) const
{
    return QStringLiteral(":/qss/%1/%2.qss").arg(kit::themeFolder(theme), m_value);
}

} // namespace qm
