/*
 * Keeps a bill's lines on a text grid model, following a BillKind's column roles: row 0 holds the
 * captions, lines start at row 1, and for kinds with totals the last row is the total row. Columns
 * are found by role through BillKind::column, which returns 0 for a role the kind lacks, so a read
 * by role gives "" there and a write does nothing. Goods entry runs through enterGoods, which
 * fills a line's cells and computes its amount and count again; then codeChanged maps the kept
 * values and rewriteTotal rewrites the total. Per-row storage codes (m_storages) and the loaded
 * codes and kept values are refilled by load and emptied by startNew.
 */
#include "BillGrid.h"

#include "BillNumbers.h"
#include "platform/db/Decimal.h"
#include "platform/grid/TextGridModel.h"

BillGrid::BillGrid(TextGridModel &model, const BillKind &kind) : m_model(model), m_kind(kind) {}

void BillGrid::startNew()
{
    m_loadedCodes.clear();
    m_loadedKept.clear();
    m_storages.clear();
    m_model.clear();
    // Column 0 is hidden, so the grid has one column more than the kind lists. The two rows are
    // the captions and one row below them.
    m_model.setCols(int(m_kind.columns.size()) + 1);
    m_model.setRows(2);
    writeCaptions();
}

void BillGrid::writeCaptions()
{
    // Sets the column count itself, so the captions land in columns 1..n whether this follows
    // startNew or the bind in load.
    m_model.setCols(int(m_kind.columns.size()) + 1);
    for (int c = 1; c <= m_kind.columns.size(); ++c)
        m_model.setTextMatrix(0, c, m_kind.columns[c - 1].caption);
}

void BillGrid::load(const ResultPtr &lines)
{
    m_loadedCodes.clear();
    m_loadedKept.clear();
    m_storages.clear();
    m_model.bind(lines);
    writeCaptions();
    // A loaded storage cell holds its text with an empty code, so storageCode reads that line's
    // storage from the text until it is chosen again.
    if (const int storage = m_kind.column(ColRole::Storage)) {
        for (int r = 1; r < m_model.rows(); ++r)
            m_storages[r].hold(QString(), cell(r, storage));
    }
    // Codes and kept values are recorded in line order only for kinds with an Extra column.
    // codeChanged indexes m_loadedKept by the positions that keptLines returns into m_loadedCodes.
    if (const int extra = m_kind.column(ColRole::Extra)) {
        const int code = m_kind.column(ColRole::Code);
        for (int r = 1; r < m_model.rows(); ++r) {
            m_loadedCodes << cell(r, code);
            m_loadedKept << cell(r, extra);
        }
    }
    // The total row is appended after the loaded lines, so lastLine (rows() - 2) leaves it out.
    // Without totals at least one line row stays: an empty result still leaves rows 0 and 1.
    if (m_kind.hasTotalRow) {
        m_model.setRows(m_model.rows() + 1);
        rewriteTotal();
    } else if (m_model.rows() < 2) {
        m_model.setRows(2);
    }
}

int BillGrid::rows() const
{
    return m_model.rows();
}

int BillGrid::lastLine() const
{
    // With totals, rows 0..5 put the total at row 5, so the last line is 4. Without totals, the
    // last line is 5.
    return m_kind.hasTotalRow ? rows() - 2 : rows() - 1;
}

bool BillGrid::isTotalRow(int row) const
{
    return m_kind.hasTotalRow && row == rows() - 1;
}

QString BillGrid::cell(int row, int col) const
{
    return m_model.textMatrix(row, col);
}

void BillGrid::setCell(int row, int col, const QString &text)
{
    m_model.setTextMatrix(row, col, text);
}

QString BillGrid::cell(int row, ColRole role) const
{
    // Column 0 is the hidden column, so 0 serves as "this kind has no such column".
    const int c = m_kind.column(role);
    return c ? cell(row, c) : QString();
}

void BillGrid::setCell(int row, ColRole role, const QString &text)
{
    if (const int c = m_kind.column(role))
        setCell(row, c, text);
}

void BillGrid::addLineAtTotal()
{
    // The total row becomes an empty line. With rows 0..3 and the total at row 3, the grid grows
    // to 5 rows, row 4 takes the caption and the old amount, and row 3's cells from column 1 are
    // emptied.
    const int old = rows() - 1;
    const int code = m_kind.column(ColRole::Code);
    const int amount = m_kind.column(ColRole::Amount);
    m_model.setRows(rows() + 1);
    setCell(old + 1, code, QStringLiteral("金额合计"));
    if (amount)
        setCell(old + 1, amount, cell(old, amount));
    for (int c = 1; c < m_model.cols(); ++c)
        setCell(old, c, QString());
}

