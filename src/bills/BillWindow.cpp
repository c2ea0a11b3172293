/*
 * Builds and runs the dialog for one bill of a BillKind. It lays out the header fields from the
 * kind's field list, shows the grid through BillGrid (m_lines) on the TextGrid's own model, and
 * adds print, save and exit commands, plus order linking or a voucher where the kind has them.
 * load() fills the lists, then either starts a new bill or, in mode 2, reads the stored bill m_id.
 * Save, print, order and voucher commands first commit the cell editor. AppState is shared with
 * other windows: detailRs, printBillID and editMode are written here.
 */
#include "BillWindow.h"

#include "BillCellEditor.h"
#include "BillCheck.h"
#include "BillDraft.h"
#include "BillNumbers.h"
#include "CodeNameField.h"
#include "FrmOrderConn.h"
#include "VoucherStore.h"
#include "VoucherWindow.h"
#include "core/AppState.h"
#include "core/PrintForm.h"
#include "masterdata/FrmGoodsConn.h"
#include "platform/grid/TextGrid.h"
#include "platform/grid/TextGridModel.h"
#include "platform/ui/Modal.h"
#include "platform/ui/Msg.h"
#include "platform/ui/TabRound.h"
#include "platform/ui/Widgets.h"

#include <QComboBox>
#include <QDateTime>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <memory>

namespace {

// Codes and numbers are shown whole, however long; the goods' name and
// model and a count's reason give way to them.
ColFit fitOf(ColRole role)
{
    switch (role) {
    case ColRole::Code:
    case ColRole::Qty:
    case ColRole::Price:
    case ColRole::Amount:
    case ColRole::Extra:
    case ColRole::BookQty:
    case ColRole::CountQty:
    case ColRole::Diff: return ColFit::Whole;
    case ColRole::Name:
    case ColRole::Model:
    case ColRole::Reason: return ColFit::GivesWay;
    // Other roles keep the width the kind sets.
    default: return ColFit::Set;
    }
}

// The header's focus order: the kind's, or its fields but the maker's.
QStringList headerOrder(const BillKind &kind)
{
    // Without a focusOrder, the order is the header boxes in field order, skipping the maker's
    // disabled box.
    QStringList order = kind.focusOrder;
    if (order.isEmpty()) {
        for (const HeaderField &f : kind.fields)
            if (f.kind != FieldKind::Operator)
                order << f.box;
    }
    return order;
}

} // namespace

BillWindow::BillWindow(AppState &state, const BillKind &kind, int mode, const QString &id, QWidget *parent)
    : QDialog(parent), m_state(state), m_kind(kind), m_mode(mode), m_id(id), m_store(state.db, kind),
      m_grid(new TextGrid(this)), m_lines(*m_grid->gridModel(), kind), m_round(new TabRound(this))
{
    buildWindow();
}

