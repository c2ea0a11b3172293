// The print forms: each list's "打印预览" from the main window (one shared
// window while open, built again from the list once closed), each bill's
// detail print (its number, its stored lines and their sum), and failures.
#include "TestSupport.h"

#include "core/FrmMain.h"
#include "core/ListCatalog.h"
#include "core/PrintForm.h"
#include "masterdata/GoodsPrint.h"
#include "platform/grid/TextGrid.h"
#include "platform/report/ReportPreview.h"
#include "platform/report/ReportViewer.h"
#include "platform/ui/Modal.h"
#include "platform/ui/Msg.h"
#include "purchasing/PurchasingPrintForms.h"

#include <QAction>
#include <QtTest>

using report::Item;

namespace {

// Returns the report viewer placed in a print window under the name "CRViewer1". A null window
// gives null, so callers can pass a released QPointer or the result of openPreviews().value(0) on
// an empty list.
ReportViewer *viewerOf(QWidget *w)
{
    return w ? child<ReportViewer>(w, "CRViewer1") : nullptr;
}

// The texts of one kind of item on every page, page after page.
QStringList itemTexts(const ReportViewer *v, Item::Kind kind)
{
    // Walks the pages in order and keeps the items of one kind from each page. Texts repeated on
    // every page, such as the column captions, therefore appear once per page.
    QStringList out;
    for (int p = 0; p < v->layout().pageCount; ++p)
        for (const Item &i : report::pageItems(v->report(), v->layout(), p))
            if (i.kind == kind)
                out << i.text;
    return out;
}

// One column of the report, over all its pages.
QStringList column(const ReportViewer *v, int col)
{
    // Takes the cells as laid out row after row, each row holding exactly columnCount cells.
    // Stepping by that count from col picks out one column. For example, with 3 columns and cells
    // a0 a1 a2 b0 b1 b2, col 1 gives a1 and b1.
    const int cols = v->report().rows->columnCount();
    const QStringList cells = itemTexts(v, Item::Cell);
    QStringList out;
    for (int i = col; i < cells.size(); i += cols)
        out << cells[i];
    return out;
}

// Counts only top-level preview windows that are visible, so a closed or hidden preview is not
// returned.
QList<ReportPreview *> openPreviews()
{
    QList<ReportPreview *> out;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *p = qobject_cast<ReportPreview *>(w); p && p->isVisible())
            out << p;
    return out;
}

// Looks up a purchasing print form by name and gives null when no form has that name.
const PrintForm *purchasingForm(const QString &name)
{
    for (const PrintForm &f : purchasingPrintForms())
        if (f.name == name)
            return &f;
    return nullptr;
}

// Pads the number to three digits, so i = 7 gives "PO007" with amount 700. The padding makes text
// order match numeric order up to 999, which the order-list test relies on.
void addOrder(TestApp &app, int i)
{
    app.db().exec(QStringLiteral("insert into PurchaseOrder(PurchaseOrderID,OperateDate,SupplierID,Amount,OperatorID,"
                                 "BuyerID) values(?,'2026-12-08','S1',?,'Administrator','B1')"),
                  {QStringLiteral("PO%1").arg(i, 3, 10, QLatin1Char('0')), 100.0 * i});
}

