/*
 * Gathers small widget helpers: reading a stored colour number, keyboard-style focus moves that
 * prefer a window's TabRound and otherwise walk Qt's focus chain, telling a real loss of focus
 * from a popup's, a star-masked password box, and keeping the start of a box's text in view when
 * it is filled or entered. StartOnEntry is the filter that showStartOnEntry installs, and it and
 * showStart both select text from its end back.
 */
#include "Widgets.h"

#include "TabRound.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QWidget>

QColor colorFromNumber(const QString &number, const QPalette &palette)
{
    bool ok = false;
    const qint64 n = number.trimmed().toLongLong(&ok);
    // Both a signed and an unsigned 32-bit reading are accepted, so one colour may be stored
    // either way; anything else gives the Base colour.
    if (!ok || n < -2147483648LL || n > 0xFFFFFFFFLL)
        return palette.color(QPalette::Base);
    const quint32 v = quint32(n);
    // With the top bit set, the low byte picks a palette role: "-2147483643" becomes 0x80000005
    // and gives Base, and an unlisted byte gives Window. Otherwise red is the low byte, so "255"
    // gives (255, 0, 0) and "65280" gives (0, 255, 0).
    if (v & 0x80000000u) {
        switch (v & 0xFFu) {
        case 0x05: return palette.color(QPalette::Base);
        case 0x18: return palette.color(QPalette::ToolTipBase);
        case 0x0F: return palette.color(QPalette::Button);
        case 0x08: return palette.color(QPalette::Text);
        case 0x0D: return palette.color(QPalette::Highlight);
        case 0x0E: return palette.color(QPalette::HighlightedText);
        default: return palette.color(QPalette::Window);
        }
    }
    return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
}

void focusByKeyboard(QWidget *w, bool forward)
{
    // The attribute goes on the window before setFocus, and the Tab reasons are what StartOnEntry
    // answers to.
    w->window()->setAttribute(Qt::WA_KeyboardFocusChange);
    w->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
}

void focusNext(QWidget *w)
{
    // move returns false only when w stands on none of the round's stops; only then is Qt's chain
    // walked.
    if (TabRound *round = TabRound::of(w->window()); round && round->move(w, true))
        return;
    QWidget *next = w->nextInFocusChain();
    // Goes once round the chain back to w, passing over other windows' widgets and widgets with a
    // focus proxy; if none qualifies, the focus stays on w.
    while (next && next != w) {
        if (next->isVisible() && next->isEnabled() && (next->focusPolicy() & Qt::TabFocus)
            && next->window() == w->window() && !next->focusProxy()) {
            focusByKeyboard(next);
            return;
        }
        next = next->nextInFocusChain();
    }
}

bool focusLeaves(const QWidget *w, const QEvent *event)
{
    if (event->type() != QEvent::FocusOut)
        return false;
    const auto reason = static_cast<const QFocusEvent *>(event)->reason();
    if (reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason)
        return false;
    const auto *combo = qobject_cast<const QComboBox *>(w);
    // A combo whose list view is showing has only handed the focus to its list.
    return !combo || !combo->view()->isVisible();
}

void showStars(QLineEdit *box)
{
    box->setEchoMode(QLineEdit::Password);
    // The style's own mask character is a dot; a style sheet names another.
    box->setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 42; }"));
}

namespace {

// The whole text selected from its end back to its start.
void selectFromStart(QLineEdit *box)
{
    // Anchoring at the end with a negative length leaves the cursor at position 0.
    box->setSelection(int(box->text().size()), -int(box->text().size()));
}

// Does what the box would do on entry, selecting all of its text, before it
// does it: from the end back, so that the cursor and the view are at the start.
class StartOnEntry : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::FocusIn)
            return false;
        const auto reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason != Qt::TabFocusReason && reason != Qt::BacktabFocusReason && reason != Qt::ShortcutFocusReason)
            return false;
        QLineEdit *box = qobject_cast<QLineEdit *>(watched);
        // The filter sits on the combo itself, so its line edit is the box; a combo that is not
        // editable has none, and nothing is done.
        if (auto *combo = qobject_cast<QComboBox *>(watched))
            box = combo->lineEdit();
        if (box && !box->hasSelectedText() && box->inputMask().isEmpty())
            selectFromStart(box);
        // The box still receives its FocusIn, now finding its text already selected.
        return false;
    }
};

} // namespace

void showStart(QWidget *w)
{
    QList<QLineEdit *> boxes = w->findChildren<QLineEdit *>();
    if (auto *box = qobject_cast<QLineEdit *>(w))
        boxes.prepend(box);
    for (QLineEdit *box : std::as_const(boxes)) {
        // A box whose text is selected keeps it so.
        if (box->hasSelectedText() && box->selectedText() == box->text())
            selectFromStart(box);
        else
            box->setCursorPosition(0);
    }
}

void showStartOnEntry(QWidget *window)
{
    // One filter, owned by the window, serves every box; boxes made after this call get none.
    auto *filter = new StartOnEntry(window);
    for (QLineEdit *box : window->findChildren<QLineEdit *>())
        box->installEventFilter(filter);
    for (QComboBox *combo : window->findChildren<QComboBox *>())
        combo->installEventFilter(filter);
}

int boxWidth(const QLineEdit *box, const QString &text)
{
    QStyleOptionFrame opt;
    opt.initFrom(box);
    opt.lineWidth = box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, box) : 0;
    const QMargins m = box->textMargins();
    // The box's own margin of 2 pixels on either side, and the cursor.
    const int inner = box->fontMetrics().horizontalAdvance(text) + 4 + m.left() + m.right() + 1;
    // The style adds its frame and padding around the inner size: text 50 pixels wide with no text
    // margins gives 55 before that.
    return box->style()->sizeFromContents(QStyle::CT_LineEdit, &opt, QSize(inner, box->fontMetrics().height()), box).width();
}
