/*
 * Offers the default or a custom colour and saves the choice. The click handlers end in store,
 * which alone changes the colour on show after construction, repaints the swatch, writes the item
 * and emits the signal. The last custom colour is kept apart from the one on show, so it survives
 * a switch to the default.
 */
#include "kit/settings/color_setting_card.h"

#include "common/config/store/config_store.h"
#include "common/config/store/validators.h"
#include "kit/theme/theme_manager.h"
#include "kit/widgets/button.h"

#include <QButtonGroup>
#include <QColorDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace qm::kit {

namespace {

// One chooser shared by all cards, created on first use, so it can be set before a card exists.
// While it is empty, onChoose opens QColorDialog.
CustomColorSettingCard::ColorPicker &picker()
{
    static CustomColorSettingCard::ColorPicker p;
    return p;
}

// The colour on show, as a small rounded square.
class ColorSwatch : public QWidget
{
public:
    // Keeps the pointer, not a copy: the owner changes its colour and calls update(). The colour
    // must stay valid as long as the swatch can paint.
    explicit ColorSwatch(const QColor *color, QWidget *parent) : QWidget(parent), m_color(color)
    {
        setFixedSize(24, 24);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(isDarkTheme() ? QColor(255, 255, 255, 40) : QColor(0, 0, 0, 30));
        p.setBrush(*m_color);
        // The half pixel inset keeps the one pixel outline sharp and inside the widget.
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 5, 5);
    }

private:
    const QColor *m_color;
};

} // namespace

void CustomColorSettingCard::setColorPicker(ColorPicker p)
{
    picker() = std::move(p);
}

CustomColorSettingCard::CustomColorSettingCard(ColorConfigItem *configItem, const IconSource &icon,
                                               const QString &title, const QString &content, QWidget *parent)
    : ExpandSettingCard(icon, title, content, parent), m_item(configItem)
{
    // Without an item the card works from the theme's default accent and only emits colorChanged.
    m_default = m_item ? m_item->defaultValue().value<QColor>() : ThemeManager::defaultAccent();
    m_color = m_item ? config_store().get(*m_item).value<QColor>() : m_default;
    if (!m_color.isValid())
        m_color = m_default;
    // When the card starts on the default, this equals it, so a first click on the custom button
    // only enables the chooser: store sees no change.
    m_customColor = m_color;

    m_swatch = new ColorSwatch(&m_color, this);
    addWidget(m_swatch);

    m_group = new QButtonGroup(this);
    m_defaultRadio = new RadioButton(tr("默认颜色"), view());
    m_customRadio = new RadioButton(tr("自定义颜色"), view());
    m_group->addButton(m_defaultRadio);
    m_group->addButton(m_customRadio);
    m_customLabel = new QLabel(tr("选择颜色"), view());
    m_customLabel->setObjectName(QStringLiteral("customColorLabel"));
    m_chooseButton = new PushButton(tr("选择"), view());
    m_chooseButton->setFixedWidth(96);

    auto *customRow = new QWidget(view());
    auto *rowLayout = new QHBoxLayout(customRow);
    rowLayout->setContentsMargins(48, 0, 44, 0);
    rowLayout->addWidget(m_customLabel, 0, Qt::AlignLeft);
    rowLayout->addStretch(1);
    rowLayout->addWidget(m_chooseButton, 0, Qt::AlignRight);
    customRow->setFixedHeight(60);

    auto *radios = new QWidget(view());
    auto *radioLayout = new QVBoxLayout(radios);
    radioLayout->setContentsMargins(48, 18, 0, 18);
    radioLayout->setSpacing(19);
    radioLayout->addWidget(m_defaultRadio);
    radioLayout->addWidget(m_customRadio);

    viewLayout()->addWidget(radios);
    viewLayout()->addWidget(customRow);

    const bool isDefault = same_value(QVariant(m_color), QVariant(m_default));
    (isDefault ? m_defaultRadio : m_customRadio)->setChecked(true);
    m_chooseButton->setEnabled(!isDefault);
    // Has to follow the rows, since the view's height is taken from what its layout holds now.
    adjustViewSize();

    // clicked is not emitted by setChecked, so showing the starting state stores nothing.
    connect(m_defaultRadio, &QRadioButton::clicked, this, &CustomColorSettingCard::onDefault);
    connect(m_customRadio, &QRadioButton::clicked, this, &CustomColorSettingCard::onCustom);
    connect(m_chooseButton, &QPushButton::clicked, this, &CustomColorSettingCard::onChoose);
}

void CustomColorSettingCard::store(const QColor &color)
{
    if (!color.isValid() || color == m_color)
        return;
    // Set before the write and the signal, so listeners that call color() get the new value.
    m_color = color;
    m_swatch->update();
    if (m_item)
        config_store().set(*m_item, color);
    Q_EMIT colorChanged(color);
}

void CustomColorSettingCard::onDefault()
{
    m_chooseButton->setEnabled(false);
    store(m_default);
}

// Brings back the remembered colour: after red, then default, a click here stores red again.
void CustomColorSettingCard::onCustom()
{
    m_chooseButton->setEnabled(true);
    store(m_customColor);
}

void CustomColorSettingCard::onChoose()
{
    const QColor chosen = picker() ? picker()(m_color, window())
                                   : QColorDialog::getColor(m_color, window(), tr("选择颜色"));
    // A cancelled choice leaves both the shown and the remembered colour as they were.
    if (!chosen.isValid())
        return;
    m_customColor = chosen;
    store(chosen);
}

} // namespace qm::kit
