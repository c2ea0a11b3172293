/*
 * Builds a throwaway program folder for each test and fills it with known rows.
 * createSuppliedDatabase runs the shipped SQL scripts into a new SQLite file. TestApp's
 * constructor calls it inside a QTemporaryDir, copies Setup.ini beside it, opens the connection
 * into its AppState and signs in the administrator; ok() is true only once the database was built
 * and opened. The seeding methods then write through that same connection, and rows, one, count
 * and log read it back as text. shownWhole and holdKey work on widgets directly: the first
 * measures a grid cell against its text, the second replays a held key as timed events.
 */
#include "TestSupport.h"

#include "core/Startup.h"
#include "platform/grid/TextGrid.h"
#include "platform/grid/TextGridDelegate.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QStyle>
#include <sqlite3.h>

QString suppliedSqlDir()
{
    // HY_DB_DIR must expand to a string literal: QStringLiteral needs one, and the Setup.ini path
    // below is made by pasting text onto it.
    return QStringLiteral(HY_DB_DIR);
}

bool createSuppliedDatabase(const QString &file, QString *error)
{
    QDir dir(QStringLiteral(HY_DB_DIR));
    // Only regular files ending in .sql are taken, sorted by name, so the scripts run in the order
    // of their names and a later script can rely on tables an earlier one made; an empty folder
    // gives an empty database and true.
    const QStringList files = dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
    sqlite3 *db = nullptr;
    // sqlite3_open creates the file when it is missing. On failure it can still hand back a handle
    // that holds the message, so the text is read from it before sqlite3_close releases it;
    // sqlite3_close accepts a null handle.
    if (sqlite3_open(QFile::encodeName(file).constData(), &db) != SQLITE_OK) {
        if (error)
            *error = QString::fromUtf8(sqlite3_errmsg(db));
        sqlite3_close(db);
        return false;
    }
    for (const QString &f : files) {
        QFile in(dir.filePath(f));
        if (!in.open(QIODevice::ReadOnly))
            return false;
        char *err = nullptr;
        // sqlite3_exec runs every statement of the string in turn and stops at the first that
        // fails, so each script is read whole and passed as one string. SQLite owns the error
        // text, which must be freed with sqlite3_free; the script's file name is put before it so
        // the failing script can be found.
        if (sqlite3_exec(db, in.readAll().constData(), nullptr, nullptr, &err) != SQLITE_OK) {
            if (error)
                *error = f + QStringLiteral(": ") + QString::fromUtf8(err);
            sqlite3_free(err);
            sqlite3_close(db);
            return false;
        }
    }
    // The connection is closed once all scripts have run; TestApp then opens the file again
    // through openDatabase.
    sqlite3_close(db);
    return true;
}

TestApp::TestApp()
{
    // When the temporary folder could not be made nothing else is tried and m_ok stays false, so
    // ok() tells the test to stop.
    if (!m_dir.isValid())
        return;
    // Everything this test writes lives inside the temporary folder, which QTemporaryDir removes
    // when the TestApp goes away.
    m_state.programDir = m_dir.path();
    QString error;
    if (!createSuppliedDatabase(m_dir.filePath(QStringLiteral("hengyuan.db")), &error)) {
        qWarning("cannot build test database: %s", qPrintable(error));
        return;
    }
    // QFile::copy carries the source's permissions over, so the copy is then made owner-readable
    // and writable; this lets the program write its settings even when the shipped file is
    // read-only.
    QFile::copy(QStringLiteral(HY_DB_DIR "/Setup.ini"), m_state.setupIni());
    QFile::setPermissions(m_state.setupIni(), QFile::ReadOwner | QFile::WriteOwner);
    // openDatabase reports failure by throwing DbError; the catch turns it into a warning and
    // leaves m_ok false instead of ending the whole test run.
    try {
        openDatabase(m_state);
    } catch (const DbError &e) {
        qWarning("cannot open test database: %s", qPrintable(e.text()));
        return;
    }
    // The signed-in operator is set by hand; saves and payables write this ID into their
    // OperatorID columns, which the tests compare.
    m_state.currentOperatorID = QStringLiteral("Administrator");
    m_state.currentOperatorName = QStringLiteral("系统管理员");
    m_ok = true;
}

