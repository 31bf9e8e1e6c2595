/*
 * Stacks a header and a hideable view by hand, without an outer layout: updateHeight fixes the
 * card's total height and resizeEvent places the two parts. The arrow button and the filtered
 * header clicks both go through setExpand. Code that fills the view must call adjustViewSize
 * afterwards, because the view's height does not follow its rows. FolderItem is a separate row
 * widget that only reports its removal.
 */
#include "kit/settings/expand_setting_card.h"

#include "kit/settings/setting_card.h"
#include "kit/widgets/button.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace qm::kit {

ExpandSettingCard::ExpandSettingCard(const IconSource &icon, const QString &title, const QString &content,
                                     QWidget *parent)
    : QFrame(parent)
{
    m_card = new SettingCard(icon, title, content, this);
    m_view = new QFrame(this);
    m_view->setObjectName(QStringLiteral("expandView"));
    m_viewLayout = new QVBoxLayout(m_view);
    m_viewLayout->setContentsMargins(0, 0, 0, 0);
    m_viewLayout->setSpacing(0);
    m_view->hide();

    m_expandButton = new TransparentToolButton(Icon::ChevronDown, m_card);
    m_expandButton->setObjectName(QStringLiteral("expandButton"));
    m_expandButton->setFixedSize(32, 32);
    m_expandButton->setIconSize(QSize(12, 12));
    // Taken before the gap and button are added, so it points just left of them. If the layout
    // held 5 items, the first added widget goes to 5, the next to 6, and the button moves right.
    m_headerInsert = m_card->hBoxLayout()->count();
    m_card->hBoxLayout()->addSpacing(8);
    m_card->hBoxLayout()->addWidget(m_expandButton, 0, Qt::AlignRight);
    m_card->hBoxLayout()->addSpacing(8);
    connect(m_expandButton, &QToolButton::clicked, this, &ExpandSettingCard::toggleExpand);
    m_card->installEventFilter(this);
    m_card->setCursor(Qt::PointingHandCursor);
    updateHeight();
}

void ExpandSettingCard::addWidget(QWidget *widget)
{
    widget->setParent(m_card);
    m_card->hBoxLayout()->insertWidget(m_headerInsert++, widget, 0, Qt::AlignRight);
}

void ExpandSettingCard::setTitle(const QString &title)
{
    m_card->setTitle(title);
}

void ExpandSettingCard::setContent(const QString &content)
{
    m_card->setContent(content);
    updateHeight();
}

void ExpandSettingCard::setExpand(bool on)
{
    if (m_expanded == on)
        return;
    // Set before updateHeight, which reads it to decide whether the view counts.
    m_expanded = on;
    m_expandButton->setIcon(on ? Icon::ChevronUp : Icon::ChevronDown);
    m_view->setVisible(on);
    updateHeight();
    Q_EMIT expandChanged(on);
}

void ExpandSettingCard::adjustViewSize()
{
    // Brings the layout up to date first, so that the size hint includes rows just added.
    m_viewLayout->activate();
    m_view->setFixedHeight(m_viewLayout->sizeHint().height());
    updateHeight();
}

void ExpandSettingCard::updateHeight()
{
    const int header = m_card->height();
    // With a header of 70 and a view of 120, the card is 70 high collapsed and 190 expanded.
    setFixedHeight(m_expanded ? header + m_view->height() : header);
}

void ExpandSettingCard::resizeEvent(QResizeEvent *e)
{
    m_card->setGeometry(0, 0, width(), m_card->height());
    m_view->setGeometry(0, m_card->height(), width(), m_view->height());
    QFrame::resizeEvent(e);
}

// Watches the header without consuming its events. The arrow button accepts its own clicks, so
// they do not reach the header and toggle twice. A header that changes height makes the card fit
// itself again.
bool ExpandSettingCard::eventFilter(QObject *watched, QEvent *e)
{
    if (watched == m_card) {
        if (e->type() == QEvent::MouseButtonRelease
            && static_cast<QMouseEvent *>(e)->button() == Qt::LeftButton)
            toggleExpand();
        else if (e->type() == QEvent::Resize)
            updateHeight();
    }
    return QFrame::eventFilter(watched, e);
}

FolderItem::FolderItem(const QString &folder, QWidget *parent) : QWidget(parent), m_folder(folder)
{
    // Registers the pointer type by name so that removed can also travel through queued
    // connections.
    qRegisterMetaType<qm::kit::FolderItem *>("qm::kit::FolderItem*");
    auto *layout = new QHBoxLayout(this);
    auto *label = new QLabel(folder, this);
    label->setObjectName(QStringLiteral("folderLabel"));
    m_remove = new TransparentToolButton(Icon::Close, this);
    m_remove->setFixedSize(39, 29);
    m_remove->setIconSize(QSize(12, 12));
    m_remove->setToolTip(tr("移除"));
    setFixedHeight(53);
    layout->setContentsMargins(48, 0, 60, 0);
    layout->addWidget(label, 0, Qt::AlignLeft);
    layout->addSpacing(16);
    layout->addStretch(1);
    layout->addWidget(m_remove, 0, Qt::AlignRight);
    // Sent from within the click of the row's own button, so a listener that discards the row
    // should use deleteLater rather than delete it at once.
    connect(m_remove, &QToolButton::clicked, this, [this] { Q_EMIT removed(this); });
}

} // namespace qm::kit
