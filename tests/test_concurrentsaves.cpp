// Two desks on one database file: a save that meets the other desk's write
// lock waits for it, and one that waits longer than the busy timeout says
// so in Chinese, saves nothing and keeps the window's input.
#include "BackupTestData.h"
#include "BillKit.h"
#include "EditorKit.h"
#include "OtherDesk.h"

#include "core/FrmChangePassword.h"
#include "core/FrmLogin.h"
#include "core/GenFunc.h"
#include "core/Passwords.h"
#include "platform/ui/Modal.h"
#include "platform/ui/Msg.h"
#include "purchasing/FrmPay.h"
#include "purchasing/FrmBuyIn.h"
#include "purchasing/FrmBuyOrder.h"
#include "sales/FrmIncome.h"
#include "sales/FrmSaleOrder.h"
#include "sales/FrmSaleOut.h"
#include "sales/FrmSaleReturn.h"
#include "stock/FrmCheck.h"

#include <QDir>
#include <QStyleHints>
#include <QtTest>

#include <functional>

namespace {

// One kind of save, made the way the operator makes it.
struct SaveKind {
    // Opens the window and types the input in.
    std::function<std::unique_ptr<QDialog>(TestApp &)> open;
    // Presses the window's save.
    std::function<void(QDialog *)> save;
    QString savedSql;     // counts the rows the save writes: 0 before, 1 after
    const char *inputBox; // a box whose typed text a failed save keeps
    // The text that textOf must still find in inputBox after a save gives up. It is also the text
    // that the retried save stores.
    QString typed;
    // When true, a successful save hides the window. When false, the window stays visible. The
    // tests compare isVisible against this flag, and in the second-press test a cmd_Add press also
    // counts as open.
    bool closesAfterSave;
};

// Loads the window first when it is a LoadableWindow, and returns null if that load fails. Open
// lambdas that use this must check for null before typing, and each test's QVERIFY(w) then stops
// the row.
std::unique_ptr<QDialog> loaded(std::unique_ptr<QDialog> w)
{
    // Windows that are not LoadableWindow give null here, so they are shown without any load step.
    auto *l = dynamic_cast<LoadableWindow *>(w.get());
    if (l && !l->load())
        return nullptr;
    w->show();
    return w;
}

// A bill typed in: its number, its partner and staff from their lists, a
// remark, and one line walked with Enter.
std::unique_ptr<QDialog> typeBill(std::unique_ptr<BillWindow> w, const char *numberBox, const QString &number,
                                  const QStringList &parties, const QStringList &line)
{
    // A failed load returns null before anything is typed; the calling test's QVERIFY(w) catches
    // it.
    if (!w->load())
        return nullptr;
    w->show();
    typeInto(w.get(), numberBox, number);
    // Each party is split at its first space. For example, "Supplier S1-" passes "Supplier" and
    // "S1-" to billkit::pick.
    for (const QString &p : parties)
        billkit::pick(*w, p.section(QLatin1Char(' '), 0, 0), p.section(QLatin1Char(' '), 1));
    // Every kind built here names txt_Remark as its input box, so this remark is what a failed
    // save must leave in place.
    typeInto(w.get(), "txt_Remark", QStringLiteral("到货验收"));
    // The line cells go into row 1, and billkit::fillLine walks them with Enter.
    billkit::fillLine(*w, 1, line);
    return w;
}

// Returns one kind by the row name used in the data tables. Every name those tables pass is a key
// here. The table is a function-local static, so it is built once and the returned reference stays
// valid for the whole run.
const SaveKind &saveKind(const QString &name)
{
    static const QHash<QString, SaveKind> kinds{
        {QStringLiteral("code-and-name record"),
         {[](TestApp &app) {
              // Code B9 is what savedSql counts, so no Buyer row with that code may exist before
              // the save.
              auto w = openEditor(app, 509);
              typeInto(w.get(), "txt_BuyerID", QStringLiteral("B9"));
              typeInto(w.get(), "txt_BuyerName", QStringLiteral("新采购员"));
              return w;
          },
          [](QDialog *w) { press(w, "cmd_OK"); }, QStringLiteral("select count(*) from Buyer where BuyerID='B9'"),
          "txt_BuyerName", QStringLiteral("新采购员"), true}},
        {QStringLiteral("goods"),
         {[](TestApp &app) {
              // G9 is a new goods code. Its storage and type are picked from lists filled by
              // seedMasterData.
              auto w = openEditor(app, 501);
              typeInto(w.get(), "txt_GoodsID", QStringLiteral("G9"));
              typeInto(w.get(), "txt_GoodsName", QStringLiteral("锤子"));
              choose(w.get(), "cmb_ProductType", QStringLiteral("T1"));
              choose(w.get(), "cmb_Storage", QStringLiteral("1"));
              typeInto(w.get(), "txt_MinStorage", QStringLiteral("3"));
              return w;
          },
          [](QDialog *w) { press(w, "cmd_OK"); }, QStringLiteral("select count(*) from Product where GoodsID='G9'"),
          "txt_GoodsName", QStringLiteral("锤子"), true}},
        {QStringLiteral("goods receipt"),
         {[](TestApp &app) {
              // Three G1 at 2.5 in the goods' own storage.
              return typeBill(std::make_unique<FrmBuyIn>(app.state(), 1, QString()), "txt_ReceiveReceiptID",
                              QStringLiteral("R1"), {QStringLiteral("Supplier S1-"), QStringLiteral("Accepter A1-")},
                              {QStringLiteral("G1"), QString(), QStringLiteral("3"), QStringLiteral("2.5")});
          },
          [](QDialog *w) { static_cast<FrmBuyIn *>(w)->save(); },
          QStringLiteral("select count(*) from ReceiveReceipt where ReceiveReceiptID='R1'"), "txt_Remark",
          QStringLiteral("到货验收"), false}},
        {QStringLiteral("purchase order"),
         {[](TestApp &app) {
              // This is the only bill kind whose save keeps its window open. That is why it
              // appears only in the Enter-held rows of the second-press test.
              return typeBill(std::make_unique<FrmBuyOrder>(app.state(), 1, QString()), "txt_PurchaseOrderID", "P1",
                              {"Supplier S1-", "Buyer B1-"}, {"G1", "3", "2.5"});
          },
          [](QDialog *w) { static_cast<BillWindow *>(w)->save(); },
          QStringLiteral("select count(*) from PurchaseOrder where PurchaseOrderID='P1'"), "txt_Remark",
          QStringLiteral("到货验收"), false}},
        {QStringLiteral("payable"),
         {[](TestApp &app) {
              // The payable voucher counts its save by MustPay=100, so the typed amount is both
              // the saved value and the kept input.
              auto w = loaded(std::make_unique<FrmPay>(app.state(), 1, QString()));
              if (w) {
                  chooseText(w.get(), "cmb_Supplier", QStringLiteral("S1-"));
                  chooseText(w.get(), "cmb_PayMode", QStringLiteral("P1-"));
                  typeInto(w.get(), "txt_MustPay", QStringLiteral("100"));
              }
              return w;
          },
          [](QDialog *w) { static_cast<FrmPay *>(w)->confirm(); },
          QStringLiteral("select count(*) from Pay where MustPay=100"), "txt_MustPay", QStringLiteral("100"), true}},
        {QStringLiteral("delivery"),
         {[](TestApp &app) {
              // A delivery of three G1 from list entry "1-". Its number D1 lives in the SaleOut
              // table, so it does not clash with the stock count and sales return, which also use
              // D1 in their own tables.
              return typeBill(std::make_unique<FrmSaleOut>(app.state(), 1, QString()), "txt_SaleOutID",
                              QStringLiteral("D1"), {QStringLiteral("Customer C1-"), QStringLiteral("Saler Y1-")},
                              {QStringLiteral("G1"), QStringLiteral("1-"), QStringLiteral("3"), QStringLiteral("3")});
          },
          [](QDialog *w) { static_cast<BillWindow *>(w)->save(); },
          QStringLiteral("select count(*) from SaleOut where SaleOutID='D1'"), "txt_Remark", QStringLiteral("到货验收"),
          true}},
        {QStringLiteral("receivable"),
         {[](TestApp &app) {
              // Like the payable, but against a customer; the Income row is found by
              // MustIncome=100.
              auto w = loaded(std::make_unique<FrmIncome>(app.state(), 1, QString()));
              if (w) {
                  chooseText(w.get(), "cmb_Customer", QStringLiteral("C1-"));
                  chooseText(w.get(), "cmb_PayMode", QStringLiteral("P1-"));
                  typeInto(w.get(), "txt_MustIncome", QStringLiteral("100"));
              }
              return w;
          },
          [](QDialog *w) { static_cast<VoucherWindow *>(w)->confirm(); },
          QStringLiteral("select count(*) from Income where MustIncome=100"), "txt_MustIncome", QStringLiteral("100"),
          true}},
        {QStringLiteral("stock count"),
         {[](TestApp &app) {
              // The stock count types only a checker and a two-cell line of goods and counted
              // quantity.
              return typeBill(std::make_unique<FrmCheck>(app.state(), 1, QString()), "txt_CheckID",
                              QStringLiteral("D1"), {QStringLiteral("Checker K1-")}, {QStringLiteral("G1"), QStringLiteral("5")});
          },
          [](QDialog *w) { static_cast<BillWindow *>(w)->save(); },
          QStringLiteral("select count(*) from CheckNumber where CheckID='D1'"), "txt_Remark", QStringLiteral("到货验收"),
          true}},
        {QStringLiteral("sales return"),
         {[](TestApp &app) {
              // A sales return names three parties: customer, saler and accepter.
              return typeBill(std::make_unique<FrmSaleReturn>(app.state(), 1, QString()), "txt_SaleReturnID", "D1",
                              {"Customer C1-", "Saler Y1-", "Accepter A1-"}, {"G1", "3", "3"});
          },
          [](QDialog *w) { static_cast<BillWindow *>(w)->save(); },
          QStringLiteral("select count(*) from SaleReturn where SaleReturnID='D1'"), "txt_Remark", "到货验收",
          true}},
        {QStringLiteral("sign-in"),
         {[](TestApp &app) {
              // savedSql counts every OperatorLog row. For a sign-in, the saved record and its log
              // entry are therefore the same row, giving 0 before and 1 after on a fresh database.
              std::unique_ptr<QDialog> w = std::make_unique<FrmLogin>(app.state(), FrmLogin::Mode::SignInAgain);
              w->show();
              typeInto(w.get(), "txt_Password", QStringLiteral("admin"));
              return w;
          },
          [](QDialog *w) { press(w, "cmd_OK"); }, QStringLiteral("select count(*) from OperatorLog"), "txt_Password",
          QStringLiteral("admin"), true}},
        {QStringLiteral("password change"),
         {[](TestApp &app) {
              // Old password "admin", with the new one typed twice. Success is counted by an
              // Operator row whose password reads "neu".
              std::unique_ptr<QDialog> w = std::make_unique<FrmChangePassword>(app.state());
              w->show();
              typeInto(w.get(), "txt_OldPassword", QStringLiteral("admin"));
              typeInto(w.get(), "txt_NewPassword", QStringLiteral("neu"));
              typeInto(w.get(), "txt_ConfirmPassword", QStringLiteral("neu"));
              return w;
          },
          [](QDialog *w) { press(w, "cmd_OK"); }, QStringLiteral("select count(*) from Operator where UserPassword='neu'"),
          "txt_ConfirmPassword", QStringLiteral("neu"), false}},
    };
    // Only names present in the table above are passed in, so find always lands on an entry.
    return kinds.find(name).value();
}

// Reads the first value of the query's result as an int. With a count(*) query, that is the number
// of matching rows.
int countOf(TestApp &app, const QString &sql)
{
    return app.db().scalar(sql).toInt();
}

// A key held down, in the table of second presses.
constexpr int Held = -2;

// A double click: the second press waits in the event queue while the
// first one's work runs.
void pressTwice(QWidget *window, const QString &button)
{
    // Simulates a double click. A press and release are posted to the queue, then a click is sent
    // directly. The direct click runs the button's handler at once, so the posted second click is
    // delivered only when events are next processed: inside the first click's work if it spins the
    // event loop, or at the processEvents below.
    auto *b = window->findChild<QPushButton *>(button);
    // The point is in the button's own coordinates; mapToGlobal gives the matching screen position
    // for the event.
    const QPointF at = b->rect().center();
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
        QCoreApplication::postEvent(
            b, new QMouseEvent(type, at, b->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
    // This first click goes straight to the button, ahead of the two events already queued.
    QTest::mouseClick(b, Qt::LeftButton);
    // Delivers any queued second click the first click's work has not already consumed.
    QCoreApplication::processEvents();
}

// This is the file path OtherDesk opens, so its lock lands on the same database file the app
// writes to.
QString liveFile(TestApp &app)
{
    return QDir(app.dir()).filePath(QStringLiteral("hengyuan.db"));
}

} // namespace

// Each test builds its own TestApp. No database or window is shared between tests or data rows.
class TestConcurrentSaves : public QObject
{
    Q_OBJECT

    void kinds()
    {
        // This data table is shared by the wait and timeout tests. It covers seven kinds, leaving
        // out sign-in, password change, purchase order and sales return.
        QTest::addColumn<QString>("kind");
        for (const char *k : {"code-and-name record", "goods", "goods receipt", "payable", "delivery", "receivable",
                              "stock count"})
            QTest::newRow(k) << QString::fromUtf8(k);
    }

private slots:
    void busyTimeoutIsSet()
    {
        TestApp app;
        QVERIFY(app.ok());
        QCOMPARE(app.db().busyTimeout(), 5000);
        QCOMPARE(app.db().scalar(QStringLiteral("PRAGMA busy_timeout")).toInt(), 5000);
        app.db().setBusyTimeout(250);
        QCOMPARE(app.db().scalar(QStringLiteral("PRAGMA busy_timeout")).toInt(), 250);
    }

    void saveWaitsForTheOtherDesk_data() { kinds(); }
    // The window is opened and typed in first. The other desk then holds its write lock for 1000
    // ms, well under the default 5000 ms timeout, so the save blocks until the lock ends and then
    // completes as usual.
    void saveWaitsForTheOtherDesk()
    {
        QFETCH(QString, kind);
        const SaveKind &k = saveKind(kind);
        TestApp app;
        QVERIFY(app.ok());
        app.seedMasterData();
        msg::Recorder box;
        auto w = k.open(app);
        QVERIFY(w);
        // Nothing matching savedSql exists before the save, so the later count of 1 comes from
        // this save alone.
        QCOMPARE(countOf(app, k.savedSql), 0);
        const qint64 logBefore = app.count(QStringLiteral("OperatorLog"));

        // The other desk lets go well within the busy timeout.
        OtherDesk desk(liveFile(app));
        QVERIFY(desk.hold(1000));
        k.save(w.get());
        // Called after the save has returned, to end the other desk's hold.
        desk.release();

        // No message box may appear; on failure, the last message text is printed.
        QVERIFY2(box.count() == 0, qPrintable(box.lastText()));
        QCOMPARE(countOf(app, k.savedSql), 1);
        // A successful save writes exactly one log entry.
        QCOMPARE(app.count(QStringLiteral("OperatorLog")), logBefore + 1);
        // The save must not create a storage row with this ID.
        QCOMPARE(countOf(app, QStringLiteral("select count(*) from Storage where StorageID='其他'")), 0);
        // A kind that closes after saving must be hidden now; the others stay visible.
        QCOMPARE(w->isVisible(), !k.closesAfterSave);
    }

    void saveHeldUpTooLongChangesNothing_data() { kinds(); }
    // The timeout drops to 100 ms while the other desk holds for up to 60000 ms. The save
    // therefore gives up long before the lock ends.
    void saveHeldUpTooLongChangesNothing()
    {
        QFETCH(QString, kind);
        const SaveKind &k = saveKind(kind);
        TestApp app;
        QVERIFY(app.ok());
        app.seedMasterData();
        app.db().setBusyTimeout(100);
        msg::Recorder box;
        auto w = k.open(app);
        QVERIFY(w);
        // The whole log list is kept, so the comparison below catches any entry, not just a change
        // in count.
        const QStringList logBefore = app.log();

        // The other desk keeps the lock until the save has given up.
        OtherDesk desk(liveFile(app));
        QVERIFY(desk.hold(60000));
        k.save(w.get());
        desk.release();

        // Exactly one critical message titled "错误" is shown. Its text starts with the busy advice
        // and a newline, followed by SQLite's own "database is locked".
        QCOMPARE(box.count(), 1);
        QCOMPARE(box.lastTitle(), QStringLiteral("错误"));
        QCOMPARE(int(box.shown().last().icon), int(msg::Icon::Critical));
        QVERIFY2(box.lastText().startsWith(dbfault::advice(DbFault::Busy) + QLatin1Char('\n')), qPrintable(box.lastText()));
        QVERIFY2(box.lastText().contains(QStringLiteral("database is locked")), qPrintable(box.lastText()));
        // A refused save leaves no row, no log entry and no open transaction (depth 0). The window
        // stays visible with the typed text intact.
        QCOMPARE(countOf(app, k.savedSql), 0);
        QCOMPARE(app.log(), logBefore);
        QCOMPARE(app.db().transactionDepth(), 0);
        QVERIFY(w->isVisible());
        QCOMPARE(textOf(w.get(), k.inputBox), k.typed);

        // The input kept is saved as it stands once the other desk is done.
        box.clear();
        k.save(w.get());
        QVERIFY2(box.count() == 0, qPrintable(box.lastText()));
        QCOMPARE(countOf(app, k.savedSql), 1);
    }

    // A second press while the first one's save waits for the other desk,
    // or within the double-click interval of the first, and a key held down
    // do nothing: one record, one log entry, no message, the window closed
    // or, after "新增" or where a save keeps it open, ready for the next.
    void secondPressDoesNothing_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("via"); // a bill's button opening the voucher pressed twice
        QTest::addColumn<QString>("button"); // clicked; "Enter": in the input box, "Enter cmd_X": on that button
        QTest::addColumn<int>("after"); // ms from the first press; -1: while the first waits; Held
        // Here the receipt's cmd_Pay opens a payable voucher, and the script handler presses
        // cmd_OK twice inside it. The row's count is then taken on Pay rows linked to receipt R1.
        QTest::newRow("payable from a receipt") << "goods receipt" << "cmd_Pay" << "cmd_OK" << -1;
        QTest::newRow("receivable") << "receivable" << "" << "cmd_OK" << -1;
        QTest::newRow("delivery") << "delivery" << "" << "cmd_Save" << -1;
        QTest::newRow("sales return") << "sales return" << "" << "cmd_Save" << -1;
        QTest::newRow("stock count") << "stock count" << "" << "cmd_Save" << -1;
        QTest::newRow("goods") << "goods" << "" << "cmd_OK" << -1;
        QTest::newRow("code-and-name record, 新增") << "code-and-name record" << "" << "cmd_Add" << -1;
        QTest::newRow("goods receipt, 30 ms") << "goods receipt" << "" << "cmd_Save" << 30;
        QTest::newRow("payable, 新增 80 ms") << "payable" << "" << "cmd_Add" << 80;
        QTest::newRow("code-and-name record, 新增 150 ms") << "code-and-name record" << "" << "cmd_Add" << 150;
        QTest::newRow("delivery, 300 ms") << "delivery" << "" << "cmd_Save" << 300;
        QTest::newRow("sign-in, 300 ms") << "sign-in" << "" << "cmd_OK" << 300;
        QTest::newRow("password change, Enter twice 80 ms") << "password change" << "" << "Enter" << 80;
        QTest::newRow("goods receipt, Enter held") << "goods receipt" << "" << "Enter cmd_Save" << Held;
        QTest::newRow("purchase order, Enter held") << "purchase order" << "" << "Enter cmd_Save" << Held;
        QTest::newRow("password change, Enter held") << "password change" << "" << "Enter" << Held;
    }
    void secondPressDoesNothing()
    {
        QFETCH(QString, kind);
        QFETCH(QString, via);
        QFETCH(QString, button);
        QFETCH(int, after);
        const SaveKind &k = saveKind(kind);
        TestApp app;
        QVERIFY(app.ok());
        app.seedMasterData();
        msg::Recorder box;
        // The callback given to script.then receives the dialog that the via button opens.
        modal::Script script;
        auto w = k.open(app);
        QVERIFY(w);
        // This button stands for another window.
        QPushButton elsewhere; // another window, where the rest of a double click may land
        elsewhere.show();
        // Counts the clicks that actually reach the other window.
        QSignalSpy elsewhereClicked(&elsewhere, &QPushButton::clicked);
        const qint64 logBefore = app.count(QStringLiteral("OperatorLog"));
        // Press timings are measured against this clock, which advance moves on without real
        // waiting.
        PressClock clock;
        // Advancing by this interval puts the next press outside the double-click window.
        const int interval = QGuiApplication::styleHints()->mouseDoubleClickInterval();
        // For "Enter", this is the kind's input box; for "Enter cmd_Save", it is "cmd_Save". For a
        // plain button such as "cmd_OK", section gives an empty string, so pressOnce clicks the
        // button instead.
        const QString on = button == "Enter" ? k.inputBox : button.section(QLatin1Char(' '), 1); // Enter's box
        // Presses once. With Held, the key is held down through holdKey on the clock instead of
        // being released.
        const auto pressOnce = [&] {
            if (on.isEmpty())
                return press(w.get(), qPrintable(button));
            QWidget *target = child<QWidget>(w.get(), qPrintable(on));
            QTest::keyPress(target, Qt::Key_Return);
            after == Held ? holdKey(target, Qt::Key_Return, clock) : QTest::keyRelease(target, Qt::Key_Return);
        };
        // For timed rows, the first press happens before the lock is taken, and the clock moves by
        // after ms. The second press below then meets the held lock.
        if (after >= 0) {
            pressOnce();
            clock.advance(after);
        }
        // Set inside the callback, while the voucher still exists, for the checks made after it
        // closes.
        bool voucherOpen = true;
        script.then([&](QDialog *voucher) {
            // Moves the clock past the double-click interval since the via press, so the voucher's
            // first press stands alone.
            clock.advance(interval); // the clerk's first press in the voucher
            chooseText(voucher, "cmb_PayMode", QStringLiteral("P1-"));
            pressTwice(voucher, button);
            voucherOpen = voucher->isVisible();
        });
        OtherDesk desk(liveFile(app));
        // A 300 ms hold, so a press made now waits for the lock.
        QVERIFY(desk.hold(300));
        // Timed and held rows press once here. Rows with -1 double-click the window, or press via
        // so the double click happens in the voucher.
        if (after >= 0 || after == Held)
            pressOnce();
        else if (via.isEmpty())
            pressTwice(w.get(), button);
        else
            press(w.get(), qPrintable(via));
        desk.release();
        QVERIFY2(box.count() == 0, qPrintable(box.lastText()));
        const QString payable = QStringLiteral("select count(*) from Pay where BuyInID='R1'");
        // Via rows count the payable linked to R1 rather than the receipt itself.
        QCOMPARE(countOf(app, via.isEmpty() ? k.savedSql : payable), 1);
        // A password change writes no log entry; every other kind writes exactly one.
        QCOMPARE(app.count(QStringLiteral("OperatorLog")), logBefore + (kind == "password change" ? 0 : 1));
        // A window counts as open only if it is visible and its first push button is enabled. For
        // via rows, the voucher's recorded visibility is used instead.
        const bool open = via.isEmpty() ? w->isVisible() && w->findChildren<QPushButton *>().first()->isEnabled()
                                        : voucherOpen;
        // For example, "delivery, 300 ms" closes after saving and is expected closed. "password
        // change" keeps its window and is expected open, as is every cmd_Add row.
        QCOMPARE(open, button == QLatin1String("cmd_Add") || (via.isEmpty() && !k.closesAfterSave));
        // Where the press closed its window, the rest of the double click does nothing.
        QTest::mouseClick(&elsewhere, Qt::LeftButton);
        clock.advance(interval);
        QTest::mouseClick(&elsewhere, Qt::LeftButton);
        // Where the window closed, the first click on the other window is expected to be
        // swallowed, giving 1. Open windows and held keys leave both clicks, giving 2.
        QCOMPARE(elsewhereClicked.count(), open || after == Held ? 2 : 1);
    }

    // The other desk saves the same new number between this one's check and save.
    void aNumberTakenMeanwhileIsRefused_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("otherSave");
        QTest::newRow("goods receipt") << "goods receipt" << "insert into ReceiveReceipt(ReceiveReceiptID) values('R1')";
        QTest::newRow("delivery") << "delivery" << "insert into SaleOut(SaleOutID) values('D1')";
    }
    void aNumberTakenMeanwhileIsRefused()
    {
        QFETCH(QString, kind);
        QFETCH(QString, otherSave);
        TestApp app;
        QVERIFY(app.ok());
        app.seedMasterData();
        msg::Recorder box;
        auto w = saveKind(kind).open(app);
        auto *bill = dynamic_cast<BillWindow *>(w.get());
        OtherDesk desk(liveFile(app));
        const QByteArray write = otherSave.toUtf8();
        // While the lock is held, the other desk also inserts the same number the bill is about to
        // save.
        QVERIFY(desk.hold(300, write.constData()));
        bill->save();
        desk.release();
        // The title and text are joined, so this checks "错误" followed by "该编号已经存在！".
        QCOMPARE(box.lastTitle() + box.lastText(), QStringLiteral("错误该编号已经存在！"));
        QCOMPARE(int(box.shown().last().icon), int(msg::Icon::Critical));
        // After the refusal, focus returns to the bill's number box.
        QCOMPARE(bill->focusWidget()->objectName(), bill->kind().field(FieldKind::Number)->box);
        QVERIFY(bill->isVisible());
        // The sum of line rows and log entries is 0, so the refused save wrote neither.
        QCOMPARE(app.count(bill->kind().lineTable) + app.count(QStringLiteral("OperatorLog")), 0);
    }

