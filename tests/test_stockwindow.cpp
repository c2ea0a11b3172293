// The stock count window driven as the operator would: the header and the
// Enter chain, the checks' messages, saving and reopening, "修改库存",
// printing, and opening it from the main window's list of counts.
#include "BillKit.h"
#include "EditorKit.h"

#include "bills/CodeNameField.h"
#include "core/FrmMain.h"
#include "platform/grid/TextGrid.h"
#include "platform/report/ReportViewer.h"
#include "platform/ui/Modal.h"
#include "platform/ui/Msg.h"
#include "stock/FrmCheck.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>

using namespace billkit;

namespace {

// Grid column numbers of a count line. Code is 1 and each following name is one more, so Reason is
// 10. The grid has 11 columns, and column 0 has no name here.
enum Col { Code = 1, Name, Unit, Model, Storage, Book, Counted, ProfitLoss, Diff, Reason };

// This reads the lines model, not the cell editor, so text still being typed is not seen until it
// reaches its cell.
QString cell(FrmCheck &w, int row, int col)
{
    return w.lines().cell(row, col);
}

// The count window opened as list 304 opens it, loaded.
std::unique_ptr<FrmCheck> openCount(TestApp &app, int mode, const QString &id = QString())
{
    // Mode 1 is a new count and mode 2 reopens the count numbered id. The id is passed only in
    // mode 2. The function returns null when the editor did not load, so callers that go on must
    // check it.
    bool loaded = false;
    std::unique_ptr<QDialog> dlg = openEditor(app, 304, mode == 2 ? id : QString(), &loaded);
    if (!loaded)
        return nullptr;
    // The dialog that list 304 opens is a FrmCheck, so the pointer is cast and ownership moves
    // from the dialog pointer to the returned one.
    return std::unique_ptr<FrmCheck>(static_cast<FrmCheck *>(dlg.release()));
}

// A new count K1 with three lines against books of 10: 12, 8 and 10.
std::unique_ptr<FrmCheck> threeLineCount(TestApp &app)
{
    // Every product is set to 10 before the window opens, so each line's book quantity is 10. Then
    // 12 gains 2, 8 loses 2 and 10 is even.
    app.db().exec(QStringLiteral("update Product set NowStorage=10"));
    auto w = openCount(app, 1);
    type(box(*w, "txt_CheckID"), QStringLiteral("K1"));
    // The checker is chosen from the checker list by the entry that starts with K1-.
    pick(*w, QStringLiteral("Checker"), QStringLiteral("K1-"));
    type(box(*w, "txt_Remark"), QStringLiteral("月末盘点"));
    // fillLine takes the code, the count and the reason, in that order, for the numbered line.
    fillLine(*w, 1, {"G1", "12", "多发"});
    fillLine(*w, 2, {"G2", "8", "丢失"});
    fillLine(*w, 3, {"G3", "10", ""});
    return w;
}

// A stored count K1 of two lines, made by Administrator.
void storedCount(TestApp &app)
{
    // The maker Administrator and the remark 旧 are the values that reopenedCountSavesUnchanged
    // expects to survive a save by someone else.
    app.db().exec(QStringLiteral("insert into CheckNumber(CheckID,OperateDate,CheckerID,OperatorID,Remark) "
                                 "values('K1','2026-12-01','K1','Administrator','旧')"));
    // G1 has a book quantity of 10 and a count of 12, and G3 has 4 and 4. G2 has no line in this
    // count.
    app.db().exec(QStringLiteral("insert into CheckNumberDetail(CheckID,GoodsID,StorageNumber,CheckNumber,ProfitLoss,"
                                 "Reason) values('K1','G1',10,12,'盘赢','多发'),('K1','G3',4,4,'盘平','')"));
}

// Each row comes back with its columns joined by |, in line order, which is the form the expected
// lists use.
QStringList savedLines(TestApp &app)
{
    return app.rows(QStringLiteral("select GoodsID,StorageNumber,CheckNumber,ProfitLoss,Reason from CheckNumberDetail "
                                   "where CheckID='K1' order by LineID"));
}

QStringList stocks(TestApp &app)
{
    return app.rows(QStringLiteral("select GoodsID,NowStorage from Product order by GoodsID"));
}

} // namespace

