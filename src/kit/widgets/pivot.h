// A pivot: a row of text items, each with a route key; the current one is marked by an accent
// line below it. A click makes an item current and runs its action.
#pragma once

#include <QHash>
#include <QPushButton>
#include <QWidget>

#include <functional>

class QHBoxLayout;
class QVariantAnimation;

namespace qm::kit {

class PivotItem : public QPushButton
{
    Q_OBJECT
public:
    explicit PivotItem(const QString &text, QWidget *parent = nullptr);
    bool isSelected() const { return m_selected; }
    void setSelected(bool on);

private:
    bool m_selected = false;
};

class Pivot : public QWidget
{
    Q_OBJECT
public:
    explicit Pivot(QWidget *parent = nullptr);

    PivotItem *addItem(const QString &routeKey, const QString &text, std::function<void()> onClick = {});
    void setCurrentItem(const QString &routeKey);
    QString currentRouteKey() const { return m_current; }
    PivotItem *currentItem() const { return m_items.value(m_current); }
    PivotItem *item(const QString &routeKey) const { return m_items.value(routeKey); }
    QStringList routeKeys() const { return m_order; }

Q_SIGNALS:
    void currentItemChanged(const QString &routeKey);

protected:
    void paintEvent(QPaintEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;

private:
    void moveIndicator(bool animate);

    QHBoxLayout *m_layout;
    QHash<QString, PivotItem *> m_items;
    QStringList m_order;
    QString m_current;
    qreal m_indicatorX = 0;
    int m_indicatorWidth = 0;
    QVariantAnimation *m_ani;
};

} // namespace qm::kit
