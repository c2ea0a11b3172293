#include "OnePress.h"

#include "Widgets.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QList>
#include <QPointer>
#include <QPushButton>
#include <QStyleHints>
#include <QWidget>

#include <algorithm>

namespace {

PressClock *g_clock = nullptr;
qint64 g_setTime = 0; // the time while a PressClock lives; it never goes back

qint64 monotonicTime()
{
    static const QElapsedTimer since = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return since.elapsed();
}

// What Enter does on a box or button the policy was told of.
enum class EnterRole { None, MovesOn, PressesFocused };
const char EnterRoleProperty[] = "pressPolicyEnter";

void setEnterRole(QWidget *w, EnterRole role)
{
    w->setProperty(EnterRoleProperty, int(role));
}

EnterRole enterRole(const QObject *o)
{
    return EnterRole(o->property(EnterRoleProperty).toInt());
}

// An event as a press: a mouse button, or Enter, Return or Space, going
// down or up.
struct Press {
    enum Kind { None, Down, Up } kind = None;
    bool repeated = false;   // the keyboard repeating a key held down
    bool plainEnter = false; // Enter or Return going down without Shift, Ctrl or Alt (the keypad's too)
};

// The policy (OnePress.h): one filter on the application, so every press
// passes it before any widget or widget's filter sees it.
class Policy : public QObject
{
public:
    static Policy &instance()
    {
        static QPointer<Policy> policy;
        if (!policy) {
            policy = new Policy(qApp);
            qApp->installEventFilter(policy);
        }
        return *policy;
    }

    // Whether a click of a button connected through OnePress is its first in
    // the gesture.
    bool firstOfGesture(QAbstractButton *button)
    {
        const qint64 now = PressClock::now();
        if (!within(now))
            begin(button, now);
        else if (std::find(m_pressed.cbegin(), m_pressed.cend(), button) != m_pressed.cend())
            return false;
        m_pressed << button;
        return true;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const Press press = read(event);
        if (press.kind == Press::None || !watched->isWidgetType())
            return false;
        auto *w = static_cast<QWidget *>(watched);
        // A key held down presses nothing: its repetitions reach no button,
        // nor a dialog, which takes Enter only to press its default button.
        if (press.repeated && (qobject_cast<QAbstractButton *>(w) || qobject_cast<QDialog *>(w)))
            return true;
        if (w->window()->windowType() == Qt::Popup)
            return false; // a list or menu dropped down: the press is its own
        const qint64 now = PressClock::now();
        if (within(now)) {
            if (restOfGesture(w))
                return true;
        } else if (press.kind == Press::Down && !press.repeated) {
            begin(w, now);
        }
        if (!press.plainEnter)
            return false;
        switch (enterRole(w)) {
        case EnterRole::MovesOn:
            focusNext(w);
            return true;
        case EnterRole::PressesFocused: {
            auto *button = static_cast<QAbstractButton *>(w);
            if (button->isEnabled())
                button->click();
            return true;
        }
        case EnterRole::None:
            break;
        }
        return false;
    }

private:
    using QObject::QObject;

    Press read(const QEvent *e)
    {
        switch (e->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            return {Press::Down};
        case QEvent::MouseButtonRelease:
            return {Press::Up};
        case QEvent::KeyPress:
        case QEvent::KeyRelease: {
            const auto *key = static_cast<const QKeyEvent *>(e);
            const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
            if (!enter && key->key() != Qt::Key_Space)
                return {};
            const bool down = e->type() == QEvent::KeyPress;
            return {down ? Press::Down : Press::Up, repeated(key),
                    down && enter && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier};
        }
        default:
            return {};
        }
    }

    // Whether a key event is the keyboard repeating a key held down: as the
    // window system marks it, or a press of the key at the moment it was let
    // go (within 10 ms on the window system's clock). The keyboard sends its
    // repetitions as such pairs, which no finger makes; the window system
    // does not mark every one (X11's marks only a pair whose press has
    // already arrived). Events the program makes carry no time.
    bool repeated(const QKeyEvent *key)
    {
        if (key->isAutoRepeat())
            return true;
        if (key->timestamp() == 0)
            return false;
        if (key->type() == QEvent::KeyRelease) {
            m_letGoKey = key->key();
            m_letGoAt = key->timestamp();
            return false;
        }
        return key->key() == m_letGoKey && key->timestamp() - m_letGoAt <= 10;
    }