// Each slot builds its own TestApp with seeded master data. msg::Recorder captures the message
// boxes and their answers, and modal::Script handles the dialogs in the order they open; each test
// sets them up before the call that shows them.
class TestStockWindow : public QObject
{
    Q_OBJECT

private slots:
    // Picked goods fill the lines from the editor's row down with their book
    // quantities, and one empty line stays below them.
    void pickedGoodsLeaveAnEmptyLineBelow()
    {
        TestApp app;
        QVERIFY(app.ok());
        app.seedMasterData();
        app.db().exec(QStringLiteral("update Product set NowStorage=7 where GoodsID='G3'"));
        modal::Script script;
        // The goods picker opens on the double click. Its rows 3 and 2 are clicked in that order
        // before OK, yet the lines come out as G2 and then G3.
        script.then([](QDialog *d) {
            auto *grid = child<TextGrid>(d, "GoodsConnGrd");
            grid->clickCell(3, 1);
            grid->clickCell(2, 1);
            child<QPushButton>(d, "cmd_OK")->click();
        });
        auto w = openCount(app, 1);
        // The new window has a single empty line, so clicking its code cell adds a row below it,
        // as in enterWalksCodeCountReason.
        w->clickCell(1, Code);
        QTest::mouseDClick(w->cellEditor(), Qt::LeftButton);
        QCOMPARE(script.shownCount(), 1);
        // The count is 4: the two picked lines, the empty line below them, and the one further row
        // that rows() counts in a new window.
        QCOMPARE(w->lines().rows(), 4);
        QCOMPARE(cell(*w, 1, Code), QStringLiteral("G2"));
        QCOMPARE(cell(*w, 2, Code), QStringLiteral("G3"));
        // A new line shows the storage as its id and name together; a reopened count shows only
        // the name.
        QCOMPARE(cell(*w, 2, Storage), QStringLiteral("2-副仓库"));
        QCOMPARE(cell(*w, 2, Book), QStringLiteral("7"));
        // There is no count yet, so the difference stays empty and does not show as 0.
        QCOMPARE(cell(*w, 2, Diff), QString());
        QCOMPARE(cell(*w, 3, Code), QString());
    }

