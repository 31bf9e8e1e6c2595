// A setting card for the accent colour: the kit's default colour or a custom one picked with a
// colour chooser. Bound to a colour configuration item, it stores the chosen colour (through the
// kit's configuration store) and reports it. The chooser can be replaced (tests, other dialogs).
#pragma once

#include "kit/settings/expand_setting_card.h"

#include <QColor>

#include <functional>

class QButtonGroup;
class QLabel;

namespace qm::kit {

class ColorConfigItem;
class PushButton;
class RadioButton;

class CustomColorSettingCard : public ExpandSettingCard
{
    Q_OBJECT
public:
    // Answers the colour chosen, or an invalid colour when the user cancelled.
    using ColorPicker = std::function<QColor(const QColor &initial, QWidget *parent)>;

    CustomColorSettingCard(ColorConfigItem *configItem, const IconSource &icon, const QString &title,
                           const QString &content = QString(), QWidget *parent = nullptr);

    RadioButton *defaultRadioButton() const { return m_defaultRadio; }
    RadioButton *customRadioButton() const { return m_customRadio; }
    QLabel *customLabel() const { return m_customLabel; }
    PushButton *chooseColorButton() const { return m_chooseButton; }
    QColor color() const { return m_color; }

    static void setColorPicker(ColorPicker picker);

Q_SIGNALS:
    void colorChanged(const QColor &color);

private:
    void onDefault();
    void onCustom();
    void onChoose();
    void store(const QColor &color);

    ColorConfigItem *m_item;
    QColor m_default;
    QColor m_color;       // the colour on show
    QColor m_customColor; // the last custom colour
    QWidget *m_swatch;
    QButtonGroup *m_group;
    RadioButton *m_defaultRadio;
    RadioButton *m_customRadio;
    QLabel *m_customLabel;
    PushButton *m_chooseButton;
};

} // namespace qm::kit
