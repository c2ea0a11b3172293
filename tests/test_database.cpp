// The database layer, run the same way through the embedded SQLite driver
// and through ODBC (Debian's SQLite ODBC driver standing in for a server).
#include "TestSupport.h"

#include "core/GenFunc.h"
#include "platform/db/CodeKey.h"
#include "platform/db/DecimalSql.h"
#include "platform/report/GroupFold.h"
#include "platform/db/ValueText.h"

#include <QSqlDatabase>
#include <QTemporaryDir>
#include <QtTest>
#include <sqlite3.h>

// Registers SqlText with Qt's meta-type system so a QTest data column can hold it, as
// serverDialectOfFirstMatch_data does with addColumn<SqlText>.
Q_DECLARE_METATYPE(SqlText)

class TestDatabase : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Shared by every openFresh call and incremented before use, so files run db1.db, db2.db and
    // so on, and connection names run test1, test2 and so on, none repeated while this test object
    // lives.
    int m_seq = 0;

    // A fresh database file opened through the named driver path.
    std::unique_ptr<Database> openFresh(const QString &via)
    {
        const QString file = m_dir.filePath(QStringLiteral("db%1.db").arg(++m_seq));
        QString error;
        // The supplied schema (Product, Operator, Temp and the other tables the tests use) is
        // built here. If that fails, qFatal stops the whole run instead of letting every test fail
        // on its own.
        if (!createSuppliedDatabase(file, &error))
            qFatal("%s", qPrintable(error));
        auto db = std::make_unique<Database>(QStringLiteral("test%1").arg(m_seq));
        ConnectionTarget target;
        // Only the exact text "odbc" takes this branch. Anything else, including the "QSQLITE"
        // that groupsFoldAsTheDatabaseGroups passes, opens the file through the embedded driver.
        if (via == QStringLiteral("odbc")) {
            // The kind is marked as a server so the server code paths run. The dialect stays
            // Sqlite because the file behind the ODBC driver is still SQLite, so the statements
            // sent must be SQLite's.
            target.kind = DbKind::SqlServer;
            target.driver = QStringLiteral("QODBC");
            // A connection string with no DSN: it names the SQLite3 ODBC driver and the file
            // directly.
            target.databaseName = QStringLiteral("DRIVER={SQLite3};Database=%1;").arg(file);
            target.dialect = SqlDialect::Sqlite;
        } else {
            target.driver = QStringLiteral("QSQLITE");
            target.databaseName = file;
        }
        db->open(target);
        return db;
    }

    // Shared body for the _data functions. Each test that calls it runs twice, once per driver
    // path, and reads that path from the "via" column.
    void viaColumns()
    {
        QTest::addColumn<QString>("via");
        QTest::newRow("sqlite") << QStringLiteral("sqlite");
        QTest::newRow("odbc") << QStringLiteral("odbc");
    }

