// The main window: navigation, every list, the command states, the edit and
// print commands and the exit question.
#include "TestSupport.h"

#include "core/FrmMain.h"
#include "core/ListCatalog.h"
#include "core/Settings.h"
#include "core/WindowRegistry.h"
#include "platform/grid/TextGrid.h"
#include "platform/nav/NavigationBar.h"
#include "platform/ui/Modal.h"
#include "platform/ui/Msg.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>

namespace {

// What the fake editors saw.
struct Seen {
    // ids gets the key passed to each editor created (empty when adding), modes gets the state's
    // editMode at that moment, shown counts editors that finished, and loadSucceeds is what every
    // FakeEditor's load returns.
    QStringList ids;
    QList<int> modes;
    int shown = 0;
    bool loadSucceeds = true;
};

// A dialog whose load result comes from the shared Seen, so a test can make opening fail before
// the editor is shown.
class FakeEditor : public QDialog, public LoadableWindow
{
public:
    FakeEditor(Seen &seen, QWidget *parent) : QDialog(parent), m_seen(seen) {}
    bool load() override { return m_seen.loadSucceeds; }

private:
    Seen &m_seen;
};

// The action must exist under that object name, because the result of findChild is dereferenced
// without a check.
bool enabled(FrmMain &w, const char *action)
{
    return w.findChild<QAction *>(QString::fromLatin1(action))->isEnabled();
}

// The rows selected in the grid, counted from 1, in order.
QList<int> selectedRows(TextGrid *g)
{
    // selectedRows gives one index per fully selected model row; adding 1 turns model rows into
    // grid rows, which start at 1 under the header, so model rows 2 and 3 become {3, 4}.
    QList<int> rows;
    for (const QModelIndex &i : g->selectionModel()->selectedRows())
        rows << i.row() + 1;
    // Sorted, so the comparison does not depend on the order in which the selection model reports
    // rows.
    std::sort(rows.begin(), rows.end());
    return rows;
}

QString title(FrmMain &w)
{
    // The label txt_List shows the title of the list currently in the grid.
    return w.findChild<QLabel *>(QStringLiteral("txt_List"))->text();
}

} // namespace

class TestMainWindow : public QObject
{
    Q_OBJECT

    WindowRegistry fakeRegistry(Seen &seen)
    {
        WindowRegistry r;
        // One fake editor factory serves codes 101, 102, 301 and 504. Seen is captured by
        // reference, so it must outlive the registry and every editor made from it.
        r.addEditor({101, 102, 301, 504}, QStringLiteral("Fake"), [&seen](AppState &st, const QString &id, QWidget *p) {
            seen.ids << id;
            seen.modes << st.editMode;
            auto *d = new FakeEditor(seen, p);
            // finished fires when the dialog closes, so shown counts editors that were actually
            // shown and closed.
            connect(d, &QDialog::finished, d, [&seen] { ++seen.shown; });
            return d;
        });
        // Codes 102 and 301 share one print form name, and the label freezes the row count of
        // listRs when the form is created. That lets the preview test tell a reused window from a
        // new one.
        r.addListPrint({102, 301}, QStringLiteral("FrmBuyInPrint"), [](AppState &st) {
            auto *w = new QLabel(QStringLiteral("rows %1").arg(st.listRs->rowCount()));
            w->setObjectName(QStringLiteral("FrmBuyInPrint"));
            return w;
        });
        return r;
    }

