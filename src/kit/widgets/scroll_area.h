// The kit's scroll areas. ScrollArea sets no style sheet of its own, so the pages' sheets decide
// its look (select it as "qm--kit--ScrollArea"). SingleDirectionScrollArea scrolls along one
// direction only and turns the mouse wheel into that direction.
#pragma once

#include <QScrollArea>

namespace qm::kit {

class ScrollArea : public QScrollArea
{
    Q_OBJECT
public:
    explicit ScrollArea(QWidget *parent = nullptr);
};

class SingleDirectionScrollArea : public ScrollArea
{
    Q_OBJECT
public:
    explicit SingleDirectionScrollArea(QWidget *parent = nullptr, Qt::Orientation orient = Qt::Vertical);
    Qt::Orientation orientation() const { return m_orient; }

protected:
    void wheelEvent(QWheelEvent *e) override;

private:
    Qt::Orientation m_orient;
};

} // namespace qm::kit