void BillWindow::buildWindow()
{
    setObjectName(m_kind.windowName);
    setWindowTitle(m_kind.caption);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);

    // Every part stands at the kind's place; the window keeps its size.
    const BillPlaces &at = m_kind.places;
    // Parts are placed in twips within a client area of the kind's size.
    m_layout = new TwipsLayout(this, at.client.width(), at.client.height());
    m_frame = new QFrame(this);
    m_frame->setObjectName(QStringLiteral("Frame1"));
    m_frame->setFrameShape(QFrame::StyledPanel);
    m_layout->place(m_frame, at.frame);
    auto *inFrame = new TwipsLayout(m_frame, at.frame.width(), at.frame.height());

    auto *title = new QLabel(m_kind.title, m_frame);
    title->setObjectName(QStringLiteral("Label9"));
    title->setAlignment(Qt::AlignCenter);
    QFont tf(QStringLiteral("SimSun"), 14);
    tf.setBold(true);
    title->setFont(tf);
    inFrame->place(title, at.title, Qt::AlignHCenter);
    // The title's double rule, as wide as the title.
    const std::pair<const char *, int> rules[] = {{"Line1", 600}, {"Line2", 650}};
    for (const auto &[name, y] : rules) {
        auto *rule = new QFrame(m_frame);
        rule->setObjectName(QString::fromLatin1(name));
        rule->setFrameShape(QFrame::HLine);
        rule->setFrameShadow(QFrame::Plain);
        // Each rule is 15 twips high at its own y in the frame, so the two lie 50 twips apart.
        inFrame->place(rule, at.title.left(), y, at.title.width(), 15, Qt::AlignHCenter);
    }

    // Every box is as high as the highest (a box over a list), so their
    // lines are drawn alike.
    int boxHeight = 0;
    for (const HeaderField &f : m_kind.fields) {
        auto *label = new QLabel(f.label, m_frame);
        label->setObjectName(f.labelName);
        // makeField registers the box in m_fields under its objectName. Focus, values and styling
        // all find it there later.
        QWidget *box = makeField(f, m_frame);
        inFrame->place(box, f.place, f.kind == FieldKind::Operator ? Qt::AlignRight : Qt::AlignLeft);
        inFrame->placeLabel(label, box);
        boxHeight = std::max(boxHeight, box->minimumSizeHint().height());
    }
    for (QWidget *box : std::as_const(m_fields))
        box->setMinimumHeight(boxHeight);

    // The bill rules work on the grid's own text matrix.
    m_grid->setParent(m_frame);
    m_grid->setObjectName(m_kind.gridName);
    inFrame->place(m_grid, at.grid);

    // The cell editor works on the same grid, lines and store as the window.
    m_editor = new BillCellEditor(m_frame, m_grid, m_lines, m_kind, m_mode, m_store);
    connect(m_editor, &BillCellEditor::pickGoodsAsked, this, &BillWindow::pickGoods);

    QPushButton *printButton = addCommand(QStringLiteral("cmd_Print"), QStringLiteral("打印"));
    if (m_kind.voucher.kind) {
        QPushButton *voucher = addCommand(m_kind.voucher.button, m_kind.voucher.caption);
        connect(voucher, &QPushButton::clicked, this, &BillWindow::openVoucher);
    }
    if (m_kind.hasOrderLink) {
        m_selectOrder = addCommand(QStringLiteral("cmd_SelOrder"), QStringLiteral("关联"));
        connect(m_selectOrder, &QPushButton::clicked, this, &BillWindow::selectOrder);
    }
    QPushButton *saveButton = addCommand(QStringLiteral("cmd_Save"), QStringLiteral("保存"));
    QPushButton *exitButton = addCommand(QStringLiteral("cmd_Exit"), QStringLiteral("退出"));
    connect(printButton, &QPushButton::clicked, this, &BillWindow::print);
    // Save is wired through m_press, the same object runCommand runs its work in.
    m_press.connect(saveButton, [this] { save(); });
    connect(exitButton, &QPushButton::clicked, this, &QDialog::reject);

    // Enter walks the header boxes as Tab does, in the kind's order, then on
    // to "保存", or the grid where the kind hands on to it; Tab goes on round
    // the commands, the grid and the cell editors while they are shown.
    for (const QString &name : headerOrder(m_kind)) {
        auto *w = m_fields.value(name);
        if (!w)
            continue; // the grid, or a header box's list
        auto *field = qobject_cast<CodeNameField *>(w);
        // For a code-name field, its text box takes Enter and focus.
        QWidget *focus = field ? field->box() : w;
        enterMovesOn({focus});
        m_headerBoxes << focus;
    }
    // Commands added earlier found m_headerBoxes empty and skipped the rebuild, so the round is
    // built once here.
    buildTabRound();

    connect(m_grid, &TextGrid::clicked, this, [this] { clickCell(m_grid->row(), m_grid->col()); });
}

QWidget *BillWindow::makeField(const HeaderField &f, QWidget *parent)
{
    QWidget *w = nullptr;
    if (f.kind == FieldKind::CodeName) {
        auto *field = new CodeNameField(f.box, f.combo, parent);
        w = field;
    } else {
        auto *box = new QLineEdit(parent);
        box->setObjectName(f.box);
        // The maker's box is shown but disabled.
        box->setEnabled(f.kind != FieldKind::Operator);
        // The maker's box keeps its right edge at its place and one width
        // whoever made the bill: room for the administrator's name.
        if (f.kind == FieldKind::Operator)
            box->setMinimumWidth(boxWidth(box, QStringLiteral("Administrator-系统管理员")));
        w = box;
    }
    m_fields.insert(f.box, w);
    return w;
}

QPushButton *BillWindow::addCommand(const QString &name, const QString &caption)
{
    auto *b = new QPushButton(caption, this);
    b->setObjectName(name);
    pressOnlyWhenFocused(b);
    m_layout->place(b, m_kind.places.commands.value(name));
    // A command a bill window adds of its own takes its place in the round.
    if (!m_headerBoxes.isEmpty())
        buildTabRound();
    return b;
}