    static void addOrders(TestApp &app, int n)
    {
        // IDs are zero-padded to three digits and the amount grows with i: for i = 3 this gives
        // "PO003" with Amount 300.
        for (int i = 1; i <= n; ++i)
            app.db().exec(QStringLiteral("insert into PurchaseOrder(PurchaseOrderID,OperateDate,SupplierID,Amount,"
                                         "OperatorID,BuyerID) values(?,'2026-12-08','S1',?,'Administrator','B1')"),
                          {QStringLiteral("PO%1").arg(i, 3, 10, QLatin1Char('0')), 100.0 * i});
    }

private slots:
    void navigationBarGroupsAndCodes()
    {
        TestApp app;
        QVERIFY(app.ok());
        // Codes 601 and 606 open the sign-in dialog and a help message, so the clicks below need
        // the recorder and the modal script in place.
        msg::Recorder box;
        modal::Script script;
        FrmMain w(app.state(), WindowRegistry());
        NavigationBar *nav = w.navigation();
        QCOMPARE(nav->objectName(), QStringLiteral("Navigation"));
        QCOMPARE(nav->groupCount(), 6);
        const QList<int> counts{4, 4, 4, 8, 13, 6};
        const QStringList groups{"采购管理", "销售管理", "库存管理", "统计报表", "基本资料", "系统维护"};
        for (int g = 1; g <= 6; ++g) {
            QCOMPARE(nav->itemCount(g), counts[g - 1]);
            QCOMPARE(nav->groupCaption(g), groups[g - 1]);
        }
        QCOMPARE(nav->itemCaption(3, 3), QStringLiteral("库位调整"));
        QCOMPARE(nav->itemCaption(6, 1), QStringLiteral("注销"));
        QCOMPARE(nav->itemCaption(6, 6), QStringLiteral("系统帮助"));
        // The menus' items in order, separators ("-") by name too.
        QStringList items;
        for (const QMenu *m : w.menuBar()->findChildren<QMenu *>(Qt::FindDirectChildrenOnly))
            for (const QAction *a : m->actions())
                items << a->objectName() + (a->isSeparator() ? QStringLiteral("-") : QString());
        // The object names of every top-level menu's actions, in menu order, with separators
        // marked by a trailing "-".
        QCOMPARE(items.join(QLatin1Char(' ')), QStringLiteral("F_Out F_3- F_Exit E_Add E_Modify E_Del F_2- F_PrintPreview "
                                                             "W_BillBColor W_1- F_ChangePassword W_2- W_UseCom H_Help H_1- H_About"));
        // Load shows list 101.
        QCOMPARE(app.state().navCode, 101);
        QCOMPARE(title(w), QStringLiteral("采购订单列表"));
        // Clicking item i of group g must set navCode to g*100+i, for example group 3, item 3
        // gives 303.
        for (int g = 1; g <= 6; ++g) {
            for (int i = 1; i <= counts[g - 1]; ++i) {
                nav->clickItem(g, i);
                QCOMPARE(app.state().navCode, g * 100 + i);
            }
        }
    }

    void everyListRunsOnTheShippedSchema_data()
    {
        QTest::addColumn<int>("code");
        // Codes of kind Action have no list to show, so they get no row here.
        for (const ListSpec &s : allListSpecs())
            if (s.kind != ListSpec::Action)
                QTest::newRow(qPrintable(QString::number(s.code))) << s.code;
    }
    void everyListRunsOnTheShippedSchema()
    {
        QFETCH(int, code);
        TestApp app;
        QVERIFY(app.ok());
        app.seedMasterData();
        msg::Recorder box;
        FrmMain w(app.state(), WindowRegistry());
        // The constructor already shows list 101, so earlier messages are cleared to count only
        // those from this navigation.
        box.clear();
        w.navigate(code);
        QCOMPARE(box.count(), 0);
        const ListSpec *list = listSpec(code);
        QCOMPARE(title(w), list->title);
        TextGrid *g = w.grid();
        // Column 0 is the row-number column headed "行号"; each later header must equal the result's
        // column name one place to its left.
        QCOMPARE(g->textMatrix(0, 0), QStringLiteral("行号"));
        QCOMPARE(g->cols(), app.state().listRs->columnCount() + 1);
        for (int c = 1; c < g->cols(); ++c)
            QCOMPARE(g->textMatrix(0, c), app.state().listRs->columns().at(c - 1));
        if (!list->widths.isEmpty()) {
            QCOMPARE(list->widths.size(), g->cols());
            // Widths are allowed to differ by less than 15 pixels from the spec.
            for (int c = 0; c < g->cols(); ++c)
                QVERIFY(qAbs(g->colWidth(c) - list->widths[c]) < 15);
        }
        QVERIFY(!enabled(w, "E_Del"));
    }

    void rowsAreNumbered()
    {
        TestApp app;
        QVERIFY(app.ok());
        app.seedMasterData();
        addOrders(app, 3);
        FrmMain w(app.state(), WindowRegistry());
        TextGrid *g = w.grid();
        // Three orders plus the header row give 4 rows; row 3 is PO003 with amount 300.
        QCOMPARE(g->rows(), 4);
        QCOMPARE(g->textMatrix(1, 0), QStringLiteral("1"));
        QCOMPARE(g->textMatrix(3, 0), QStringLiteral("3"));
        QCOMPARE(g->textMatrix(3, 1), QStringLiteral("PO003"));
        QCOMPARE(g->textMatrix(3, 4), QStringLiteral("300"));
        QCOMPARE(g->textMatrix(3, 7), QStringLiteral("未入库"));
    }

