// A top-level window without the system frame. It carries a TitleBar (replaceable with
// setTitleBar) and lets the user resize it by its edges. The title bar lies in no layout:
// by default it spans the window's width at the top; subclasses may place it themselves.
#pragma once

#include <QPoint>
#include <QRect>
#include <QWidget>

namespace qm::kit {

class TitleBar;

class FramelessWindow : public QWidget
{
    Q_OBJECT
public:
    explicit FramelessWindow(QWidget *parent = nullptr);

    TitleBar *titleBar() const { return m_titleBar; }
    // Takes ownership; the previous bar is deleted.
    void setTitleBar(TitleBar *bar);

    void setResizeEnabled(bool on);
    bool isResizeEnabled() const { return m_resizeEnabled; }

    // Width of the band along the edges that resizes the window.
    static constexpr int kBorderWidth = 5;
    // Which edges a point in window coordinates is near; empty when none or when maximised.
    Qt::Edges edgesAt(const QPoint &pos) const;

protected:
    void resizeEvent(QResizeEvent *e) override;
    void showEvent(QShowEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    void watchHandle();
    void updateCursor(Qt::Edges edges);

    TitleBar *m_titleBar = nullptr;
    bool m_resizeEnabled = true;
    bool m_watching = false;
    // Our own edge resize where the window manager does not do it.
    Qt::Edges m_resizeEdges;
    QPoint m_pressGlobal;
    QRect m_pressGeometry;
};

} // namespace qm::kit
