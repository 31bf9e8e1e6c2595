// A titled group of setting cards stacked one below the other. adjustSize() makes the group as
// tall as its visible cards need, so a page re-flows when cards are shown or hidden.
#pragma once

#include <QWidget>

class QLabel;
class QVBoxLayout;

namespace qm::kit {

class ExpandLayout;

class SettingCardGroup : public QWidget
{
    Q_OBJECT
public:
    explicit SettingCardGroup(const QString &title, QWidget *parent = nullptr);

    void addSettingCard(QWidget *card);
    void addSettingCards(const QList<QWidget *> &cards);
    QList<QWidget *> cards() const { return m_cards; }

    QLabel *titleLabel() const { return m_title; }
    ExpandLayout *cardLayout() const { return m_cardLayout; }

    void adjustSize();

protected:
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    QLabel *m_title;
    QVBoxLayout *m_vBox;
    ExpandLayout *m_cardLayout;
    QList<QWidget *> m_cards;
};

} // namespace qm::kit
