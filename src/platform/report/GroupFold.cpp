/*
 * Folds a summary's ordered rows into one row per group. Each row is compared with the row above,
 * on the group-number column when the result has one and on every key column otherwise. A change
 * of group closes the previous group's sums and starts a new output row with the first row's
 * copied values. Summed columns keep a running exact sum per group, appended when the group
 * closes, and the group-number column is left out of the output.
 */
#include "GroupFold.h"

#include "platform/db/DbError.h"
#include "platform/db/Decimal.h"

#include <vector>

namespace {

// Column indexes of one sum: where its result goes, the column added, and the column subtracted,
// or -1 when none.
struct Summed {
    int column = -1, of = -1, less = -1;
};

} // namespace

ResultPtr foldGroups(const ResultTable &rows, const Grouping &grouping)
{
    // Looks a column up by alias and throws when it is missing, so every index stored below is
    // valid.
    const auto at = [&rows](const QString &alias) {
        const int c = rows.columnIndex(alias);
        if (c < 0)
            throw DbError(QStringLiteral("查询结果中没有列“%1”").arg(alias));
        return c;
    };
    // The group number where the database gives it, else the keys.
    const int group = rows.columnIndex(grouping.numberColumn);
    std::vector<int> keys;
    if (group >= 0)
        keys.push_back(group);
    else
        for (const QString &k : grouping.keys)
            keys.push_back(at(k));
    // True when row r has the same keys as row r-1; only called with r > 0.
    const auto sameGroup = [&](qsizetype r) {
        for (const int k : keys)
            if (!rows.column(k).sameValue(r, r - 1))
                return false;
        return true;
    };
    std::vector<Summed> sums;
    for (const SumColumn &s : grouping.sums)
        sums.push_back(Summed{at(s.alias), at(s.of.isEmpty() ? s.alias : s.of), s.less.isEmpty() ? -1 : at(s.less)});

    // The columns shown: all but the group number; a summed one by its sums.
    QStringList names;
    std::vector<int> shown;
    // Maps each result column to its index in sums, or -1 for a column copied from the group's
    // first row; a column named by two sums takes the later one.
    std::vector<int> sumOf(rows.columnCount(), -1);
    for (size_t i = 0; i < sums.size(); ++i)
        sumOf[sums[i].column] = int(i);
    for (int c = 0; c < rows.columnCount(); ++c) {
        if (c != group) {
            names << rows.columns().at(c);
            shown.push_back(c);
        }
    }
    std::vector<ResultColumn> folded(shown.size());
    std::vector<decimal::Sum> totals(sums.size());
    std::vector<bool> any(sums.size(), false);
    // Appends each summed column's group total, or null when no row of the group had a number in
    // it, then resets the total for the next group. E.g. values 2, null, 3 give 5; null, null give
    // null.
    const auto close = [&] {
        for (size_t k = 0; k < shown.size(); ++k) {
            const int i = sumOf[shown[k]];
            if (i < 0)
                continue;
            if (any[i])
                folded[k].appendReal(totals[i].value());
            else
                folded[k].appendNull();
            totals[i] = decimal::Sum();
            any[i] = false;
        }
    };
    for (qsizetype r = 0; r < rows.rowCount(); ++r) {
        // Row 0 always opens a group; each later row opens one when its keys differ from the row
        // above.
        if (r == 0 || !sameGroup(r)) {
            if (r > 0)
                close();
            for (size_t k = 0; k < shown.size(); ++k) {
                if (sumOf[shown[k]] < 0)
                    folded[k].appendFrom(rows.column(shown[k]), r);
            }
        }
        for (size_t i = 0; i < sums.size(); ++i) {
            double v = 0;
            if (rows.column(sums[i].of).number(r, &v)) {
                totals[i].add(v);
                any[i] = true;
            }
            // The less column is added negated into the same exact sum: a row with 10 in of and 4
            // in less adds 6.
            if (sums[i].less >= 0 && rows.column(sums[i].less).number(r, &v)) {
                totals[i].add(-v);
                any[i] = true;
            }
        }
    }
    // Closes the last group; with no rows no group was opened, so no row of nulls is added.
    if (rows.rowCount() > 0)
        close();
    for (ResultColumn &c : folded)
        c.squeeze();
    return std::make_shared<const ResultTable>(std::move(names), std::move(folded));
}
