/*
 * A QTableView addressed as a 1-based text matrix over a TextGridModel, whose columns sit one to
 * the left of the grid's. The vertical header is column 0, and a label laid over the corner shows
 * cell (0,0). m_row and m_col hold the current cell: syncCurrent pushes them into the selection
 * model under m_silent, and currentChanged pulls user moves back and emits selChange. Widths run
 * in two stages. fitOf turns a column's set twips, caption and widest values into a Fit, which
 * refit and fitWritten cache in m_fits. spread then lays the cached fits against the viewport,
 * narrowing only free-text columns.
 */
#include "TextGrid.h"

#include "TextGridDelegate.h"
#include "TextGridModel.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Widgets.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollBar>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {
// The widest a column of free text grows for its values.
constexpr int CappedTwips = 3000;
// The characters of a value measured for its column's width.
constexpr int MeasuredChars = 256;

// Narrows the columns wider than one level to it, none below its least:
// the highest level that frees excess pixels, or each at its least.
// Returns the pixels freed.
int narrowToLevel(QVector<int> &width, const QVector<int> &least, int excess)
{
    // The pixels freed if every column were cut to level but kept at its least. This never rises
    // as level rises, which the search below relies on.
    const auto freed = [&](int level) {
        int sum = 0;
        for (int col = 0; col < width.size(); ++col)
            sum += width[col] - std::max(least[col], std::min(width[col], level));
        return sum;
    };
    // A binary search for the highest level that frees at least excess; mid rounds up so low
    // always moves. If even level 0 frees too little, low stays 0 and each column drops to its
    // least. Example: widths 300, 200, 100, each with least 100, and an excess of 150 give level
    // 175, widths 175, 175, 100, and 150 pixels freed.
    int low = 0, high = width.isEmpty() ? 0 : *std::max_element(width.cbegin(), width.cend());
    while (low < high) {
        const int mid = (low + high + 1) / 2;
        if (freed(mid) >= excess)
            low = mid;
        else
            high = mid - 1;
    }
    // The total can exceed excess, since levels are whole pixels.
    const int total = freed(low);
    for (int col = 0; col < width.size(); ++col)
        width[col] = std::max(least[col], std::min(width[col], low));
    return total;
}
} // namespace

TextGrid::TextGrid(QWidget *parent) : QTableView(parent), m_model(new TextGridModel(this))
{
    setModel(m_model);
    setItemDelegate(new TextGridDelegate(this));
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab leaves the grid for the next control, as it leaves every box;
    // the arrow keys move the current cell.
    setTabKeyNavigation(false);
    // The current cell shows as the cells around it, apart from the focus
    // mark; only a grid that selects rows shows a selection.
    setRowSelection(false);
    setCornerButtonEnabled(false);
    setWordWrap(false);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setMinimumSectionSize(0);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Rows take the font's height plus 6 pixels and cannot be resized by dragging.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    verticalHeader()->setHighlightSections(false);
    // m_widthScale must be set before any twips become pixels, starting with the fixed column's
    // 600 default on the next line.
    m_widthScale = geometry::scale(font());
    verticalHeader()->setFixedWidth(pixels(m_fixedColTwips));
    verticalHeader()->setDefaultAlignment(Qt::AlignCenter);
    m_corner = new QLabel(this);
    m_corner->setObjectName(QStringLiteral("corner"));
    m_corner->setAlignment(Qt::AlignCenter);
    // The label shows cell (0,0)'s text over the corner but lets mouse events through to the view
    // beneath.
    m_corner->setAttribute(Qt::WA_TransparentForMouseEvents);
    // A write can only widen a column, so removals and resets refit every column to let them
    // narrow again.
    connect(m_model, &QAbstractItemModel::dataChanged, this, &TextGrid::fitWritten);
    connect(m_model, &QAbstractItemModel::modelReset, this, &TextGrid::fitAll);
    connect(m_model, &QAbstractItemModel::rowsRemoved, this, &TextGrid::fitAll);
    // Header sections are model columns, one less than grid columns.
    connect(m_model, &QAbstractItemModel::headerDataChanged, this, [this](Qt::Orientation o, int first, int last) {
        if (o == Qt::Horizontal)
            refit(first + 1, last + 1);
    });
}