void BillWindow::buildTabRound()
{
    // Without a kind tail, Tab goes on to "保存" and then "退出".
    const QStringList tail = m_kind.tabTail.isEmpty() ? QStringList{QStringLiteral("cmd_Save"), QStringLiteral("cmd_Exit")}
                                                      : m_kind.tabTail;
    QList<QWidget *> stops;
    for (const QString &name : headerOrder(m_kind) + tail) {
        if (auto *w = findChild<QWidget *>(name))
            stops << w; // (a command not added yet is not there)
    }
    m_round->setStops(stops);
}

bool BillWindow::focusNextPrevChild(bool next)
{
    // TabRound moves focus among its stops first; a widget outside them falls back to Qt's own
    // focus chain.
    return m_round->move(focusWidget(), next) || QDialog::focusNextPrevChild(next);
}

void BillWindow::applyBillColor()
{
    const QColor c = colorFromNumber(m_state.billBColor, palette());
    QPalette p = m_frame->palette();
    p.setColor(QPalette::Window, c);
    p.setColor(QPalette::Base, c);
    m_frame->setPalette(p);
    m_frame->setAutoFillBackground(true);
    // Header boxes are drawn as underlines over the bill's background color.
    const QString underline = QStringLiteral("QLineEdit { border: none; border-bottom: 1px solid black; background: %1; }")
                                  .arg(c.name());
    for (QWidget *w : std::as_const(m_fields)) {
        QLineEdit *box = qobject_cast<QLineEdit *>(w);
        // A code-name field's text box gets the underline, and its combo gets the palette.
        if (auto *field = qobject_cast<CodeNameField *>(w)) {
            box = field->box();
            field->combo()->setPalette(p);
        }
        box->setStyleSheet(underline);
    }
    cellEditor()->setPalette(p);
    if (storageEditor())
        storageEditor()->setPalette(p);
    m_grid->setBackgrounds(c, c, c);
}

bool BillWindow::load()
{
    applyBillColor();
    showStartOnEntry(this);
    try {
        for (const HeaderField &f : m_kind.fields) {
            // Code-name lists are filled for new and stored bills alike, before any value is set.
            if (f.kind == FieldKind::CodeName)
                static_cast<CodeNameField *>(m_fields.value(f.box))->setItems(m_store.masterItems(f), f.presetFirstItem);
        }
        if (storageEditor()) {
            // The storage items are kept, because the check and the draft also read them at save
            // time.
            m_storages = m_store.storageItems();
            m_editor->setStorages(m_storages);
        }
        // An order linked before is forgotten on each load.
        m_linkedOrder.clear();
        if (m_mode != 2) {
            // Every date field of a new bill starts at today, written as yyyy-MM-dd.
            const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
            for (const HeaderField &f : m_kind.fields) {
                if (f.kind == FieldKind::Date)
                    static_cast<QLineEdit *>(m_fields.value(f.box))->setText(today);
                if (f.kind == FieldKind::Operator)
                    showOperator(m_state.currentOperatorID + QLatin1Char('-') + m_state.currentOperatorName);
            }
            // The maker's code is kept apart, since the box shows "code-name".
            m_operatorCode = m_state.currentOperatorID;
            m_lines.startNew();
        } else {
            const ResultPtr head = m_store.head(m_id);
            // A bill number that is no longer stored gives an error, and load returns false.
            if (head->isEmpty()) {
                msg::error(this, QStringLiteral("单据号为%1的单据已不存在！").arg(m_id.trimmed()));
                return false;
            }
            fillHeader(*head);
            loadLines(m_id);
            // Order linking is offered only for a new bill.
            if (m_selectOrder)
                m_selectOrder->hide();
        }
    } catch (const DbError &e) {
        msg::error(this, e.text());
        return false;
    }
    // Widths, alignments and fits are set after either branch, since startNew and load write only
    // captions.
    initGrid();
    showStart(m_frame);
    // The bill starts in its first header box that takes input.
    for (QWidget *box : std::as_const(m_headerBoxes)) {
        if (box->isEnabled()) {
            box->setFocus();
            break;
        }
    }
    return true;
}

void BillWindow::loadLines(const QString &number)
{
    const ResultPtr lines = m_store.lines(number);
    // The lines are also left in the shared state's detailRs.
    m_state.detailRs = lines;
    m_lines.load(lines);
}

