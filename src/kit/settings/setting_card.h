// A setting card: a rounded row with an icon, a title, an optional content line and room at its
// right end, where each kind of card appends its own controls to hBoxLayout().
#pragma once

#include "kit/icons/icon.h"

#include <QFrame>
#include <QVariant>

class QHBoxLayout;
class QLabel;
class QVBoxLayout;

namespace qm::kit {

class IconWidget;

class SettingCard : public QFrame
{
    Q_OBJECT
public:
    SettingCard(const IconSource &icon, const QString &title, const QString &content = QString(),
                QWidget *parent = nullptr);

    void setTitle(const QString &title);
    // An empty content hides the content line.
    void setContent(const QString &content);
    QString title() const;
    QString content() const;

    // Shows a value of the card's kind; the base card has none.
    virtual void setValue(const QVariant &value);

    QHBoxLayout *hBoxLayout() const { return m_hBox; }
    QVBoxLayout *vBoxLayout() const { return m_vBox; }
    IconWidget *iconLabel() const { return m_icon; }
    QLabel *titleLabel() const { return m_title; }
    QLabel *contentLabel() const { return m_content; }

protected:
    void paintEvent(QPaintEvent *e) override;

private:
    QHBoxLayout *m_hBox;
    QVBoxLayout *m_vBox;
    IconWidget *m_icon;
    QLabel *m_title;
    QLabel *m_content;
};

} // namespace qm::kit
