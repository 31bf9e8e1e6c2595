// Info bars: short messages (information, success, warning, error) that stand on a host widget
// at one of its edges or corners, close by themselves after their duration (a duration below 0
// keeps them until closed) and stack on their host: several bars at the same position of the
// same host stand one below the other (above, at the bottom edge) and close up when one goes.
#pragma once

#include <QFrame>
#include <QPointer>

class QBoxLayout;
class QGraphicsOpacityEffect;
class QLabel;
class QPropertyAnimation;

namespace qm::kit {

class ToolButton;

enum class InfoBarIcon { Information, Success, Warning, Error };
enum class InfoBarPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, None };

class InfoBar : public QFrame
{
    Q_OBJECT
public:
    InfoBar(InfoBarIcon icon, const QString &title, const QString &content,
            Qt::Orientation orient = Qt::Horizontal, bool isClosable = true, int duration = 1000,
            InfoBarPosition position = InfoBarPosition::TopRight, QWidget *parent = nullptr);

    // Creates a bar on `parent` and shows it (the bar deletes itself once closed).
    static InfoBar *create(InfoBarIcon icon, const QString &title, const QString &content,
                           Qt::Orientation orient = Qt::Horizontal, bool isClosable = true, int duration = 1000,
                           InfoBarPosition position = InfoBarPosition::TopRight, QWidget *parent = nullptr);
    static InfoBar *info(const QString &title, const QString &content, Qt::Orientation orient = Qt::Horizontal,
                         bool isClosable = true, int duration = 1000,
                         InfoBarPosition position = InfoBarPosition::TopRight, QWidget *parent = nullptr);
    static InfoBar *success(const QString &title, const QString &content, Qt::Orientation orient = Qt::Horizontal,
                            bool isClosable = true, int duration = 1000,
                            InfoBarPosition position = InfoBarPosition::TopRight, QWidget *parent = nullptr);
    static InfoBar *warning(const QString &title, const QString &content, Qt::Orientation orient = Qt::Horizontal,
                            bool isClosable = true, int duration = 1000,
                            InfoBarPosition position = InfoBarPosition::TopRight, QWidget *parent = nullptr);
    static InfoBar *error(const QString &title, const QString &content, Qt::Orientation orient = Qt::Horizontal,
                          bool isClosable = true, int duration = 1000,
                          InfoBarPosition position = InfoBarPosition::TopRight, QWidget *parent = nullptr);

    // The bars standing on a host at a position, top one first.
    static QList<InfoBar *> barsOn(const QWidget *host, InfoBarPosition position);
    // Length of the fade when a bar closes (0: it goes at once).
    static void setFadeDuration(int ms);

    InfoBarIcon iconKind() const { return m_icon; }
    QString title() const;
    QString content() const;
    int duration() const { return m_duration; }
    InfoBarPosition position() const { return m_position; }
    bool isClosable() const { return m_closable; }
    Qt::Orientation orientation() const { return m_orient; }
    QLabel *titleLabel() const { return m_title; }
    QLabel *contentLabel() const { return m_content; }
    ToolButton *closeButton() const { return m_close; }

    void addWidget(QWidget *widget, int stretch = 0);
    // Takes its natural size, or wraps its texts to stay within maxWidth.
    void fitWidth(int maxWidth);

public Q_SLOTS:
    // Fades the bar out; closedSignal follows, then the bar is deleted.
    void dismiss();

Q_SIGNALS:
    void closedSignal();

protected:
    void showEvent(QShowEvent *e) override;

private:
    void finishClose();

    InfoBarIcon m_icon;
    Qt::Orientation m_orient;
    bool m_closable;
    int m_duration;
    InfoBarPosition m_position;
    QLabel *m_title;
    QLabel *m_content;
    ToolButton *m_close;
    QBoxLayout *m_textLayout;
    QBoxLayout *m_widgetLayout;
    QGraphicsOpacityEffect *m_opacity;
    QPropertyAnimation *m_fade;
    bool m_closing = false;
    bool m_timerStarted = false;
};

} // namespace qm::kit
