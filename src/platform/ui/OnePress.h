#pragma once

#include <QtGlobal>

#include <functional>
#include <initializer_list>

class QAbstractButton;
class QPushButton;
class QWidget;

// One gesture of the clerk, one press: the program's one press policy,
// which decides what every mouse press and every Enter, Return or Space
// does, in every window (one application-wide event filter, in force from
// the first window that uses enterMovesOn, pressOnlyWhenFocused or a
// OnePress).
//
// - A key held down presses nothing: its repetitions never reach a button,
//   nor a window that would take Enter for its default button.
// - The presses within the system's double-click interval of a gesture's
//   first press (a double click, Enter twice) never reach a window that did
//   not exist when it began: the message box, question or window the first
//   press opened stays for the clerk to answer. When the window the first
//   press landed in closes, the rest of the gesture does nothing wherever it
//   lands (a list under the closed window would take it as a double click
//   and open a record). Lists and menus that drop down are not windows here.
// - Enter in a box that moves on moves the focus to the next control and
//   goes no further; Enter on a button made to press only when focused
//   presses it and Enter elsewhere never does. A window with a default
//   button (the sign-in, the password change) has Enter in its boxes press
//   it.
// - A button connected through a window's OnePress is pressed once per
//   gesture: its second press (a double click's, Enter's second) does
//   nothing, however quick its work was.

// Enter in each box moves the focus to the next control in tab order and
// goes no further (so it never presses a default button).
void enterMovesOn(std::initializer_list<QWidget *> boxes);

// A button that Enter in a box never presses (no default button comes of
// it), while Enter with the focus on the button itself presses it, as Space
// does.
void pressOnlyWhenFocused(QPushButton *button);

// The buttons of a window that write or sign in. The command runs through
// run(): every button of the window is disabled while the work runs
// (message boxes it shows work as ever). The presses that came meanwhile,
// clicks made while a save waited for the database, are then delivered to
// the still disabled buttons, so they do nothing; only then are the buttons
// enabled again, unless the work closed the window.
class OnePress
{
public:
    explicit OnePress(QWidget *window);
    OnePress(const OnePress &) = delete;
    OnePress &operator=(const OnePress &) = delete;

    // Calls `pressed` for the first press of the button in each gesture.
    void connect(QAbstractButton *button, std::function<void()> pressed);
    // The same, for a command that runs through run().
    void connectCommand(QAbstractButton *button, std::function<void()> command);

    // Gives what the work gives; false, without running it, while other
    // work runs. The work's exceptions pass through.
    bool run(const std::function<bool()> &work);
    bool running() const { return m_running; }

private:
    QWidget *m_window;
    bool m_running = false;
};

// The monotonic clock presses are measured on, in milliseconds. While a
// PressClock lives, the time starts a day after every press measured before
// and stands still but for `step` at each reading and advance(), so a test
// sets the time between two presses without waiting for it.
class PressClock
{
public:
    explicit PressClock(qint64 step = 0);
    ~PressClock();
    PressClock(const PressClock &) = delete;
    PressClock &operator=(const PressClock &) = delete;

    void advance(qint64 ms);
    static qint64 now();

private:
    qint64 m_step;
    PressClock *m_previous;
};
