/*
 * Paints grid cells as one unwrapped line and measures text for column widths. paintText draws
 * text that fits by itself. It hands text that does not fit, or any cell with a check box, icon or
 * wrapping, to the style, which cuts it short. paint replaces the style's focus frame with a
 * dotted mark. widestWidth ranks texts by cached per-character advances and lays out only those
 * that could be widest. helpEvent shows a tooltip only for text too wide for its cell, using the
 * same margin.
 */
#include "TextGridDelegate.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFontMetricsF>
#include <QHash>
#include <QHelpEvent>
#include <QPainter>
#include <QTextLayout>
#include <QToolTip>

#include <algorithm>
#include <array>
#include <vector>

namespace {

// What each character takes across in one face, measured once: numbers
// only, so nothing of the face outlives the application.
class Advances
{
public:
    // -1 marks an ASCII character not yet measured.
    Advances() { m_ascii.fill(-1); }

    // A text's characters side by side, without the face's kerning.
    qreal of(QStringView text, const QFontMetricsF &face)
    {
        qreal sum = 0;
        for (qsizetype i = 0; i < text.size(); ++i) {
            // A surrogate pair is measured as the one character it encodes.
            char32_t c = text[i].unicode();
            if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
                c = QChar::surrogateToUcs4(text[i], text[i + 1]);
                ++i;
            }
            sum += of(c, face);
        }
        return sum;
    }

private:
    qreal of(char32_t c, const QFontMetricsF &face)
    {
        // ASCII goes through the array and everything else through the hash, so each character is
        // measured once per face.
        if (c < m_ascii.size())
            return m_ascii[c] >= 0 ? m_ascii[c] : (m_ascii[c] = measure(c, face));
        auto it = m_other.constFind(c);
        if (it == m_other.constEnd())
            it = m_other.insert(c, measure(c, face));
        return *it;
    }
    static qreal measure(char32_t c, const QFontMetricsF &face)
    {
        return face.horizontalAdvance(QString::fromUcs4(&c, 1));
    }

    std::array<qreal, 128> m_ascii;
    QHash<char32_t, qreal> m_other;
};

QStyle *styleOf(const QWidget *widget)
{
    return widget ? widget->style() : QApplication::style();
}

// One line of the text, laid out as a cell shows it, without wrapping.
void layOutLine(QTextLayout &layout, QTextLine &line, Qt::LayoutDirection direction, Qt::Alignment alignment,
                qreal width)
{
    QTextOption textOption;
    // ManualWrap keeps the text on one line whatever its width.
    textOption.setWrapMode(QTextOption::ManualWrap);
    textOption.setTextDirection(direction);
    textOption.setAlignment(alignment);
    layout.setTextOption(textOption);
    layout.beginLayout();
    line = layout.createLine();
    if (line.isValid()) {
        line.setLineWidth(width);
        line.setPosition(QPointF(0, 0));
    }
    layout.endLayout();
}

void paintText(QPainter *painter, const QStyleOptionViewItem &opt, const QModelIndex &index,
               const QStyledItemDelegate &styled)
{
    const bool plain = !(opt.features & QStyleOptionViewItem::HasCheckIndicator)
                       && !(opt.features & QStyleOptionViewItem::HasDecoration)
                       && !(opt.features & QStyleOptionViewItem::WrapText) && !opt.text.contains(QChar::LineSeparator);
    if (!plain) {
        styled.QStyledItemDelegate::paint(painter, opt, index);
        return;
    }
    const QWidget *widget = opt.widget;
    QStyle *style = styleOf(widget);
    const int margin = TextGridDelegate::textMargin(widget);
    const QRect textRect = opt.rect.adjusted(margin, 0, -margin, 0);

    QTextLayout layout(opt.text, opt.font);
    QTextLine line;
    layOutLine(layout, line, opt.direction, QStyle::visualAlignment(opt.direction, opt.displayAlignment),
               textRect.width());
    if (line.isValid() && line.naturalTextWidth() > textRect.width()) {
        styled.QStyledItemDelegate::paint(painter, opt, index); // cut short with "…" by the style
        return;
    }

    painter->save();
    // The panel is drawn first so the background and selection colours sit under the text.
    painter->setClipRect(opt.rect);
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &opt, painter, widget);
    if (line.isValid()) {
        // The colour group is disabled, then inactive window, then normal, as the style chooses
        // it; a selected row takes the highlighted text colour.
        QPalette::ColorGroup group = (opt.state & QStyle::State_Enabled) ? QPalette::Normal : QPalette::Disabled;
        if (group == QPalette::Normal && !(opt.state & QStyle::State_Active))
            group = QPalette::Inactive;
        painter->setPen(opt.palette.color(group, (opt.state & QStyle::State_Selected) ? QPalette::HighlightedText
                                                                                       : QPalette::Text));
        const QSize size(textRect.width(), int(line.height()));
        layout.draw(painter, QStyle::alignedRect(opt.direction, opt.displayAlignment, size, textRect).topLeft());
    }
    painter->restore();
}

} // namespace