    void restoreWaitsForTheOtherDesk_data()
    {
        QTest::addColumn<bool>("released");
        QTest::newRow("released in time") << true;
        QTest::newRow("held past the busy timeout") << false;
    }
    void restoreWaitsForTheOtherDesk()
    {
        QFETCH(bool, released);
        backuptest::BackedUp b;
        QVERIFY(b.ok());
        // Only the held case lowers the timeout, so the restore gives up against a 60000 ms hold.
        if (!released)
            b.app.db().setBusyTimeout(100);
        OtherDesk desk(liveFile(b.app));
        QVERIFY(desk.hold(released ? 1000 : 60000));
        QString error;
        try {
            // The restore may throw DbError; its text is kept for the checks below.
            dbop::restoreSqlite(b.app.db().sqliteHandle(), b.file);
        } catch (const DbError &e) {
            error = e.text();
        }
        desk.release();
        const QStringList po1{QStringLiteral("PO1")}, both{QStringLiteral("PO1"), QStringLiteral("PO2")};
        // A restore that completes leaves only PO1. One that gave up leaves both PO1 and PO2 in
        // place.
        QCOMPARE(backuptest::orders(b.app.db()), released ? po1 : both);
        if (released)
            QCOMPARE(error, QString());
        else
            QVERIFY2(error.startsWith(dbfault::advice(DbFault::Busy)), qPrintable(error));
    }