TestApp::~TestApp()
{
    // The destructor body runs before any member is destroyed, so the connection is closed before
    // m_dir removes the folder that holds its file.
    m_state.db.close();
}

void TestApp::seedRealisticData()
{
    seedMasterData();
    // Thirteen copies of a three-character text plus one more character make a name of exactly 40
    // characters, used below for the longest partner, operator and goods names.
    const QString name40 = QStringLiteral("长名称").repeated(13) + QStringLiteral("长");
    // %1 is the table name and appears three times, so the ID and name columns are built from it
    // (SupplierID, SupplierName). QString::arg fills the lowest marker first: %2 is the ID, %3 the
    // name, %4 the type, %5 the account and %6 the name of the second row, 'L40', whose other
    // fields are empty.
    const QString partner = QStringLiteral(
        "insert into %1(%1ID,%1Name,TypeID,Tel,Fax,PostalCode,TaxCode,Account,Bank) values('%2','%3','%4',"
        "'021-58889999转8001','021-58889998转8002','325000','91330100MA27XXXX3K','%5','中国工商银行温州瓯海支行'),"
        "('L40','%6','%4','','','','','','')");
    // Shared by both purchase orders and the receipt, spliced in after their IDs: date, supplier
    // GYS002, amount 123459219.135 and maker warehouse_keeper_2026.
    const QString order = QStringLiteral("'2026-12-09','GYS002',123459219.135,'warehouse_keeper_2026'");
    // A maker's code among barcodes, of more characters but narrower; a
    // login among many entries of one as long but narrower.
    QStringList goods{QStringLiteral("('NSK6205DDUC3','轴承','套','T1','1')")}, logins;
    // i from 10 to 21 gives twelve 13-digit barcodes, 6901234567810 to 6901234567821. They carry
    // the same goods name as the maker's code, so the receipt below can select them all together.
    for (int i = 10; i < 22; ++i)
        goods << QStringLiteral("('69012345678%1','轴承','套','T1','1')").arg(i);
    // i from 3 to 22 gives twenty log rows that follow IDs 1 and 2, written by an earlier
    // statement. Odd IDs get shangguanxuexia and even IDs wangxiaoming; ID 23 then adds
    // huangfuguoqiang.
    for (int i = 3; i < 23; ++i)
        logins << QStringLiteral("(%1,'%2','2026-12-09 09:00:00','登录')")
                      .arg(i)
                      .arg(i % 2 ? "shangguanxuexia" : "wangxiaoming");
    logins << QStringLiteral("(23,'huangfuguoqiang','2026-12-09 10:00:00','登录')");
    // The statements run in list order, and some read what earlier ones wrote. The order details
    // are selected from both purchase orders, so each order gets one line. The last receipt-detail
    // insert selects every goods row of one name: the maker's code and the twelve barcodes. The
    // log IDs continue from 1 and 2.
    const QStringList sql{
        partner.arg(u"Supplier", u"GYS002", u"温州瓯海紧固件制造有限公司", u"ST1", u"6222021202012345678", name40),
        partner.arg(u"Customer", u"KH002", u"上海浦东新区五金交电有限公司", u"CT1", u"62220212020123456789", name40),
        QStringLiteral("insert into Operator(OperatorID,OperatorName) values('warehouse_keeper_2026','%1')").arg(name40),
        QStringLiteral("insert into Product(GoodsID,GoodsName,Unit,Model,Home,ProductTypeID,BuyUnitPrice,SaleUnitPrice,"
                       "StorageID) values('6901234567892','不锈钢六角头螺栓全牙','千克/箱','GB/T 5783 M8×30','浙江温州','T1',"
                       "4938.27,4938.27,'1')"),
        QStringLiteral("insert into PurchaseOrder values('CG20261209001',%1,'B1','加急','未入库'),"
                       "('CGDD-20261209-0001',%1,'B1','加急','未入库')").arg(order),
        QStringLiteral("insert into PurchaseOrderDetail(PurchaseOrderID,GoodsID,GoodsNum,UnitPrice) "
                       "select PurchaseOrderID,'6901234567892',25000.5,4938.27 from PurchaseOrder"),
        QStringLiteral("insert into ReceiveReceipt values('CGRK-20261209-0001',%1,'A1','')").arg(order),
        QStringLiteral("insert into ReceiveReceiptDetail(ReceiveReceiptID,GoodsID,StorageID,ReceiveNumber,UnitPrice) "
                       "values('CGRK-20261209-0001','6901234567892','1',25000.5,4938.27)"),
        // Codes and numbers of one length, the wider after the narrower.
        QStringLiteral("insert into Product(GoodsID,GoodsName,Unit,Model,Home,ProductTypeID,StorageID) values"
                       "('AJ-1111-001','扳手','把','12寸','杭州','T1','1'),"
                       "('WM-MWMW-001','%1','件','M12×150mm-GB/T5783-2016-A2-70','浙江温州','T1','1')").arg(name40),
        QStringLiteral("insert into ReceiveReceiptDetail(ReceiveReceiptID,GoodsID,StorageID,ReceiveNumber,UnitPrice) "
                       "values('CGRK-20261209-0001','AJ-1111-001','1',1,1),('CGRK-20261209-0001','WM-MWMW-001','1',1,1)"),
        QStringLiteral("insert into Supplier(SupplierID,SupplierName,TypeID,TaxCode) values"
                       "('GYS001','瓯海标准件厂','ST1','913303040000000001'),('GYS003','温州标准件','ST1','91330304MA2AB3CD4E')"),
        QStringLiteral("insert into Operator(OperatorID,OperatorName) values('wangxiaoming','王小明')"),
        QStringLiteral("insert into OperatorLog values(1,'Administrator','2026-12-09 08:00:00','登录'),"
                       "(2,'wangxiaoming','2026-12-09 08:05:00','登录')"),
        QStringLiteral("insert into Product(GoodsID,GoodsName,Unit,ProductTypeID,StorageID) values %1")
            .arg(goods.join(u',')),
        QStringLiteral("insert into ReceiveReceiptDetail(ReceiveReceiptID,GoodsID,StorageID,ReceiveNumber,UnitPrice) "
                       "select 'CGRK-20261209-0001',GoodsID,'1',1,1 from Product where GoodsName='轴承'"),
        QStringLiteral("insert into Operator(OperatorID,OperatorName) values('shangguanxuexia','上官雪霞'),"
                       "('huangfuguoqiang','皇甫国强')"),
        QStringLiteral("insert into OperatorLog values %1").arg(logins.join(u',')),
        QStringLiteral("insert into Pay(PayID,SupplierID,PayModeID,MustPay) values('1','L40','P1',123459219.135)"),
        QStringLiteral("insert into Income(IncomeID,CustomerID,PayModeID,MustIncome) values('1','L40','P1',123459219.135)")};
    for (const QString &q : sql)
        m_state.db.exec(q);
}