    void lowStockListsGoodsStrictlyBelowTheirMinimum()
    {
        TestApp app;
        QVERIFY(app.ok());
        app.seedMasterData();
        // Only stock below the minimum is listed: 9 < 10 and -1 < 0 are listed, but 5 equal to 5
        // is not, so the grid has the header plus G1 and G3.
        app.db().exec(QStringLiteral("update Product set NowStorage=9 where GoodsID='G1'"));  // min 10: listed
        app.db().exec(QStringLiteral("update Product set NowStorage=5 where GoodsID='G2'"));  // min 5: not listed
        app.db().exec(QStringLiteral("update Product set NowStorage=-1 where GoodsID='G3'")); // min 0: listed
        FrmMain w(app.state(), WindowRegistry());
        w.navigate(401);
        QCOMPARE(w.grid()->rows(), 3);
        QCOMPARE(w.grid()->textMatrix(1, 1), QStringLiteral("G1"));
        QCOMPARE(w.grid()->textMatrix(2, 1), QStringLiteral("G3"));
        QCOMPARE(w.grid()->textMatrix(2, 6), QStringLiteral("-1"));
    }

    void summariesPerPartnerAndPayMode()
    {
        TestApp app;
        QVERIFY(app.ok());
        app.seedMasterData();
        Database &db = app.db();
        db.exec(QStringLiteral("insert into Supplier(SupplierID,SupplierName,TypeID) values('S0','阿里供应','ST1')"));
        // List 406 groups by supplier and pay mode. For example S1 with P1 owes 100 + 50 = 150 and
        // has paid 30.5, leaving 119.5, while S0 has overpaid, giving -2.
        const QString pay = QStringLiteral("insert into Pay(PayID,SupplierID,PayModeID,MustPay,HavePay) values(?,?,?,?,?)");
        db.exec(pay, {QStringLiteral("1"), QStringLiteral("S1"), QStringLiteral("P1"), 100, 30.5});
        db.exec(pay, {QStringLiteral("2"), QStringLiteral("S1"), QStringLiteral("P1"), 50, 0});
        db.exec(pay, {QStringLiteral("3"), QStringLiteral("S1"), QStringLiteral("P2"), 20, 20});
        db.exec(pay, {QStringLiteral("4"), QStringLiteral("S0"), QStringLiteral("P2"), 10, 12});
        const QString income = QStringLiteral("insert into Income(IncomeID,CustomerID,PayModeID,MustIncome,HaveIncome) "
                                              "values(?,'C1',?,?,?)");
        db.exec(income, {QStringLiteral("1"), QStringLiteral("P2"), 80, 10});
        db.exec(income, {QStringLiteral("2"), QStringLiteral("P1"), 5, 0});
        // Paid in full, in another order than owed: owes 0, not a binary remainder.
        db.exec(QStringLiteral("insert into Customer(CustomerID,CustomerName,TypeID) values('C2','西方商店','CT1')"));
        const QString paid = QStringLiteral("insert into Income(IncomeID,CustomerID,PayModeID,MustIncome,HaveIncome) "
                                            "values(?,'C2','P1',?,?)");
        // C2 owes 672.69 + 4237.32 + 3819.11 and pays the same three amounts in another order.
        // Floating sums in a different order can differ in the last bit, yet the remainder must
        // show as exactly 0.
        db.exec(paid, {QStringLiteral("3"), 672.69, 672.69});
        db.exec(paid, {QStringLiteral("4"), 4237.32, 3819.11});
        db.exec(paid, {QStringLiteral("5"), 3819.11, 4237.32});
        // Sums exact to the sixth place: a large account paid in full owes 0,
        // sixteen payables of 60039476.443479 make 960631623.095664.
        db.exec(QStringLiteral("insert into Supplier(SupplierID,SupplierName,TypeID) values('S8','大额供应','ST1'),"
                               "('S9','多笔供应','ST1')"));
        // QVector::value returns 0 past the end, so only the first four of the eight payments
        // carry an owed amount. Owed and paid both total 2987648886.597696, shown as
        // 2987648886.5977, and the remainder is 0.
        const QVector<double> owed{521996014.803791, 956282007.736926, 887318119.264339, 622052744.79264},
            paidBy{173998671.601264, 347997343.202527, 318760669.245642, 637521338.491284,
                   295772706.421446, 591545412.842893, 207350914.93088,  414701829.86176};
        for (int i = 0; i < paidBy.size(); ++i)
            db.exec(pay, {QStringLiteral("L%1").arg(i), QStringLiteral("S8"), QStringLiteral("P1"), owed.value(i), paidBy[i]});
        // 16 × 60039476.443479 = 960631623.095664, which must appear to all six decimals.
        for (int i = 0; i < 16; ++i)
            db.exec(pay, {QStringLiteral("M%1").arg(i), QStringLiteral("S9"), QStringLiteral("P1"), 60039476.443479, 0});
        FrmMain w(app.state(), WindowRegistry());
        w.navigate(406);
        QStringList got;
        for (int r = 1; r < w.grid()->rows(); ++r) {
            QStringList f;
            for (int c = 1; c < w.grid()->cols(); ++c)
                f << w.grid()->textMatrix(r, c);
            got << f.join(QLatin1Char('|'));
        }
        QCOMPARE(got, (QStringList{QStringLiteral("多笔供应|960631623.095664|0|960631623.095664|现金"),
                                   QStringLiteral("大额供应|2987648886.5977|2987648886.5977|0|现金"),
                                   QStringLiteral("恒远供应|150|30.5|119.5|现金"), QStringLiteral("恒远供应|20|20|0|转账"),
                                   QStringLiteral("阿里供应|10|12|-2|转账")}));
        // List 405 groups receivables per customer and pay mode: C1 with P1 leaves 5, C1 with P2
        // leaves 80 − 10 = 70, and C2 leaves 0.
        w.navigate(405);
        QCOMPARE(w.grid()->rows(), 4);
        QCOMPARE(w.grid()->textMatrix(1, 4), QStringLiteral("5"));
        QCOMPARE(w.grid()->textMatrix(2, 4), QStringLiteral("70"));
        QCOMPARE(w.grid()->textMatrix(2, 5), QStringLiteral("转账"));
        QCOMPARE(w.grid()->textMatrix(3, 4), QStringLiteral("0"));
        // The server's query numbers the groups itself: the same rows.
        const auto cells = [](const ResultPtr &rs) {
            QStringList all = rs->columns();
            for (int r = 0; r < rs->rowCount(); ++r)
                for (int c = 0; c < rs->columnCount(); ++c)
                    all << rs->text(r, c);
            return all;
        };
        for (const int code : {405, 406}) {
            const ListSpec *list = listSpec(code);
            // For both summaries, the spec's serverSql folded by foldGroups with the spec's
            // grouping must give the same header and cells as readList.
            QCOMPARE(cells(foldGroups(*db.query(list->serverSql), list->grouping)), cells(readList(db, *list)));
        }
    }

