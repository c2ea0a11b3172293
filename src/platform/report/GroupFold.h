#pragma once

#include "platform/db/ResultTable.h"

#include <QString>
#include <QVector>

// A column summed over each group: the exact decimal sum of the values of
// column `of` (the column itself when empty), less that of column `less`
// when named, rounded once (decimal::Sum). A group without a number sums to
// null, as in SQL. The query keeps the row's own expression
// (A.MustPay-A.HavePay as 未付金额) for what it means.
struct SumColumn {
    QString alias;
    QString of = QString(), less = QString();
};

// A summary's rows folded into one per group, in place of the database's
// binary sums: the query lists every row, ordered by the grouping columns,
// and each run of rows of one group becomes one row, with the values of its
// first row and its sums. Which rows are of one group is the database's to
// say, in its own collation: where it compares the grouping columns byte for
// byte (the embedded database), rows with equal keys; where it does not (a
// server whose collation takes "ABC" and "abc" for one name), the query
// numbers each row's group in a column of its own (dense_rank() over the
// grouping columns) and is ordered by that number, which is then not shown.
struct Grouping {
    QStringList keys;
    QVector<SumColumn> sums;
    QString numberColumn = QStringLiteral("组号");

    bool isEmpty() const { return keys.isEmpty(); }
};

// The folded rows. Throws DbError when a column named is not in rows.
ResultPtr foldGroups(const ResultTable &rows, const Grouping &grouping);
