// The sales bills and receivables through their windows: what a delivery,
// a sales order and a sales return save, what they do to stock and orders,
// their checks, and the receivable a delivery opens; how Enter and Tab walk
// every bill window.
#include "BillKit.h"
#include "EditorKit.h"

#include "bills/BillStore.h"

#include "core/FrmMain.h"
#include "platform/grid/TextGrid.h"
#include "platform/report/ReportViewer.h"
#include "platform/ui/Modal.h"
#include "platform/ui/Msg.h"
#include "sales/FrmIncome.h"
#include "sales/FrmSaleOrder.h"
#include "sales/FrmSaleOut.h"
#include "sales/FrmSaleReturn.h"

#include <QAction>
#include <QHash>
#include <QGroupBox>
#include <QLabel>

using namespace billkit;

namespace {

// A sales bill window opened as the main window's list opens it, loaded.
std::unique_ptr<BillWindow> openBill(TestApp &app, const QString &window, int mode, const QString &id = QString())
{
    // Maps each window name to the code that openEditor takes. A name not in the map gets 0, the
    // default of QHash::value.
    static const QHash<QString, int> codes{{QStringLiteral("FrmBuyOrder"), 101},  {QStringLiteral("FrmBuyIn"), 102},
                                           {QStringLiteral("FrmBuyReturn"), 104}, {QStringLiteral("FrmSaleOrder"), 201},
                                           {QStringLiteral("FrmSaleOut"), 202},   {QStringLiteral("FrmSaleReturn"), 204},
                                           {QStringLiteral("FrmCheck"), 304}};
    const int code = codes.value(window);
    bool loaded = false;
    // The bill id is passed only in mode 2. Any other mode opens an empty bill, even if an id is
    // given.
    std::unique_ptr<QDialog> dlg = openEditor(app, code, mode == 2 ? id : QString(), &loaded);
    // A window that did not finish loading is handed back as nullptr, so callers can test it with
    // QVERIFY(w).
    if (!loaded)
        return nullptr;
    // The dialog's ownership moves to the returned pointer. The static_cast relies on every code
    // in the map opening a BillWindow.
    return std::unique_ptr<BillWindow>(static_cast<BillWindow *>(dlg.release()));
}

// The header of a new bill: number, customer, salesman (and acceptor).
void fillHeader(BillWindow &w, const QString &number)
{
    // The number box differs per bill, so its object name is read from the kind's Number field. It
    // is converted to Latin-1 because box() takes a const char*.
    type(box(w, w.kind().field(FieldKind::Number)->box.toLatin1().constData()), number);
    pick(w, QStringLiteral("Customer"), QStringLiteral("C1-"));
    pick(w, QStringLiteral("Saler"), QStringLiteral("Y1-"));
    // Only bills that have an acceptor box get one picked. Of the sales bills in this file, only
    // the return window has txt_Accepter.
    if (w.findChild<QLineEdit *>(QStringLiteral("txt_Accepter")))
        pick(w, QStringLiteral("Accepter"), QStringLiteral("A1-"));
}

// One line of goods: the storage only where the bill has one.
QStringList lineOf(const BillWindow &w, const QString &code, const QString &qty, const QString &price)
{
    // The storage cell is "1-" and goes between the code and the quantity. For a delivery, G1 with
    // 5 at no price becomes {G1, 1-, 5, ""}; for an order it becomes {G1, 5, ""}.
    if (w.kind().column(ColRole::Storage))
        return {code, QStringLiteral("1-"), qty, price};
    return {code, qty, price};
}

// Writes a sales order straight to the database with a zero amount. The caller passes lines as
// ready-made VALUES tuples such as "('SO1','G1',10,3,0)", and that text is appended to the SQL as
// it stands.
void addSaleOrder(TestApp &app, const QString &id, const QString &status, const QString &lines)
{
    app.db().exec(QStringLiteral("insert into SaleOrder(SaleOrderID,OperateDate,CustomerID,Amount,OperatorID,SalerID,"
                                 "Status) values(?,'2026-12-01','C1',0,'Administrator','Y1',?)"),
                  {id, status});
    app.db().exec(QStringLiteral("insert into SaleOrderDetail(SaleOrderID,GoodsID,GoodsNumber,UnitPrice,OutNum) values ")
                  + lines);
}

// Lists the stock of every product in GoodsID order, separated by spaces. After seeding, that is
// "0 0 0" for G1, G2 and G3.
QString stock(TestApp &app)
{
    return app.rows(QStringLiteral("select NowStorage from Product order by GoodsID")).join(QLatin1Char(' '));
}

} // namespace