private slots:
    // Each driver-parameterised test needs both Qt SQL plugins. This test shows a missing plugin
    // as its own failure, not as a database-layer failure.
    void driversPresent()
    {
        QVERIFY(QSqlDatabase::isDriverAvailable(QStringLiteral("QSQLITE")));
        QVERIFY(QSqlDatabase::isDriverAvailable(QStringLiteral("QODBC")));
    }

    void aliasesNameTheColumns_data() { viaColumns(); }
    // Column names, Chinese ones included, come from the SQL aliases on both driver paths. text()
    // and value() accept either a column name or a position.
    void aliasesNameTheColumns()
    {
        QFETCH(QString, via);
        auto db = openFresh(via);
        db->exec(QStringLiteral("insert into Product(GoodsID,GoodsName,BuyUnitPrice) values(?,?,?)"),
                 {QStringLiteral("A01"), QStringLiteral("螺丝"), 2.5});
        const ResultPtr rs = db->query(
            QStringLiteral("select GoodsID as 商品编码,GoodsName as 商品名称,BuyUnitPrice*2 as 金额 from Product"));
        QCOMPARE(rs->columns(), (QStringList{QStringLiteral("商品编码"), QStringLiteral("商品名称"),
                                             QStringLiteral("金额")}));
        QCOMPARE(rs->rowCount(), 1);
        QCOMPARE(rs->text(0, QStringLiteral("商品名称")), QStringLiteral("螺丝"));
        // The database computes 2.5 × 2, and the result shows as "5": a whole number is shown
        // without a fraction.
        QCOMPARE(rs->text(0, 2), QStringLiteral("5"));
        QCOMPARE(rs->value(0, QStringLiteral("金额")).toDouble(), 5.0);
    }

    void derivedColumnsAreDecimal_data() { viaColumns(); }
    // Each DerivedColumn names a result column and the two columns it comes from: a product by
    // default, or a difference with DerivedColumn::Difference. The value is then computed in
    // decimal, not taken from the driver's double.
    void derivedColumnsAreDecimal()
    {
        QFETCH(QString, via);
        auto db = openFresh(via);
        db->exec(QStringLiteral("create table N(k text, q real, p real)"));
        // Row C has a null quantity, so every value derived from it must also be null, not zero.
        db->exec(QStringLiteral("insert into N values('A',1.001,1.0625),('B',0.1,0.3),('C',null,2)"));
        const Select select(QStringLiteral("select k as 商品编码,q as 数量,p as 单价,q*p as 金额,p-q as 差 "
                                           "from N order by k"),
                            {DerivedColumn{QStringLiteral("金额"), QStringLiteral("数量"), QStringLiteral("单价")},
                             DerivedColumn{QStringLiteral("差"), QStringLiteral("单价"), QStringLiteral("数量"),
                                           DerivedColumn::Difference}});
        const ResultPtr rs = db->query(select);
        // Worked: 1.001 × 1.0625 is exactly 1.0635625. To six places that rounds half up to
        // 1.063563.
        QCOMPARE(rs->text(0, 3), QStringLiteral("1.063563")); // the binary product rounds to 1.063562
        // 差 is 单价 minus 数量 because its DerivedColumn names 单价 first. For row B that is 0.3 − 0.1,
        // exactly 0.2 in decimal.
        QCOMPARE(rs->value(1, 4).toDouble(), 0.2); // not 0.19999999999999998
        // Row C, 金额 column: a null operand gives a null product.
        QVERIFY(rs->isNull(2, 3));
    }

    // Codes compare as the database's key columns compare them.
    void codesCompareAsTheDatabase_data()
    {
        // server picks CodeRules::Server or CodeRules::Embedded. same is the expected result for
        // both sameCode and the comparison of codeKey values.
        QTest::addColumn<bool>("server");
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<bool>("same");
        // Under the embedded rules, letter case outside ASCII keeps codes apart, and so do
        // full-width letters.
        QTest::newRow("case beyond ASCII") << false << "Ä1" << "ä1" << false;
        QTest::newRow("full width") << false << "Ａ1" << "A1" << false;
        // Under the server rules, codes match across case beyond ASCII, full width, trailing
        // blanks, katakana against hiragana (half-width too) and composed against decomposed
        // forms. Accents still count: é1 and e1 differ.
        QTest::newRow("server: case beyond ASCII") << true << "Ä1" << "ä1" << true;
        QTest::newRow("server: full width") << true << "ＡＢＣ１" << "abc1" << true;
        QTest::newRow("server: trailing blanks") << true << "G1  " << "g1" << true;
        QTest::newRow("server: kana") << true << "カ1" << "か1" << true;
        QTest::newRow("server: half-width kana") << true << "ｶﾞ" << "が" << true;
        QTest::newRow("server: accents") << true << "é1" << "e1" << false;
        QTest::newRow("server: composed") << true << "e\u03011" << "é1" << true;
    }
    void codesCompareAsTheDatabase()
    {
        QFETCH(bool, server);
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(bool, same);
        setCodeRules(server ? CodeRules::Server : CodeRules::Embedded);
        // Each row requires both answers to agree with same. Code that looks codes up by codeKey
        // then finds exactly what sameCode would call equal.
        const bool got = sameCode(a, b), keys = codeKey(a) == codeKey(b);
        // The rules are a process-wide setting. They are put back before any QCOMPARE, because a
        // failing QCOMPARE returns early and would otherwise leave the server rules in force for
        // later tests.
        setCodeRules(CodeRules::Embedded);
        QCOMPARE(got, same);
        QCOMPARE(keys, same);
    }

    // A summary's groups are the database's: each run of rows with one group
    // number folded into one, summed exactly. A server's collation takes
    // "ABC" and "abc" for one name (here: nocase), listing their rows in any
    // order among themselves.
    void groupsFoldAsTheDatabaseGroups_data()
    {
        QTest::addColumn<QString>("collation");
        QTest::addColumn<QStringList>("folded");
        // With binary collation, ABC (100 + 30 = 130) and abc (50) are separate groups. b has only
        // a null, so its sum is empty text. c sums 3 × 0.0000004 = 0.0000012, shown to six places
        // as 0.000001.
        QTest::newRow("byte for byte") << "binary" << QStringList{"ABC|130", "abc|50", "b|", "c|0.000001"};
        // With nocase, dense_rank gives ABC, abc and ABC one number. Rows 1–3 fold to 100 + 50 +
        // 30 = 180 under the key of the first row in i order, ABC.
        QTest::newRow("without case") << "nocase" << QStringList{"ABC|180", "b|", "c|0.000001"};
    }
    void groupsFoldAsTheDatabaseGroups()
    {
        QFETCH(QString, collation);
        QFETCH(QStringList, folded);
        // "QSQLITE" is not "odbc", so openFresh opens this file through the embedded driver.
        auto db = openFresh(QStringLiteral("QSQLITE"));
        db->exec(QStringLiteral("create table N(i integer, k text, q real)"));
        db->exec(QStringLiteral("insert into N values(1,'ABC',100),(2,'abc',50),(3,'ABC',30),(4,'b',null),"
                                "(5,'c',0.0000004),(6,'c',0.0000004),(7,'c',0.0000004)"));
        const ResultPtr rows = db->query(
            QStringLiteral("select k as 键,q as 数,dense_rank() over (order by k collate %1) as 组号 from N order by 组号,i")
                .arg(collation));
        const ResultPtr g = foldGroups(*rows, Grouping{{QStringLiteral("键")}, {SumColumn{QStringLiteral("数")}}});
        QCOMPARE(g->columns(), (QStringList{QStringLiteral("键"), QStringLiteral("数")}));
        QStringList got;
        for (int r = 0; r < g->rowCount(); ++r)
            got << g->text(r, 0) + QLatin1Char('|') + g->text(r, 1);
        QCOMPARE(got, folded); // 0.000001, not 0.0000012 nor 0 rounded row by row; no number, no sum
    }

    void aggregateOverEmptyTableIsNull_data() { viaColumns(); }
    void aggregateOverEmptyTableIsNull()
    {
        QFETCH(QString, via);
        auto db = openFresh(via);
        // max over an empty table gives null, and so does a scalar query that matches no row.
        QVERIFY(db->scalar(QStringLiteral("select max(OperatorLogID) from OperatorLog")).isNull());
        QVERIFY(db->scalar(QStringLiteral("select OperatorID from Operator where OperatorID=?"),
                           {QStringLiteral("nobody")})
                    .isNull());
        QVERIFY(!db->exists(QStringLiteral("select * from Storage")));
        // exists reports whether any row comes back: the supplied Storage table starts empty,
        // while Temp already holds at least one row.
        QVERIFY(db->exists(QStringLiteral("select * from Temp")));
    }

    void awkwardTextRoundTrips_data() { viaColumns(); }
    void awkwardTextRoundTrips()
    {
        QFETCH(QString, via);
        auto db = openFresh(via);
        // These names carry quotes, a statement fragment, the LIKE wildcards % and _, and double
        // quotes. Each must pass through a bound parameter unchanged.
        const QStringList names{QStringLiteral("O'Brien"), QStringLiteral("'; drop table Product; --"),
                                QStringLiteral("100% 纯棉_布"), QStringLiteral("恒远 \"商贸\"")};
        for (int i = 0; i < names.size(); ++i) {
            QCOMPARE(db->exec(QStringLiteral("insert into Supplier(SupplierID,SupplierName) values(?,?)"),
                              {QStringLiteral("S%1").arg(i), names[i]}),
                     qint64(1));
        }
        for (int i = 0; i < names.size(); ++i) {
            // The lookup uses lowercase s0, s1 and so on against the stored S0, S1. The row is
            // still found because the SupplierID comparison ignores ASCII case.
            QCOMPARE(db->scalar(QStringLiteral("select SupplierName from Supplier where SupplierID=?"),
                                {QStringLiteral("s%1").arg(i)})
                         .toString(),
                     names[i]);
        }
    }

    // A long result spans many blocks of every column: each value reads
    // back where it was, a column of one kind that turns mixed included.
    void longResultsReadBack_data() { viaColumns(); }
    void longResultsReadBack()
    {
        QFETCH(QString, via);
        auto db = openFresh(via);
        // The recursive CTE yields i = 1..20000. t is "row-i" plus the first i%10 letters of
        // abcdefghij. m is i × 0.5, except null at i = 15000. s is 'same', except 70000 x
        // characters at i = 12345.
        const ResultPtr rs = db->query(QStringLiteral(
            "with recursive n(i) as (select 1 union all select i+1 from n where i<20000) "
            "select 'row-'||i||substr('abcdefghij',1,i%10) as t,"
            "case when i=15000 then null else i*0.5 end as m,"
            "case when i=12345 then printf('%.*c',70000,'x') else 'same' end as s from n"));
        QCOMPARE(rs->rowCount(), 20000);
        // The probes take the first and last rows and the rows on both sides of 8192 and 16384.
        // Index i − 1 holds row i.
        for (int i : {1, 8192, 8193, 16384, 20000})
            QCOMPARE(rs->text(i - 1, 0), QStringLiteral("row-%1").arg(i) + QStringLiteral("abcdefghij").left(i % 10));
        // Index 14998 is i = 14999, and 14999 × 0.5 = 7499.5. Index 14999 is i = 15000, the null.
        QCOMPARE(rs->text(14998, 1), QStringLiteral("7499.5"));
        QVERIFY(rs->isNull(14999, 1));
        QCOMPARE(rs->text(15000, 1), QStringLiteral("7500.5"));
        // i = 20000 gives 10000.0, which shows without a fraction.
        QCOMPARE(rs->text(19999, 1), QStringLiteral("10000"));
        // The column still counts as numeric, even with a null and a mix of whole and half values.
        QVERIFY(rs->holdsNumbers(1));
        // Index 12344 is i = 12345. printf('%.*c',70000,'x') repeats x 70000 times, which is far
        // longer than the other values in column s.
        QCOMPARE(rs->text(12344, 2), QString(70000, QLatin1Char('x')));
        QCOMPARE(rs->text(12345, 2), QStringLiteral("same"));
    }

    void rowsAffected_data() { viaColumns(); }
    void rowsAffected()
    {
        QFETCH(QString, via);
        auto db = openFresh(via);
        // The three inserts give StorageID 1, 2 and 3.
        for (const char *id : {"1", "2", "3"})
            db->exec(QStringLiteral("insert into Storage(StorageID,StorageName) values(?,?)"),
                     {QString::fromLatin1(id), QStringLiteral("库")});
        // The update matches 2 and 3, so it reports 2 rows. The next update matches no ID 9, which
        // gives 0 and no error.
        QCOMPARE(db->exec(QStringLiteral("update Storage set StorageName=? where StorageID<>?"),
                          {QStringLiteral("新库"), QStringLiteral("1")}),
                 qint64(2));
        QCOMPARE(db->exec(QStringLiteral("update Storage set StorageName=? where StorageID=?"),
                          {QStringLiteral("x"), QStringLiteral("9")}),
                 qint64(0));
    }

    void errorsCarryTheDriverText_data() { viaColumns(); }
    void errorsCarryTheDriverText()
    {
        QFETCH(QString, via);
        auto db = openFresh(via);
        try {
            db->query(QStringLiteral("select * from NoSuchTable"));
            QFAIL("no error");
        } catch (const DbError &e) {
            // The driver's message must name the missing table. The check ignores case, and the
            // full text is printed if it fails.
            QVERIFY2(e.text().contains(QStringLiteral("NoSuchTable"), Qt::CaseInsensitive), qPrintable(e.text()));
        }
    }

    // A statement given the wrong number of values is finalized all the same.
    void mismatchedValuesLeaveNoStatement()
    {
        auto db = openFresh(QStringLiteral("sqlite"));
        // "select ?" has one marker but receives two values, so query throws DbError.
        QVERIFY_THROWS_EXCEPTION(DbError, db->query(QStringLiteral("select ?"), {1, 2}));
        // sqlite3_next_stmt with nullptr returns the first statement still prepared on the
        // connection. Null means the failed query finalized what it had prepared.
        QVERIFY(!sqlite3_next_stmt(db->sqliteHandle(), nullptr));
    }

    void failedTransactionLeavesNothing_data() { viaColumns(); }
    void failedTransactionLeavesNothing()
    {
        QFETCH(QString, via);
        auto db = openFresh(via);
        // B1 is inserted before the transaction, so it must survive the failed one.
        db->exec(QStringLiteral("insert into Buyer(BuyerID,BuyerName) values('B1','甲')"));
        try {
            // t is never committed here. When the duplicate insert throws, leaving this scope
            // rolls back B2 along with it.
            Transaction t(*db);
            db->exec(QStringLiteral("insert into Buyer(BuyerID,BuyerName) values('B2','乙')"));
            db->exec(QStringLiteral("insert into Buyer(BuyerID,BuyerName) values('b1','重复')")); // NOCASE key
            t.commit();
            QFAIL("duplicate key accepted");
        } catch (const DbError &) {
        }
        // Only B1 remains: B2 was undone together with the failed duplicate.
        QCOMPARE(db->scalar(QStringLiteral("select count(*) from Buyer")).toInt(), 1);
        // The nesting count is back to zero, so the next statement runs outside any transaction.
        QCOMPARE(db->transactionDepth(), 0);
        // The connection goes on working afterwards.
        db->exec(QStringLiteral("insert into Buyer(BuyerID,BuyerName) values('B3','丙')"));
        QCOMPARE(db->scalar(QStringLiteral("select count(*) from Buyer")).toInt(), 2);
    }

    void transactionsNest_data() { viaColumns(); }
    void transactionsNest()
    {
        QFETCH(QString, via);
        auto db = openFresh(via);
        {
            // The inner Transaction nests inside outer. Both commit, so both the Saler row and the
            // OperatorLog row persist.
            Transaction outer(*db);
            db->exec(QStringLiteral("insert into Saler(SalerID) values('1')"));
            {
                Transaction inner(*db);
                // writeOperatorLog adds one OperatorLog row inside the inner transaction.
                writeOperatorLog(*db, QStringLiteral("Administrator"), QDateTime::currentDateTime(),
                                 QStringLiteral("嵌套"));
                inner.commit();
            }
            outer.commit();
        }
        QCOMPARE(db->scalar(QStringLiteral("select count(*) from Saler")).toInt(), 1);
        QCOMPARE(db->scalar(QStringLiteral("select count(*) from OperatorLog")).toInt(), 1);

        // An inner part that gives up undoes the whole.
        bool threw = false;
        try {
            Transaction outer(*db);
            db->exec(QStringLiteral("insert into Saler(SalerID) values('2')"));
            {
                // inner ends without commit. The try block then ends in DbError, and neither Saler
                // 2 nor 3 remains.
                Transaction inner(*db);
                db->exec(QStringLiteral("insert into Saler(SalerID) values('3')"));
            }
            outer.commit();
        } catch (const DbError &) {
            threw = true;
        }
        QVERIFY(threw);
        // Only Saler 1 from the first block is left.
        QCOMPARE(db->scalar(QStringLiteral("select count(*) from Saler")).toInt(), 1);
    }

    void firstMatchingRowOnly_data() { viaColumns(); }
    void firstMatchingRowOnly()
    {
        QFETCH(QString, via);
        auto db = openFresh(via);
        // Three lines for order P1 in LineID order: goods A, A, then B. Each starts with the
        // default InNum.
        for (int i = 0; i < 3; ++i)
            db->exec(QStringLiteral("insert into PurchaseOrderDetail(PurchaseOrderID,GoodsID,GoodsNum,UnitPrice) "
                                    "values('P1',?,10,1)"),
                     {i == 2 ? QStringLiteral("B") : QStringLiteral("A")});
        const auto add = [&](double n, const QString &goods) {
            return db->execOnFirstMatch(QStringLiteral("PurchaseOrderDetail"),
                                        SqlText(decimalsql::addTo(QStringLiteral("InNum")), {decimalsql::millionths(n)}),
                                        SqlText(QStringLiteral("PurchaseOrderID=? and GoodsID=?"), {QStringLiteral("P1"), goods}));
        };
        // "a" matches the stored A, so only the first A line gets 4.
        QCOMPARE(add(4, QStringLiteral("a")), qint64(1));
        QCOMPARE(add(0.5, QStringLiteral("B")), qint64(1));
        const ResultPtr rs = db->query(QStringLiteral("select InNum from PurchaseOrderDetail order by LineID"));
        QCOMPARE(rs->text(0, 0), QStringLiteral("4"));
        // The second A line is untouched and keeps its default 0.
        QCOMPARE(rs->text(1, 0), QStringLiteral("0"));
        QCOMPARE(rs->text(2, 0), QStringLiteral("0.5"));
        // No line has goods C, so nothing changes and the count is 0, not an error.
        QCOMPARE(add(4, QStringLiteral("C")), qint64(0));
    }

    // The server's statements cannot run here: each value, put in place of
    // its marker in order, must land where it belongs.
    void serverDialectOfFirstMatch_data()
    {
        // Each row holds a built statement with '?' markers, and the text it must equal once its
        // values are written in place of the markers.
        QTest::addColumn<SqlText>("statement");
        QTest::addColumn<QString>("withValues");
        // The server form selects top (1) by LineID in a CTE and updates through it. The added
        // amount goes in as a bound integer of millionths and is divided back by 1000000.0.
        QTest::newRow("receipt") << Database::firstMatch(SqlDialect::SqlServer, QStringLiteral("PurchaseOrderDetail"),
                                                         SqlText(decimalsql::addTo(QStringLiteral("InNum")), {decimalsql::millionths(10)}),
                                                         SqlText(QStringLiteral("PurchaseOrderID=? and GoodsID=?"),
                                                                 {QStringLiteral("PO1"), QStringLiteral("G'1")}))
                                 << "with FirstRow as (select top (1) * from PurchaseOrderDetail where PurchaseOrderID='PO1' "
                                    "and GoodsID='G''1' order by LineID) update FirstRow set "
                                    "InNum=(round(InNum*1000000,0)+10000000)/1000000.0";
        // writeLock takes the timeout (here 5000) and binds no values, so the text is compared as
        // it stands.
        QTest::newRow("write lock") << Database::writeLock(SqlDialect::SqlServer, 5000)
                                    << "set nocount on; declare @granted int; exec @granted=sp_getapplock "
                                       "@Resource='hengyuan-write',@LockMode='Exclusive',@LockOwner='Transaction',"
                                       "@LockTimeout=5000; select @granted";
    }
    void serverDialectOfFirstMatch()
    {
        QFETCH(SqlText, statement);
        QFETCH(QString, withValues);
        // n markers split the text into n + 1 pieces. This assumes no '?' appears inside the
        // statement's own literals.
        QStringList pieces = statement.text.split(QLatin1Char('?'));
        QCOMPARE(pieces.size(), statement.values.size() + 1);
        for (qsizetype i = 0; i < statement.values.size(); ++i) {
            const QVariant &v = statement.values.at(i);
            // A string is quoted with each inner quote doubled, so G'1 becomes 'G''1'. Other
            // values, such as the millionths integer, go in as their plain text.
            const QString quoted = QLatin1Char('\'') + v.toString().replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
            // Value i goes in front of piece i + 1, exactly where marker i stood.
            pieces[i + 1].prepend(v.typeId() == QMetaType::QString ? quoted : v.toString());
        }
        QCOMPARE(pieces.join(QString()), withValues);
    }

    void booleansAndDefaults_data() { viaColumns(); }
    void booleansAndDefaults()
    {
        QFETCH(QString, via);
        auto db = openFresh(via);
        db->exec(QStringLiteral("insert into Operator(OperatorID,OperatorName,UserPassword,Flage) values('x','乙','',1)"));
        // Row 0 is an operator already in the supplied database that sorts before 'x', with Flage
        // 0. Row 1 is the new 'x' with Flage 1.
        const ResultPtr rs = db->query(QStringLiteral("select OperatorID,Flage as 是否停用 from Operator order by OperatorID"));
        // The SQLite ODBC driver, like QODBC for a server's bit column,
        // reports an integer: the column decides.
        QCOMPARE(rs->text(0, QStringLiteral("是否停用")), QStringLiteral("否"));
        QCOMPARE(rs->text(1, QStringLiteral("是否停用")), QStringLiteral("是"));
        QCOMPARE(rs->value(1, QStringLiteral("是否停用")).toBool(), true);
        // Null QStrings bound as values are stored as empty text, not null. The count over
        // StorageID='' and StorageName='' finds the row.
        db->exec(QStringLiteral("insert into Storage(StorageID,StorageName) values(?,?)"), {QString(), QString()});
        QCOMPARE(db->scalar(QStringLiteral("select count(*) from Storage where StorageID='' and StorageName=''")).toInt(), 1);
        db->exec(QStringLiteral("insert into Product(GoodsID) values('G')"));
        db->exec(QStringLiteral("insert into PurchaseOrder(PurchaseOrderID) values('P')"));
        db->exec(QStringLiteral("insert into SaleOrder(SaleOrderID) values('S')"));
        // Only the keys are given, so NowStorage and the two Status columns take the schema's
        // defaults.
        QCOMPARE(valueText(db->scalar(QStringLiteral("select NowStorage from Product"))), QStringLiteral("0"));
        QCOMPARE(db->scalar(QStringLiteral("select Status from PurchaseOrder")).toString(), QStringLiteral("未入库"));
        QCOMPARE(db->scalar(QStringLiteral("select Status from SaleOrder")).toString(), QStringLiteral("未出库"));
    }

    void shownValues_data()
    {
        // valueText turns a QVariant into the text shown to the user. Each row pairs a value with
        // its expected text.
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("whole double") << QVariant(1500.0) << "1500";
        QTest::newRow("fraction") << QVariant(12.5) << "12.5";
        // 0.1 + 0.2 is 0.30000000000000004 as a double. Rounded to fifteen significant digits it
        // shows as 0.3.
        QTest::newRow("float noise") << QVariant(0.1 + 0.2) << "0.3";
        QTest::newRow("negative") << QVariant(-20.0) << "-20";
        QTest::newRow("zero") << QVariant(0.0) << "0";
        // Negative zero shows as plain 0, without a sign.
        QTest::newRow("negative zero") << QVariant(-0.0) << "0";
        QTest::newRow("integer") << QVariant(qlonglong(40000)) << "40000";
        QTest::newRow("null") << QVariant() << "";
        // A null QString variant shows as empty, the same as an invalid QVariant.
        QTest::newRow("null text") << QVariant(QMetaType(QMetaType::QString)) << "";
        QTest::newRow("true") << QVariant(true) << "是";
        QTest::newRow("false") << QVariant(false) << "否";
        QTest::newRow("date text") << QVariant(QStringLiteral("2026-12-08")) << "2026-12-08";
        QTest::newRow("date") << QVariant(QDate(2026, 1, 2)) << "2026-01-02";
        // A date-time at midnight shows only the date. Any other time adds hh:mm:ss.
        QTest::newRow("midnight") << QVariant(QDateTime(QDate(2026, 1, 2), QTime(0, 0))) << "2026-01-02";
        QTest::newRow("date time") << QVariant(QDateTime(QDate(2026, 1, 2), QTime(8, 5, 9)))
                                   << "2026-01-02 08:05:09";
        QTest::newRow("15 digits") << QVariant(123456789012.345) << "123456789012.345";
        // Small magnitudes stay in fixed notation, without an exponent.
        QTest::newRow("below 0.0001") << QVariant(0.00005) << "0.00005";
        QTest::newRow("from 10^15 on") << QVariant(1e15) << "1000000000000000";
        // 999999999999999 × 3 is exactly 2999999999999997. Rounded to fifteen significant digits,
        // the trailing 7 carries it to 3000000000000000.
        QTest::newRow("15 digits times three") << QVariant(999999999999999.0 * 3) << "3000000000000000";
        // Sixteen digits: fifteen significant digits keep 123456789012345, the next digit 6 rounds
        // that up to ...346, and a zero fills the last place.
        QTest::newRow("16 digits") << QVariant(1234567890123456.7) << "1234567890123460";
        // The fifteen significant digits end at the fifth decimal. The sixth decimal, 5, rounds
        // away from zero and gives ...12341.
        QTest::newRow("cut on the decimal, half away") << QVariant(1234567890.123405) << "1234567890.12341";
        // Rounding 99999.99999999996 to fifteen significant digits carries through every 9, so the
        // text becomes -100000.
        QTest::newRow("cut, a carry to 10^n") << QVariant(-99999.99999999996) << "-100000";
        QTest::newRow("negative tiny") << QVariant(-0.00012345) << "-0.00012345";
    }
    void shownValues()
    {
        QFETCH(QVariant, value);
        QFETCH(QString, text);
        QCOMPARE(valueText(value), text);
        // numberTextLength must give the same length as valueText's text, for example 4 for
        // 1500.0.
        if (value.typeId() == QMetaType::Double)
            QCOMPARE(numberTextLength(value.toDouble()), int(text.size()));
    }

    void readValuesShowAsStored()
    {
        auto db = openFresh(QStringLiteral("sqlite"));
        // Column v has no declared type, so each value keeps the kind it was bound with. f is
        // declared BOOLEAN, which the display turns into 是 or 否.
        db->exec(QStringLiteral("create table V(n integer primary key, v, f BOOLEAN)"));
        // 9007199254740993 is 2^53 + 1, which a double cannot hold. Reading it back exactly shows
        // the integer never went through a double.
        const QVariantList values{qlonglong(40000), 0.1 + 0.2, qlonglong(9007199254740993), QVariant(),
                                  QStringLiteral("O'Brien 中文"), QStringLiteral("2026-12-08"), 123456789012.345};
        for (int i = 0; i < values.size(); ++i)
            db->exec(QStringLiteral("insert into V values(?,?,?)"), {i, values[i], i % 2});
        const ResultPtr rs = db->query(QStringLiteral("select v as 值, f as 标志 from V order by n"));
        const QStringList shown{"40000", "0.3", "9007199254740993", "", "O'Brien 中文", "2026-12-08", "123456789012.345"};
        QCOMPARE(rs->rowCount(), int(shown.size()));
        for (int r = 0; r < rs->rowCount(); ++r) {
            QCOMPARE(rs->text(r, 0), shown[r]);
            QCOMPARE(rs->value(r, 0), values[r]);
            QCOMPARE(rs->text(r, 1), r % 2 ? QStringLiteral("是") : QStringLiteral("否"));
        }
        // Row 3's v is null, but its f is 3 % 2 = 1, so that column is not null.
        QVERIFY(rs->isNull(3, 0));
        QVERIFY(!rs->isNull(3, 1));
    }

    void placeholders()
    {
        // placeholders(n) joins n markers with commas. Zero gives an empty string.
        QCOMPARE(Database::placeholders(0), QString());
        QCOMPARE(Database::placeholders(1), QStringLiteral("?"));
        QCOMPARE(Database::placeholders(3), QStringLiteral("?,?,?"));
    }
};

QTEST_MAIN(TestDatabase)
#include "test_database.moc"
