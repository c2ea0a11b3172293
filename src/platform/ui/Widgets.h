#pragma once

#include "Geometry.h"

#include <QColor>
#include <QPalette>
#include <QString>

class QEvent;
class QLineEdit;
class QWidget;

// Window sizes and positions are given in twips; geometry::px turns them
// into pixels at the application font's factor (Geometry.h).
inline int twips(int t)
{
    return geometry::px(t);
}

// A colour number as kept in Setup.ini: with the top bit set, a system colour
// by the index in its low byte (…05 window background, …18 tooltip
// background); otherwise RGB with red in the low byte. Text that is not a
// number gives the window background.
QColor colorFromNumber(const QString &number, const QPalette &palette);

// Moves the focus from w to the next control in its window's tab order: its
// TabRound where it has one.
void focusNext(QWidget *w);
// Gives w the focus as the keyboard moves it (Tab, Shift+Tab, Enter that
// moves on): w shows its focus frame, as after Qt's own Tab.
void focusByKeyboard(QWidget *w, bool forward = true);

// Whether event is the focus leaving w for good: not for a popup or another
// window, and not while w's own drop-down list is open (a combo opening its
// list loses the focus to it twice, with different reasons).
bool focusLeaves(const QWidget *w, const QEvent *event);

// A password box that shows "*" for every typed character.
void showStars(QLineEdit *box);

// Boxes the program fills (on loading a record, on a choice from a list)
// show the start of their text, the code before its name, also when they
// are disabled and cannot be scrolled: w's own box, an editable combo's, or
// every box inside w. The operator's own typing scrolls as usual.
void showStart(QWidget *w);
// Entering a box by Tab, Enter or a window's opening selects its whole text
// as ever, but with the cursor at its start, so the start stays in view:
// installed on every box and editable combo of window.
void showStartOnEntry(QWidget *window);

// The width a box needs to show text whole.
int boxWidth(const QLineEdit *box, const QString &text);