void BillWindow::showStoredLines()
{
    // Another desk may have received or delivered against an order
    // meanwhile: its window shows the quantities as they were stored.
    try {
        // Reloads by the number box's text, not m_id, so a bill just saved as new reloads its own
        // lines.
        loadLines(fieldText(m_kind.field(FieldKind::Number)->box));
    } catch (const DbError &e) {
        msg::error(this, e.text());
    }
    // The grid is laid out again even when the reload failed.
    initGrid();
}

void BillWindow::fillHeader(const ResultTable &head)
{
    for (const HeaderField &f : m_kind.fields) {
        QWidget *w = m_fields.value(f.box);
        // Each field's value comes from the header query under its load alias. A code-name field
        // shows "code-name" while holding the code.
        const QString value = head.text(0, f.loadAlias);
        switch (f.kind) {
        case FieldKind::CodeName:
            static_cast<CodeNameField *>(w)->setValue(value, value + QLatin1Char('-') + head.text(0, f.loadNameAlias));
            break;
        case FieldKind::Operator:
            m_operatorCode = value;
            showOperator(value + QLatin1Char('-') + head.text(0, f.loadNameAlias));
            break;
        case FieldKind::Number:
            static_cast<QLineEdit *>(w)->setText(value);
            // The number of a stored bill cannot be edited.
            w->setEnabled(false);
            break;
        default:
            static_cast<QLineEdit *>(w)->setText(value);
        }
    }
}

void BillWindow::showOperator(const QString &text)
{
    const HeaderField &maker = *m_kind.field(FieldKind::Operator);
    auto *box = static_cast<QLineEdit *>(m_fields.value(maker.box));
    box->setText(text);
    // The tooltip repeats the text, so a name wider than the box can still be read.
    box->setToolTip(text);
}

void BillWindow::initGrid()
{
    // Column 0 stays hidden at width 0.
    m_grid->setColWidth(0, 0);
    m_lines.writeCaptions();
    for (int c = 1; c <= m_kind.columns.size(); ++c) {
        m_grid->setColAlignment(c, 4);
        m_grid->setFixedAlignment(c, 4);
        m_grid->setColWidth(c, m_kind.columns[c - 1].width);
        m_grid->setColFit(c, fitOf(m_kind.columns[c - 1].role));
    }
}

QLineEdit *BillWindow::cellEditor() const
{
    return m_editor->textBox();
}

QComboBox *BillWindow::storageEditor() const
{
    return m_editor->storageList();
}

void BillWindow::clickCell(int row, int col)
{
    m_editor->clickCell(row, col);
}

void BillWindow::commitEditor()
{
    m_editor->commit();
}

void BillWindow::pickGoods()
{
    // The row is read before commit. Row 0 (captions) or no row means nothing is picked.
    const int row = m_editor->row();
    commitEditor();
    if (row < 1)
        return;
    FrmGoodsConn picker(m_state, this);
    modal::exec(&picker);
    const QStringList codes = picker.goodsIds();
    // Closing the picker without a choice leaves the grid unchanged.
    if (codes.isEmpty())
        return;
    try {
        m_lines.pickGoods(row, *m_store.pickedGoods(codes));
    } catch (const DbError &e) {
        msg::error(this, e.text());
    }
}