void TextGrid::bind(ResultPtr result)
{
    // Widths and fits are set for the list shown, never left from another.
    m_colTwips.clear();
    m_colFit.clear();
    m_model->bind(std::move(result));
    // Columns hidden by a width of 0 under an earlier result start out shown again.
    for (int col = 1; col < m_model->cols(); ++col)
        setColumnHidden(col - 1, false);
    fitAll();
    m_corner->clear();
    // rows() and cols() count the caption row and the fixed column, so a count above 1 means at
    // least one record or data column. Otherwise the current cell sits on 0 and syncCurrent clears
    // the view's current index.
    m_row = m_model->rows() > 1 ? 1 : 0;
    m_col = m_model->cols() > 1 ? 1 : 0;
    syncCurrent();
    emit selChange();
}

void TextGrid::clear()
{
    m_model->clear();
    m_corner->clear();
    m_row = 0;
    // m_row 0 leaves no current cell; m_col is only pulled back within the columns that are left.
    m_col = std::min(m_col, m_model->cols() - 1);
    syncCurrent();
}

int TextGrid::rows() const
{
    return m_model->rows();
}

void TextGrid::setRows(int rows)
{
    m_model->setRows(rows);
    // When rows are cut below the current row, the current row moves to the new last row.
    if (m_row >= m_model->rows())
        m_row = m_model->rows() - 1;
    syncCurrent();
}

int TextGrid::cols() const
{
    return m_model->cols();
}

void TextGrid::setRow(int row)
{
    // Row 0, the caption row, is accepted and leaves no current cell in the view.
    m_row = std::clamp(row, 0, m_model->rows() - 1);
    syncCurrent();
}

void TextGrid::setCol(int col)
{
    m_col = std::clamp(col, 0, m_model->cols() - 1);
    syncCurrent();
}

QString TextGrid::textMatrix(int row, int col) const
{
    return m_model->textMatrix(row, col);
}

void TextGrid::setTextMatrix(int row, int col, const QString &text)
{
    m_model->setTextMatrix(row, col, text);
    // The corner cell is covered by m_corner, so its text is mirrored into the label.
    if (row == 0 && col == 0)
        m_corner->setText(text);
}

void TextGrid::numberRows()
{
    m_model->setRowNumbers(true);
}

void TextGrid::setColWidth(int col, int tw)
{
    // Column 0 is the vertical header, and a width of 0 hides it. The room it leaves changes, so
    // the corner is placed and the columns spread anew.
    if (col == 0) {
        m_fixedColTwips = tw;
        verticalHeader()->setVisible(tw > 0);
        verticalHeader()->setFixedWidth(pixels(tw));
        placeCorner();
        spread();
        return;
    }
    if (col < 1 || col >= m_model->cols())
        return;
    // The set widths grow on demand. A column never set reads as 0 and falls back to its caption's
    // width in fitOf.
    if (m_colTwips.size() <= col)
        m_colTwips.resize(col + 1);
    m_colTwips[col] = tw;
    // The set width is the base of the column's Fit, so the column is refitted.
    setColumnHidden(col - 1, tw <= 0);
    refit(col, col);
}

void TextGrid::setColFit(int col, ColFit fit)
{
    if (col < 1)
        return;
    // Columns skipped over while the vector grows default to Set, as colFit reports for columns
    // never set.
    if (m_colFit.size() <= col)
        m_colFit.resize(col + 1, ColFit::Set);
    m_colFit[col] = fit;
    refit(col, col);
}

ColFit TextGrid::colFit(int col) const
{
    return col >= 1 && col < m_colFit.size() ? m_colFit[col] : ColFit::Set;
}

int TextGrid::takenWidth(int col, qreal textWidth) const
{
    // The text plus the delegate's margin on each side and 2 pixels more. Text 87.3 pixels wide
    // with a 3-pixel margin takes 88 + 6 + 2 = 96. Capped columns stop at 3000 twips.
    const int width = int(std::ceil(textWidth)) + 2 * TextGridDelegate::textMargin(this) + 2;
    return colFit(col) == ColFit::Capped ? std::min(width, pixels(CappedTwips)) : width;
}

int TextGrid::captionWidth(int col) const
{
    return std::max(0, horizontalHeader()->sectionSizeHint(col - 1));
}