    void lineSummariesComputeTheAmount()
    {
        TestApp app;
        QVERIFY(app.ok());
        app.seedMasterData();
        app.db().exec(QStringLiteral("insert into ReceiveReceiptDetail(ReceiveReceiptID,GoodsID,StorageID,ReceiveNumber,"
                                     "UnitPrice) values('R2','G2','1',3,2.5),('R1','G1','2',4,0.25)"));
        app.db().exec(QStringLiteral("insert into SaleOutDetail(SaleOutID,GoodsID,StorageID,GoodsNumber,UnitPrice) "
                                     "values('D1','G3','2',-2,10)"));
        FrmMain w(app.state(), WindowRegistry());
        // The amount in column 10 is quantity times unit price: R1 4 × 0.25 = 1 and R2 3 × 2.5 =
        // 7.5, with G1's line first. In list 404, −2 × 10 gives −20.
        w.navigate(403);
        QCOMPARE(w.grid()->rows(), 3);
        QCOMPARE(w.grid()->textMatrix(1, 2), QStringLiteral("G1"));
        QCOMPARE(w.grid()->textMatrix(1, 10), QStringLiteral("1"));
        QCOMPARE(w.grid()->textMatrix(2, 10), QStringLiteral("7.5"));
        QCOMPARE(w.grid()->textMatrix(2, 7), QStringLiteral("主仓库"));
        w.navigate(404);
        QCOMPARE(w.grid()->textMatrix(1, 10), QStringLiteral("-20"));
    }