int TextGridDelegate::textMargin(const QWidget *widget)
{
    // The same margin is used in painting, in helpEvent and in TextGrid's column widths, so a
    // column measured wide enough shows its text whole.
    return styleOf(widget)->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
}

qreal TextGridDelegate::textWidth(const QString &text, const QFont &font)
{
    QTextLayout layout(text, font);
    QTextLine line;
    // An effectively unlimited width, so the natural width is never cut.
    layOutLine(layout, line, Qt::LeftToRight, Qt::AlignLeft, 1e6);
    return line.isValid() ? line.naturalTextWidth() : 0;
}

qreal TextGridDelegate::widestWidth(const QStringList &texts, const QFont &font)
{
    // One cache per font key, kept for the application's life.
    static QHash<QString, Advances> faces;
    Advances &advances = faces[font.key()];
    const QFontMetricsF face(font);
    std::vector<std::pair<qreal, qsizetype>> ranked;
    ranked.reserve(size_t(texts.size()));
    for (qsizetype i = 0; i < texts.size(); ++i)
        ranked.emplace_back(advances.of(texts[i], face), i);
    std::sort(ranked.begin(), ranked.end(), std::greater<>());
    // Kerning sets a text laid out whole a little apart from its characters
    // side by side: past the first few, a text is laid out while its
    // characters take more than the widest text laid out.
    constexpr size_t kFew = 4;
    qreal widest = 0;
    // Texts come sorted by estimate, widest first. The first four are always laid out, and then
    // the loop stops at the first text whose estimate is not above the widest found. With
    // estimates 120, 110, 100, 95, 90 and the first four laying out at most 104, the loop stops at
    // 90.
    for (size_t i = 0; i < ranked.size() && (i < kFew || ranked[i].first > widest); ++i)
        widest = std::max(widest, textWidth(texts[ranked[i].second], font));
    return widest;
}

void TextGridDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const bool current = opt.state & QStyle::State_HasFocus;
    // Cleared so the style draws no focus frame of its own; the dotted mark below takes its place.
    opt.state &= ~QStyle::State_HasFocus;
    paintText(painter, opt, index, *this);
    if (!current)
        return;
    painter->save();
    // The mark stands out on a selected row's colours too.
    QPen pen(opt.palette.color((opt.state & QStyle::State_Selected) ? QPalette::HighlightedText : QPalette::Text));
    pen.setStyle(Qt::DotLine);
    painter->setPen(pen);
    painter->setBrush(Qt::NoBrush);
    // Shrunk by one pixel at the right and bottom so the outline stays inside the cell.
    painter->drawRect(opt.rect.adjusted(0, 0, -1, -1));
    painter->restore();
}

bool TextGridDelegate::helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                                 const QModelIndex &index)
{
    if (!event || !view || event->type() != QEvent::ToolTip)
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    const QString text = index.data(Qt::DisplayRole).toString();
    const qreal room = option.rect.width() - 2 * textMargin(view);
    // Hiding drops a tooltip left from another cell. Passing option.rect hides the tip once the
    // mouse leaves this cell, and returning true keeps the base class from showing its own.
    if (text.isEmpty() || textWidth(text, option.font) <= room)
        QToolTip::hideText();
    else
        QToolTip::showText(event->globalPos(), text, view->viewport(), option.rect);
    return true;
}
