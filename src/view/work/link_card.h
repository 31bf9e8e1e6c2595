// Suggestion cards for the review view (one candidate translation each, in a panel that sizes
// itself to its cards) and link cards (a fixed card that opens a web address, in a strip).
// The "link_card" sheet selects all four by class name.
#pragma once

#include "kit/icons/icon.h"
#include "kit/widgets/scroll_area.h"

#include <QFrame>
#include <QLabel>
#include <QUrl>

class QHBoxLayout;
class QVBoxLayout;

namespace qm::kit {
class IconWidget;
}

// A one-line plain-text label that shows as much of its text as its width holds and ends a
// cut text with "…"; line breaks show as "↵".
class ElidingLabel : public QLabel
{
    Q_OBJECT
public:
    explicit ElidingLabel(const QString &text, QWidget *parent = nullptr);

    void setFullText(const QString &text);
    const QString &fullText() const { return m_full; }
    // Whether the text on show is cut.
    bool isElided() const { return text() != displayed(m_full); }

protected:
    void resizeEvent(QResizeEvent *e) override;
    void changeEvent(QEvent *e) override;

private:
    static QString displayed(const QString &text);
    void elide();

    QString m_full;
};

class SuggestCard : public QFrame
{
    Q_OBJECT
public:
    SuggestCard(const QString &author, const QString &trans, const QString &ori, const qm::kit::IconSource &icon,
                QWidget *parent = nullptr);

    qm::kit::IconWidget *suggestIcon;
    // The whole translation and source are the labels' full texts and the card's tool tip.
    ElidingLabel *transLabel;
    ElidingLabel *oriLabel;
    QLabel *authorLabel;
    QWidget *rightWidget;
    QVBoxLayout *rightLayout;
    QHBoxLayout *hBoxLayout;

Q_SIGNALS:
    void clickSignal(const QString &text);

protected:
    // A left press hands the whole translation on; no press reaches the card's parent.
    void mousePressEvent(QMouseEvent *e) override;

private:
    void initWidget();
    void initLayout();
};

class SuggestCardWidget : public QFrame
{
    Q_OBJECT
public:
    explicit SuggestCardWidget(QWidget *parent = nullptr);

    void addCard(const qm::kit::IconSource &icon, const QString &trans, const QString &ori, const QString &author);
    // Takes every card out of the layout at once; they are destroyed at the next return to
    // the event loop.
    void removeAllCard();

    QVBoxLayout *vBoxLayout;

Q_SIGNALS:
    void clickSignal(const QString &text);
};

class LinkCard : public QFrame
{
    Q_OBJECT
public:
    LinkCard(const qm::kit::IconSource &icon, const QString &title, const QString &content, const QString &url,
             QWidget *parent = nullptr);

    QUrl url;
    qm::kit::IconWidget *iconWidget;
    QLabel *titleLabel;
    QLabel *contentLabel;
    qm::kit::IconWidget *urlWidget;
    QVBoxLayout *vBoxLayout;

protected:
    void mouseReleaseEvent(QMouseEvent *e) override;
};

class LinkCardView : public qm::kit::SingleDirectionScrollArea
{
    Q_OBJECT
public:
    explicit LinkCardView(QWidget *parent = nullptr);

    void addCard(const qm::kit::IconSource &icon, const QString &title, const QString &content, const QString &url);

    QWidget *view;
    QHBoxLayout *hBoxLayout;
};