void BillWindow::keyPressEvent(QKeyEvent *event)
{
    // No button answers Escape or Enter here: a slip of the finger must not
    // close the bill or save it.
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

QString BillWindow::fieldText(const QString &box) const
{
    QWidget *w = m_fields.value(box);
    if (auto *field = qobject_cast<CodeNameField *>(w))
        return field->text();
    if (auto *edit = qobject_cast<QLineEdit *>(w))
        return edit->text();
    return QString();
}

QString BillWindow::fieldCode(const QString &box) const
{
    if (auto *field = qobject_cast<CodeNameField *>(m_fields.value(box)))
        return field->code();
    return QString();
}

QVector<FieldInput> BillWindow::headerInput() const
{
    QVector<FieldInput> in;
    for (const HeaderField &f : m_kind.fields) {
        // The maker's code comes from m_operatorCode. Other boxes that are not code-name fields
        // carry an empty code.
        const QString code = f.kind == FieldKind::Operator ? m_operatorCode : fieldCode(f.box);
        in.append(FieldInput{&f, fieldText(f.box), code});
    }
    return in;
}

bool BillWindow::runCommand(const std::function<bool()> &work)
{
    // The editor is committed inside the run, so the cell being edited counts before work starts.
    // A DbError becomes a message and a false result.
    return m_press.run([this, &work] {
        commitEditor();
        try {
            return work();
        } catch (const DbError &e) {
            msg::error(this, e.text());
            return false;
        }
    });
}

bool BillWindow::save()
{
    return runCommand([this] {
        QVector<FieldInput> header = headerInput();
        QStringList savedCodes;
        // The check sees the lines as they stand; only a bill that passes is computed again and
        // saved.
        auto fail = checkBill(m_kind, m_mode, header, m_lines, m_store, m_storages);
        if (!fail) {
            // Every amount and count is computed again from its line, so
            // what is saved agrees with the lines saved (a refused bill is
            // left as it stands).
            m_lines.recomputeLines();
            fail = saveChecked(m_kind, m_store,
                               billDraft({.kind = m_kind,
                                          .mode = m_mode,
                                          .header = header,
                                          .lines = m_lines,
                                          .storages = m_storages,
                                          .linkedOrder = m_linkedOrder,
                                          .operatorId = m_state.currentOperatorID,
                                          .when = QDateTime::currentDateTime()}),
                               &savedCodes);
        }
        if (fail) {
            // A clearRow of 0 names no cell.
            if (fail->clearRow && m_kind.clearRefusedCells)
                m_lines.setCell(fail->clearRow, fail->clearCol, QString());
            msg::critical(this, QStringLiteral("错误"), fail->message);
            // Focus goes to the box the failure names, if it names one.
            if (QWidget *w = m_fields.value(fail->focusBox))
                w->setFocus();
            return false;
        }
        // After a save the window closes, or reloads stored lines for Extra kinds so kept values
        // show as stored, or shows the codes as saved.
        if (m_kind.closeAfterSave)
            accept();
        else if (m_kind.column(ColRole::Extra))
            showStoredLines();
        else
            m_lines.showSavedCodes(savedCodes);
        return true;
    });
}

void BillWindow::print()
{
    commitEditor();
    // The print form takes the bill number from printBillID, which is set from the number box's
    // text.
    m_state.printBillID = fieldText(m_kind.field(FieldKind::Number)->box);
    showDetailPrint(m_state, m_kind.printForm, this);
}

void BillWindow::selectOrder()
{
    commitEditor();
    try {
        FrmOrderConn picker(m_store.openOrders(), this);
        modal::exec(&picker);
        // Closing the picker without a choice also empties m_linkedOrder, dropping any earlier
        // link.
        m_linkedOrder = picker.orderId();
        if (m_linkedOrder.isEmpty())
            return;
        // The order's lines replace the grid's lines, along with the loaded codes and kept values.
        m_lines.load(m_store.orderLines(m_linkedOrder));
    } catch (const DbError &e) {
        msg::error(this, e.text());
    }
    // The grid is laid out again even when no order was chosen.
    initGrid();
}

void BillWindow::openVoucher()
{
    commitEditor();
    const HeaderField *numberField = m_kind.field(FieldKind::Number);
    const QString number = fieldText(numberField->box).trimmed();
    if (number.isEmpty()) {
        msg::critical(this, QStringLiteral("错误"), QStringLiteral("请先输入单据号！"));
        return;
    }
    QString voucherId;
    try {
        // An empty id means the bill has no voucher yet.
        voucherId = VoucherStore(m_state.db, m_kind.voucher.kind()).voucherOfBill(number);
    } catch (const DbError &e) {
        msg::error(this, e.text());
        return;
    }
    // editMode is set for the voucher window (1 new, 2 stored) and restored after it closes.
    const int kept = m_state.editMode;
    m_state.editMode = voucherId.isEmpty() ? 1 : 2;
    auto voucher = std::make_unique<VoucherWindow>(m_state, m_kind.voucher.kind(), m_state.editMode, voucherId, this);
    if (voucher->load()) {
        if (voucherId.isEmpty()) {
            const QString partner = m_kind.voucher.partnerBox;
            // The voucher takes the partner's text and code from the kind's partner box, the
            // Amount cell of the grid's last row (the total row where the kind has one), and the
            // bill number.
            voucher->prefillFromBill(fieldText(partner).trimmed(), fieldCode(partner),
                                     m_lines.cell(m_lines.rows() - 1, ColRole::Amount).trimmed(), number);
        }
        modal::exec(voucher.get());
    }
    // Restored even when the voucher failed to load.
    m_state.editMode = kept;
}
