// The title bar's three window buttons. Their glyph and background colours are properties, so a
// style sheet sets them with "qproperty-normalColor: black;" and the like; a colour that no sheet
// has set follows the kit's theme.
#pragma once

#include <QAbstractButton>
#include <QColor>

#include <optional>

namespace qm::kit {

class TitleBarButton : public QAbstractButton
{
    Q_OBJECT
    Q_PROPERTY(QColor normalColor READ normalColor WRITE setNormalColor)
    Q_PROPERTY(QColor hoverColor READ hoverColor WRITE setHoverColor)
    Q_PROPERTY(QColor pressedColor READ pressedColor WRITE setPressedColor)
    Q_PROPERTY(QColor normalBackgroundColor READ normalBackgroundColor WRITE setNormalBackgroundColor)
    Q_PROPERTY(QColor hoverBackgroundColor READ hoverBackgroundColor WRITE setHoverBackgroundColor)
    Q_PROPERTY(QColor pressedBackgroundColor READ pressedBackgroundColor WRITE setPressedBackgroundColor)
public:
    enum class State { Normal, Hover, Pressed };

    explicit TitleBarButton(QWidget *parent = nullptr);

    QColor normalColor() const;
    QColor hoverColor() const;
    QColor pressedColor() const;
    QColor normalBackgroundColor() const;
    QColor hoverBackgroundColor() const;
    QColor pressedBackgroundColor() const;
    void setNormalColor(const QColor &c);
    void setHoverColor(const QColor &c);
    void setPressedColor(const QColor &c);
    void setNormalBackgroundColor(const QColor &c);
    void setHoverBackgroundColor(const QColor &c);
    void setPressedBackgroundColor(const QColor &c);

    State state() const;
    // Glyph and background of the current state.
    QColor currentColor() const;
    QColor currentBackground() const;

    QSize sizeHint() const override { return {46, 32}; }

protected:
    virtual QColor defaultGlyph(State s) const;
    virtual QColor defaultBackground(State s) const;
    virtual void drawGlyph(QPainter &p, const QColor &color) = 0;

    void paintEvent(QPaintEvent *) override;
    void enterEvent(QEvent *) override;
    void leaveEvent(QEvent *) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;

private:
    std::optional<QColor> m_glyph[3];
    std::optional<QColor> m_background[3];
    bool m_hover = false;
    bool m_pressed = false;
};

class MinimizeButton : public TitleBarButton
{
    Q_OBJECT
public:
    using TitleBarButton::TitleBarButton;

protected:
    void drawGlyph(QPainter &p, const QColor &color) override;
};

class MaximizeButton : public TitleBarButton
{
    Q_OBJECT
public:
    using TitleBarButton::TitleBarButton;
    void setMaxState(bool maximized);
    bool isMaxState() const { return m_max; }

protected:
    void drawGlyph(QPainter &p, const QColor &color) override;

private:
    bool m_max = false;
};

class CloseButton : public TitleBarButton
{
    Q_OBJECT
public:
    using TitleBarButton::TitleBarButton;

protected:
    QColor defaultGlyph(State s) const override;
    QColor defaultBackground(State s) const override;
    void drawGlyph(QPainter &p, const QColor &color) override;
};

} // namespace qm::kit
