/*
 * Records page changes of all stacks in one list and, on pop, puts the stack of the newest record
 * back on its earlier page. push appends, currentKey searches the list from its end, and navigate
 * does the actual switch. The stacks are held weakly, so a record does not keep a destroyed one in
 * use.
 */
#include "kit/navigation/router.h"

#include "kit/widgets/stacked_widget.h"

#include <QStackedWidget>

namespace qm::kit {

// Created on first use and never deleted, so the reference stays valid until the process ends.
Router &Router::instance()
{
    static Router *router = new Router;
    return *router;
}

void Router::setDefaultRouteKey(QWidget *stacked, const QString &routeKey)
{
    m_defaults.insert(stacked, routeKey);
    if (stacked)
        connect(stacked, &QObject::destroyed, this, [this, stacked] { m_defaults.remove(stacked); },
                Qt::UniqueConnection);
}

QString Router::defaultRouteKey(QWidget *stacked) const
{
    return m_defaults.value(stacked);
}

QString Router::currentKey(QWidget *stacked) const
{
    for (int i = m_history.size() - 1; i >= 0; --i)
        if (m_history[i].stacked == stacked)
            return m_history[i].key;
    return defaultRouteKey(stacked);
}

void Router::push(QWidget *stacked, const QString &routeKey)
{
    if (!stacked || currentKey(stacked) == routeKey)
        return;
    const bool wasEmpty = m_history.isEmpty();
    m_history.append({stacked, routeKey});
    if (wasEmpty)
        emit emptyChanged(false);
}

void Router::pop()
{
    while (!m_history.isEmpty() && !m_history.last().stacked)
        m_history.removeLast();
    if (m_history.isEmpty())
        return;
    // The record must go before the lookup, or currentKey would return the page being left. With
    // (s1, a), (s2, x), (s1, b), pop removes b and shows a in s1; the next pop returns s2 to its
    // default.
    const Record last = m_history.takeLast();
    const QString previous = currentKey(last.stacked);
    if (m_history.isEmpty())
        emit emptyChanged(true);
    navigate(last.stacked, previous);
}

void Router::remove(const QString &routeKey)
{
    const bool wasEmpty = m_history.isEmpty();
    m_history.erase(std::remove_if(m_history.begin(), m_history.end(),
                                   [&](const Record &r) { return r.key == routeKey; }),
                    m_history.end());
    if (!wasEmpty && m_history.isEmpty())
        emit emptyChanged(true);
}

void Router::clear()
{
    const bool wasEmpty = m_history.isEmpty();
    m_history.clear();
    // Defaults go too, so stacks must set them again before a pop can lead back to one.
    m_defaults.clear();
    if (!wasEmpty)
        emit emptyChanged(true);
}

void Router::navigate(QWidget *stacked, const QString &routeKey)
{
    // The key is empty when the stack has no earlier record and no default; the page then stays.
    if (!stacked || routeKey.isEmpty())
        return;
    // The stack is a QStackedWidget or a frame that holds one as a direct child.
    auto *inner = qobject_cast<QStackedWidget *>(stacked);
    // Direct children only, so a stack nested inside a page is not taken by mistake.
    if (!inner)
        inner = stacked->findChild<QStackedWidget *>(QString(), Qt::FindDirectChildrenOnly);
    if (!inner)
        return;
    QWidget *page = nullptr;
    for (int i = 0; i < inner->count(); ++i)
        if (inner->widget(i)->objectName() == routeKey)
            page = inner->widget(i);
    if (!page)
        return;
    // A frame around the stack switches through its own setCurrentWidget when it has one, so
    // whatever it does on a switch (scroll reset, transitions) happens on the way back too.
    if (stacked != inner && stacked->metaObject()->indexOfMethod("setCurrentWidget(QWidget*)") >= 0
        && QMetaObject::invokeMethod(stacked, "setCurrentWidget", Q_ARG(QWidget *, page)))
        return;
    // QStackedWidget's setCurrentWidget is not virtual, so the animated stack's own version needs
    // the cast.
    if (auto *ani = qobject_cast<PopUpAniStackedWidget *>(inner))
        ani->setCurrentWidget(page, false);
    else
        inner->setCurrentWidget(page);
}

} // namespace qm::kit
