// The page history. Pages record every change of page as (stack, route key); pop() goes back to
// the page before the last change of the same stack, or to the stack's default route key.
// A route key is the object name of a page in the stack. A record equal to the stack's current
// key (the last recorded one, or the default) is ignored, so going back records nothing new.
#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QVector>

class QWidget;

namespace qm::kit {

class Router : public QObject
{
    Q_OBJECT
public:
    static Router &instance();

    void setDefaultRouteKey(QWidget *stacked, const QString &routeKey);
    QString defaultRouteKey(QWidget *stacked) const;

    void push(QWidget *stacked, const QString &routeKey);
    // Goes back one record; does nothing when the history is empty.
    void pop();
    // Drops every record of a route key (a page that leaves its stack).
    void remove(const QString &routeKey);

    bool isEmpty() const { return m_history.isEmpty(); }
    int count() const { return m_history.size(); }
    // The last recorded key of a stack, or its default when it has none.
    QString currentKey(QWidget *stacked) const;
    // Forgets everything (tests, and windows that are rebuilt).
    void clear();

signals:
    void emptyChanged(bool empty);

private:
    Router() = default;
    static void navigate(QWidget *stacked, const QString &routeKey);

    struct Record {
        QPointer<QWidget> stacked;
        QString key;
    };
    QVector<Record> m_history;
    QHash<QWidget *, QString> m_defaults;
};

inline Router &qrouter()
{
    return Router::instance();
}

} // namespace qm::kit
