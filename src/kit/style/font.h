// The kit's font: the UI families with a pixel size, for widgets that set their own size.
#pragma once

#include <QFont>

class QWidget;

namespace qm::kit {

QFont getFont(int pixelSize = 14, QFont::Weight weight = QFont::Normal);
void setFont(QWidget *widget, int pixelSize = 14, QFont::Weight weight = QFont::Normal);

} // namespace qm::kit
