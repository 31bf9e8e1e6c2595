// The standard title bar of a frameless window: icon, title, minimise, maximise and close.
// Pressing on the bar drags the window; a double-click toggles maximised.
// The title label has the object name "titleLabel", the icon label "iconLabel".
#pragma once

#include <QPoint>
#include <QWidget>

class QHBoxLayout;
class QLabel;

namespace qm::kit {

class MinimizeButton;
class MaximizeButton;
class CloseButton;

class TitleBar : public QWidget
{
    Q_OBJECT
public:
    explicit TitleBar(QWidget *parent);

    QLabel *iconLabel() const { return m_iconLabel; }
    QLabel *titleLabel() const { return m_titleLabel; }
    MinimizeButton *minButton() const { return m_minBtn; }
    MaximizeButton *maxButton() const { return m_maxBtn; }
    CloseButton *closeButton() const { return m_closeBtn; }
    QHBoxLayout *hBoxLayout() const { return m_layout; }

    void setTitle(const QString &title);
    void setIcon(const QIcon &icon);

    // Whether a double-click maximises (off for windows that cannot be resized).
    void setDoubleClickEnabled(bool on) { m_doubleClick = on; }

protected:
    bool eventFilter(QObject *watched, QEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;

private:
    void toggleMaxState();
    bool canDrag(const QPoint &pos) const;

    QHBoxLayout *m_layout;
    QLabel *m_iconLabel;
    QLabel *m_titleLabel;
    MinimizeButton *m_minBtn;
    MaximizeButton *m_maxBtn;
    CloseButton *m_closeBtn;
    bool m_doubleClick = true;
    bool m_dragging = false;
    QPoint m_dragOffset;
};

} // namespace qm::kit
