/*
 * Builds cards that end in a single button. Each constructor leaves the icon and texts to
 * SettingCard and appends its button to the row's right end; push buttons also have their clicks
 * passed on as the card's own signal.
 */
#include "kit/settings/push_setting_card.h"

#include "kit/widgets/button.h"

#include <QHBoxLayout>

namespace qm::kit {

PushSettingCard::PushSettingCard(const QString &text, const IconSource &icon, const QString &title,
                                 const QString &content, QWidget *parent)
    : PushSettingCard(new PushButton(text), icon, title, content, parent)
{
}

// The public constructor and the accent card both delegate here, so they differ only in the button
// they create. The button arrives without a parent and is adopted by the card.
PushSettingCard::PushSettingCard(PushButton *button, const IconSource &icon, const QString &title,
                                 const QString &content, QWidget *parent)
    : SettingCard(icon, title, content, parent), m_button(button)
{
    m_button->setParent(this);
    hBoxLayout()->addWidget(m_button, 0, Qt::AlignRight);
    // The row layout has a right margin of 0, so this spacing keeps the button off the edge.
    hBoxLayout()->addSpacing(16);
    connect(m_button, &QPushButton::clicked, this, &PushSettingCard::clicked);
}

PrimaryPushSettingCard::PrimaryPushSettingCard(const QString &text, const IconSource &icon, const QString &title,
                                               const QString &content, QWidget *parent)
    : PushSettingCard(new PrimaryPushButton(text), icon, title, content, parent)
{
}

HyperlinkSettingCard::HyperlinkSettingCard(const QString &url, const QString &text, const IconSource &icon,
                                           const QString &title, const QString &content, QWidget *parent)
    : SettingCard(icon, title, content, parent), m_link(new HyperlinkButton(url, text, this))
{
    hBoxLayout()->addWidget(m_link, 0, Qt::AlignRight);
    hBoxLayout()->addSpacing(16);
}

} // namespace qm::kit