// One bill of each purchasing kind with two lines (G1 4 x 2.5, G2 3 x 10),
// another bill with one line, a payable and a return, so every purchasing
// list has rows.
void seedBills(TestApp &app)
{
    // The master data comes first because the bills below refer to S1, C1, G1, G2 and G3.
    app.seedMasterData();
    // The two-line bills total 4 x 2.5 + 3 x 10 = 10 + 30 = 40, matching their stored Amount. The
    // one-line bills total 1 x 5 = 5.
    const QStringList sql{
        "insert into PurchaseOrder(PurchaseOrderID,OperateDate,SupplierID,Amount,OperatorID,BuyerID) "
        "values('PO1','2026-12-08','S1',40,'Administrator','B1'),('PO2','2026-12-08','S1',5,'Administrator','B1')",
        "insert into PurchaseOrderDetail(PurchaseOrderID,GoodsID,GoodsNum,UnitPrice,InNum) "
        "values('PO1','G1',4,2.5,1),('PO1','G2',3,10,0),('PO2','G3',1,5,0)",
        "insert into ReceiveReceipt(ReceiveReceiptID,OperateDate,SupplierID,Amount,OperatorID,AccepterID) "
        "values('R001','2026-12-08','S1',40,'Administrator','A1'),('R002','2026-12-08','S1',5,'Administrator','A1')",
        "insert into ReceiveReceiptDetail(ReceiveReceiptID,GoodsID,StorageID,ReceiveNumber,UnitPrice) "
        "values('R001','G1','1',4,2.5),('R001','G2','2',3,10),('R002','G3','1',1,5)",
        "insert into PurchaseReturn(PurchaseReturnID,OperateDate,SupplierID,Amount,BuyerID,ReturnerID,ReturnDate,"
        "OperatorID) values('TH1','2026-12-08','S1',40,'B1','R1','2026-12-09','Administrator')",
        "insert into PurchaseReturnDetail(PurchaseReturnID,GoodsID,ReturnNumber,UnitPrice) "
        "values('TH1','G1',4,2.5),('TH1','G2',3,10),('TH9','G3',1,5)",
        "insert into Pay(PayID,OperateDate,SupplierID,PayModeID,MustPay,HavePay,OperatorID,BuyInID) "
        "values('00000001','2026-12-08','S1','P1',40,10,'Administrator','R001')",
        "insert into SaleOrder(SaleOrderID,OperateDate,CustomerID,Amount,OperatorID,SalerID) "
        "values('SO1','2026-12-08','C1',40,'Administrator','Y1'),('SO2','2026-12-08','C1',5,'Administrator','Y1')",
        "insert into SaleOrderDetail(SaleOrderID,GoodsID,GoodsNumber,UnitPrice,OutNum) "
        "values('SO1','G1',4,2.5,1),('SO1','G2',3,10,0),('SO2','G3',1,5,0)",
        "insert into SaleOut(SaleOutID,OperateDate,CustomerID,Amount,OperatorID,SalerID) "
        "values('D001','2026-12-08','C1',40,'Administrator','Y1'),('D002','2026-12-08','C1',5,'Administrator','Y1')",
        "insert into SaleOutDetail(SaleOutID,GoodsID,StorageID,GoodsNumber,UnitPrice) "
        "values('D001','G1','1',4,2.5),('D001','G2','2',3,10),('D002','G3','1',1,5)",
        "insert into SaleReturn(SaleReturnID,OperateDate,CustomerID,Amount,SalerID,AccepterID,ReturnDate,OperatorID) "
        "values('XT1','2026-12-08','C1',40,'Y1','A1','2026-12-09','Administrator')",
        "insert into SaleReturnDetail(SaleReturnID,GoodsID,ReturnNumber,UnitPrice) "
        "values('XT1','G1',4,2.5),('XT1','G2',3,10)",
        "insert into Income(IncomeID,OperateDate,CustomerID,PayModeID,MustIncome,HaveIncome,OperatorID,SaleOutID) "
        "values('00000001','2026-12-08','C1','P1',40,10,'Administrator','D001')",
    };
    for (const QString &s : sql)
        app.db().exec(s);
}

} // namespace

class TestPrintForms : public QObject
{
    Q_OBJECT

private slots:
    // Runs after every test row. Closing the previews makes each row's count of open previews
    // start from zero. The cursor check catches a print that left a wait cursor set.
    void cleanup()
    {
        for (ReportPreview *p : openPreviews())
            p->close();
        QVERIFY(!QApplication::overrideCursor());
    }