    void newCountWindow()
    {
        TestApp app;
        QVERIFY(app.ok());
        app.seedMasterData();
        auto w = openCount(app, 1);
        QVERIFY(w);
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        QCOMPARE(w->objectName(), QStringLiteral("FrmCheck"));
        QCOMPARE(w->windowTitle(), QStringLiteral("盘点单"));
        QCOMPARE(child<QLabel>(w.get(), "Label9")->text(), QStringLiteral("盘  点  单"));
        QCOMPARE(child<QLabel>(w.get(), "Label4")->text(), QStringLiteral("盘点人："));
        // A new count is dated today, written as yyyy-MM-dd.
        QCOMPARE(box(*w, "txt_OperateDate")->text(), QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
        QCOMPARE(box(*w, "txt_Operator")->text(), QStringLiteral("Administrator-系统管理员"));
        QVERIFY(!box(*w, "txt_Operator")->isEnabled());
        // The count has no storage of its own; each line shows the storage of its goods.
        QVERIFY(!w->findChild<QComboBox *>(QStringLiteral("cmb_Storage")));
        QCOMPARE(w->grid()->objectName(), QStringLiteral("CheckGrd"));
        QCOMPARE(w->grid()->cols(), 11);
        // Two rows on open: the window starts with one empty line.
        QCOMPARE(w->lines().rows(), 2);
        // Number, date and checker in one row, in that order.
        QPoint previous(-1, -1);
        for (const char *name : {"txt_CheckID", "txt_OperateDate", "txt_Checker"}) {
            QLineEdit *b = box(*w, name);
            const QPoint at = b->mapTo(w.get(), b->rect().center());
            QVERIFY(at.x() > previous.x());
            // The first box is skipped by previous.y() < 0. After that, a centre within 4 pixels
            // of the previous one counts as the same row, and x must grow from left to right.
            QVERIFY(previous.y() < 0 || qAbs(at.y() - previous.y()) <= 4);
            previous = at;
        }
        // The commands: print and apply on the left, save and exit on the right.
        const QStringList names{"cmd_Print", "cmd_ModifyStorage", "cmd_Save", "cmd_Exit"};
        const QStringList captions{"打印", "修改库存", "保存", "退出"};
        // The button x positions must grow in the order listed, which puts 打印 first and 退出 last.
        int x = -1;
        for (int i = 0; i < names.size(); ++i) {
            auto *b = child<QPushButton>(w.get(), qPrintable(names[i]));
            QCOMPARE(b->text(), captions[i]);
            QVERIFY(b->isEnabled());
            QVERIFY(b->x() > x);
            x = b->x();
        }
        // The window opens on the checker; Enter walks the header, the
        // number last, then on to the grid.
        QCOMPARE(enterWalk(5),
                 (QStringList{"txt_Checker", "txt_OperateDate", "txt_Remark", "txt_CheckID", "CheckGrd"}));
        // Tab leaves the grid for the commands, in their order, and comes
        // round to the checker; from the open checker list it goes to the
        // remark; the cell editor stands between 打印 and 修改库存.
        QCOMPARE(enterWalk(6, Qt::Key_Tab), (QStringList{"CheckGrd", "cmd_Print", "cmd_ModifyStorage", "cmd_Exit",
                                                         "cmd_Save", "txt_Checker"}));
        // A double click opens the checker list, named cmb_Checker, so the walk below starts from
        // the list and not from the box.
        QTest::mouseDClick(box(*w, "txt_Checker"), Qt::LeftButton);
        QCOMPARE(enterWalk(2, Qt::Key_Tab), (QStringList{"cmb_Checker", "txt_Remark"}));
        w->clickCell(1, Code);
        QCOMPARE(enterWalk(3, Qt::Key_Tab), (QStringList{"txtF", "cmd_ModifyStorage", "cmd_Exit"}));
    }

    void enterWalksCodeCountReason()
    {
        TestApp app;
        QVERIFY(app.ok());
        app.seedMasterData();
        app.db().exec(QStringLiteral("update Product set NowStorage=10 where GoodsID='G1'"));
        app.db().exec(QStringLiteral("update Product set NowStorage=5 where GoodsID='G2'"));
        auto w = openCount(app, 1);
        w->clickCell(1, Code); // the last row's code cell: a row is added below
        QCOMPARE(w->lines().rows(), 3);
        QVERIFY(w->cellEditor()->isVisible());
        // The name, storage and book quantity fill in as the code is typed, before Enter is
        // pressed.
        type(w->cellEditor(), QStringLiteral("G1"));
        QCOMPARE(cell(*w, 1, Name), QStringLiteral("螺丝"));
        QCOMPARE(cell(*w, 1, Storage), QStringLiteral("1-主仓库"));
        QCOMPARE(cell(*w, 1, Book), QStringLiteral("10"));
        enter(w->cellEditor());
        QCOMPARE(w->grid()->col(), int(Counted));
        type(w->cellEditor(), QStringLiteral("12"));
        // The difference is the count minus the books: 12 - 10 gives " 2". A gain carries a
        // leading blank where a loss carries its minus, so the two line up.
        QCOMPARE(cell(*w, 1, Diff), QStringLiteral(" 2"));
        QCOMPARE(cell(*w, 1, ProfitLoss), QStringLiteral("盘赢"));
        enter(w->cellEditor());
        QCOMPARE(w->grid()->col(), int(Reason));
        type(w->cellEditor(), QStringLiteral("多发"));
        enter(w->cellEditor());
        // Enter on the reason moves to the next line's code cell, and since that was the last line
        // another row is added, giving 4.
        QCOMPARE(w->grid()->row(), 2);
        QCOMPARE(w->grid()->col(), int(Code));
        QCOMPARE(w->lines().rows(), 4);
        QCOMPARE(cell(*w, 1, Reason), QStringLiteral("多发"));

        // A count typed, then the code changed: gain and loss follow the books.
        type(w->cellEditor(), QStringLiteral("G2"));
        enter(w->cellEditor());
        type(w->cellEditor(), QStringLiteral("3"));
        // 3 counted against G2's book quantity of 5 gives -2.
        QCOMPARE(cell(*w, 2, Diff), QStringLiteral("-2"));
        w->clickCell(2, Code);
        w->cellEditor()->selectAll();
        type(w->cellEditor(), QStringLiteral("G1"));
        // Changing the code to G1 fetches its book quantity of 10, so the same count of 3 now
        // gives -7, a loss.
        QCOMPARE(cell(*w, 2, Diff), QStringLiteral("-7"));
        QCOMPARE(cell(*w, 2, ProfitLoss), QStringLiteral("盘亏"));
        // An unknown code empties the goods and the books, keeps the count.
        type(w->cellEditor(), QStringLiteral("x"));
        // Name through Book are columns 2 to 6. All of them empty, while the count typed earlier
        // stays.
        for (int c = Name; c <= Book; ++c)
            QCOMPARE(cell(*w, 2, c), QString());
        QCOMPARE(cell(*w, 2, Counted), QStringLiteral("3"));

        // Cells not typed into open nothing.
        for (int c : {Name, Unit, Model, Storage, Book, ProfitLoss, Diff}) {
            w->clickCell(1, c);
            QVERIFY(!w->cellEditor()->isVisible());
        }
        QCOMPARE(w->lines().rows(), 4);
    }

    void modifyModeEditsCountsAndReasonsOnly()
    {
        TestApp app;
        QVERIFY(app.ok());
        app.seedMasterData();
        storedCount(app);
        auto w = openCount(app, 2, QStringLiteral("K1"));
        QVERIFY(w);
        // A stored count keeps its number: the box is disabled, so the Enter walk below passes it
        // by.
        QVERIFY(!box(*w, "txt_CheckID")->isEnabled());
        QCOMPARE(box(*w, "txt_CheckID")->text(), QStringLiteral("K1"));
        // Reopened, it starts on the checker too, and Enter passes the number.
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        QCOMPARE(enterWalk(4), (QStringList{"txt_Checker", "txt_OperateDate", "txt_Remark", "CheckGrd"}));
        QCOMPARE(w->fieldText(QStringLiteral("txt_Checker")), QStringLiteral("K1-盘点戊"));
        QCOMPARE(box(*w, "txt_OperateDate")->text(), QStringLiteral("2026-12-01"));
        QCOMPARE(w->lines().rows(), 3); // the lines, no empty row after them
        QCOMPARE(cell(*w, 1, Storage), QStringLiteral("主仓库"));
        // A reopened line shows its gain as "2" with no leading blank, unlike a line just typed.
        QCOMPARE(cell(*w, 1, Diff), QStringLiteral("2"));
        // The detail record set loaded for the window holds the two stored lines.
        QCOMPARE(app.state().detailRs->rowCount(), 2);

        w->clickCell(2, Code); // codes cannot change, lines cannot be added
        QVERIFY(!w->cellEditor()->isVisible());
        QCOMPARE(w->lines().rows(), 3);
        w->clickCell(1, Counted);
        QVERIFY(w->cellEditor()->isVisible());
        // The editor opens with its text selected, so the 9 replaces the 12. Against a book
        // quantity of 10 that is a loss; had it been added to make 129, it would have been a gain.
        type(w->cellEditor(), QStringLiteral("9")); // over the count shown
        QCOMPARE(cell(*w, 1, ProfitLoss), QStringLiteral("盘亏"));
        enter(w->cellEditor());
        // End drops the selection, so the typed text joins the stored reason: 多发 becomes 多发少.
        QTest::keyClick(w->cellEditor(), Qt::Key_End); // added to the reason
        type(w->cellEditor(), QStringLiteral("少"));
        enter(w->cellEditor()); // the next line's code: the editor closes
        QVERIFY(!w->cellEditor()->isVisible());
        QCOMPARE(cell(*w, 1, Reason), QStringLiteral("多发少"));
        // Even on the last line, Enter only closes the editor in mode 2; no row is added.
        w->clickCell(2, Reason); // the last line's reason
        type(w->cellEditor(), QStringLiteral("末行"));
        enter(w->cellEditor());
        QVERIFY(!w->cellEditor()->isVisible());
        QCOMPARE(cell(*w, 2, Reason), QStringLiteral("末行"));
        QCOMPARE(w->lines().rows(), 3);
    }

    void checks_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("checker"); // typed into the box
        QTest::addColumn<QStringList>("lines"); // code, count, reason per line
        QTest::addColumn<QString>("message"); // empty: saved
        const QString required = QStringLiteral("请将数据填写完整！\n制单日期、单据号、盘点人均为必填项。");
        const QString noLines = QStringLiteral("请在表格中输入数据！\n请输入商品编码及其盘点数量！");
        const QString badCount = QStringLiteral("请在第1行输入正确的盘点数量！");
        const QStringList good{"G1", "3", ""};
        QTest::newRow("a good count") << "K1" << "K1-盘点戊" << good << "";
        // A negative count is accepted, and the checker may be typed as its code alone.
        QTest::newRow("negative count") << "K1" << "K1" << QStringList{"G1", "-3", ""} << "";
        QTest::newRow("number taken") << "K0" << "K1" << good << "该编号已经存在！";
        // Fifty 盘 plus K make 51 characters, one over the limit.
        QTest::newRow("number of 51 characters") << QString(50, QChar(u'盘')) + "K" << "K1" << good << "编号不能超过50个字符！";
        // A number of blanks counts as no number at all.
        QTest::newRow("no number") << " " << "K1" << good << required;
        QTest::newRow("no checker") << "K1" << "" << good << required;
        QTest::newRow("unknown checker") << "K1" << "K9-无此人" << good << "盘点人“K9-无此人”不存在，请从列表中选择！";
        // A checker name without its code does not match, though code-name and code alone both do.
        QTest::newRow("checker name only") << "K1" << "盘点戊" << good << "盘点人“盘点戊”不存在，请从列表中选择！";
        QTest::newRow("no lines") << "K1" << "K1" << QStringList{} << noLines;
        // A line of blanks counts as no line, so the message is the one for an empty grid.
        QTest::newRow("blank line") << "K1" << "K1" << QStringList{" ", "", " "} << noLines;
        // A line that has only a reason is refused for its missing code before its count is looked
        // at.
        QTest::newRow("reason only") << "K1" << "K1" << QStringList{"", "", "破损"} << "请在第1行输入正确的商品编码！";
        QTest::newRow("unknown goods") << "K1" << "K1" << QStringList{"NOPE", "3", ""} << "请在第1行输入正确的商品编码！";
        // Zero is a valid count.
        QTest::newRow("zero") << "K1" << "K1" << QStringList{"G1", "0", ""} << "";
        QTest::newRow("no count") << "K1" << "K1" << QStringList{"G1", "", "原因"} << badCount;
        // The count must be a plain number: a unit after it, or a thousands separator, makes it a
        // bad count.
        QTest::newRow("unit after") << "K1" << "K1" << QStringList{"G1", "5kg", ""} << badCount;
        QTest::newRow("thousands") << "K1" << "K1" << QStringList{"G1", "1,000", ""} << badCount;
        QTest::newRow("second line") << "K1" << "K1" << QStringList{"G1", "3", "", "G2", "x", ""}
                                     << "请在第2行输入正确的盘点数量！";
    }
    void checks()
    {
        QFETCH(QString, number);
        QFETCH(QString, checker);
        QFETCH(QStringList, lines);
        QFETCH(QString, message);
        TestApp app;
        QVERIFY(app.ok());
        app.seedMasterData();
        // K0 already exists for the "number taken" row. It is also why a refused save must leave
        // exactly one count.
        app.db().exec(QStringLiteral("insert into CheckNumber(CheckID,CheckerID,OperatorID) values('K0','K1','Administrator')"));
        msg::Recorder messages;
        auto w = openCount(app, 1);
        type(box(*w, "txt_CheckID"), number);
        type(box(*w, "txt_Checker"), checker);
        // Lines are taken three values at a time, and i + 2 < size drops any triple that is not
        // whole. An empty list fills no line.
        for (int i = 0; i + 2 < lines.size(); i += 3)
            fillLine(*w, i / 3 + 1, {lines[i], lines[i + 1], lines[i + 2]});
        const bool saved = w->save();
        QCOMPARE(saved, message.isEmpty());
        if (saved) {
            QCOMPARE(messages.count(), 0);
            // Whatever form was typed, the checker is stored as its code K1, and the count is
            // stored as typed.
            QCOMPARE(app.one(QStringLiteral("select CheckerID from CheckNumber where CheckID='K1'")), QStringLiteral("K1"));
            QCOMPARE(app.one(QStringLiteral("select CheckNumber from CheckNumberDetail")), lines[1]);
            return;
        }
        QCOMPARE(messages.lastTitle(), QStringLiteral("错误"));
        QCOMPARE(messages.shown().last().icon, msg::Icon::Critical);
        QCOMPARE(messages.lastText(), message);
        QVERIFY(w->isVisible());
        // A refused save writes nothing: no new count, no lines and no log entry, and the window
        // stays open.
        QCOMPARE(app.count(QStringLiteral("CheckNumber")), 1);
        QCOMPARE(app.count(QStringLiteral("CheckNumberDetail")), 0);
        QCOMPARE(app.log(), QStringList());
        // When the number is taken, the focus goes back to the number box.
        if (number == QStringLiteral("K0"))
            QCOMPARE(w->focusWidget(), box(*w, "txt_CheckID"));
    }

