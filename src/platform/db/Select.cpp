/*
 * Finds the yes/no columns of a select list by a cheap text scan and a bracket-aware split of its
 * items, and maps derived columns to positions in a result. Derivation resolves every alias once,
 * when it is built, and throws DbError for an unknown one. Its per-row append then computes a
 * figure from the values its operands have just received, so those operands must already hold the
 * current row.
 */
#include "Select.h"

#include "DbError.h"
#include "Decimal.h"

#include <QRegularExpression>

namespace {

// Operator.Flage, the account's "停用" mark: the one such column.
const QLatin1String kYesNoColumn("Flage");

} // namespace

bool isYesNoColumn(const QString &column)
{
    return column.compare(kYesNoColumn, Qt::CaseInsensitive) == 0;
}

namespace {

// The items of a select list, split at the commas outside brackets.
QStringList selectItems(const QString &sql)
{
    // Only a query that starts with select (in any case, after optional spaces) is split; any
    // other query gives no items.
    static const QRegularExpression head(QStringLiteral("^\\s*select\\s+"), QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = head.match(sql);
    if (!m.hasMatch())
        return {};
    // True when position i is whitespace followed by "from" and then whitespace or the end of the
    // text, so "select fromage" is not cut at "from".
    const auto fromAt = [&sql](qsizetype i) {
        return sql.at(i).isSpace() && sql.mid(i + 1, 4).compare(QLatin1String("from"), Qt::CaseInsensitive) == 0
               && (i + 5 == sql.size() || sql.at(i + 5).isSpace());
    };
    QStringList items;
    // Counts open brackets so that a comma or a "from" inside a call or subquery does not end an
    // item: "select f(a,b), c from t" gives "f(a,b)" and "c".
    int depth = 0;
    qsizetype start = m.capturedEnd();
    for (qsizetype i = start; i < sql.size(); ++i) {
        const QChar c = sql.at(i);
        if (c == QLatin1Char('('))
            ++depth;
        else if (c == QLatin1Char(')'))
            --depth;
        // At the top-level "from" the last item is taken and the rest of the query is never read.
        const bool end = depth == 0 && fromAt(i);
        if (end || (depth == 0 && c == QLatin1Char(','))) {
            items << sql.mid(start, i - start).trimmed();
            start = i + 1;
        }
        if (end)
            return items;
    }
    // With no "from", the last item runs to the end of the text.
    items << sql.mid(start).trimmed();
    return items;
}

} // namespace

QStringList yesNoAliases(const QString &sql)
{
    // Most queries name no such column: they are not parsed.
    if (!sql.contains(kYesNoColumn, Qt::CaseInsensitive))
        return {};
    // "[A.]Column [as Alias]": a plain column, named in the result by its
    // alias or else by its own name.
    static const QRegularExpression item(QStringLiteral("^(?:\\w+\\.)?(\\w+)(?:\\s+as\\s+(\\S+))?$"),
                                         QRegularExpression::CaseInsensitiveOption);
    QStringList aliases;
    // Only items of the plain column form match; an expression naming the column is never
    // reported. "A.Flage as Stopped" gives Stopped, and a bare "Flage" gives Flage.
    for (const QString &i : selectItems(sql)) {
        const QRegularExpressionMatch m = item.match(i);
        if (m.hasMatch() && isYesNoColumn(m.captured(1)))
            aliases << (m.hasCaptured(2) ? m.captured(2) : m.captured(1));
    }
    return aliases;
}

Derivation::Derivation(const Select &select, const QStringList &columns)
    : m_derived(columns.size(), false), m_operands(columns.size())
{
    // indexOf matches exactly, with case; the thrown DbError carries the query text.
    const auto at = [&](const QString &alias) {
        const int c = int(columns.indexOf(alias));
        if (c < 0)
            throw DbError(QStringLiteral("查询结果中没有列“%1”").arg(alias), select.text);
        return c;
    };
    // m_columns keeps the order of select.derived, which is the order in which appendRow computes
    // the derived columns.
    for (const DerivedColumn &d : select.derived) {
        const int c = at(d.alias);
        m_derived[c] = true;
        m_columns.push_back(c);
        m_operands[c] = Operands{at(d.left), at(d.right), d.op};
    }
}

// Returns false without touching data[col] when either operand's last value is not a number;
// appendRow then reads the column as the database gave it.
bool Derivation::append(std::vector<ResultColumn> &data, int col) const
{
    const Operands &o = m_operands[col];
    double a = 0, b = 0;
    if (!data[o.left].lastNumber(&a) || !data[o.right].lastNumber(&b))
        return false;
    // Any op other than Product is a difference.
    data[col].appendReal(o.op == DerivedColumn::Product ? decimal::product(a, b) : decimal::difference(a, b));
    return true;
}
