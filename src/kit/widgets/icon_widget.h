// Shows one icon of the kit's icon set (or any QIcon) scaled to the widget's size; the icon
// follows the theme at every repaint.
#pragma once

#include "kit/icons/icon.h"

#include <QWidget>

namespace qm::kit {

class IconWidget : public QWidget
{
    Q_OBJECT
public:
    explicit IconWidget(const IconSource &icon = {}, QWidget *parent = nullptr);
    void setIcon(const IconSource &icon);
    QIcon icon() const { return m_icon.toQIcon(); }

protected:
    void paintEvent(QPaintEvent *e) override;

private:
    IconSource m_icon;
};

} // namespace qm::kit