    void saveWritesTheCountAndClosesTheWindow()
    {
        TestApp app;
        QVERIFY(app.ok());
        app.seedMasterData();
        msg::Recorder messages;
        auto w = threeLineCount(app);
        // These are the difference and the gain or loss shown for the three lines of 12, 8 and 10
        // against books of 10.
        const QStringList shown{" 2|盘赢", "-2|盘亏", " 0|盘平"};
        for (int r = 1; r <= 3; ++r)
            QCOMPARE(cell(*w, r, Diff) + QLatin1Char('|') + cell(*w, r, ProfitLoss), shown[r - 1]);
        QVERIFY(w->save());
        QCOMPARE(messages.count(), 0);
        // A successful save closes the window with Accepted.
        QVERIFY(!w->isVisible());
        QCOMPARE(w->result(), int(QDialog::Accepted));
        // The Status column is left null, so "is null" reads as 1. The date is today's.
        QCOMPARE(app.one(QStringLiteral("select CheckID,OperateDate,CheckerID,OperatorID,Remark,Status is null "
                                        "from CheckNumber")),
                 QStringLiteral("K1|%1|K1|Administrator|月末盘点|1")
                     .arg(QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"))));
        QCOMPARE(savedLines(app), (QStringList{"G1|10|12|盘赢|多发", "G2|10|8|盘亏|丢失", "G3|10|10|盘平|"}));
        QCOMPARE(stocks(app), (QStringList{"G1|10", "G2|10", "G3|10"})); // saving moves no stock
        // The save writes one log entry, and it names the count's number.
        QCOMPARE(app.log(), QStringList{QStringLiteral("添加单据号为K1的盘点单")});

        // After the save, list 304 in the main window shows K1. Columns 3 and 4 show the checker's
        // and the maker's names without their codes.
        FrmMain main(app.state());
        main.navigate(304);
        QCOMPARE(main.grid()->rows(), 2);
        QCOMPARE(main.grid()->textMatrix(1, 1), QStringLiteral("K1"));
        QCOMPARE(main.grid()->textMatrix(1, 3), QStringLiteral("盘点戊"));
        QCOMPARE(main.grid()->textMatrix(1, 4), QStringLiteral("系统管理员"));
    }

    void reopenedCountSavesUnchanged_data()
    {
        QTest::addColumn<QString>("meanwhile"); // run before the count is reopened
        QTest::addColumn<QString>("message");   // empty: saved
        QTest::newRow("as saved") << "" << "";
        // The storage shown on a line is not part of what is stored, so a deleted storage row or a
        // changed goods storage still saves.
        QTest::newRow("storage row gone") << "delete from Storage where StorageID='2'" << "";
        QTest::newRow("goods storage changed") << "update Product set StorageID='1' where GoodsID='G3'" << "";
        QTest::newRow("goods removed") << "delete from Product where GoodsID='G3'" << "请在第2行输入正确的商品编码！";
    }
    void reopenedCountSavesUnchanged()
    {
        QFETCH(QString, meanwhile);
        QFETCH(QString, message);
        TestApp app;
        QVERIFY(app.ok());
        app.seedMasterData();
        storedCount(app);
        if (!meanwhile.isEmpty())
            app.db().exec(meanwhile);
        const QStringList before = savedLines(app);
        // The operator is changed before reopening, so a kept maker and the log entry can be told
        // apart.
        app.state().currentOperatorID = QStringLiteral("clerk");
        msg::Recorder messages;
        auto w = openCount(app, 2, QStringLiteral("K1"));
        QCOMPARE(w->lines().rows(), 3);
        QCOMPARE(w->save(), message.isEmpty());
        // The stored lines are the same either way: an unchanged save rewrites the same values,
        // and a refusal writes none.
        QCOMPARE(savedLines(app), before);
        if (!message.isEmpty()) {
            QCOMPARE(messages.lastText(), message);
            QCOMPARE(app.log(), QStringList());
            // "修改库存" refuses the same line in the same words.
            const QStringList stockBefore = stocks(app);
            // Yes is queued so that a question, if one were shown, would be confirmed; the goods
            // check still refuses, and the stock does not move.
            messages.answer(QMessageBox::Yes);
            QVERIFY(!w->modifyStorage());
            QCOMPARE(messages.lastText(), message);
            QCOMPARE(stocks(app), stockBefore);
            QCOMPARE(app.log(), QStringList());
            return;
        }
        QCOMPARE(messages.count(), 0);
        // The maker is kept; the log names who saved.
        QCOMPARE(app.one(QStringLiteral("select OperatorID,Remark from CheckNumber")), QStringLiteral("Administrator|旧"));
        QCOMPARE(app.one(QStringLiteral("select OperatorID,Operation from OperatorLog")),
                 QStringLiteral("clerk|修改单据号为K1的盘点单"));
    }

    void modifiedCountsAreComputedAgain()
    {
        TestApp app;
        QVERIFY(app.ok());
        app.seedMasterData();
        storedCount(app);
        // The stored gain or loss of G3 is blanked, and after the save it reads 盘平 again. Each
        // line's result is worked out from its counts, not kept from the store.
        app.db().exec(QStringLiteral("update CheckNumberDetail set ProfitLoss='' where GoodsID='G3'"));
        auto w = openCount(app, 2, QStringLiteral("K1"));
        // A count of 7 against the books of 10 saves as a loss.
        w->lines().setCell(1, Counted, QStringLiteral("7")); // as the editor leaves it
        QVERIFY(w->save());
        QCOMPARE(savedLines(app), (QStringList{"G1|10|7|盘亏|多发", "G3|4|4|盘平|"}));
    }

    void applyFromTheWindow_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("secondCount"); // left in the cell editor
        QTest::addColumn<QString>("meanwhile");   // run after the lines were typed
        QTest::addColumn<QString>("third");       // a third line's goods code, counted 99
        QTest::addColumn<QStringList>("stock");
        QTest::addColumn<QString>("message"); // the last message shown
        const QString question = QStringLiteral("确实要将库存商品的数量修改为当前盘点数量？");
        const QStringList unchanged{"G1|10", "G2|10", "G3|10"};
        // G1 and G2 take their counts. G3 keeps its 10, since it has no line in this count.
        QTest::newRow("yes") << int(QMessageBox::Yes) << "8" << "" << "" << QStringList{"G1|12", "G2|8", "G3|10"}
                             << question;
        // G1 is moved to 50 after the lines were typed and is still set to 12: the count replaces
        // whatever stock is there. G2 may go to -1.
        QTest::newRow("yes, over stock moved since") << int(QMessageBox::Yes) << "-1"
                                                     << "update Product set NowStorage=50 where GoodsID='G1'" << ""
                                                     << QStringList{"G1|12", "G2|-1", "G3|10"} << question;
        QTest::newRow("empty shelf") << int(QMessageBox::Yes) << "0" << "" << ""
                                     << QStringList{"G1|12", "G2|0", "G3|10"} << question;
        QTest::newRow("no") << int(QMessageBox::No) << "8" << "" << "" << unchanged << question;
        QTest::newRow("count not a number") << int(QMessageBox::Yes) << "5kg" << "" << "" << unchanged
                                            << "请在第2行输入正确的盘点数量！";
        QTest::newRow("no count") << int(QMessageBox::Yes) << "" << "" << "" << unchanged << "请在第2行输入正确的盘点数量！";
        QTest::newRow("unknown goods") << int(QMessageBox::Yes) << "8" << "" << "NOPE" << unchanged
                                       << "请在第3行输入正确的商品编码！";
        // G2 is deleted after the lines were typed. G1 keeps its 10 as well, so none of the count
        // is applied even though G1 comes before G2.
        QTest::newRow("goods removed meanwhile") << int(QMessageBox::Yes) << "8"
                                                 << "delete from Product where GoodsID='G2'" << ""
                                                 << QStringList{"G1|10", "G3|10"}
                                                 << "商品编码为G2的商品已不存在，未能修改库存。";
    }
    void applyFromTheWindow()
    {
        QFETCH(int, answer);
        QFETCH(QString, secondCount);
        QFETCH(QString, meanwhile);
        QFETCH(QString, third);
        QFETCH(QStringList, stock);
        QFETCH(QString, message);
        TestApp app;
        QVERIFY(app.ok());
        app.seedMasterData();
        app.db().exec(QStringLiteral("update Product set NowStorage=10"));
        msg::Recorder messages;
        messages.answer(QMessageBox::StandardButton(answer));
        auto w = openCount(app, 1);
        type(box(*w, "txt_CheckID"), QStringLiteral("K1"));
        fillLine(*w, 1, {"G1", "12", ""});
        if (!third.isEmpty())
            fillLine(*w, 3, {third, "99", ""});
        w->clickCell(2, Code);
        type(w->cellEditor(), QStringLiteral("G2"));
        enter(w->cellEditor());
        w->cellEditor()->setText(secondCount); // still in the editor, not yet in its cell
        QCOMPARE(cell(*w, 2, Counted), QString());
        if (!meanwhile.isEmpty())
            app.db().exec(meanwhile);

        // The call should apply only when Yes is the answer, the stock changes and the message is
        // not the one for goods removed meanwhile.
        const bool applied = answer == QMessageBox::Yes && stock != QStringList{"G1|10", "G2|10", "G3|10"}
                             && !message.startsWith(QStringLiteral("商品"));
        QCOMPARE(w->modifyStorage(), applied);
        QCOMPARE(messages.lastText(), message);
        // The text left in the editor reaches its cell whether or not the stock was applied.
        QCOMPARE(cell(*w, 2, Counted), secondCount);
        QCOMPARE(stocks(app), stock);
        // A log entry is written only when the stock was applied.
        QCOMPARE(app.log(), applied ? QStringList{QStringLiteral("修改库存数量为盘点单K1的数量")} : QStringList());
        // Rows that ask the question show exactly one message, the question. Every other row ends
        // on an error.
        if (message.startsWith(QStringLiteral("确实"))) {
            QCOMPARE(messages.count(), 1);
            QCOMPARE(messages.lastTitle(), QStringLiteral("系统提示"));
            QCOMPARE(messages.shown().last().icon, msg::Icon::Question);
        } else {
            QCOMPARE(messages.lastTitle(), QStringLiteral("错误"));
            QCOMPARE(messages.shown().last().icon, msg::Icon::Critical);
        }
        // Applying the stock writes no count record.
        QCOMPARE(app.count(QStringLiteral("CheckNumber")), 0); // applying saves nothing
        // The window stays open and the button stays usable after any outcome.
        QVERIFY(w->isVisible());
        QVERIFY(child<QPushButton>(w.get(), "cmd_ModifyStorage")->isEnabled());
    }

    // The rest of a double Enter on "修改库存", and the key then held down,
    // never answer the question the first Enter asked: it waits, the stock
    // as it was, for the clerk's own answer.
    void questionWaitsForItsAnswer()
    {
        TestApp app;
        QVERIFY(app.ok());
        app.seedMasterData();
        auto w = threeLineCount(app);
        // The clock is advanced by hand below and is handed to holdKey.
        PressClock clock;
        QStringList meanwhile;
        QTimer clerk;
        // The slot watches for the question; it stops the timer once the question is the active
        // modal widget.
        connect(&clerk, &QTimer::timeout, this, [&] {
            auto *question = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!question)
                return;
            clerk.stop();
            QAbstractButton *yes = question->button(QMessageBox::Yes); // the default, which Enter presses
            // A Return click 30 after the first press, and then the key held down, must leave the
            // question open. meanwhile records the stock only while the question is still visible,
            // so an empty list would show it was answered.
            clock.advance(30);
            QTest::keyClick(yes, Qt::Key_Return);
            holdKey(yes, Qt::Key_Return, clock);
            meanwhile = question->isVisible() ? stocks(app) : QStringList();
            // A Return 1000 later counts as the clerk's own answer and presses Yes. done(No)
            // closes the question only if it is still open, so the test cannot hang, and the stock
            // check below would then fail.
            clock.advance(1000);
            QTest::keyClick(yes, Qt::Key_Return);
            if (question->isVisible())
                question->done(QMessageBox::No);
        });
        // With an interval of 0 the timer fires on every pass of the event loop, including the
        // question's own modal loop.
        clerk.start(0);
        // keyPress sends only the press of the first Enter. It returns once the question has
        // closed.
        QTest::keyPress(button(*w, "cmd_ModifyStorage"), Qt::Key_Return);
        QCOMPARE(meanwhile, (QStringList{"G1|10", "G2|10", "G3|10"}));
        // The Yes given by the later Return applies the three counts.
        QCOMPARE(stocks(app), (QStringList{"G1|12", "G2|8", "G3|10"}));
    }