    void goodsSummariesReadTheirIndexInOrder_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("index");
        QTest::newRow("403") << 403 << "ReceiveReceiptDetail_Goods";
        QTest::newRow("404") << 404 << "SaleOutDetail_Goods";
    }
    void goodsSummariesReadTheirIndexInOrder()
    {
        QFETCH(int, code);
        QFETCH(QString, index);
        TestApp app;
        QVERIFY(app.ok());
        // In SQLite's plan, the first step must scan alias A through the named covering index. No
        // step may build a temporary B-tree, which would mean an extra sort or grouping pass.
        const QStringList plan = app.rows(QStringLiteral("explain query plan ") + listSpec(code)->sql.text);
        QVERIFY2(plan.first().contains(QStringLiteral("SCAN A USING COVERING INDEX ") + index), qPrintable(plan.join('\n')));
        for (const QString &step : plan)
            QVERIFY2(!step.contains(QStringLiteral("TEMP B-TREE")), qPrintable(step));
    }

    void theListShownBeforeIsFreed()
    {
        TestApp app;
        QVERIFY(app.ok());
        app.seedMasterData();
        addOrders(app, 3);
        FrmMain w(app.state(), WindowRegistry());
        // The weak pointer expires only once navigation drops every owner of the previous result.
        const std::weak_ptr<const ResultTable> orders = app.state().listRs;
        QCOMPARE(w.grid()->rows(), 4);
        w.navigate(504);
        QVERIFY(orders.expired());
        QCOMPARE(w.grid()->rows(), 3);
        msg::Recorder box;
        // Code 606 has no list and raises a help message, so the recorder is in place and the
        // model is left with no rows.
        w.navigate(606); // a code without a list clears the grid
        QCOMPARE(w.grid()->model()->rowCount(), 0);
    }

    void commandStates_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("operatorId");
        QTest::addColumn<bool>("withRows");
        QTest::addColumn<bool>("add");
        QTest::addColumn<bool>("modify");
        const QString admin = QStringLiteral("Administrator");
        QTest::newRow("list with rows") << 101 << admin << true << true << true;
        QTest::newRow("empty list") << 101 << admin << false << true << false;
        QTest::newRow("goods") << 501 << admin << false << true << true;
        QTest::newRow("stock counts, empty") << 304 << admin << false << true << false;
        QTest::newRow("log, empty") << 605 << admin << false << true << false;
        // Reports 401 to 408 disable both add and modify even when orders exist.
        for (int code = 401; code <= 408; ++code)
            QTest::newRow(qPrintable(QStringLiteral("report %1").arg(code))) << code << admin << true << false << false;
        QTest::newRow("operators, administrator") << 602 << admin << true << true << true;
        // The ID comparison here is case-sensitive: "administrator" gets the operators list
        // locked, unlike the sign-in, which ignores the name's case.
        QTest::newRow("operators, other case") << 602 << "administrator" << true << false << false;
        QTest::newRow("operators, clerk") << 602 << "clerk" << true << false << false;
        QTest::newRow("help") << 606 << admin << true << true << true;
        QTest::newRow("backup") << 603 << admin << true << true << true;
    }
    void commandStates()
    {
        QFETCH(int, code);
        QFETCH(QString, operatorId);
        QFETCH(bool, withRows);
        QFETCH(bool, add);
        QFETCH(bool, modify);
        TestApp app;
        QVERIFY(app.ok());
        app.seedMasterData();
        if (withRows)
            addOrders(app, 1);
        app.state().currentOperatorID = operatorId;
        msg::Recorder box;
        FrmMain w(app.state(), WindowRegistry());
        w.navigate(code);
        QCOMPARE(enabled(w, "E_Add"), add);
        QCOMPARE(enabled(w, "E_Modify"), modify);
        QVERIFY(!enabled(w, "E_Del"));
        // The toolbar buttons share the menu's commands and their state.
        auto *bar = w.findChild<QToolBar *>(QStringLiteral("TBar"));
        QCOMPARE(bar->widgetForAction(w.findChild<QAction *>(QStringLiteral("E_Add")))->isEnabled(), add);
        QCOMPARE(bar->widgetForAction(w.findChild<QAction *>(QStringLiteral("E_Del")))->isEnabled(), false);
        // In the operators list, columns 0 and 1 have a width above zero only for the operator
        // "Administrator".
        if (code == 602) {
            const bool shown = operatorId == QStringLiteral("Administrator");
            QCOMPARE(w.grid()->colWidth(1) > 0, shown);
            QCOMPARE(w.grid()->colWidth(0) > 0, shown);
        }
    }

    void actionCodesKeepThePreviousTitle()
    {
        TestApp app;
        QVERIFY(app.ok());
        msg::Recorder box;
        modal::Script script;
        FrmMain w(app.state(), WindowRegistry());
        w.navigate(102);
        // Codes 606 and 601 act without showing a list, so the title stays at the list shown
        // before (102).
        w.navigate(606);
        QCOMPARE(box.lastText(), QStringLiteral("未找到帮助文件！"));
        QCOMPARE(box.lastTitle(), QStringLiteral("系统提示"));
        QCOMPARE(title(w), QStringLiteral("采购入库单列表"));
        // 新增记录 after 系统帮助 shows the message again.
        w.findChild<QAction *>(QStringLiteral("E_Add"))->trigger();
        QCOMPARE(box.count(), 2);
        w.navigate(601);
        QCOMPARE(script.shownCount(), 1); // the sign-in window
        QCOMPARE(title(w), QStringLiteral("采购入库单列表"));
    }

    void signingInAgainShowsTheNewOperatorAtOnce()
    {
        TestApp app;
        QVERIFY(app.ok());
        app.db().exec(QStringLiteral("insert into Operator(OperatorID,OperatorName,UserPassword) values('clerk','张三','pw')"));
        modal::Script script;
        // The handler runs on the next modal dialog: it fills in clerk's credentials and presses
        // OK.
        script.then([](QDialog *d) {
            d->findChild<QLineEdit *>(QStringLiteral("txt_UserID"))->setText(QStringLiteral("clerk"));
            d->findChild<QLineEdit *>(QStringLiteral("txt_Password"))->setText(QStringLiteral("pw"));
            d->findChild<QPushButton *>(QStringLiteral("cmd_OK"))->click();
        });
        FrmMain w(app.state(), WindowRegistry());
        // panel2 shows the operator's name, and it must change as soon as the sign-in through 601
        // finishes.
        QCOMPARE(w.findChild<QLabel *>(QStringLiteral("panel2"))->text(), QStringLiteral("当前操作员：系统管理员"));
        w.navigate(601);
        QCOMPARE(app.state().currentOperatorID, QStringLiteral("clerk"));
        QCOMPARE(w.findChild<QLabel *>(QStringLiteral("panel2"))->text(), QStringLiteral("当前操作员：张三"));
        QCOMPARE(w.findChild<QLabel *>(QStringLiteral("panel1"))->text(), QStringLiteral("恒远软件工作室"));
        QVERIFY(w.findChild<QLabel *>(QStringLiteral("panel3"))->text().startsWith(QStringLiteral("当前时间：")));
        // Now list 602 is hidden from this operator.
        w.navigate(602);
        QVERIFY(!enabled(w, "E_Add"));
    }

    // 修改记录 opens the current row; a click selects the clicked cell's
    // row, a Shift+click or a drag a range, white on black; a double click
    // opens its row; the list queried again shows its first row selected;
    // the row opened is always a row selected.
    void modifyHandsOverTheKeyOfTheCurrentRow()
    {
        TestApp app;
        QVERIFY(app.ok());
        app.seedMasterData();
        addOrders(app, 5);
        Seen seen;
        const WindowRegistry reg = fakeRegistry(seen);
        modal::Script script;
        FrmMain w(app.state(), reg);
        // Right after navigation, without a click: row 1.
        w.findChild<QAction *>(QStringLiteral("E_Modify"))->trigger();
        w.grid()->clickCell(3, 2);
        w.findChild<QAction *>(QStringLiteral("E_Modify"))->trigger();
        w.findChild<QAction *>(QStringLiteral("E_Add"))->trigger();
        QCOMPARE(seen.ids, (QStringList{QStringLiteral("PO001"), QStringLiteral("PO003"), QString()}));
        QCOMPARE(seen.modes, (QList<int>{2, 2, 1}));
        QCOMPARE(script.shownCount(), 3);
        // After every command the list is shown again from its first row.
        QCOMPARE(w.grid()->row(), 1);

        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        auto *g = child<TextGrid>(&w, "Grd");
        // Maps the grid's 1-based row and column numbers to the model index one less in each.
        const auto cell = [g](int row, int col) { return g->visualRect(g->model()->index(row - 1, col - 1)); };
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, cell(3, 2).center());
        QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::ShiftModifier, cell(4, 1).center());
        QCOMPARE(selectedRows(g), (QList<int>{3, 4}));
        // The selected row is painted black from its left edge, with at least one white pixel
        // along its centre line where the text is drawn.
        const QImage shot = g->viewport()->grab().toImage();
        const QRect r = cell(4, 1);
        QCOMPARE(shot.pixelColor(r.left() + 1, r.center().y()), QColor(Qt::black));
        bool whiteText = false;
        for (int x = r.left(); x <= r.right(); ++x)
            whiteText = whiteText || shot.pixelColor(x, r.center().y()) == QColor(Qt::white);
        QVERIFY(whiteText);
        // A double click on row 5 opens PO005; the list is then queried again, so only row 1 is
        // selected.
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, cell(5, 2).center());
        QCOMPARE(seen.ids.last(), QStringLiteral("PO005"));
        QCOMPARE(selectedRows(g), QList<int>{1});
        // Ctrl adds nothing: a row Ctrl+clicked twice is the one selected and
        // the one opened; Ctrl+↓ takes the selection along.
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, cell(2, 2).center());
        for (int i = 0; i < 2; ++i)
            QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::ControlModifier, cell(3, 2).center());
        QCOMPARE(selectedRows(g), QList<int>{3});
        QTest::keyClick(g, Qt::Key_Down, Qt::ControlModifier);
        QCOMPARE(selectedRows(g), QList<int>{4});
        w.findChild<QAction *>(QStringLiteral("E_Modify"))->trigger();
        QCOMPARE(seen.ids.last(), QStringLiteral("PO004"));
    }

    void doubleClickModifiesOnlyWhileModifyIsEnabled()
    {
        TestApp app;
        QVERIFY(app.ok());
        app.seedMasterData();
        Seen seen;
        const WindowRegistry reg = fakeRegistry(seen);
        modal::Script script;
        FrmMain w(app.state(), reg);
        // The signal is emitted directly, without a mouse. With no orders the list is empty and
        // modify is disabled, so no editor opens.
        emit w.grid()->doubleClicked();
        QCOMPARE(seen.ids.size(), 0); // empty list: modify is disabled
        addOrders(app, 1);
        w.navigate(101);
        emit w.grid()->doubleClicked();
        QCOMPARE(seen.ids, QStringList{QStringLiteral("PO001")});
    }

    void editorThatCannotLoadIsNotShownAndTheListIsRefreshed()
    {
        TestApp app;
        QVERIFY(app.ok());
        app.seedMasterData();
        addOrders(app, 2);
        Seen seen;
        seen.loadSucceeds = false;
        const WindowRegistry reg = fakeRegistry(seen);
        modal::Script script;
        FrmMain w(app.state(), reg);
        // PO001 is deleted after the list was read, so row 1 still shows it. Its editor fails to
        // load and is never shown, and the list is read again with only PO002 left.
        app.db().exec(QStringLiteral("delete from PurchaseOrder where PurchaseOrderID='PO001'"));
        w.findChild<QAction *>(QStringLiteral("E_Modify"))->trigger();
        QCOMPARE(script.shownCount(), 0);
        QCOMPARE(w.grid()->rows(), 2);
        QCOMPARE(w.grid()->textMatrix(1, 1), QStringLiteral("PO002"));
    }

    void codesWithoutAnEditorOnlyRelist()
    {
        TestApp app;
        QVERIFY(app.ok());
        Seen seen;
        const WindowRegistry reg = fakeRegistry(seen);
        modal::Script script;
        FrmMain w(app.state(), reg);
        // List 605 has no editor in the fake registry, so add only queries the list again and
        // picks up the log row inserted meanwhile.
        w.navigate(605);
        const int before = w.grid()->rows();
        app.db().exec(QStringLiteral("insert into OperatorLog values(1,'Administrator','2026-12-08 10:00:00','系统登录')"));
        w.findChild<QAction *>(QStringLiteral("E_Add"))->trigger();
        QCOMPARE(script.shownCount(), 0);
        QCOMPARE(w.grid()->rows(), before + 1);
    }

    void listPreviewIsOneSharedWindow()
    {
        TestApp app;
        QVERIFY(app.ok());
        app.seedMasterData();
        Seen seen;
        const WindowRegistry reg = fakeRegistry(seen);
        FrmMain w(app.state(), reg);
        w.navigate(102);
        // The preview for 102 is created while that list has no rows, so its label reads "rows 0".
        w.printList(102);
        QPointer<QWidget> first = w.openWindow(QStringLiteral("FrmBuyInPrint"));
        QVERIFY(first);
        QCOMPARE(static_cast<QLabel *>(first.data())->text(), QStringLiteral("rows 0"));
        app.db().exec(QStringLiteral("insert into ReceiveReceipt(ReceiveReceiptID,SupplierID,OperatorID,AccepterID) "
                                     "values('R1','S1','Administrator','A1')"));
        w.navigate(301); // the same print form
        w.printList(301);
        // 301 uses the same form name, so the open window is reused and keeps "rows 0" even though
        // a receipt now exists.
        QCOMPARE(w.openWindow(QStringLiteral("FrmBuyInPrint")), first.data());
        QCOMPARE(static_cast<QLabel *>(first.data())->text(), QStringLiteral("rows 0"));
        first->close();
        // Closing deletes the preview, and only then does printList create a new one, which counts
        // the receipt: "rows 1".
        QTRY_VERIFY(first.isNull());
        w.printList(301);
        auto *second = static_cast<QLabel *>(w.openWindow(QStringLiteral("FrmBuyInPrint")));
        QVERIFY(second);
        QCOMPARE(second->text(), QStringLiteral("rows 1"));
        w.navigate(501);
        w.printList(501); // no print form: nothing happens
        second->close();
    }

    void failingListQueryIsReported()
    {
        TestApp app;
        QVERIFY(app.ok());
        app.seedMasterData();
        addOrders(app, 1);
        msg::Recorder box;
        FrmMain w(app.state(), WindowRegistry());
        // With Buyer dropped, list 101's query fails. The error names the table, modify is
        // disabled, the grid keeps only its header and the title is still set.
        app.db().exec(QStringLiteral("drop table Buyer"));
        w.navigate(101);
        QCOMPARE(box.count(), 1);
        QCOMPARE(box.lastTitle(), QStringLiteral("错误"));
        QVERIFY(box.lastText().contains(QStringLiteral("Buyer")));
        QVERIFY(!enabled(w, "E_Modify"));
        QCOMPARE(w.grid()->rows(), 1);
        QCOMPARE(title(w), QStringLiteral("采购订单列表"));
    }

    void exitQuestion()
    {
        TestApp app;
        QVERIFY(app.ok());
        msg::Recorder box;
        FrmMain w(app.state(), WindowRegistry());
        w.show();
        // Answering No cancels the close: the window stays open and nothing is logged.
        box.answer(QMessageBox::No);
        QVERIFY(!w.close());
        QCOMPARE(box.lastText(), QStringLiteral("真的要退出本系统？"));
        QCOMPARE(box.lastTitle(), QStringLiteral("系统提示"));
        QCOMPARE(int(box.shown().last().icon), int(msg::Icon::Question));
        QVERIFY(w.isVisible());
        QCOMPARE(app.log(), QStringList());

        QWidget other; // a preview or settings window left open
        other.show();
        // With Yes, F_Exit hides the main window and every other open top-level window, and logs
        // "退出系统".
        box.answer(QMessageBox::Yes);
        w.findChild<QAction *>(QStringLiteral("F_Exit"))->trigger();
        QVERIFY(!w.isVisible());
        QVERIFY(!other.isVisible());
        QCOMPARE(app.log(), QStringList{QStringLiteral("退出系统")});
    }

    void settingsFallBack_data()
    {
        // idByteSetting trims blanks and accepts whole numbers in range ("6", " 10 ", "18").
        // Empty, text, fractions, zero, negatives and 19 fall back to 8.
        QTest::addColumn<QString>("idByte");
        QTest::addColumn<int>("expected");
        QTest::newRow("valid") << "6" << 6;
        QTest::newRow("blanks") << " 10 " << 10;
        QTest::newRow("missing") << "" << 8;
        QTest::newRow("garbage") << "abc" << 8;
        QTest::newRow("fraction") << "4.5" << 8;
        QTest::newRow("zero") << "0" << 8;
        QTest::newRow("negative") << "-3" << 8;
        QTest::newRow("too big") << "19" << 8;
        QTest::newRow("largest") << "18" << 18;
    }
    void settingsFallBack()
    {
        QFETCH(QString, idByte);
        QFETCH(int, expected);
        QCOMPARE(idByteSetting(idByte), expected);
    }

    void billColorFallsBack()
    {
        // Trimmed integer text is kept as it is, while text that is not a number or is empty falls
        // back to the default value.
        QCOMPARE(billColorSetting(QStringLiteral("-2147483624")), QStringLiteral("-2147483624"));
        QCOMPARE(billColorSetting(QStringLiteral(" 255 ")), QStringLiteral("255"));
        QCOMPARE(billColorSetting(QStringLiteral("red")), QStringLiteral("-2147483643"));
        QCOMPARE(billColorSetting(QString()), QStringLiteral("-2147483643"));
    }

    void loadReadsTheSettings()
    {
        TestApp app;
        QVERIFY(app.ok());
        // With no stored settings, loading gives idByte 8, the default bill colour, the product
        // title and Ctrl+N on add.
        FrmMain w(app.state(), WindowRegistry());
        QCOMPARE(w.windowTitle(), QStringLiteral("恒远进销存系统"));
        QCOMPARE(app.state().idByte, 8);
        QCOMPARE(app.state().billBColor, QStringLiteral("-2147483643"));
        QCOMPARE(w.findChild<QLabel *>(QStringLiteral("txt_Navigation"))->text(), QStringLiteral("导 航 条"));
        QCOMPARE(w.findChild<QAction *>(QStringLiteral("E_Add"))->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_N));
    }
};

QTEST_MAIN(TestMainWindow)
#include "test_mainwindow.moc"
