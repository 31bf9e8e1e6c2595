// A vertical layout in which every widget keeps its own height and takes the layout's width.
// When a widget changes its height, the parent widget grows or shrinks by the same amount and
// everything below moves, so groups that show or hide cards re-flow at once.
#pragma once

#include <QLayout>
#include <QList>

namespace qm::kit {

class ExpandLayout : public QLayout
{
    Q_OBJECT
public:
    explicit ExpandLayout(QWidget *parent = nullptr);
    ~ExpandLayout() override;

    void addWidget(QWidget *widget);

    void addItem(QLayoutItem *item) override;
    int count() const override { return m_items.size(); }
    QLayoutItem *itemAt(int index) const override;
    QLayoutItem *takeAt(int index) override;
    Qt::Orientations expandingDirections() const override { return Qt::Vertical; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    void setGeometry(const QRect &rect) override;
    QSize sizeHint() const override { return minimumSize(); }
    QSize minimumSize() const override;

protected:
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    int doLayout(const QRect &rect, bool move) const;

    QList<QLayoutItem *> m_items;
    QList<QWidget *> m_widgets;
};

} // namespace qm::kit
