// The kit's buttons. Their look comes from the kit's "button" sheet; select them as
// "qm--kit--PushButton" and so on. Icons of the icon set follow the theme by themselves.
#pragma once

#include "kit/icons/icon.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QUrl>

class QMenu;
class QPropertyAnimation;

namespace qm::kit {

class PushButton : public QPushButton
{
    Q_OBJECT
public:
    explicit PushButton(const QString &text = QString(), QWidget *parent = nullptr, const IconSource &icon = {});
    explicit PushButton(QWidget *parent) : PushButton(QString(), parent) {}
    void setIcon(const IconSource &icon);
};

// The accent-coloured button of a card or dialog.
class PrimaryPushButton : public PushButton
{
    Q_OBJECT
public:
    using PushButton::PushButton;
};

// A flat button without a frame.
class TransparentPushButton : public PushButton
{
    Q_OBJECT
public:
    using PushButton::PushButton;
};

// A push button that opens its menu below itself; the arrow is drawn at its right end.
class DropDownPushButton : public PushButton
{
    Q_OBJECT
public:
    explicit DropDownPushButton(const QString &text = QString(), QWidget *parent = nullptr,
                                const IconSource &icon = {});
    // The menu is shown on a click; the button does not take ownership.
    void setMenu(QMenu *menu);
    QMenu *menu() const { return m_menu; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *e) override;

private:
    void showMenu();
    QMenu *m_menu = nullptr;
};

class TransparentDropDownPushButton : public DropDownPushButton
{
    Q_OBJECT
public:
    using DropDownPushButton::DropDownPushButton;
};

class ToolButton : public QToolButton
{
    Q_OBJECT
public:
    explicit ToolButton(const IconSource &icon = {}, QWidget *parent = nullptr);
    void setIcon(const IconSource &icon);
};

class TransparentToolButton : public ToolButton
{
    Q_OBJECT
public:
    using ToolButton::ToolButton;
};

class PrimaryToolButton : public ToolButton
{
    Q_OBJECT
public:
    using ToolButton::ToolButton;
};

// A text button that opens its address in the desktop's browser (QDesktopServices::openUrl,
// so tests can catch the call with QDesktopServices::setUrlHandler).
class HyperlinkButton : public QPushButton
{
    Q_OBJECT
public:
    HyperlinkButton(const QString &url, const QString &text, QWidget *parent = nullptr);
    QUrl url() const { return m_url; }
    void setUrl(const QString &url) { m_url = QUrl(url); }

private:
    QUrl m_url;
};

class RadioButton : public QRadioButton
{
    Q_OBJECT
public:
    explicit RadioButton(const QString &text = QString(), QWidget *parent = nullptr);
};

class CheckBox : public QCheckBox
{
    Q_OBJECT
public:
    explicit CheckBox(const QString &text = QString(), QWidget *parent = nullptr);
};

// An on/off switch with a text beside it ("开" / "关" unless set otherwise).
class SwitchButton : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(qreal knobPosition READ knobPosition WRITE setKnobPosition)
public:
    explicit SwitchButton(QWidget *parent = nullptr);

    bool isChecked() const { return m_checked; }
    void setChecked(bool on);
    void toggle() { setChecked(!m_checked); }
    void setOnText(const QString &t);
    void setOffText(const QString &t);
    QString text() const;

    qreal knobPosition() const { return m_knob; }
    void setKnobPosition(qreal p);
    QSize sizeHint() const override;

Q_SIGNALS:
    void checkedChanged(bool checked);

protected:
    void paintEvent(QPaintEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void enterEvent(QEvent *e) override;
    void leaveEvent(QEvent *e) override;

private:
    bool m_checked = false;
    bool m_hover = false;
    qreal m_knob = 0; // 0 off, 1 on
    QString m_onText;
    QString m_offText;
    QPropertyAnimation *m_ani;
};

} // namespace qm::kit