TextGrid::Fit TextGrid::fitOf(int col) const
{
    const ColFit fit = colFit(col);
    const int tw = col < m_colTwips.size() ? m_colTwips[col] : 0;
    // The set width, or the caption's width when none is set, is what the column keeps while there
    // is room.
    const int base = tw > 0 ? pixels(tw) : captionWidth(col);
    int values = 0;
    // Set columns never measure their values. The others measure only the model's widest
    // candidates, each cut to 256 characters.
    if (fit != ColFit::Set) {
        QStringList texts = m_model->widestTexts(col);
        for (QString &text : texts)
            text.truncate(MeasuredChars);
        if (!texts.isEmpty())
            values = takenWidth(col, TextGridDelegate::widestWidth(texts, font()));
    }
    const int wanted = std::max(base, values);
    // Capped yields back to its base. GivesWay yields first to its values or caption, whichever is
    // wider, then to its caption: base 100, caption 60 and values 180 give wanted 180, need 180,
    // least 60. Whole and Set never yield.
    switch (fit) {
    case ColFit::Capped:
        return {wanted, base, base};
    case ColFit::GivesWay: {
        const int need = std::min(wanted, std::max(captionWidth(col), values));
        return {wanted, need, std::min(need, captionWidth(col))};
    }
    default:
        return {wanted, wanted, wanted};
    }
}

void TextGrid::refit(int first, int last)
{
    // m_fits follows the column count, so spread and fitWritten can index any column; column 0 is
    // never fitted.
    m_fits.resize(m_model->cols());
    for (int col = std::max(first, 1); col <= last && col < m_model->cols(); ++col)
        m_fits[col] = fitOf(col);
    spread();
}

void TextGrid::fitAll()
{
    refit(1, m_model->cols() - 1);
}

void TextGrid::fitWritten(const QModelIndex &topLeft, const QModelIndex &bottomRight, const QList<int> &roles)
{
    // An empty roles list means every role changed.
    if (!roles.isEmpty() && !roles.contains(Qt::DisplayRole))
        return;
    // Model columns are shifted by one to grid columns. Columns not yet in m_fits wait for the
    // next refit.
    for (int col = topLeft.column() + 1; col <= bottomRight.column() + 1 && col < m_fits.size(); ++col) {
        const ColFit fit = colFit(col);
        if (fit == ColFit::Set)
            continue;
        // A write over several rows is measured anew in full. A single-row write measures just its
        // new text, which can only widen the column.
        if (topLeft.row() != bottomRight.row()) {
            refit(col, col);
            continue;
        }
        // A text wider than any before widens the column, and what it needs.
        const QString text = m_model->textMatrix(topLeft.row() + 1, col).left(MeasuredChars);
        const int width = takenWidth(col, TextGridDelegate::textWidth(text, font()));
        Fit &f = m_fits[col];
        // Capped grows only what it wants, keeping need and least at its base. Whole keeps all
        // three equal, and GivesWay also grows its need. spread runs only when the text is wider.
        if (width > f.wanted || (fit == ColFit::GivesWay && width > f.need)) {
            f.wanted = std::max(f.wanted, width);
            if (fit == ColFit::GivesWay)
                f.need = std::max(f.need, width);
            else if (fit == ColFit::Whole)
                f.need = f.least = f.wanted;
            spread();
        }
    }
}

void TextGrid::spread()
{
    const int cols = m_model->cols();
    m_fits.resize(cols);
    QVector<int> width(cols, 0), need(cols, 0), least(cols, 0);
    int total = 0;
    // Column 0 and hidden columns keep width 0 and count for nothing.
    for (int col = 1; col < cols; ++col) {
        if (isColumnHidden(col - 1))
            continue;
        width[col] = m_fits[col].wanted;
        // need is capped by wanted and least by need, so each stage below only narrows.
        need[col] = std::min(m_fits[col].need, width[col]);
        least[col] = std::min(m_fits[col].least, need[col]);
        total += width[col];
    }
    // The room beside the fixed column and a vertical scroll bar, shown or not.
    const int room = contentsRect().width() - (verticalHeader()->isHidden() ? 0 : verticalHeader()->width())
                     - style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, verticalScrollBar());
    // A list narrows its free text only when that brings every column into
    // view: one that must scroll anyway shows its texts as wide as they are.
    int atLeast = 0;
    for (int col = 1; col < cols; ++col)
        atLeast += least[col];
    // Only Capped columns are held at full width here; GivesWay columns still narrow.
    if (atLeast > room) {
        for (int col = 1; col < cols; ++col)
            if (colFit(col) == ColFit::Capped)
                need[col] = least[col] = width[col];
    }
    // The columns of free text give up first what they were given beyond
    // their need, then narrow towards their least; the widest first.
    if (total > room)
        total -= narrowToLevel(width, need, total - room);
    // The second result is not used: whatever still does not fit scrolls.
    if (total > room)
        narrowToLevel(width, least, total - room);
    // Only changed widths are set, so a spread that changes nothing leaves the header alone.
    for (int col = 1; col < cols; ++col)
        if (!isColumnHidden(col - 1) && columnWidth(col - 1) != width[col])
            setColumnWidth(col - 1, width[col]);
}

