// Setting cards with one button: a push card, the same with the accent button, and a card
// whose link button opens a web address.
#pragma once

#include "kit/settings/setting_card.h"

namespace qm::kit {

class PushButton;
class HyperlinkButton;

class PushSettingCard : public SettingCard
{
    Q_OBJECT
public:
    PushSettingCard(const QString &text, const IconSource &icon, const QString &title,
                    const QString &content = QString(), QWidget *parent = nullptr);
    PushButton *button() const { return m_button; }

Q_SIGNALS:
    void clicked();

protected:
    PushSettingCard(PushButton *button, const IconSource &icon, const QString &title, const QString &content,
                    QWidget *parent);

private:
    PushButton *m_button;
};

class PrimaryPushSettingCard : public PushSettingCard
{
    Q_OBJECT
public:
    PrimaryPushSettingCard(const QString &text, const IconSource &icon, const QString &title,
                           const QString &content = QString(), QWidget *parent = nullptr);
};

class HyperlinkSettingCard : public SettingCard
{
    Q_OBJECT
public:
    HyperlinkSettingCard(const QString &url, const QString &text, const IconSource &icon, const QString &title,
                         const QString &content = QString(), QWidget *parent = nullptr);
    HyperlinkButton *linkButton() const { return m_link; }

private:
    HyperlinkButton *m_link;
};

} // namespace qm::kit