    // Whether a gesture runs: now is within the double-click interval of its
    // first press. A time before that press is one of another clock (a
    // test's), long over.
    bool within(qint64 now) const
    {
        const qint64 since = now - m_from;
        return m_began && since >= 0 && since < QGuiApplication::styleHints()->mouseDoubleClickInterval();
    }

    void begin(QWidget *w, qint64 now)
    {
        m_began = true;
        m_from = now;
        m_window = w->window();
        m_windowShown = m_window->isVisible();
        m_windows.clear();
        for (QWidget *top : QApplication::topLevelWidgets())
            m_windows << top;
        m_pressed.clear();
    }

    // A press the gesture keeps from w.
    bool restOfGesture(const QWidget *w) const
    {
        if (m_windowShown && (!m_window || !m_window->isVisible()))
            return true;
        return std::find(m_windows.cbegin(), m_windows.cend(), w->window()) == m_windows.cend();
    }

    bool m_began = false;
    qint64 m_from = 0;
    QPointer<QWidget> m_window; // where the first press landed
    bool m_windowShown = false;
    QList<QPointer<QWidget>> m_windows;          // the windows when it began
    QList<QPointer<QAbstractButton>> m_pressed; // the OnePress buttons pressed in it
    int m_letGoKey = 0;                          // the last key let go, and when
    quint64 m_letGoAt = 0;
};

} // namespace

void enterMovesOn(std::initializer_list<QWidget *> boxes)
{
    Policy::instance();
    for (QWidget *w : boxes)
        setEnterRole(w, EnterRole::MovesOn);
}

void pressOnlyWhenFocused(QPushButton *button)
{
    Policy::instance();
    button->setAutoDefault(false);
    button->setDefault(false);
    setEnterRole(button, EnterRole::PressesFocused);
}

PressClock::PressClock(qint64 step) : m_step(step), m_previous(g_clock)
{
    // A day after every press measured before it.
    g_setTime = std::max(g_setTime, monotonicTime()) + 24 * 3600 * 1000;
    g_clock = this;
}

PressClock::~PressClock()
{
    g_clock = m_previous;
}

qint64 PressClock::now()
{
    return g_clock ? g_setTime += g_clock->m_step : monotonicTime();
}

void PressClock::advance(qint64 ms)
{
    g_setTime += ms;
}

OnePress::OnePress(QWidget *window) : m_window(window)
{
    Policy::instance();
}

void OnePress::connect(QAbstractButton *button, std::function<void()> pressed)
{
    QObject::connect(button, &QAbstractButton::clicked, button, [button, pressed = std::move(pressed)] {
        if (Policy::instance().firstOfGesture(button))
            pressed();
    });
}

void OnePress::connectCommand(QAbstractButton *button, std::function<void()> command)
{
    connect(button, [this, command = std::move(command)] {
        run([&command] {
            command();
            return true;
        });
    });
}

bool OnePress::run(const std::function<bool()> &work)
{
    if (m_running)
        return false;
    m_running = true;
    QPointer<QWidget> window = m_window;
    const bool shown = window->isVisible();
    // A disabled button would hand its focus on to the next box; the window
    // holds it instead, so it goes back to the button unless the work put
    // it somewhere.
    QPointer<QWidget> focused = window->focusWidget();
    // A button reached by the keyboard shows its focus frame again.
    const bool byKeyboard = window->testAttribute(Qt::WA_KeyboardFocusChange);
    bool heldFocus = false;
    QList<QPointer<QAbstractButton>> disabled;
    for (QAbstractButton *b : window->findChildren<QAbstractButton *>()) {
        if (b->window() != window || !b->isEnabled())
            continue; // a button of a window this one owns, or one off already
        if (b == focused) {
            window->setFocus(Qt::OtherFocusReason);
            heldFocus = true;
        }
        b->setEnabled(false);
        disabled << b;
    }
    const auto finish = [&] {
        QCoreApplication::processEvents(); // the presses that came meanwhile
        if (!window)
            return; // gone, and this guard with it
        m_running = false;
        if (shown && !window->isVisible())
            return;
        for (const QPointer<QAbstractButton> &b : std::as_const(disabled))
            if (b)
                b->setEnabled(true);
        if (heldFocus && focused && window->focusWidget() == window) {
            if (byKeyboard)
                focusByKeyboard(focused);
            else
                focused->setFocus(Qt::OtherFocusReason);
        }
    };
    bool result = false;
    try {
        result = work();
    } catch (...) {
        finish();
        throw;
    }
    finish();
    return result;
}
