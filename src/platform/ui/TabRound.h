#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class QWidget;

// A window's own Tab order, walked round and round: Tab and Shift+Tab (the
// window hands its focusNextPrevChild to move) and Enter in a box that
// moves on (focusNext) go from the stop holding the focus to the next or
// previous stop that takes the focus now: shown, enabled, taking Tab. A
// box hidden under its open list, a list closed, a cell editor not open or
// a command hidden is passed over, whatever order Qt's focus chain has
// come to.
class TabRound : public QObject
{
    Q_OBJECT
public:
    explicit TabRound(QWidget *window);

    void setStops(const QList<QWidget *> &stops);
    // Moves the focus on from `from` (a stop or a widget inside one);
    // false when it stands on no stop.
    bool move(const QWidget *from, bool forward);

    // The round of that window, if it has one.
    static TabRound *of(const QWidget *window);

private:
    QList<QPointer<QWidget>> m_stops;
};