    // Maps each list code to the print form its preview opens and the report title it shows. Codes
    // 102 and 301 share one receipt form, and 202 and 302 share one delivery form. Rows with an
    // empty form are lists that have no print preview.
    void eachListHasItsForm_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("title");
        QTest::newRow("101") << 101 << "FrmBuyOrderPrint" << "采购订单统计表";
        QTest::newRow("102") << 102 << "FrmBuyInPrint" << "采购入库单统计表";
        QTest::newRow("301") << 301 << "FrmBuyInPrint" << "采购入库单统计表";
        QTest::newRow("103") << 103 << "FrmPayPrint" << "应付款";
        QTest::newRow("104") << 104 << "FrmBuyReturnPrint" << "采购退货单统计表";
        QTest::newRow("403") << 403 << "FrmBuyAllGoodsPrint" << "采购商品统计表";
        QTest::newRow("406") << 406 << "FrmTotalPayPrint" << "应付款统计表";
        QTest::newRow("407") << 407 << "FrmBuyReturnAllGoodsPrint" << "采购退货统计表";
        QTest::newRow("201") << 201 << "FrmSaleOrderPrint" << "销售订单统计表";
        QTest::newRow("202") << 202 << "FrmSaleOutPrint" << "销售出库单统计表";
        QTest::newRow("302") << 302 << "FrmSaleOutPrint" << "销售出库单统计表";
        QTest::newRow("203") << 203 << "FrmIncomePrint" << "应收款";
        QTest::newRow("204") << 204 << "FrmSaleReturnPrint" << "销售退货单统计表";
        QTest::newRow("404") << 404 << "FrmSaleAllGoodsPrint" << "销售商品统计表";
        QTest::newRow("405") << 405 << "FrmTotalIncomePrint" << "应收款统计表";
        QTest::newRow("408") << 408 << "FrmSaleReturnAllGoodsPrint" << "销售退货统计表";
        QTest::newRow("401") << 401 << "FrmStorageWarnPrint" << "库存警报表";
        QTest::newRow("402") << 402 << "FrmStorageGoodsPrint" << "库存商品汇总表";
        QTest::newRow("303: none") << 303 << "" << "";
        QTest::newRow("501: none") << 501 << "" << "";
        QTest::newRow("304: none") << 304 << "" << "";
    }
    // Opens the list, triggers the shared preview action and checks what appears. Lists without a
    // form must open no window. Every other list must give exactly one visible, maximized,
    // non-modal window whose report prints the list's own result.
    void eachListHasItsForm()
    {
        QFETCH(int, code);
        QFETCH(QString, form);
        QFETCH(QString, title);
        TestApp app;
        QVERIFY(app.ok());
        seedBills(app);
        FrmMain w(app.state());
        w.navigate(code);
        // The result is taken before the preview is triggered, so the check below shows the print
        // reuses the list's result rather than querying again.
        const ResultPtr list = app.state().listRs;
        w.findChild<QAction *>(QStringLiteral("F_PrintPreview"))->trigger();
        // For a list with no form, the action must leave nothing open.
        if (form.isEmpty()) {
            QVERIFY(openPreviews().isEmpty());
            return;
        }
        // openWindow is expected to hand back the window the action just opened.
        QWidget *preview = w.openWindow(form);
        QVERIFY(preview);
        QCOMPARE(openPreviews().size(), 1);
        QCOMPARE(preview->objectName(), form);
        QCOMPARE(preview->windowTitle(), QStringLiteral("打印预览"));
        QVERIFY(preview->isVisible() && (preview->windowState() & Qt::WindowMaximized));
        QVERIFY(!preview->isModal());
        ReportViewer *v = viewerOf(preview);
        QCOMPARE(v->report().title, title);
        // List prints carry no bill total line, unlike the detail prints.
        QVERIFY(!v->report().billTotal);
        QVERIFY(list->rowCount() > 0);
        QCOMPARE(v->report().rows, list);
        // The captions appear exactly once, so the seeded list fits on a single page.
        QCOMPARE(itemTexts(v, Item::Caption), list->columns());
        QCOMPARE(column(v, 0).size(), list->rowCount());
    }

    // The partner and return summaries: the exact decimal sums of the stored
    // values, rounded once, in the list and in its print.
    void summariesSumExactly_data()
    {
        // In each row, "sums" holds due, paid and balance for the voucher summaries 405 and 406,
        // and one returned quantity for 407 and 408.
        QTest::addColumn<int>("code");
        QTest::addColumn<QVariantList>("values"); // due and paid by turns (405, 406); quantities (407, 408)
        QTest::addColumn<QStringList>("sums");
        QTest::newRow("paid in full, 10^9") << 406 << QVariantList{5591043828.36, 1169036903.47, 0, 4422006924.89}
                                            << QStringList{"5591043828.36", "5591043828.36", "0"};
        QTest::newRow("paid in full, 10^12") << 406 << QVariantList{1e12, 999999999999.99, 0, 0.01}
                                             << QStringList{"1000000000000", "1000000000000", "0"};
        QTest::newRow("paid in full, 9.3x10^12") << 406 << QVariantList{9.3e12, 9299999999999.99, 0, 0.01}
                                                 << QStringList{"9300000000000", "9300000000000", "0"};
        QTest::newRow("paid in full, 10^14") << 405 << QVariantList{1e14, 99999999999999.9, 0, 0.1}
                                             << QStringList{"100000000000000", "100000000000000", "0"};
        QTest::newRow("two of 5x10^12") << 406 << QVariantList{5e12, 0, 5e12, 0}
                                        << QStringList{"10000000000000", "0", "10000000000000"};
        QTest::newRow("16 digits, cut on the decimal")
            << 405 << QVariantList{22756578085.37, 22756578085.0, 0.000848, 0.370848}
            << QStringList{"22756578085.3708", "22756578085.3708", "0"};
        // Both values tie at the seventh decimal and round half up to six decimals. The balance
        // 0.2611245 - 0.5000005 = -0.2388760 is exact, so it shows as -0.238876.
        QTest::newRow("7th-decimal tie") << 405 << QVariantList{0.2611245, 0.5000005}
                                         << QStringList{"0.261125", "0.500001", "-0.238876"};
        QTest::newRow("tie, returned") << 407 << QVariantList{0.5000005} << QStringList{"0.500001"};
        // Summed first and rounded once, 0.0000012 gives 0.000001. Rounding each line first would
        // give 0.
        QTest::newRow("3 x 0.0000004") << 408 << QVariantList{0.0000004, 0.0000004, 0.0000004} << QStringList{"0.000001"};
        // Computed exactly, 1e35 - 0.0000005 - 1e35 leaves -0.0000005, which rounds away from zero
        // to -0.000001. In double arithmetic the small term would vanish.
        QTest::newRow("beyond 128 bits") << 407 << QVariantList{1e35, -0.0000005, -1e35} << QStringList{"-0.000001"};
    }
    void summariesSumExactly()
    {
        QFETCH(int, code);
        QFETCH(QVariantList, values);
        QFETCH(QStringList, sums);
        TestApp app;
        QVERIFY(app.ok());
        app.seedMasterData();
        // Code 405 stores income vouchers and every other voucher code stores pay vouchers. Each
        // voucher carries one due and one paid value.
        const QString voucher = code == 405 ? "insert into Income(IncomeID,CustomerID,PayModeID,MustIncome,HaveIncome) "
                                              "values(?,'C1','P1',?,?)"
                                            : "insert into Pay(PayID,SupplierID,PayModeID,MustPay,HavePay) "
                                              "values(?,'S1','P1',?,?)";
        // Code 407 stores purchase return lines and 408 stores sale return lines, all under return
        // T1.
        const QString line =
            QStringLiteral("insert into %1ReturnDetail(%1ReturnID,GoodsID,ReturnNumber) values('T1','G1',?)")
                .arg(code == 407 ? "Purchase" : "Sale");
        // Vouchers consume the values in pairs with ids "0", "2" and so on, while return lines
        // take one value each. For the row "two of 5x10^12", this gives two vouchers: 5e12 due
        // with 0 paid, and 0 due with 5e12 paid.
        for (int i = 0; i < values.size(); i += code <= 406 ? 2 : 1)
            app.db().exec(code <= 406 ? voucher : line,
                          code <= 406 ? QVariantList{QString::number(i), values[i], values[i + 1]} : QVariantList{values[i]});
        // The recorder exists before the window opens, so any message box raised while building
        // the list is counted by the final check.
        msg::Recorder box;
        FrmMain w(app.state());
        w.navigate(code);
        // The grid column where the sums start: 2 for voucher summaries and 4 for return
        // summaries.
        const int first = code <= 406 ? 2 : 4;
        QStringList listed;
        for (int c = first; c < first + sums.size(); ++c)
            listed << w.grid()->textMatrix(1, c);
        QCOMPARE(listed, sums);
        w.findChild<QAction *>(QStringLiteral("F_PrintPreview"))->trigger();
        const ReportViewer *v = viewerOf(openPreviews().value(0));
        QVERIFY(v);
        // The report's columns sit one to the left of the grid's. For 406, grid columns 2 to 4 map
        // to report columns 1 to 3. For 407, the single sum sits in grid column 4 and report
        // column 3, so both checks read the same column.
        QCOMPARE(column(v, first - 1), QStringList{sums.first()});
        QCOMPARE(column(v, first - 2 + int(sums.size())), QStringList{sums.last()});
        QCOMPARE(box.count(), 0);
    }

    // A preview stays shared while it is open. Triggering the action again returns the same window
    // with its old report, and only after the window is closed does a new preview read the current
    // list.
    void orderListPreviewIsSharedWhileOpen()
    {
        TestApp app;
        QVERIFY(app.ok());
        app.seedMasterData();
        // Storing the orders from 120 down to 1 shows that the list, and therefore the print, is
        // sorted by number and not by insertion order.
        for (int i = 120; i >= 1; --i) // stored out of order, listed by number
            addOrder(app, i);
        FrmMain w(app.state());
        QAction *preview = w.findChild<QAction *>(QStringLiteral("F_PrintPreview"));
        w.navigate(101);
        preview->trigger();
        QPointer<QWidget> first = w.openWindow(QStringLiteral("FrmBuyOrderPrint"));
        ReportViewer *v = viewerOf(first);
        QVERIFY(v);
        QCOMPARE(v->report().title, QStringLiteral("采购订单统计表"));
        QStringList expected;
        for (int i = 1; i <= 120; ++i)
            expected << QStringLiteral("PO%1").arg(i, 3, 10, QLatin1Char('0'));
        QCOMPARE(column(v, 0), expected);
        const int pages = v->layout().pageCount;
        // 120 rows are expected to span at least three pages.
        QVERIFY(pages >= 3);
        // The captions are repeated at the top of every page.
        QCOMPARE(itemTexts(v, Item::Caption).size(), pages * app.state().listRs->columnCount());
        // The last page's footer carries the page count twice, as in 第 3 页 / 共 3 页 for three
        // pages.
        QCOMPARE(itemTexts(v, Item::PageNumber).last(), QStringLiteral("第 %1 页 / 共 %1 页").arg(pages));

        // A new order and a second preview: the same window, the same report.
        addOrder(app, 121);
        w.navigate(101);
        // The list now holds the new order, yet the open preview below must still show the 120 it
        // was built with.
        QCOMPARE(app.state().listRs->rowCount(), 121);
        preview->trigger();
        QCOMPARE(w.openWindow(QStringLiteral("FrmBuyOrderPrint")), first.data());
        QCOMPARE(openPreviews().size(), 1);
        QCOMPARE(column(viewerOf(first), 0), expected);

        // Closed, the next preview holds the list as it is now.
        first->close();
        // Closing must destroy the window. QTRY_VERIFY waits until deferred deletion clears the
        // QPointer.
        QTRY_VERIFY(first.isNull());
        preview->trigger();
        ReportViewer *again = viewerOf(w.openWindow(QStringLiteral("FrmBuyOrderPrint")));
        QVERIFY(again);
        // The appended PO121 is the only difference, showing the new window was built from the
        // current list.
        QCOMPARE(column(again, 0), expected << QStringLiteral("PO121"));
    }

    void detailPrintShowsNumberLinesAndSum_data()
    {
        QTest::addColumn<QString>("form");
        // The title is the form's prefix followed by the number exactly as typed, so leading and
        // trailing blanks stay in it.
        QTest::addColumn<QString>("number"); // as typed in the bill's number box
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("captions");
        QTest::newRow("order") << "FrmBuyOrderDetailPrint" << "PO1" << "采购订单PO1"
                               << QStringList{"商品编码", "商品名称", "单位", "规格型号", "数量", "单价", "金额", "入库数量"};
        QTest::newRow("receipt, blanks kept in the title") << "FrmBuyInDetailPrint" << " R001  " << "采购入库单 R001  "
                               << QStringList{"商品编码", "商品名称", "单位", "规格型号", "库位名称", "数量", "单价", "金额"};
        QTest::newRow("return") << "FrmBuyReturnDetailPrint" << "TH1" << "采购退货单TH1"
                                << QStringList{"商品编码", "商品名称", "单位", "规格型号", "退货数量", "单价", "金额"};
        QTest::newRow("sales order") << "FrmSaleOrderDetailPrint" << "SO1" << "销售订单SO1"
                                     << QStringList{"商品编码", "商品名称", "单位", "规格型号", "数量", "单价", "金额", "出库数量"};
        QTest::newRow("delivery") << "FrmSaleOutDetailPrint" << "D001" << "销售出库单D001"
                                  << QStringList{"商品编码", "商品名称", "单位", "规格型号", "库位名称", "数量", "单价", "金额"};
        QTest::newRow("sales return") << "FrmSaleReturnDetailPrint" << " XT1" << "销售退货单 XT1"
                                      << QStringList{"商品编码", "商品名称", "单位", "规格型号", "退货数量", "单价", "金额"};
    }
    // Sets the bill number in the shared state and runs the detail print. The print's dialog is
    // shown modally, and the script callback inspects it while it is up. Afterwards the test
    // checks that no message appeared, that the dialog was released and that the state keeps the
    // queried lines.
    void detailPrintShowsNumberLinesAndSum()
    {
        QFETCH(QString, form);
        QFETCH(QString, number);
        QFETCH(QString, title);
        QFETCH(QStringList, captions);
        TestApp app;
        QVERIFY(app.ok());
        seedBills(app);
        app.state().printBillID = number;
        QWidget bill;
        modal::Script script;
        QPointer<QDialog> shown;
        // Runs once, when the dialog is shown, before showDetailPrint returns.
        script.then([&](QDialog *d) {
            shown = d;
            QCOMPARE(d->objectName(), form);
            QCOMPARE(d->windowTitle(), QStringLiteral("打印预览"));
            QVERIFY(d->windowState() & Qt::WindowMaximized);
            QCOMPARE(d->parentWidget(), &bill);
            ReportViewer *v = viewerOf(d);
            QCOMPARE(v->report().title, title);
            QCOMPARE(itemTexts(v, Item::Caption), captions);
            QCOMPARE(column(v, 0), (QStringList{"G1", "G2"}));
            // The amount column differs between forms: index 6 for orders and returns, and 7 for
            // receipts and deliveries. It holds 4 x 2.5 = 10 and 3 x 10 = 30.
            QCOMPARE(column(v, int(captions.indexOf("金额"))), (QStringList{"10", "30"}));
            QCOMPARE(itemTexts(v, Item::TotalLabel), QStringList{"金额合计"});
            // 10 + 30 gives the single total of 40 under one 金额合计 label.
            QCOMPARE(itemTexts(v, Item::Total), QStringList{"40"});
            QVERIFY(!QApplication::overrideCursor());
        });
        msg::Recorder box;
        showDetailPrint(app.state(), form, &bill);
        QCOMPARE(script.shownCount(), 1);
        QVERIFY(script.done());
        QCOMPARE(box.count(), 0);
        QVERIFY(shown.isNull()); // released once closed: every print is a fresh window
        // The state keeps the bill's lines after the print, with the form's captions as the column
        // names.
        QCOMPARE(app.state().detailRs->rowCount(), 2);
        QCOMPARE(app.state().detailRs->columns(), captions);
    }

    // Number R999 has no stored receipt. The print still opens one page with the title and the
    // receipt's eight captions, but with no cells and no total.
    void unsavedBillPrintsTitleOverEmptyBody()
    {
        TestApp app;
        QVERIFY(app.ok());
        seedBills(app);
        app.state().printBillID = QStringLiteral("R999");
        modal::Script script;
        script.then([](QDialog *d) {
            ReportViewer *v = viewerOf(d);
            QCOMPARE(v->report().title, QStringLiteral("采购入库单R999"));
            QCOMPARE(v->layout().pageCount, 1);
            QCOMPARE(itemTexts(v, Item::Caption).size(), 8);
            QVERIFY(itemTexts(v, Item::Cell).isEmpty());
            QVERIFY(itemTexts(v, Item::Total).isEmpty());
        });
        // A null parent is accepted.
        showDetailPrint(app.state(), QStringLiteral("FrmBuyInDetailPrint"), nullptr);
        QCOMPARE(script.shownCount(), 1);
        QVERIFY(app.state().detailRs->isEmpty());
    }

    void failedPrintShowsWhyAndOpensNothing_data()
    {
        // dropLines removes ReceiveReceiptDetail, so the queries that read it fail. A number of
        // 6000 nines makes the title too long for the page. An empty number routes the failure
        // through the preview of list 403 instead of a detail print.
        QTest::addColumn<bool>("dropLines");
        QTest::addColumn<QString>("number");  // empty: the preview of the list 403
        QTest::addColumn<QString>("message"); // before the driver's text
        QTest::newRow("line query fails") << true << "R001" << "";
        QTest::newRow("number too long for the page") << false << QString(6000, QLatin1Char('9'))
                                                     << "报表的标题太长，页面上放不下表格。";
        QTest::newRow("list query failed") << true << "" << "无法预览采购商品统计表：\n";
    }
    void failedPrintShowsWhyAndOpensNothing()
    {
        QFETCH(bool, dropLines);
        QFETCH(QString, number);
        QFETCH(QString, message);
        TestApp app;
        QVERIFY(app.ok());
        seedBills(app);
        FrmMain w(app.state());
        // Dropped after the main window is built and just before the failing query runs.
        if (dropLines)
            app.db().exec(QStringLiteral("drop table ReceiveReceiptDetail"));
        app.state().printBillID = number;
        modal::Script script;
        msg::Recorder box;
        if (number.isEmpty()) {
            // The list raises its own error first. Clearing the recorder leaves only the preview's
            // message for the count below.
            w.navigate(403); // the list says why it is empty; its preview says it again
            box.clear();
            w.findChild<QAction *>(QStringLiteral("F_PrintPreview"))->trigger();
        } else {
            showDetailPrint(app.state(), QStringLiteral("FrmBuyInDetailPrint"), nullptr);
        }
        QVERIFY(openPreviews().isEmpty());
        QCOMPARE(script.shownCount(), 0);
        // Each failure must show exactly one critical box titled 错误 and open no window.
        QCOMPARE(box.count(), 1);
        QCOMPARE(box.shown().first().icon, msg::Icon::Critical);
        QCOMPARE(box.lastTitle(), QStringLiteral("错误"));
        // With a failed query the text begins with the expected prefix and then carries the
        // driver's text, which must name the dropped table. Otherwise the whole text is compared.
        if (dropLines)
            QVERIFY(box.lastText().startsWith(message) && box.lastText().contains(QStringLiteral("ReceiveReceiptDetail")));
        else
            QCOMPARE(box.lastText(), message);
        QVERIFY(!QApplication::overrideCursor());
    }

    // With no list result at all, makeListPrint must return null after an error box and leave no
    // wait cursor.
    void listWithoutResultShowsWhy()
    {
        TestApp app;
        QVERIFY(app.ok());
        // Clears the list result so the print has nothing to read.
        app.state().listRs.reset();
        msg::Recorder box;
        // Assumes FrmBuyOrderPrint is among the purchasing forms, since the lookup result is
        // dereferenced directly.
        QVERIFY(!makeListPrint(app.state(), *purchasingForm(QStringLiteral("FrmBuyOrderPrint"))));
        QCOMPARE(box.lastTitle(), QStringLiteral("错误"));
        QCOMPARE(box.lastText(), QStringLiteral("没有可打印的数据。"));
        QVERIFY(!QApplication::overrideCursor());
    }

    // The goods print form has no list codes, so no list's preview action reaches it. The test
    // builds the form directly over the goods list instead.
    void goodsPrintFormIsUnreachable()
    {
        TestApp app;
        QVERIFY(app.ok());
        seedBills(app);
        const PrintForm &form = goodsPrintForm();
        QCOMPARE(form.name, QStringLiteral("FrmGoodsPrint"));
        QCOMPARE(form.kind, PrintForm::List);
        QCOMPARE(form.title, QStringLiteral("商品统计表"));
        QVERIFY(form.codes.isEmpty());
        // Over the goods list it shows the goods columns under their aliases.
        app.state().listRs = app.db().query(listSpec(303)->sql);
        // The unique_ptr deletes the preview at the end of the test.
        std::unique_ptr<QWidget> preview(makeListPrint(app.state(), form));
        ReportViewer *v = viewerOf(preview.get());
        QCOMPARE(v->report().title, QStringLiteral("商品统计表"));
        QCOMPARE(itemTexts(v, Item::Caption),
                 (QStringList{"商品编码", "商品名称", "商品类别", "单位", "规格型号", "产地", "采购单价", "销售单价",
                              "当前库存", "最小库存", "仓库", "备注"}));
        // One row is expected for each of the three seeded goods, in code order.
        QCOMPARE(column(v, 0), (QStringList{"G1", "G2", "G3"}));
    }
};

// QTEST_MAIN creates the application object and runs every private slot, with cleanup after each.
// The moc include is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestPrintForms)
#include "test_printforms.moc"