int TextGrid::pixels(int tw) const
{
    return geometry::px(tw, m_widthScale);
}

int TextGrid::colWidth(int col) const
{
    if (col == 0)
        return verticalHeader()->isHidden() ? 0 : m_fixedColTwips;
    if (col < 1 || col >= m_model->cols() || isColumnHidden(col - 1))
        return 0;
    // Converts pixels back to twips: at scale 1.0, a 100-pixel column reads 1500 twips.
    return qRound(columnWidth(col - 1) * 15 / m_widthScale);
}

void TextGrid::setColAlignment(int col, int alignment)
{
    m_model->setColAlignment(col, alignment);
}

void TextGrid::setFixedAlignment(int alignment)
{
    m_model->setFixedAlignment(alignment);
}

void TextGrid::setFixedAlignment(int col, int alignment)
{
    m_model->setFixedAlignment(col, alignment);
}

void TextGrid::setBackgrounds(const QColor &cells, const QColor &fixed, const QColor &outside)
{
    m_model->setCellBackground(cells);
    QPalette p = viewport()->palette();
    p.setColor(QPalette::Base, outside);
    viewport()->setPalette(p);
    // The header's own background is the strip beyond its last section.
    const QString header = QStringLiteral("QHeaderView { background-color: %2; } "
                                          "QHeaderView::section { background-color: %1; border: 1px solid #a0a0a0; padding: 1px; }")
                               .arg(fixed.name(), outside.name());
    // %1 fills the sections with the fixed colour and %2 fills the strip beyond them with the
    // outside colour; both headers share the sheet.
    horizontalHeader()->setStyleSheet(header);
    verticalHeader()->setStyleSheet(header);
    m_corner->setStyleSheet(QStringLiteral("background-color: %1; border: 1px solid #a0a0a0;").arg(fixed.name()));
}

void TextGrid::setRowSelection(bool on)
{
    setSelectionMode(on ? QAbstractItemView::ExtendedSelection : QAbstractItemView::NoSelection);
    setSelectionBehavior(on ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
    clearSelection();
    // When selection is turned on, the current cell's row is selected at once, so the current row
    // is a selected one.
    if (on && currentIndex().isValid())
        selectionModel()->select(currentIndex(), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void TextGrid::setSelectionColors(const QColor &background, const QColor &text)
{
    QPalette p = palette();
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive}) {
        p.setColor(g, QPalette::Highlight, background);
        p.setColor(g, QPalette::HighlightedText, text);
    }
    setPalette(p);
}

QRect TextGrid::cellRect(QWidget *ancestor) const
{
    if (m_row < 1 || m_col < 1)
        return QRect();
    // Model indexes are 0-based. visualRect is in viewport coordinates, so the mapping starts from
    // the viewport.
    const QRect r = visualRect(m_model->index(m_row - 1, m_col - 1));
    if (!ancestor)
        return r;
    return QRect(viewport()->mapTo(ancestor, r.topLeft()), r.size());
}

void TextGrid::clickCell(int row, int col)
{
    if (row < 1 || col < 1 || row >= rows() || col >= cols())
        return;
    // After a real click, currentChanged has already moved the cell and emitted selChange, so
    // moved is false and selChange is not sent twice. Called from tests, clickCell moves the cell
    // itself.
    const bool moved = row != m_row || col != m_col;
    m_row = row;
    m_col = col;
    syncCurrent();
    if (moved)
        emit selChange();
    emit clicked();
}

void TextGrid::syncCurrent()
{
    const bool inside = m_row >= 1 && m_col >= 1 && m_row < m_model->rows() && m_col < m_model->cols();
    const QModelIndex current = inside ? m_model->index(m_row - 1, m_col - 1) : QModelIndex();
    // A click has set the cell already and a drag or Shift+click its range
    // of rows: both stand. A cell set in code selects its row alone.
    if (current == currentIndex())
        return;
    // Without a selection, only the current index moves; otherwise its row alone is selected.
    const auto how = selectionMode() == QAbstractItemView::NoSelection
                         ? QItemSelectionModel::NoUpdate
                         : QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows;
    // m_silent keeps currentChanged from emitting selChange for a cell set in code.
    m_silent = true;
    selectionModel()->setCurrentIndex(current, how);
    m_silent = false;
}

void TextGrid::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QTableView::currentChanged(current, previous);
    // An invalid index, as when the model empties, leaves m_row and m_col as they were.
    if (m_silent || !current.isValid())
        return;
    const int r = current.row() + 1;
    const int c = current.column() + 1;
    if (r == m_row && c == m_col)
        return;
    m_row = r;
    m_col = c;
    emit selChange();
}

