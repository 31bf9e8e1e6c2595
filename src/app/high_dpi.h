// The high-DPI set-up that the entry point makes from the "DpiScale" setting, before the
// application object exists (Qt reads these attributes and variables when it starts).
#pragma once

#include <QVariant>

namespace qm {

// "Auto" lets Qt scale by the screen (pass-through rounding); a number fixes the scale
// through QT_ENABLE_HIGHDPI_SCALING=0 and QT_SCALE_FACTOR. High-DPI pixmaps are on in
// both cases.
void apply_dpi_scale(const QVariant &dpiScale);

// The number as Qt's scale-factor variable expects it: "1", "1.25", "1.5", "1.75", "2".
QString scale_factor_text(const QVariant &dpiScale);

} // namespace qm