int BillGrid::insertLineAtEnd()
{
    // Without a total row, the line is simply appended and the new last row is returned.
    if (!m_kind.hasTotalRow) {
        m_model.setRows(rows() + 1);
        return rows() - 1;
    }
    // With totals, the current total row turns into the new line, so its index is the one
    // returned.
    const int row = rows() - 1;
    addLineAtTotal();
    return row;
}

int BillGrid::goodsStorageColumn() const
{
    // The chosen Storage column takes precedence; otherwise the storage goes to the shown-only
    // GoodsStorage column.
    if (!m_kind.lookupFillsStorage)
        return 0;
    const int chosen = m_kind.column(ColRole::Storage);
    return chosen ? chosen : m_kind.column(ColRole::GoodsStorage);
}

void BillGrid::setStorage(int row, const QString &text, const HeldCode &held)
{
    setCell(row, ColRole::Storage, text);
    // The held code is kept only when it holds exactly this text. Typed text leaves an empty
    // HeldCode, so storageCode reads the code from the items.
    m_storages[row] = held.holds(text) ? held : HeldCode();
}

QString BillGrid::storageCode(int row, const QVector<CodeItem> &items) const
{
    // A row never set gives a default HeldCode from value().
    return m_storages.value(row).codeOf(cell(row, ColRole::Storage), items);
}

void BillGrid::enterGoods(int row, const QString &code, const ResultTable *goods, int goodsRow, bool fromPicker)
{
    setCell(row, ColRole::Code, code);
    // A null lookup result, or a goodsRow past its rows, empties the goods cells; the code cell
    // keeps what was typed.
    if (goods && goodsRow < goods->rowCount())
        fillGoods(row, *goods, goodsRow, fromPicker);
    else
        clearGoods(row);
    // Both computations happen only where a quantity or a count is present.
    recomputeAmountIfQty(row);
    recomputeCountIfCounted(row);
}

void BillGrid::typeGoods(int row, const QString &code, const ResultTable *found)
{
    // A typed code takes the first row of its lookup result.
    enterGoods(row, code, found, 0, false);
    codeChanged();
    rewriteTotal();
}

void BillGrid::pickGoods(int row, const ResultTable &picked)
{
    // Picked rows fill consecutive lines from row; where the next row is the total row or lies
    // past the grid, insertLineAtEnd gives the row to use. The code is each picked row's column 0.
    for (int r = 0; r < picked.rowCount(); ++r, ++row) {
        if (isTotalRow(row) || row >= rows())
            row = insertLineAtEnd();
        enterGoods(row, picked.text(r, 0), &picked, r, true);
    }
    if (!m_kind.hasTotalRow && picked.rowCount() > 0 && row >= rows())
        insertLineAtEnd();
    codeChanged();
    rewriteTotal();
}

void BillGrid::fillGoods(int row, const ResultTable &goods, int r, bool fromPicker)
{
    setCell(row, ColRole::Name, goods.text(r, QStringLiteral("商品名称")));
    setCell(row, ColRole::Unit, goods.text(r, QStringLiteral("单位")));
    setCell(row, ColRole::Model, goods.text(r, QStringLiteral("规格型号")));
    // Lookup and picker results name their price differently. An empty alias leaves the Price cell
    // untouched.
    const QString priceAlias = fromPicker ? m_kind.pickPriceAlias : m_kind.priceAlias;
    if (!priceAlias.isEmpty())
        setCell(row, ColRole::Price, goods.text(r, priceAlias));
    if (const int storage = goodsStorageColumn()) {
        // The picker and the lookup name the storage columns differently. The cell shows
        // "code-name" and holds the code, so storageCode returns that code while the text stands.
        const QString code = goods.text(r, fromPicker ? QStringLiteral("库位编号") : QStringLiteral("库房编码"));
        const QString name = goods.text(r, fromPicker ? QStringLiteral("库位名称") : QStringLiteral("库房名称"));
        const QString text = code + QLatin1Char('-') + name;
        setCell(row, storage, text);
        m_storages[row].hold(code, text);
    }
    if (!m_kind.bookQtyAlias.isEmpty())
        setCell(row, ColRole::BookQty, goods.text(r, m_kind.bookQtyAlias));
}

void BillGrid::clearGoods(int row)
{
    // Empties only the cells fillGoods would write, under the same conditions.
    for (ColRole role : {ColRole::Name, ColRole::Unit, ColRole::Model}) {
        setCell(row, role, QString());
    }
    if (!m_kind.priceAlias.isEmpty())
        setCell(row, ColRole::Price, QString());
    if (const int storage = goodsStorageColumn())
        setCell(row, storage, QString());
    if (!m_kind.bookQtyAlias.isEmpty())
        setCell(row, ColRole::BookQty, QString());
}

