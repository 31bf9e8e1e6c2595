// Suggestion cards for the review view (one candidate translation each, in a panel that sizes
// itself to its cards) and link cards (a fixed card that opens a web address, in a strip).
// The "link_card" sheet selects all four by class name.
#pragma once

#include "kit/icons/icon.h"
#include "kit/widgets/scroll_area.h"

#include <QFrame>
#include <QUrl>

class QHBoxLayout;
class QLabel;
class QVBoxLayout;

namespace qm::kit {
class IconWidget;
}

class SuggestCard : public QFrame
{
    Q_OBJECT
public:
    SuggestCard(const QString &author, const QString &trans, const QString &ori, const qm::kit::IconSource &icon,
                QWidget *parent = nullptr);

    qm::kit::IconWidget *suggestIcon;
    QLabel *transLabel;
    QLabel *oriLabel;
    QLabel *authorLabel;
    QWidget *rightWidget;
    QVBoxLayout *rightLayout;
    QHBoxLayout *hBoxLayout;

Q_SIGNALS:
    void clickSignal(const QString &text);

protected:
    // A left press hands the translation on; no press reaches the card's parent.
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
