/*
 * Stacks cards under a title and keeps the group's height in step with them. Adding a card parents
 * it, watches it through an event filter and recomputes the height; from then on a resize of any
 * watched card recomputes it again. The width is left as it is.
 */
#include "kit/settings/setting_card_group.h"

#include "kit/style/style_sheet.h"
#include "kit/widgets/expand_layout.h"

#include <QEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace qm::kit {

namespace {
constexpr int kTitleBand = 46; // title, spacing above the cards
}

SettingCardGroup::SettingCardGroup(const QString &title, QWidget *parent) : QWidget(parent)
{
    StyleManager::ensureInstalled();
    m_title = new QLabel(title, this);
    m_title->setObjectName(QStringLiteral("settingCardGroupTitle"));
    m_vBox = new QVBoxLayout(this);
    m_cardLayout = new ExpandLayout;

    m_vBox->setContentsMargins(0, 0, 0, 0);
    m_vBox->setAlignment(Qt::AlignTop);
    m_vBox->setSpacing(0);
    m_cardLayout->setContentsMargins(0, 0, 0, 0);
    m_cardLayout->setSpacing(2);

    m_vBox->addWidget(m_title);
    m_vBox->addSpacing(12);
    m_vBox->addLayout(m_cardLayout, 1);
    resize(1000, kTitleBand);
}

void SettingCardGroup::addSettingCard(QWidget *card)
{
    // A card added twice would be laid out twice, so null and known cards are ignored.
    if (!card || m_cards.contains(card))
        return;
    card->setParent(this);
    card->installEventFilter(this);
    m_cards.append(card);
    m_cardLayout->addWidget(card);
    adjustSize();
}

void SettingCardGroup::addSettingCards(const QList<QWidget *> &cards)
{
    for (QWidget *c : cards)
        addSettingCard(c);
}

void SettingCardGroup::adjustSize()
{
    // The height follows from the current width: cards that need 122 px make the group 122 + 46 =
    // 168 px tall.
    const int h = m_cardLayout->heightForWidth(width()) + kTitleBand;
    resize(width(), h);
}

bool SettingCardGroup::eventFilter(QObject *watched, QEvent *e)
{
    // A card that expands or collapses changes its own height: follow it.
    if (e->type() == QEvent::Resize && m_cards.contains(static_cast<QWidget *>(watched)))
        adjustSize();
    // The event is only observed, so the card still gets its own resize.
    return QWidget::eventFilter(watched, e);
}

} // namespace qm::kit