// Drives the sales bill windows, the receivable window and the main window against a fresh TestApp
// database in each test. Rows are checked as "|"-joined text.
class TestSales : public QObject
{
    Q_OBJECT

private slots:
    // Each sales bill: saved with one line of G1, it closes, logs, and moves
    // stock by its sign.
    void saveMovesStockLogsAndCloses_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("stockAfter"); // G1 G2 G3, G1 starting at 2
        QTest::addColumn<QString>("log");
        QTest::addColumn<QString>("saved");
        // G1 starts at 2 and 5 are billed. The delivery subtracts, 2 - 5 = -3; the order leaves 2;
        // the return adds, 2 + 5 = 7. The saved amount is always 5 × 3 = 15.
        QTest::newRow("delivery below zero") << "FrmSaleOut" << "-3 0 0" << "添加单据号为D1的销售出库单"
                                             << "select SaleOutID,CustomerID,SalerID,Amount from SaleOut";
        QTest::newRow("order moves nothing") << "FrmSaleOrder" << "2 0 0" << "添加单据号为D1的销售订单"
                                             << "select SaleOrderID,CustomerID,SalerID,Amount from SaleOrder";
        QTest::newRow("return adds") << "FrmSaleReturn" << "7 0 0" << "添加单据号为D1的销售退货单"
                                     << "select SaleReturnID,CustomerID,SalerID,Amount from SaleReturn";
    }
    void saveMovesStockLogsAndCloses()
    {
        QFETCH(QString, window);
        QFETCH(QString, stockAfter);
        QFETCH(QString, log);
        QFETCH(QString, saved);
        TestApp app;
        QVERIFY(app.ok());
        app.seedMasterData();
        // G1 starts above zero so that the delivery's move below zero, and the order's lack of any
        // move, both show in the stock.
        app.db().exec(QStringLiteral("update Product set NowStorage=2 where GoodsID='G1'"));
        msg::Recorder shown;
        auto w = openBill(app, window, 1);
        QVERIFY(w);
        fillHeader(*w, QStringLiteral("D1"));
        // The price is left empty, so the window has to fill it from the goods' sale price, which
        // the next check expects to be 3.
        fillLine(*w, 1, lineOf(*w, QStringLiteral("G1"), QStringLiteral("5"), QString()));
        QCOMPARE(w->lines().cell(1, ColRole::Price), QStringLiteral("3")); // the sale price
        QVERIFY(w->save());
        // A clean save shows no message box at all.
        QCOMPARE(shown.count(), 0);
        QVERIFY(!w->isVisible());
        QCOMPARE(w->result(), int(QDialog::Accepted));
        QCOMPARE(stock(app), stockAfter);
        QCOMPARE(app.log(), QStringList{log});
        // Each data row's query selects the number, customer, salesman and amount of its own head
        // table.
        QCOMPARE(app.one(saved), QStringLiteral("D1|C1|Y1|15"));
    }

    // A failure inside the database part-way leaves nothing of the save.
    void failedSaveLeavesNothing_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("lineTable");
        QTest::newRow("order") << "FrmSaleOrder" << "SaleOrderDetail";
        QTest::newRow("delivery") << "FrmSaleOut" << "SaleOutDetail";
        QTest::newRow("return") << "FrmSaleReturn" << "SaleReturnDetail";
    }
    void failedSaveLeavesNothing()
    {
        QFETCH(QString, window);
        QFETCH(QString, lineTable);
        TestApp app;
        QVERIFY(app.ok());
        app.seedMasterData();
        // The log entry is the last thing a save writes.
        app.db().exec(QStringLiteral("create trigger refuse before insert on OperatorLog "
                                     "begin select raise(fail, '写入日志失败'); end"));
        msg::Recorder shown;
        auto w = openBill(app, window, 1);
        fillHeader(*w, QStringLiteral("D1"));
        fillLine(*w, 1, lineOf(*w, QStringLiteral("G1"), QStringLiteral("5"), QStringLiteral("3")));
        fillLine(*w, 2, lineOf(*w, QStringLiteral("G2"), QStringLiteral("1"), QStringLiteral("15")));
        // The database error text is passed to the user unchanged, under the title "错误".
        QVERIFY(!w->save());
        QCOMPARE(shown.lastTitle(), QStringLiteral("错误"));
        QCOMPARE(shown.lastText(), QStringLiteral("写入日志失败"));
        QVERIFY(w->isVisible());
        // The window stays open and keeps what was typed, so the user can retry. Row 2 still holds
        // G2.
        QCOMPARE(w->lines().cell(2, 1), QStringLiteral("G2"));
        QCOMPARE(app.count(w->kind().headTable), 0);
        QCOMPARE(app.count(lineTable), 0);
        // Stock stays at the seeded zeros, so the stock moves were undone with the rest.
        QCOMPARE(stock(app), QStringLiteral("0 0 0"));
        QCOMPARE(app.count(QStringLiteral("OperatorLog")), 0);
        // After the failure the save button is enabled again, so another attempt is possible.
        QVERIFY(button(*w, "cmd_Save")->isEnabled());
    }

    // A delivery made from an order that fails at its last step leaves the
    // order, its delivered quantities and the stock as they were.
    void failedDeliveryLeavesTheOrderAsItWas()
    {
        TestApp app;
        QVERIFY(app.ok());
        app.seedMasterData();
        addSaleOrder(app, QStringLiteral("SO1"), QStringLiteral("未出库"), QStringLiteral("('SO1','G1',10,3,0)"));
        // Only the update of the order's status fails. This is the step after the lines, the stock
        // and the delivered quantities have been written.
        app.db().exec(QStringLiteral("create trigger refuse before update of Status on SaleOrder "
                                     "begin select raise(fail, '订单已锁定'); end"));
        BillDraft d;
        d.number = QStringLiteral("D1");
        d.head = {{QStringLiteral("CustomerID"), QStringLiteral("C1")}};
        BillLine line;
        line.goodsId = QStringLiteral("G1");
        line.qty = 4;
        // The cells are the goods, the storage "1", the quantity 4 and the price 3. goodsId and
        // qty repeat the goods and the quantity for the store.
        line.values = {QStringLiteral("G1"), QStringLiteral("1"), 4, 3};
        d.lines = {line};
        d.linkedOrder = QStringLiteral("SO1");
        d.operatorId = QStringLiteral("Administrator");
        // Saves through BillStore without a window, so the DbError reaches the test instead of a
        // message box.
        BillStore store(app.db(), deliveryKind());
        QVERIFY_THROWS_EXCEPTION(DbError, store.save(d));
        // OutNum on the order line stays at 0 even though 4 were delivered before the failure.
        QCOMPARE(app.one(QStringLiteral("select OutNum from SaleOrderDetail")), QStringLiteral("0"));
        QCOMPARE(app.one(QStringLiteral("select Status from SaleOrder")), QStringLiteral("未出库"));
        QCOMPARE(stock(app), QStringLiteral("0 0 0"));
        QCOMPARE(app.count(QStringLiteral("SaleOut")) + app.count(QStringLiteral("SaleOutDetail")), 0);
        QCOMPARE(app.count(QStringLiteral("OperatorLog")), 0);
    }

    // The required-field message names each bill's own fields; the customer
    // must exist, typed as a code or chosen.
    void checks_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("customer"); // typed into the box; "" leaves it empty
        QTest::addColumn<QString>("message");  // "" saves
        // The order and the delivery share one required-field message. The return adds two more
        // fields.
        const QString both = QStringLiteral("请将数据填写完整！\n制单日期、单据号、客户、业务员均为必填项。");
        QTest::newRow("order") << "FrmSaleOrder" << "" << both;
        QTest::newRow("delivery") << "FrmSaleOut" << "" << both;
        // The return window presets its customer list, but only the empty text box counts, so the
        // check still fails.
        QTest::newRow("return, list preset but box empty")
            << "FrmSaleReturn" << ""
            << "请将数据填写完整！\n制单日期、单据号、客户、业务员、退货日期、验收人均为必填项。";
        QTest::newRow("unknown customer") << "FrmSaleOut" << "C9-无此客户" << "客户“C9-无此客户”不存在，请从列表中选择！";
        // Only the first 40 characters of the typed text are quoted, followed by "…", so 10000
        // characters never reach the message.
        QTest::newRow("a very long text is quoted short")
            << "FrmSaleOut" << QString(10000, QLatin1Char('x'))
            << "客户“" + QString(40, QLatin1Char('x')) + "…”不存在，请从列表中选择！";
        QTest::newRow("customer by its code") << "FrmSaleOrder" << "c1" << "";
        QTest::newRow("return, customer typed") << "FrmSaleReturn" << "C2" << "";
    }
    void checks()
    {
        QFETCH(QString, window);
        QFETCH(QString, customer);
        QFETCH(QString, message);
        TestApp app;
        QVERIFY(app.ok());
        app.seedMasterData();
        app.db().exec(QStringLiteral("insert into Customer(CustomerID,CustomerName) values('C2','西门商行')"));
        msg::Recorder shown;
        auto w = openBill(app, window, 1);
        type(box(*w, w->kind().field(FieldKind::Number)->box.toLatin1().constData()), QStringLiteral("N1"));
        // setText fills the box without choosing from the list, so the check sees only typed text.
        box(*w, "txt_Customer")->setText(customer);
        pick(*w, QStringLiteral("Saler"), QStringLiteral("Y1-"));
        if (w->findChild<QLineEdit *>(QStringLiteral("txt_Accepter")))
            pick(*w, QStringLiteral("Accepter"), QStringLiteral("A1-"));
        fillLine(*w, 1, lineOf(*w, QStringLiteral("G1"), QStringLiteral("1"), QStringLiteral("3")));
        // An empty expected message means the save must succeed; otherwise it must fail.
        QCOMPARE(w->save(), message.isEmpty());
        if (!message.isEmpty()) {
            QCOMPARE(shown.lastText(), message);
            QVERIFY(w->isVisible());
            // A failed check writes no head row, and the window stays open.
            QCOMPARE(app.count(w->kind().headTable), 0);
            return;
        }
        // The code saved is the customer's as stored, whatever the list was preset to.
        QCOMPARE(app.one(QStringLiteral("select CustomerID from ") + w->kind().headTable),
                 customer.trimmed().toUpper());
    }

    // Every bill window opens on its first header box; Enter walks the header
    // on to "保存" (or the grid); Tab passes every stop once a round, Shift+Tab
    // back, also after a list was chosen; from an open list Tab goes on.
    void enterAndTabWalkTheWindow_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QStringList>("walk");
        QTest::addColumn<QStringList>("round");
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("afterList");
        // walk is the focus order under Enter, from the first box to the save button or the grid.
        // round is the rest of the Tab cycle after walk's last stop. list names a box with a
        // drop-down list, and afterList is where Tab lands after that list's combo.
        QTest::newRow("order") << "FrmSaleOrder"
                               << QStringList{"txt_OperateDate", "txt_SaleOrderID", "txt_Customer", "txt_Saler",
                                              "txt_Remark", "cmd_Save"}
                               << QStringList{"cmd_Print", "SaleOrderGrd", "cmd_Exit"} << "Saler" << "txt_Remark";
        QTest::newRow("delivery") << "FrmSaleOut"
                                  << QStringList{"txt_OperateDate", "txt_SaleOutID", "txt_Customer", "txt_Saler",
                                                 "txt_Remark", "cmd_Save"}
                                  << QStringList{"cmd_Exit", "cmd_Print", "SaleOutGrd", "cmd_SelOrder", "cmd_Income"}
                                  << "Saler" << "txt_OperateDate";
        QTest::newRow("return") << "FrmSaleReturn"
                                << QStringList{"txt_OperateDate", "txt_SaleReturnID", "txt_Customer", "txt_Saler",
                                               "txt_ReturnDate", "txt_Accepter", "txt_Remark", "cmd_Save"}
                                << QStringList{"cmd_Print", "SaleReturnGrd", "cmd_Exit"} << "Accepter"
                                << "txt_ReturnDate";
        QTest::newRow("purchase order") << "FrmBuyOrder"
                                        << QStringList{"txt_OperateDate", "txt_PurchaseOrderID", "txt_Supplier",
                                                       "txt_Buyer", "txt_Remark", "cmd_Save"}
                                        << QStringList{"cmd_Exit", "cmd_Print", "BuyOrderGrd"} << "Buyer" << "cmd_Save";
        QTest::newRow("receipt") << "FrmBuyIn"
                                 << QStringList{"txt_OperateDate", "txt_ReceiveReceiptID", "txt_Supplier",
                                                "txt_Accepter", "txt_Remark", "cmd_Save"}
                                 << QStringList{"cmd_SelOrder", "BuyInGrd", "cmd_Print", "cmd_Pay", "cmd_Exit"}
                                 << "Accepter" << "txt_Remark";
        QTest::newRow("purchase return")
            << "FrmBuyReturn"
            << QStringList{"txt_OperateDate", "txt_PurchaseReturnID", "txt_Supplier", "txt_Buyer",
                           "txt_ReturnDate",  "txt_Returner",         "txt_Remark",   "cmd_Save"}
            << QStringList{"cmd_Exit", "BuyReturnGrd", "cmd_Print"} << "Returner" << "txt_OperateDate";
        // In the count window, Enter ends on its grid rather than on the save button, and the save
        // button is part of the Tab round.
        QTest::newRow("count") << "FrmCheck"
                               << QStringList{"txt_Checker", "txt_OperateDate", "txt_Remark", "txt_CheckID",
                                              "CheckGrd"}
                               << QStringList{"cmd_Print", "cmd_ModifyStorage", "cmd_Exit", "cmd_Save"} << "Checker"
                               << "txt_Remark";
    }
    void enterAndTabWalkTheWindow()
    {
        QFETCH(QString, window);
        QFETCH(QStringList, walk);
        QFETCH(QStringList, round); // the stops after the walk's last
        QFETCH(QString, list);
        QFETCH(QString, afterList);
        TestApp app;
        QVERIFY(app.ok());
        app.seedMasterData();
        auto w = openBill(app, window, 1);
        w->activateWindow();
        // Key events go to the active window, so the test waits until the bill is active before
        // sending keys.
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        QCOMPARE(enterWalk(int(walk.size())), walk);
        // Enter on the save button neither saves nor closes. No head row exists afterwards.
        QVERIFY(w->isVisible()); // Enter on "保存" leaves the bill as it was
        QCOMPARE(app.count(w->kind().headTable), 0);

        // Tab goes round from the first box, Shift+Tab back; and again from a
        // box whose list was chosen from.
        const QStringList stops = walk + round;
        // Rotates the stops to begin at stop and appends stop again to close the round. For stops
        // [a,b,c] and stop b the result is [b,c,a,b].
        const auto roundFrom = [&stops](const QString &stop) {
            const qsizetype at = stops.indexOf(stop);
            return stops.mid(at) + stops.mid(0, at) + QStringList{stop};
        };
        child<QWidget>(w.get(), qPrintable(walk.first()))->setFocus(Qt::TabFocusReason);
        // Presses Tab once per stop plus once more. The focus sequence must go round once and come
        // back to the first box.
        QCOMPARE(enterWalk(int(stops.size()) + 1, Qt::Key_Tab), roundFrom(walk.first()));
        QStringList back = roundFrom(walk.first());
        // The Shift+Tab round is the Tab round reversed. For [a,b,c] from a, Tab gives [a,b,c,a]
        // and Shift+Tab gives [a,c,b,a].
        std::reverse(back.begin(), back.end());
        QCOMPARE(enterWalk(int(stops.size()) + 1, Qt::Key_Tab, Qt::ShiftModifier), back);

        // Double-clicking the text box opens its list. From there Tab reaches the cmb_ combo first
        // and then afterList.
        QTest::mouseDClick(box(*w, qPrintable(QStringLiteral("txt_") + list)), Qt::LeftButton);
        QCOMPARE(enterWalk(2, Qt::Key_Tab), (QStringList{QStringLiteral("cmb_") + list, afterList}));
        // Picks from the list with an empty prefix, which must succeed. The Tab round from that
        // box must then be the same as before.
        QVERIFY(pick(*w, list, QString()));
        QCOMPARE(enterWalk(int(stops.size()) + 1, Qt::Key_Tab), roundFrom(QStringLiteral("txt_") + list));
    }

    // "关联" copies an open order's lines, not its customer; each copied line
    // needs its storage chosen; the save raises the order's delivered
    // quantities and closes it, and the order leaves the picker.
    void deliveryFromAnOrder()
    {
        TestApp app;
        QVERIFY(app.ok());
        app.seedMasterData();
        // SO1 has G1 on two lines. SO2 is already closed and must not be offered.
        addSaleOrder(app, QStringLiteral("SO1"), QStringLiteral("未出库"),
                     QStringLiteral("('SO1','G1',10,3,0),('SO1','G2',1,15,0),('SO1','G1',2,3,0)"));
        addSaleOrder(app, QStringLiteral("SO2"), QStringLiteral("已出库"), QStringLiteral("('SO2','G3',1,6,1)"));
        msg::Recorder shown;
        modal::Script script;
        script.then([](QDialog *d) {
            auto *grid = child<TextGrid>(d, "OrderConnGrd");
            // The picker's rows are a header row plus SO1 only; SO2 is filtered out by its status.
            QCOMPARE(grid->rows(), 2); // the open order only
            QCOMPARE(grid->textMatrix(1, 1), QStringLiteral("SO1"));
            QCOMPARE(grid->textMatrix(1, 3), QStringLiteral("东方商店"));
            // Clicking a cell of row 1 selects SO1. OK then copies its lines into the delivery.
            grid->clickCell(1, 2);
            child<QPushButton>(d, "cmd_OK")->click();
        });
        auto w = openBill(app, QStringLiteral("FrmSaleOut"), 1);
        type(box(*w, "txt_SaleOutID"), QStringLiteral("D1"));
        pick(*w, QStringLiteral("Saler"), QStringLiteral("Y1-"));
        button(*w, "cmd_SelOrder")->click();
        QCOMPARE(w->linkedOrder(), QStringLiteral("SO1"));
        QCOMPARE(w->fieldText(QStringLiteral("txt_Customer")), QString());
        QCOMPARE(w->lines().rows(), 5);
        // Copied lines carry a placeholder instead of a storage. The save rejects them.
        QCOMPARE(w->lines().cell(1, 5), QStringLiteral("请选择库位"));
        QCOMPARE(w->lines().cell(4, 8), QStringLiteral(" 51"));
        pick(*w, QStringLiteral("Customer"), QStringLiteral("C1-"));
        QVERIFY(!w->save());
        QCOMPARE(shown.lastText(), QStringLiteral("请在第1行输入正确的库位！"));
        // The failed check clears the placeholder so the storage can be chosen.
        QCOMPARE(w->lines().cell(1, 5), QString());
        // The second line is delivered short; a line of goods the order does not hold is added.
        w->clickCell(2, 6);
        w->cellEditor()->selectAll();
        // Row 2 (G2) is cut from 1 to 0.5, so that order line is delivered short.
        type(w->cellEditor(), QStringLiteral("0.5"));
        // Row 4 adds G3, which SO1 does not hold. It moves stock but touches no order line.
        fillLine(*w, 4, {QStringLiteral("G3"), QStringLiteral("2-"), QStringLiteral("1"), QStringLiteral("6")});
        for (int row : {1, 2, 3}) {
            w->clickCell(row, 5);
            choose(w->storageEditor(), QStringLiteral("1-"));
        }
        QVERIFY(w->save());
        QVERIFY(!w->isVisible());
        // Both G1 rows, 10 + 2 = 12, count against the first G1 line of the order. The second G1
        // line stays at 0 and G2 records 0.5.
        QCOMPARE(app.rows(QStringLiteral("select GoodsID,GoodsNumber,OutNum from SaleOrderDetail where SaleOrderID='SO1' "
                                         "order by LineID")),
                 (QStringList{"G1|10|12", "G2|1|0.5", "G1|2|0"}));
        // After this save, SO1's status reads 已出库, even though G2 was delivered short.
        QCOMPARE(app.one(QStringLiteral("select Status from SaleOrder where SaleOrderID='SO1'")), QStringLiteral("已出库"));
        QCOMPARE(app.one(QStringLiteral("select OutNum from SaleOrderDetail where SaleOrderID='SO2'")), QStringLiteral("1"));
        // Stock falls by each delivered quantity: G1 -12, G2 -0.5, G3 -1. The amount is 10×3 +
        // 0.5×15 + 2×3 + 1×6 = 49.5.
        QCOMPARE(stock(app), QStringLiteral("-12 -0.5 -1"));
        QCOMPARE(app.one(QStringLiteral("select Amount from SaleOut")), QStringLiteral("49.5"));

        // The order is no longer offered.
        script.then([](QDialog *d) { QCOMPARE(child<TextGrid>(d, "OrderConnGrd")->rows(), 1); });
        auto next = openBill(app, QStringLiteral("FrmSaleOut"), 1);
        button(*next, "cmd_SelOrder")->click();
        QCOMPARE(script.shownCount(), 2);
        // Closing the picker without OK links no order.
        QVERIFY(next->linkedOrder().isEmpty());
    }

    // Modifying a saved bill rewrites it but moves no stock and no delivered
    // quantity; loaded lines need their storage chosen again.
    void modifyMovesNothing()
    {
        TestApp app;
        QVERIFY(app.ok());
        app.seedMasterData();
        // The order was already delivered 4 of G1 and is closed.
        addSaleOrder(app, QStringLiteral("SO1"), QStringLiteral("已出库"), QStringLiteral("('SO1','G1',10,3,4)"));
        app.db().exec(QStringLiteral("insert into SaleOut(SaleOutID,OperateDate,CustomerID,Amount,OperatorID,SalerID,Remark)"
                                     " values('D1','2026-12-02','C1',12,'Administrator','Y1','旧')"));
        app.db().exec(QStringLiteral("insert into SaleOutDetail(SaleOutID,GoodsID,StorageID,GoodsNumber,UnitPrice) "
                                     "values('D1','G1','1',4,3)"));
        msg::Recorder shown;
        modal::Script script;
        // Checks that Print opens the delivery's report dialog, titled with the bill number and
        // showing one line and a bill total.
        script.then([](QDialog *d) {
            const Report &r = child<ReportViewer>(d, "CRViewer1")->report();
            QCOMPARE(d->objectName(), QStringLiteral("FrmSaleOutDetailPrint"));
            QCOMPARE(r.title, QStringLiteral("销售出库单D1"));
            QCOMPARE(r.rows->rowCount(), 1);
            QVERIFY(r.billTotal);
        });
        auto w = openBill(app, QStringLiteral("FrmSaleOut"), 2, QStringLiteral("D1"));
        QVERIFY(w);
        button(*w, "cmd_Print")->click();
        QCOMPARE(script.shownCount(), 1);
        // In modify mode the number cannot be changed and no order can be linked.
        QVERIFY(!box(*w, "txt_SaleOutID")->isEnabled());
        QVERIFY(button(*w, "cmd_SelOrder")->isHidden());
        QCOMPARE(w->lines().cell(1, 5), QStringLiteral("主仓库"));
        w->clickCell(1, 6);
        w->cellEditor()->selectAll();
        type(w->cellEditor(), QStringLiteral("6"));
        QVERIFY(!w->save());
        QCOMPARE(shown.lastText(), QStringLiteral("请在第1行输入正确的库位！"));
        w->clickCell(1, 5);
        choose(w->storageEditor(), QStringLiteral("2-"));
        QVERIFY(w->save());
        // The line is rewritten with the new storage and quantity. The amount is recomputed as 6 ×
        // 3 = 18, and the remark 旧 is kept.
        QCOMPARE(app.one(QStringLiteral("select StorageID,GoodsNumber from SaleOutDetail")), QStringLiteral("2|6"));
        QCOMPARE(app.one(QStringLiteral("select Amount,Remark from SaleOut")), QStringLiteral("18|旧"));
        // Stock and the order's OutNum stay as they were, even though the quantity changed from 4
        // to 6.
        QCOMPARE(stock(app), QStringLiteral("0 0 0"));
        QCOMPARE(app.one(QStringLiteral("select OutNum from SaleOrderDetail")), QStringLiteral("4"));
        QCOMPARE(app.log(), QStringList{QStringLiteral("修改单据号为D1的销售出库单")});
    }

    // A modified sales order keeps what was delivered against each line
    // whose goods stayed; a line changed to other goods starts at nothing.
    void modifiedOrderKeepsWhatWasDelivered()
    {
        TestApp app;
        QVERIFY(app.ok());
        app.seedMasterData();
        // G1 has 4 delivered and G2 has 5 delivered.
        addSaleOrder(app, QStringLiteral("SO1"), QStringLiteral("已出库"),
                     QStringLiteral("('SO1','G1',10,3,4),('SO1','G2',5,15,5)"));
        auto w = openBill(app, QStringLiteral("FrmSaleOrder"), 2, QStringLiteral("SO1"));
        QVERIFY(w);
        // Column 8 of the order grid shows each line's delivered quantity.
        QCOMPARE(w->lines().cell(1, 8), QStringLiteral("4"));
        w->clickCell(1, 1);
        w->cellEditor()->selectAll();
        type(w->cellEditor(), QStringLiteral("G1")); // the same goods typed again
        w->clickCell(2, 1);
        w->cellEditor()->selectAll();
        // Changing the goods to G3 blanks the delivered cell, and it is saved as 0.
        type(w->cellEditor(), QStringLiteral("G3"));
        QCOMPARE(w->lines().cell(2, 8), QString());
        QVERIFY(w->save());
        QCOMPARE(app.rows(QStringLiteral("select GoodsID,OutNum from SaleOrderDetail order by LineID")),
                 (QStringList{"G1|4", "G3|0"}));
        // The status stays 已出库 even though G3 has nothing delivered.
        QCOMPARE(app.one(QStringLiteral("select Status from SaleOrder")), QStringLiteral("已出库"));
    }

    // "应收款" asks for the number first; on a delivery without a
    // receivable it opens a new one prefilled with the customer, the total
    // and the number; afterwards it opens that one.
    void receivableOfADelivery()
    {
        TestApp app;
        QVERIFY(app.ok());
        app.seedMasterData();
        // With idByte 4, receivable numbers are four digits, so the first one is "0001".
        app.state().idByte = 4;
        app.state().editMode = 1;
        msg::Recorder shown;
        modal::Script script;
        // The first opening is a new receivable prefilled with the customer C1, the bill total 5 ×
        // 3 = 15 and the number 0001 in the frame title. Its add button is hidden.
        script.then([](QDialog *d) {
            QCOMPARE(d->objectName(), QStringLiteral("FrmIncome"));
            QCOMPARE(d->windowTitle(), QStringLiteral("应收款"));
            QCOMPARE(child<QComboBox>(d, "cmb_Customer")->currentText(), QStringLiteral("C1-东方商店"));
            QCOMPARE(child<QLineEdit>(d, "txt_MustIncome")->text(), QStringLiteral("15"));
            QCOMPARE(child<QLabel>(d, "Label4")->text(), QStringLiteral("应付金额"));
            QVERIFY(child<QPushButton>(d, "cmd_Add")->isHidden());
            QCOMPARE(child<QGroupBox>(d, "Frame1")->title(), QStringLiteral("0001"));
            choose(child<QComboBox>(d, "cmb_PayMode"), QStringLiteral("P1-"));
            QTest::keyClicks(child<QLineEdit>(d, "txt_HaveIncome"), QStringLiteral("10"));
            // The left amount follows as the must amount minus the received amount, 15 - 10 = 5.
            QCOMPARE(child<QLineEdit>(d, "txt_LeftIncome")->text(), QStringLiteral("5"));
            child<QPushButton>(d, "cmd_OK")->click();
        });
        // The second opening shows the saved receivable 0001 with its 10 received, and the add
        // button is still hidden.
        script.then([](QDialog *d) {
            QCOMPARE(child<QGroupBox>(d, "Frame1")->title(), QStringLiteral("0001"));
            QCOMPARE(child<QLineEdit>(d, "txt_HaveIncome")->text(), QStringLiteral("10"));
            QVERIFY(child<QPushButton>(d, "cmd_Add")->isHidden());
        });
        auto w = openBill(app, QStringLiteral("FrmSaleOut"), 1);
        // 打印 and 应收款 on the left; 关联, 保存, 退出 on the right.
        int x = -1;
        // Each button must lie to the right of the one before it, in this order.
        for (const char *name : {"cmd_Print", "cmd_Income", "cmd_SelOrder", "cmd_Save", "cmd_Exit"}) {
            QVERIFY2(button(*w, name)->x() > x, name);
            x = button(*w, name)->x();
        }
        button(*w, "cmd_Income")->click();
        // With no bill number, the receivable window is refused before any dialog opens.
        QCOMPARE(shown.lastText(), QStringLiteral("请先输入单据号！"));
        QCOMPARE(script.shownCount(), 0);
        fillHeader(*w, QStringLiteral("D9"));
        fillLine(*w, 1, lineOf(*w, QStringLiteral("G1"), QStringLiteral("5"), QString()));
        // The receivable can be made before the delivery is saved. It stores the delivery number
        // D9.
        button(*w, "cmd_Income")->click(); // before the delivery is saved
        QCOMPARE(app.one(QStringLiteral("select IncomeID,CustomerID,PayModeID,MustIncome,HaveIncome,OperatorID,SaleOutID "
                                        "from Income")),
                 QStringLiteral("0001|C1|P1|15|10|Administrator|D9"));
        QCOMPARE(app.log(), QStringList{QStringLiteral("添加单号为0001的应收款")});
        QCOMPARE(app.state().editMode, 1);
        // A second click finds the receivable already linked to D9 and opens it instead of adding
        // another, so only one Income row exists.
        button(*w, "cmd_Income")->click();
        QCOMPARE(script.shownCount(), 2);
        QCOMPARE(app.state().editMode, 1);
        QCOMPARE(app.count(QStringLiteral("Income")), 1);
    }

    // A receivable made from the main window: numbered after the highest,
    // its customer and amounts checked, the log naming each one saved.
    void receivableChecksAndNumbers_data()
    {
        QTest::addColumn<QString>("customer");
        QTest::addColumn<QString>("must");
        QTest::addColumn<QString>("message"); // "" saves
        QTest::newRow("chosen") << "C1-东方商店" << "100" << "";
        QTest::newRow("code typed alone") << "C1" << "100" << "";
        QTest::newRow("code in another case") << "c1" << "100" << "";
        QTest::newRow("no customer") << "" << "100" << "请将数据填写完整！";
        QTest::newRow("unknown customer") << "无此客户" << "100" << "客户“无此客户”不存在，请从列表中选择！";
        QTest::newRow("not a plain number") << "C1-东方商店" << "12abc" << "请输入正确的应收金额和已收金额！";
    }
    void receivableChecksAndNumbers()
    {
        QFETCH(QString, customer);
        QFETCH(QString, must);
        QFETCH(QString, message);
        TestApp app;
        QVERIFY(app.ok());
        app.seedMasterData();
        app.state().idByte = 4;
        // Numbering follows the highest existing number, so 0099 makes the next one 0100.
        app.db().exec(QStringLiteral("insert into Income(IncomeID,CustomerID,PayModeID) values('0099','C1','P1')"));
        msg::Recorder shown;
        // Opened directly in mode 1 with no delivery, so the saved SaleOutID is empty.
        FrmIncome w(app.state(), 1, QString());
        QVERIFY(w.load());
        QCOMPARE(w.number(), QStringLiteral("0100"));
        // setEditText puts free text in the combo, as if typed. The customer must still resolve to
        // a known code.
        child<QComboBox>(&w, "cmb_Customer")->setEditText(customer);
        choose(child<QComboBox>(&w, "cmb_PayMode"), QStringLiteral("P2-"));
        QTest::keyClicks(child<QLineEdit>(&w, "txt_MustIncome"), must);
        // saveAndNew saves and then starts the next receivable, so the number moves on to 0101.
        QCOMPARE(w.saveAndNew(), message.isEmpty());
        if (!message.isEmpty()) {
            QCOMPARE(shown.lastText(), message);
            // A rejected entry leaves only the seeded 0099 row.
            QCOMPARE(app.count(QStringLiteral("Income")), 1);
            return;
        }
        QCOMPARE(w.number(), QStringLiteral("0101"));
        QCOMPARE(app.one(QStringLiteral("select CustomerID,PayModeID,MustIncome,SaleOutID from Income where IncomeID='0100'")),
                 QStringLiteral("C1|P2|100|"));
        QCOMPARE(app.log(), QStringList{QStringLiteral("添加单号为0100的应收款")});
    }

    // The main window's add and modify commands open the sales windows, and
    // the list shows a saved bill at once.
    void fromTheMainWindow_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("window");
        QTest::newRow("201") << 201 << "FrmSaleOrder";
        QTest::newRow("202") << 202 << "FrmSaleOut";
        // Code 302 opens the delivery window as 202 does.
        QTest::newRow("302") << 302 << "FrmSaleOut";
        QTest::newRow("204") << 204 << "FrmSaleReturn";
    }
    void fromTheMainWindow()
    {
        QFETCH(int, code);
        QFETCH(QString, window);
        TestApp app;
        QVERIFY(app.ok());
        app.seedMasterData();
        msg::Recorder shown;
        modal::Script script;
        // Fills and saves the new bill inside the add dialog. The number B'1 holds a quote mark to
        // check it survives the save, the list and the reload.
        script.then([&](QDialog *d) {
            QCOMPARE(d->objectName(), window);
            auto *w = dynamic_cast<BillWindow *>(d);
            QVERIFY(w);
            fillHeader(*w, QStringLiteral("B'1"));
            fillLine(*w, 1, lineOf(*w, QStringLiteral("G2"), QStringLiteral("2"), QString()));
            QVERIFY(w->save());
        });
        // The modify dialog must open in mode 2, loaded with the bill saved by the first script.
        script.then([&](QDialog *d) {
            auto *w = dynamic_cast<BillWindow *>(d);
            QCOMPARE(w->mode(), 2);
            QCOMPARE(w->fieldText(w->kind().field(FieldKind::Number)->box), QStringLiteral("B'1"));
            QCOMPARE(w->lines().cell(1, 1), QStringLiteral("G2"));
        });
        FrmMain main(app.state());
        main.navigate(code);
        main.findChild<QAction *>(QStringLiteral("E_Add"))->trigger();
        QCOMPARE(shown.count(), 0);
        // The list gains the saved bill right after the add dialog closes, below its header row.
        QCOMPARE(main.grid()->rows(), 2);
        QCOMPARE(main.grid()->textMatrix(1, 1), QStringLiteral("B'1"));
        // Modify opens the bill listed in row 1, which is the one just saved.
        main.findChild<QAction *>(QStringLiteral("E_Modify"))->trigger();
        QCOMPARE(script.shownCount(), 2);
    }

    void receivablesFromTheMainWindow()
    {
        TestApp app;
        QVERIFY(app.ok());
        app.seedMasterData(); // the main window reads IDByte 8 from Setup.ini
        modal::Script script;
        script.then([](QDialog *d) {
            QCOMPARE(d->objectName(), QStringLiteral("FrmIncome"));
            choose(child<QComboBox>(d, "cmb_Customer"), QStringLiteral("C1-"));
            choose(child<QComboBox>(d, "cmb_PayMode"), QStringLiteral("P1-"));
            QTest::keyClicks(child<QLineEdit>(d, "txt_MustIncome"), QStringLiteral("30"));
            child<QPushButton>(d, "cmd_OK")->click();
        });
        script.then([](QDialog *d) {
            QCOMPARE(child<QGroupBox>(d, "Frame1")->title(), QStringLiteral("00000001"));
            QCOMPARE(child<QLineEdit>(d, "txt_MustIncome")->text(), QStringLiteral("30"));
        });
        FrmMain main(app.state());
        // Code 203 shows the receivables list.
        main.navigate(203);
        main.findChild<QAction *>(QStringLiteral("E_Add"))->trigger();
        // With IDByte 8 the number is eight digits, so the first one is 00000001.
        QCOMPARE(main.grid()->textMatrix(1, 1), QStringLiteral("00000001"));
        main.findChild<QAction *>(QStringLiteral("E_Modify"))->trigger();
        // Both the add and the modify dialogs were shown.
        QCOMPARE(script.shownCount(), 2);
    }
};

// QTEST_MAIN builds the application object that the windows need and runs every private slot of
// TestSales.
QTEST_MAIN(TestSales)
#include "test_sales.moc"
