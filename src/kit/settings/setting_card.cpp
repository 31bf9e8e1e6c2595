/*
 * Lays out and paints the common row of the setting cards: the icon, then the title above the
 * content, then a stretch. Derived cards append their controls after that stretch, which is what
 * puts them at the right end. The height and the content line's visibility both depend on whether
 * the content is empty, so the constructor and setContent() apply the same rule.
 */
#include "kit/settings/setting_card.h"

#include "kit/style/style_sheet.h"
#include "kit/theme/theme_manager.h"
#include "kit/widgets/icon_widget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

namespace qm::kit {

SettingCard::SettingCard(const IconSource &icon, const QString &title, const QString &content, QWidget *parent)
    : QFrame(parent)
{
    StyleManager::ensureInstalled();
    m_icon = new IconWidget(icon, this);
    m_title = new QLabel(title, this);
    m_content = new QLabel(content, this);
    m_title->setObjectName(QStringLiteral("titleLabel"));
    m_content->setObjectName(QStringLiteral("contentLabel"));

    m_hBox = new QHBoxLayout(this);
    m_vBox = new QVBoxLayout;
    // 50 px fits the title alone, 70 px the title with a content line; setContent() repeats these
    // numbers, so change both together.
    setFixedHeight(content.isEmpty() ? 50 : 70);
    m_content->setVisible(!content.isEmpty());
    m_icon->setFixedSize(16, 16);

    m_hBox->setSpacing(0);
    m_hBox->setContentsMargins(16, 0, 0, 0);
    m_hBox->setAlignment(Qt::AlignVCenter);
    m_vBox->setSpacing(0);
    m_vBox->setContentsMargins(0, 0, 0, 0);
    m_vBox->setAlignment(Qt::AlignVCenter);

    m_hBox->addWidget(m_icon, 0, Qt::AlignLeft);
    m_hBox->addSpacing(16);
    m_hBox->addLayout(m_vBox);
    m_vBox->addWidget(m_title, 0, Qt::AlignLeft);
    m_vBox->addWidget(m_content, 0, Qt::AlignLeft);
    m_hBox->addSpacing(16);
    // Takes up the free width, so whatever is added to the layout later sits to its right.
    m_hBox->addStretch(1);
}

void SettingCard::setTitle(const QString &title)
{
    m_title->setText(title);
}

void SettingCard::setContent(const QString &content)
{
    m_content->setText(content);
    m_content->setVisible(!content.isEmpty());
    setFixedHeight(content.isEmpty() ? 50 : 70);
}

QString SettingCard::title() const
{
    return m_title->text();
}

QString SettingCard::content() const
{
    return m_content->text();
}

void SettingCard::setValue(const QVariant &) {}

void SettingCard::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHints(QPainter::Antialiasing);
    // The theme is read at every paint, so a repaint is enough to pick up a new one.
    if (isDarkTheme()) {
        p.setBrush(QColor(255, 255, 255, 13));
        p.setPen(QColor(0, 0, 0, 50));
    } else {
        p.setBrush(QColor(255, 255, 255, 170));
        p.setPen(QColor(0, 0, 0, 19));
    }
    // The half-pixel inset centres the one-pixel pen on whole pixels: a card 300 px wide is
    // outlined from 0.5 to 299.5, and no edge is clipped.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
}

} // namespace qm::kit