QStringList TestApp::rows(const Select &sql, const QVariantList &params)
{
    QStringList out;
    const ResultPtr rs = m_state.db.query(sql, params);
    // Every value goes through rs->text, so numbers come back as the text the result set makes of
    // them, and that text is what tests compare.
    for (int r = 0; r < rs->rowCount(); ++r) {
        QStringList f;
        for (int c = 0; c < rs->columnCount(); ++c)
            f << rs->text(r, c);
        out << f.join(QLatin1Char('|'));
    }
    return out;
}

QString TestApp::one(const Select &sql, const QVariantList &params)
{
    const QStringList r = rows(sql, params);
    // An empty result gives a null QString, not an error; when there are several rows only the
    // first is returned.
    return r.isEmpty() ? QString() : r.first();
}

qint64 TestApp::count(const QString &table)
{
    // The table name is pasted into the text because a name cannot be a bound parameter, so the
    // caller must pass a plain table name.
    return m_state.db.scalar(QStringLiteral("select count(*) from ") + table).toLongLong();
}

QStringList TestApp::log()
{
    // Sorted by OperatorLogID, so entries come in the order of their IDs.
    return rows(QStringLiteral("select Operation from OperatorLog order by OperatorLogID"));
}

void TestApp::seedMasterData()
{
    // The goods rows refer to category T1 and storages 1 and 2, which are inserted earlier in the
    // same list.
    Database &db = m_state.db;
    const QStringList sql{
        QStringLiteral("insert into Storage values('1','主仓库'),('2','副仓库')"),
        QStringLiteral("insert into ProductType values('T1','五金')"),
        QStringLiteral("insert into SupplierType values('ST1','厂家')"),
        QStringLiteral("insert into CustomerType values('CT1','零售')"),
        QStringLiteral("insert into Supplier(SupplierID,SupplierName,TypeID) values('S1','恒远供应','ST1')"),
        QStringLiteral("insert into Customer(CustomerID,CustomerName,TypeID) values('C1','东方商店','CT1')"),
        QStringLiteral("insert into PayMode values('P1','现金'),('P2','转账')"),
        QStringLiteral("insert into Buyer values('B1','采购甲')"),
        QStringLiteral("insert into Saler values('Y1','业务乙')"),
        QStringLiteral("insert into Accepter values('A1','验货丙')"),
        QStringLiteral("insert into Returner values('R1','退货丁')"),
        QStringLiteral("insert into Checker values('K1','盘点戊')"),
        QStringLiteral("insert into Product(GoodsID,GoodsName,Unit,Model,Home,ProductTypeID,BuyUnitPrice,SaleUnitPrice,"
                       "MinStorage,StorageID,Remark) values"
                       "('G1','螺丝','盒','M4','上海','T1',2.5,3,10,'1',''),"
                       "('G2','扳手','把','12寸','杭州','T1',10,15,5,'1',''),"
                       "('G3','钳子','把','8寸','苏州','T1',4,6,0,'2','')"),
    };
    for (const QString &q : sql)
        db.exec(q);
}

