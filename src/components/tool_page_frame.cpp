/*
 * Sets up the shared page frame in two steps, the scroll area with its sheet and then the stacked
 * cards; both work on widgets the page has made.
 */
#include "components/tool_page_frame.h"

#include "app/style_sheet.h"
#include "kit/widgets/expand_layout.h"

#include <QLabel>

void ToolPageFrame::applyFrame(QWidget *scrollWidget, QLabel *title)
{
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setViewportMargins(0, 80, 0, 20);
    setWidget(scrollWidget);
    setWidgetResizable(true);
    // Both names are set before the sheet is applied, so its name selectors can match.
    scrollWidget->setObjectName(QStringLiteral("scrollWidget"));
    title->setObjectName(QStringLiteral("packLabel"));
    qm::StyleSheet::SETTING_INTERFACE.apply(this);
}

void ToolPageFrame::layOutPage(QLabel *title, qm::kit::ExpandLayout *layout, std::initializer_list<QWidget *> widgets)
{
    title->move(36, 30);
    layout->setSpacing(28);
    layout->setContentsMargins(36, 10, 36, 0);
    for (QWidget *w : widgets)
        layout->addWidget(w);
}
