// A state tool tip: a small panel on a window that tells a running job's title and content with a
// turning ring. setState(true) marks the job done: the ring becomes a check mark and the tool tip
// closes by itself after a moment (deleting itself). Its close button closes it at once, and so
// does dismiss(), for a job that did not succeed: no check mark is ever shown for it.
#pragma once

#include <QWidget>

class QLabel;
class QGraphicsOpacityEffect;
class QPropertyAnimation;
class QTimer;

namespace qm::kit {

class ToolButton;

class StateToolTip : public QWidget
{
    Q_OBJECT
public:
    StateToolTip(const QString &title, const QString &content, QWidget *parent = nullptr);

    void setTitle(const QString &title);
    void setContent(const QString &content);
    QString title() const;
    QString content() const;
    void setState(bool isDone);
    bool isDone() const { return m_done; }
    // Closes the tool tip at once, without a fade and without the check mark, and deletes it.
    void dismiss();

    // Top right of the parent, below the title bar, moved down past other tool tips on show.
    QPoint getSuitablePos() const;

    // How long a done tool tip stays (tests shorten it) and how long it fades.
    static void setDoneDelay(int ms);
    static void setFadeDuration(int ms);

    ToolButton *closeButton() const { return m_close; }

Q_SIGNALS:
    void closedSignal();

protected:
    void paintEvent(QPaintEvent *e) override;

private:
    void fadeOut();
    // Gone from sight, the close told, deleted.
    void finish();
    void fitText();

    QLabel *m_title;
    QLabel *m_content;
    ToolButton *m_close;
    QTimer *m_rotate;
    qreal m_angle = 0;
    bool m_done = false;
    bool m_closing = false;
    QGraphicsOpacityEffect *m_opacity;
    QPropertyAnimation *m_fade;
};

} // namespace qm::kit