    void applyTheCountAsLoaded()
    {
        TestApp app;
        QVERIFY(app.ok());
        app.seedMasterData();
        storedCount(app);
        msg::Recorder messages;
        // Two Yes answers are queued, one for each click of the button.
        messages.answer(QMessageBox::Yes);
        messages.answer(QMessageBox::Yes);
        // The id is passed with a leading blank and still opens K1; the log names K1 without the
        // blank.
        auto w = openCount(app, 2, QStringLiteral(" K1"));
        child<QPushButton>(w.get(), "cmd_ModifyStorage")->click();
        child<QPushButton>(w.get(), "cmd_ModifyStorage")->click();
        // G1 and G3 take their stored counts of 12 and 4. Applying a second time gives the same
        // stock and writes a second log entry.
        QCOMPARE(stocks(app), (QStringList{"G1|12", "G2|0", "G3|4"}));
        QCOMPARE(app.log(), (QStringList{"修改库存数量为盘点单K1的数量", "修改库存数量为盘点单K1的数量"}));
        QVERIFY(w->isVisible());
    }

    void printShowsTheStoredLines()
    {
        TestApp app;
        QVERIFY(app.ok());
        app.seedMasterData();
        storedCount(app);
        modal::Script script;
        QStringList seen;
        // There is one script step for each of the two prints.
        for (int i = 0; i < 2; ++i) {
            script.then([&seen](QDialog *d) {
                auto *viewer = child<ReportViewer>(d, "CRViewer1");
                QVERIFY(viewer);
                const Report &r = viewer->report();
                QStringList counts;
                for (int row = 0; row < r.rows->rowCount(); ++row)
                    counts << r.rows->text(row, QStringLiteral("盘点数量"));
                // Each print is recorded as dialog name, report title, the column of counts joined
                // by commas, and the layout's total column.
                seen << d->objectName() + QLatin1Char('|') + r.title + QLatin1Char('|') + counts.join(QLatin1Char(','))
                            + QLatin1Char('|') + QString::number(viewer->layout().totalColumn);
                QCOMPARE(r.rows->columns(), (QStringList{"商品编码", "商品名称", "单位", "规格型号", "库位",
                                                         "帐存数量", "盘点数量", "盈亏", "盈亏数量", "原因"}));
            });
        }
        auto w = openCount(app, 2, QStringLiteral("K1"));
        w->clickCell(1, Counted);
        w->cellEditor()->selectAll();
        type(w->cellEditor(), QStringLiteral("99")); // not saved: the print shows what is stored
        child<QPushButton>(w.get(), "cmd_Print")->click();
        auto fresh = openCount(app, 1);
        type(box(*fresh, "txt_CheckID"), QStringLiteral("K9"));
        child<QPushButton>(fresh.get(), "cmd_Print")->click();
        // An unsaved new count prints the title with its typed number and no rows. The total
        // column is -1 in both prints.
        QCOMPARE(seen, (QStringList{"FrmCheckDetailPrint|盘点单K1|12,4|-1", "FrmCheckDetailPrint|盘点单K9||-1"}));
    }