    // An order modified on one desk while another desk delivers (or
    // receives) against it keeps what the other desk booked.
    void orderKeepsWhatAnotherDeskBooked_data()
    {
        QTest::addColumn<bool>("sales");
        QTest::newRow("sales order") << true;
        QTest::newRow("purchase order") << false;
    }
    void orderKeepsWhatAnotherDeskBooked()
    {
        QFETCH(bool, sales);
        const BillKind &order = sales ? FrmSaleOrder::billKind() : FrmBuyOrder::billKind();
        const BillKind &movement = sales ? FrmSaleOut::billKind() : FrmBuyIn::billKind();
        TestApp app;
        QVERIFY(app.ok());
        app.seedMasterData();
        // The desk's store saves the order through the app's own connection.
        BillStore desk(app.db(), order);
        BillDraft d;
        d.number = QStringLiteral("O1");
        d.head = {{QStringLiteral("OperateDate"), QStringLiteral("2026-12-01")},
                  {sales ? QStringLiteral("CustomerID") : QStringLiteral("SupplierID"), sales ? "C1" : "S1"},
                  {sales ? QStringLiteral("SalerID") : QStringLiteral("BuyerID"), sales ? "Y1" : "B1"}};
        d.lines << BillLine{QStringLiteral("G1"), 2, {QStringLiteral("G1"), 2.0, 3.0, 0.0}};
        // The first save creates order O1 with two G1.
        desk.save(d);
        d.mode = 2; // opened for modify: nothing booked yet as loaded
        msg::Recorder box;
        // The window opens O1 for modify (mode 2) and loads it before the other desk books against
        // it.
        BillWindow w(app.state(), order, 2, d.number);
        w.show();
        QVERIFY(w.load());

        Database other(QStringLiteral("other desk"));
        // A second connection to the same target stands in for the other desk.
        other.open(app.db().target());
        BillDraft booked{1, QStringLiteral("M1")};
        booked.linkedOrder = d.number;
        booked.lines << BillLine{QStringLiteral("G1"), 2, {QStringLiteral("G1"), QStringLiteral("1"), 2.0, 3.0}};
        // Movement M1 is linked to O1 and books 2 of G1 against it from that other connection.
        BillStore(other, movement).save(booked);
        other.close();

        // Saves the stale draft again, loaded before M1 was booked.
        desk.save(d);
        // The last line column of the order's line table must still read 2, as booked by M1.
        QCOMPARE(app.one(QStringLiteral("select %1 from %2").arg(order.lineColumns.last().column, order.lineTable)),
                 QStringLiteral("2"));
        // A window that stays open after its save shows what was stored.
        QVERIFY2(w.save(), qPrintable(box.lastText()));
        // Visibility after saving follows the order kind's closeAfterSave.
        QCOMPARE(w.isVisible(), !order.closeAfterSave);
        if (w.isVisible())
            QCOMPARE(w.lines().cell(1, ColRole::Extra), QStringLiteral("2"));
    }

    // Writes of one statement outside a save wait as well.
    void singleWritesWait_data()
    {
        QTest::addColumn<QString>("write");
        QTest::newRow("sign-in log entry") << "log";
        QTest::newRow("password change") << "password";
    }
    // Each single write runs under the default 5000 ms timeout against a 1000 ms hold. The write
    // waits out the lock, and the value it wrote is read back afterwards.
    void singleWritesWait()
    {
        QFETCH(QString, write);
        TestApp app;
        QVERIFY(app.ok());
        OtherDesk desk(liveFile(app));
        QVERIFY(desk.hold(1000));
        if (write == QStringLiteral("log"))
            writeOperatorLog(app.db(), QStringLiteral("Administrator"), QDateTime::currentDateTime(),
                             QStringLiteral("系统登录"));
        else
            setPassword(app.db(), QStringLiteral("Administrator"), QStringLiteral("新密码"));
        desk.release();
        if (write == QStringLiteral("log"))
            QCOMPARE(app.log(), QStringList{QStringLiteral("系统登录")});
        else
            QCOMPARE(storedPassword(app.db(), QStringLiteral("Administrator")), QStringLiteral("新密码"));
    }
};

QTEST_MAIN(TestConcurrentSaves)
#include "test_concurrentsaves.moc"
