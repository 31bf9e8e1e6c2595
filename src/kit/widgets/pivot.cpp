/*
 * Each route key maps to one button in m_items, while m_order keeps the insertion order that the
 * hash does not. Clicks and callers both go through setCurrentItem, which updates the selection
 * flags, moves the indicator and then emits the signal. The indicator is no widget: moveIndicator
 * works out its left edge, m_indicatorX holds the position, and paintEvent draws the line there.
 */
#include "kit/widgets/pivot.h"

#include "kit/style/font.h"
#include "kit/style/style_sheet.h"
#include "kit/theme/theme_manager.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QStyle>
#include <QVariantAnimation>

namespace qm::kit {

PivotItem::PivotItem(const QString &text, QWidget *parent) : QPushButton(text, parent)
{
    setCursor(Qt::PointingHandCursor);
    setFlat(true);
    setFont(getFont(16));
}

void PivotItem::setSelected(bool on)
{
    if (m_selected == on)
        return;
    m_selected = on;
    // Style sheets can select on this property, but Qt does not re-evaluate such selectors when it
    // changes; the unpolish and polish below force that.
    setProperty("isSelected", on);
    style()->unpolish(this);
    style()->polish(this);
    update();
}

Pivot::Pivot(QWidget *parent) : QWidget(parent)
{
    StyleManager::ensureInstalled();
    m_layout = new QHBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    m_layout->setAlignment(Qt::AlignLeft);
    m_ani = new QVariantAnimation(this);
    m_ani->setDuration(150);
    m_ani->setEasingCurve(QEasingCurve::OutQuad);
    connect(m_ani, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        m_indicatorX = v.toReal();
        update();
    });
}

PivotItem *Pivot::addItem(const QString &routeKey, const QString &text, std::function<void()> onClick)
{
    // A repeated key returns the existing button, and the new text and action are dropped.
    if (m_items.contains(routeKey))
        return m_items.value(routeKey);
    auto *item = new PivotItem(text, this);
    item->setObjectName(routeKey);
    item->setProperty("routeKey", routeKey);
    m_items.insert(routeKey, item);
    m_order << routeKey;
    m_layout->addWidget(item, 0, Qt::AlignLeft);
    connect(item, &QPushButton::clicked, this, [this, routeKey, onClick] {
        // The selection changes first, so the action already sees the new current key. Clicking
        // the current item again still runs the action, though no change is signalled.
        setCurrentItem(routeKey);
        if (onClick)
            onClick();
    });
    // The first item becomes current by itself, so currentItemChanged is emitted inside this call.
    if (m_current.isEmpty())
        setCurrentItem(routeKey);
    return item;
}

void Pivot::setCurrentItem(const QString &routeKey)
{
    if (!m_items.contains(routeKey) || routeKey == m_current)
        return;
    m_current = routeKey;
    for (auto it = m_items.cbegin(); it != m_items.cend(); ++it)
        it.value()->setSelected(it.key() == routeKey);
    moveIndicator(isVisible());
    Q_EMIT currentItemChanged(routeKey);
}

void Pivot::moveIndicator(bool animate)
{
    PivotItem *item = currentItem();
    if (!item)
        return;
    m_indicatorWidth = 16;
    // Centres the line under the item: x 100 and width 60 give 100 + 30 - 8 = 122.
    const qreal target = item->x() + item->width() / 2.0 - m_indicatorWidth / 2.0;
    m_ani->stop();
    if (animate) {
        // A slide interrupted by another switch starts from where the line stands.
        m_ani->setStartValue(m_indicatorX);
        m_ani->setEndValue(target);
        m_ani->start();
    } else {
        m_indicatorX = target;
        update();
    }
}

void Pivot::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    moveIndicator(false);
}

void Pivot::paintEvent(QPaintEvent *)
{
    if (!currentItem())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(isDarkTheme() ? themeColor().lighter(125) : themeColor());
    p.drawRoundedRect(QRectF(m_indicatorX, height() - 3, m_indicatorWidth, 3), 1.5, 1.5);
}

} // namespace qm::kit
