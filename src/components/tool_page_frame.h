// The frame the extraction and resource-pack pages share: a vertical scroll area whose viewport
// leaves 80 pixels above for the page's title and 20 below, the title at 36,30, and the cards
// stacked by an expand layout (spacing 28, margins 36/10/36/0) in the setting pages' sheet.
#pragma once

#include "kit/widgets/scroll_area.h"

#include <initializer_list>

class QLabel;

namespace qm::kit {
class ExpandLayout;
}

class ToolPageFrame : public qm::kit::ScrollArea
{
public:
    using qm::kit::ScrollArea::ScrollArea;

protected:
    // Puts `scrollWidget` ("scrollWidget") into the page and `title` ("packLabel") above it, and
    // applies the sheet.
    void applyFrame(QWidget *scrollWidget, QLabel *title);
    // Places the title and adds the widgets to the layout, top to bottom.
    static void layOutPage(QLabel *title, qm::kit::ExpandLayout *layout, std::initializer_list<QWidget *> widgets);
};