void BillGrid::codeChanged()
{
    // Only kinds with an Extra column track kept values.
    if (!m_kind.column(ColRole::Extra))
        return;
    QStringList codes; // "" for a line that names no goods: it keeps nothing
    for (int r = 1; r <= lastLine(); ++r)
        codes << (namesGoods(r) ? cell(r, ColRole::Code) : QString());
    // Each entry is an index into the loaded lines, or -1 for none.
    const QVector<int> kept = keptLines(m_loadedCodes, codes);
    for (int r = 1; r <= lastLine(); ++r)
        setCell(r, ColRole::Extra, kept[r - 1] >= 0 ? m_loadedKept[kept[r - 1]] : QString());
}

void BillGrid::recomputeAmount(int row)
{
    // The total row's amount is the sum of the lines, not quantity × price.
    if (!m_kind.column(ColRole::Amount) || isTotalRow(row))
        return;
    // Empty or non-numeric cells read as 0 through val, so the amount is 0 rather than empty.
    const double amount =
        billnum::lineAmount(billnum::val(cell(row, ColRole::Qty)), billnum::val(cell(row, ColRole::Price)));
    setCell(row, ColRole::Amount, billnum::amountText(amount));
}

void BillGrid::recomputeAmountIfQty(int row)
{
    if (!cell(row, ColRole::Qty).trimmed().isEmpty())
        recomputeAmount(row);
}

void BillGrid::recomputeCount(int row)
{
    if (!m_kind.column(ColRole::CountQty))
        return;
    // A count of 5 against a book of 7 gives -2, shown as "-2" and labelled a loss.
    const double d =
        decimal::difference(billnum::val(cell(row, ColRole::CountQty)), billnum::val(cell(row, ColRole::BookQty)));
    const QString diff = billnum::amountText(d);
    setCell(row, ColRole::Diff, diff);
    // The label follows the text read back, so a difference shown as 0 is labelled balanced.
    const double shown = billnum::val(diff);
    setCell(row, ColRole::ProfitLoss,
            shown > 0 ? QStringLiteral("盘赢") : shown < 0 ? QStringLiteral("盘亏") : QStringLiteral("盘平"));
}

void BillGrid::recomputeCountIfCounted(int row)
{
    if (!cell(row, ColRole::CountQty).trimmed().isEmpty())
        recomputeCount(row);
}

void BillGrid::recomputeLines()
{
    // Lines without content are skipped and keep their empty amount cells.
    for (int r = 1; r <= lastLine(); ++r) {
        if (!hasContent(r))
            continue;
        recomputeAmount(r);
        recomputeCountIfCounted(r);
    }
    rewriteTotal();
}

double BillGrid::linesTotal() const
{
    // Sums quantity × price from each line's cells, not the Amount text; a line without a quantity
    // or price adds 0.
    decimal::Sum sum;
    for (int r = 1; r <= lastLine(); ++r)
        sum.add(billnum::lineAmount(billnum::val(cell(r, ColRole::Qty)), billnum::val(cell(r, ColRole::Price))));
    return sum.value();
}

void BillGrid::rewriteTotal()
{
    // Nothing to write when the grid has only the caption row.
    if (!m_kind.hasTotalRow || rows() < 2)
        return;
    const int total = rows() - 1;
    setCell(total, ColRole::Code, QStringLiteral("金额合计"));
    setCell(total, ColRole::Amount, billnum::amountText(linesTotal()));
}

bool BillGrid::namesGoods(int row) const
{
    return !cell(row, ColRole::Name).trimmed().isEmpty();
}

void BillGrid::showSavedCodes(const QStringList &codes)
{
    // Saved codes are handed out in order, only to lines that name goods, as the save writes only
    // those. The loop stops when the codes run out.
    qsizetype i = 0;
    for (int r = 1; r <= lastLine() && i < codes.size(); ++r) {
        if (namesGoods(r))
            setCell(r, ColRole::Code, codes[i++]);
    }
}

bool BillGrid::hasContent(int row) const
{
    // Roles the kind lacks are skipped, since column() returns 0 for them.
    for (ColRole role : {ColRole::Code, ColRole::Storage, ColRole::Qty, ColRole::Price, ColRole::CountQty, ColRole::Reason}) {
        if (m_kind.column(role) && !cell(row, role).trimmed().isEmpty())
            return true;
    }
    return false;
}