bool shownWhole(const TextGrid &grid, int row, int col)
{
    // The grid's text matrix counts one row and one column more than its model, so cell (row, col)
    // is model index (row - 1, col - 1). The text fits when its width is at most the cell's width
    // less the delegate's margin on both sides.
    const int margin = TextGridDelegate::textMargin(&grid);
    const QRect cell = grid.visualRect(grid.model()->index(row - 1, col - 1));
    return TextGridDelegate::textWidth(grid.textMatrix(row, col), grid.font()) <= cell.width() - 2 * margin;
}

void holdKey(QWidget *w, int key, PressClock &clock)
{
    // Each event is stamped with PressClock::now() at the moment it is sent, so the widget sees
    // the times the clock has been moved to.
    const auto send = [&](QEvent::Type type, bool marked) {
        QKeyEvent e(type, key, Qt::NoModifier, QString(), marked);
        e.setTimestamp(quint64(PressClock::now()));
        QApplication::sendEvent(w, &e);
    };
    // Moving 497 ms first, then 33 ms at the top of each pass, puts the first repetition at 530
    // ms. The loop makes 31 passes, at 530, 563, …, 1520 ms, because the next step, 1553, is past
    // 1530.
    clock.advance(530 - 33);
    for (int ms = 530; ms <= 1530; ms += 33) {
        clock.advance(33);
        // ms changes parity on every pass because 33 is odd. Even moments (530, 596, …) send an
        // unmarked release and press; odd moments (563, 629, …) send one press marked as
        // auto-repeat.
        if (ms % 2 == 0)
            send(QEvent::KeyRelease, false);
        send(QEvent::KeyPress, ms % 2);
    }
    // The final release goes out at 1520 ms, the last moment reached, with no further advance.
    send(QEvent::KeyRelease, false);
}