QItemSelectionModel::SelectionFlags TextGrid::selectionCommand(const QModelIndex &index, const QEvent *event) const
{
    // Only the main list's row selection changes the base behaviour.
    if (selectionMode() != QAbstractItemView::ExtendedSelection)
        return QTableView::selectionCommand(index, event);
    const bool input = event && event->isInputEvent();
    const Qt::KeyboardModifiers keys =
        input ? static_cast<const QInputEvent *>(event)->modifiers() : QGuiApplication::keyboardModifiers();
    QItemSelectionModel::SelectionFlags how;
    if (!(keys & Qt::ControlModifier)) {
        how = QTableView::selectionCommand(index, event);
    } else if (input) {
        // The same event without Ctrl: nothing toggled, nothing left behind.
        const std::unique_ptr<QEvent> plain(event->clone());
        static_cast<QInputEvent *>(plain.get())->setModifiers(keys & ~Qt::ControlModifier);
        how = QTableView::selectionCommand(index, plain.get());
    } else {
        // With no input event, the modifiers held now decide: Shift extends the selection to the
        // current row, and otherwise that row alone is selected.
        how = ((keys & Qt::ShiftModifier) ? QItemSelectionModel::SelectCurrent : QItemSelectionModel::ClearAndSelect)
              | QItemSelectionModel::Rows;
    }
    // A click beside the rows clears nothing.
    return how == QItemSelectionModel::Clear ? QItemSelectionModel::NoUpdate : how;
}

void TextGrid::mouseReleaseEvent(QMouseEvent *event)
{
    QTableView::mouseReleaseEvent(event);
    // Base handling runs first, so the current cell and selection are settled before clickCell.
    // Left releases off the cells do nothing; right releases anywhere report their screen
    // position.
    const QModelIndex i = indexAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton && i.isValid()) {
        clickCell(i.row() + 1, i.column() + 1);
    } else if (event->button() == Qt::RightButton) {
        emit rightButtonReleased(event->globalPosition().toPoint());
    }
}

void TextGrid::mouseDoubleClickEvent(QMouseEvent *event)
{
    QTableView::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton && indexAt(event->position().toPoint()).isValid())
        emit doubleClicked();
}

void TextGrid::updateGeometries()
{
    QTableView::updateGeometries();
    placeCorner();
}

void TextGrid::resizeEvent(QResizeEvent *event)
{
    QTableView::resizeEvent(event);
    // A new width changes the room the columns spread into.
    spread();
}

void TextGrid::placeCorner()
{
    // The constructor's setup can lay out the view before the label exists.
    if (!m_corner)
        return;
    const int w = verticalHeader()->isHidden() ? 0 : verticalHeader()->width();
    const int h = horizontalHeader()->isHidden() ? 0 : horizontalHeader()->height();
    // Placed inside the frame where the two headers meet, and hidden when either header is hidden.
    m_corner->setGeometry(frameWidth(), frameWidth(), w, h);
    m_corner->setVisible(w > 0 && h > 0);
    m_corner->raise();
}
