/*
 * Walks a window's list of focus stops as a ring, handing the focus to the next or previous stop
 * that is still alive, shown, enabled and taking Tab; of finds the round as the window's direct
 * child.
 */
#include "TabRound.h"

#include "Widgets.h"

#include <QWidget>

TabRound::TabRound(QWidget *window) : QObject(window) {}

void TabRound::setStops(const QList<QWidget *> &stops)
{
    m_stops = QList<QPointer<QWidget>>(stops.cbegin(), stops.cend());
}

bool TabRound::move(const QWidget *from, bool forward)
{
    const qsizetype n = m_stops.size();
    qsizetype at = -1;
    for (qsizetype i = 0; i < n && at < 0; ++i)
        if (m_stops[i] && (m_stops[i] == from || m_stops[i]->isAncestorOf(from)))
            at = i;
    if (at < 0)
        return false;
    for (qsizetype step = 1; step < n; ++step) {
        // With 4 stops and the focus on stop 1, forward tries 2, 3, 0, and backward, by n - step,
        // tries 0, 3, 2.
        QWidget *w = m_stops[(at + (forward ? step : n - step)) % n];
        if (w && w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)) {
            focusByKeyboard(w, forward);
            return true;
        }
    }
    return true; // no other stop takes the focus: it stays
}

TabRound *TabRound::of(const QWidget *window)
{
    return window ? window->findChild<TabRound *>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}