    void fromTheMainWindow()
    {
        TestApp app;
        QVERIFY(app.ok());
        app.seedMasterData();
        msg::Recorder messages;
        modal::Script script;
        script.then([](QDialog *d) {
            auto *w = qobject_cast<FrmCheck *>(d);
            QVERIFY(w);
            QCOMPARE(w->mode(), 1);
            // The number holds a quote, and it must be saved and listed exactly as typed.
            QTest::keyClicks(box(*w, "txt_CheckID"), QStringLiteral("K'1"));
            pick(*w, QStringLiteral("Checker"), QStringLiteral("K1-"));
            fillLine(*w, 1, {"G2", "4", ""});
            QVERIFY(w->save());
        });
        script.then([](QDialog *d) {
            auto *w = qobject_cast<FrmCheck *>(d);
            QVERIFY(w);
            QCOMPARE(w->mode(), 2);
            QCOMPARE(box(*w, "txt_CheckID")->text(), QStringLiteral("K'1"));
            QCOMPARE(w->lines().cell(1, Counted), QStringLiteral("4"));
            child<QPushButton>(w, "cmd_Exit")->click();
        });
        FrmMain main(app.state());
        main.navigate(304);
        // Before the add the list holds one row, with no count in it.
        QCOMPARE(main.grid()->rows(), 1);
        main.findChild<QAction *>(QStringLiteral("E_Add"))->trigger();
        // Adding through E_Add and saving in the window puts K'1 into the list at once.
        QCOMPARE(main.grid()->rows(), 2);
        QCOMPARE(main.grid()->textMatrix(1, 1), QStringLiteral("K'1"));
        // Row 1 is selected, so E_Modify opens K'1 in mode 2, the window the second step expects.
        main.grid()->setRow(1);
        main.findChild<QAction *>(QStringLiteral("E_Modify"))->trigger();
        QCOMPARE(script.shownCount(), 2);
        // Both script steps ran, and no dialog opened beyond them.
        QVERIFY(script.done());
        QCOMPARE(messages.count(), 0);
        // Leaving the modify window with 退出 writes no log entry; only the add is logged.
        QCOMPARE(app.log(), QStringList{QStringLiteral("添加单据号为K'1的盘点单")});
    }
};

QTEST_MAIN(TestStockWindow)
#include "test_stockwindow.moc"
