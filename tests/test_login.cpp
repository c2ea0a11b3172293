// Signing in through the window "系统登录", as the operator would.
#include "TestSupport.h"

#include "core/FrmLogin.h"
#include "core/FrmWelcome.h"
#include "platform/ui/Msg.h"
#include "platform/ui/OnePress.h"

#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

// Each test builds its own TestApp and drives FrmLogin or FrmWelcome with real key and mouse
// events. It then checks what the shared application state, the message recorder and the operator
// log hold afterwards, so one row cannot leak state into the next.
class TestLogin : public QObject
{
    Q_OBJECT

    static void addOperators(TestApp &app)
    {
        Database &db = app.db();
        // The three operators besides Administrator are chosen for edge cases: 'clerk' has Flage
        // set and is expected to be refused as disabled, 'nopass' has a null password, and
        // 'O'Neil' has apostrophes in both its ID and its password. The values go through ?
        // placeholders, so the quotes reach the table as data.
        const QString sql = QStringLiteral("insert into Operator(OperatorID,OperatorName,UserPassword,Flage) values(?,?,?,?)");
        db.exec(sql, {QStringLiteral("clerk"), QStringLiteral("张三"), QStringLiteral("pw"), true});
        db.exec(sql, {QStringLiteral("nopass"), QStringLiteral("李四"), QString(), false});
        db.exec(sql, {QStringLiteral("O'Neil"), QStringLiteral("王五"), QStringLiteral("it's"), false});
    }

    // Types into the boxes and presses Enter in the password box.
    static void signIn(FrmLogin &w, const QString &name, const QString &password)
    {
        auto *user = child<QLineEdit>(&w, "txt_UserID");
        auto *pwd = child<QLineEdit>(&w, "txt_Password");
        // The Startup form proposes a name in this box, so clearing first keeps the typed text
        // from mixing with it.
        user->clear();
        QTest::keyClicks(user, name);
        pwd->clear();
        QTest::keyClicks(pwd, password);
        // Enter in the password box submits the form, so no button is clicked and the key path is
        // the one under test.
        QTest::keyClick(pwd, Qt::Key_Return);
    }

private slots:
    // Columns: typed name, typed password, the expected error text (empty means sign-in succeeds)
    // and the operator ID expected in the state. Blanks around the name and around the password
    // are ignored, and so is the name's case, but the password's case is not.
    void cases_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("signedInAs");
        const QString invalid = QStringLiteral("无效的用户名或密码！");
        QTest::newRow("administrator") << "Administrator" << "admin" << "" << "Administrator";
        QTest::newRow("blanks around name") << "  Administrator " << "admin" << "" << "Administrator";
        QTest::newRow("blanks around password") << "Administrator" << " admin " << "" << "Administrator";
        QTest::newRow("name in other case") << "ADMINISTRATOR" << "admin" << "" << "Administrator";
        QTest::newRow("password in other case") << "Administrator" << "Admin" << invalid << "";
        QTest::newRow("wrong password") << "Administrator" << "x" << invalid << "";
        // The injection rows expect only the ordinary invalid message, with no sign-in and no
        // other error.
        QTest::newRow("injection in password") << "Administrator" << "' or 'a'='a" << invalid << "";
        QTest::newRow("injection in name") << "' or 1=1 --" << "" << invalid << "";
        QTest::newRow("apostrophe in name") << "O'Brien" << "x" << invalid << "";
        QTest::newRow("apostrophes that match") << "O'Neil" << "it's" << "" << "O'Neil";
        QTest::newRow("unknown") << "nobody" << "" << invalid << "";
        // A disabled operator gets the separate message only with the right password; a wrong
        // password still gives the generic invalid text, so a guesser cannot tell a disabled
        // account from a bad password.
        QTest::newRow("disabled, right password") << "clerk" << "pw" << "该用户已被系统管理员停用" << "";
        QTest::newRow("disabled, wrong password") << "clerk" << "no" << invalid << "";
        // The null password stored for 'nopass' matches an empty typed password but not "x".
        QTest::newRow("empty password matches empty") << "nopass" << "" << "" << "nopass";
        QTest::newRow("empty stored, typed one") << "nopass" << "x" << invalid << "";
    }
    void cases()
    {
        QFETCH(QString, name);
        QFETCH(QString, password);
        QFETCH(QString, message);
        QFETCH(QString, signedInAs);
        TestApp app;
        QVERIFY(app.ok());
        addOperators(app);
        // With the current operator cleared, the failure branch can compare the state against an
        // empty ID and prove that a refused attempt signs no one in.
        app.state().currentOperatorID.clear();
        app.state().currentOperatorName.clear();

        // The recorder collects every message the form raises in this row; its count, text, title
        // and icon are checked below.
        msg::Recorder box;
        FrmLogin w(app.state(), FrmLogin::Mode::SignInAgain);
        QSignalSpy signedIn(&w, &FrmLogin::signedIn);
        w.show();
        signIn(w, name, password);

        // On success the ID in the state is the stored spelling, not the typed one: "
        // Administrator " or "ADMINISTRATOR" both leave "Administrator". Exactly one signedIn
        // signal and one "系统登录" log entry for that ID follow, and the window hides.
        if (message.isEmpty()) {
            QCOMPARE(box.count(), 0);
            QCOMPARE(signedIn.count(), 1);
            QCOMPARE(app.state().currentOperatorID, signedInAs);
            QCOMPARE(app.log(), QStringList{QStringLiteral("系统登录")});
            QCOMPARE(app.one(QStringLiteral("select OperatorID from OperatorLog")), signedInAs);
            QVERIFY(!w.isVisible());
        } else {
            // On failure exactly one critical box titled "错误" appears, no signal is sent, nothing
            // is logged and the form stays open.
            QCOMPARE(box.count(), 1);
            QCOMPARE(box.lastText(), message);
            QCOMPARE(box.lastTitle(), QStringLiteral("错误"));
            QCOMPARE(int(box.shown().first().icon), int(msg::Icon::Critical));
            QCOMPARE(signedIn.count(), 0);
            QCOMPARE(app.state().currentOperatorID, QString());
            QCOMPARE(app.log(), QStringList());
            QVERIFY(w.isVisible()); // stays open with the input as typed
            QCOMPARE(child<QLineEdit>(&w, "txt_Password")->text(), password);
        }
    }

    void startsWithAdministratorProposed()
    {
        TestApp app;
        QVERIFY(app.ok());
        // In Startup mode "Administrator" is filled in and the password is masked: two typed
        // characters display as "**".
        FrmLogin w(app.state(), FrmLogin::Mode::Startup);
        QCOMPARE(w.windowTitle(), QStringLiteral("系统登录"));
        QCOMPARE(child<QLineEdit>(&w, "txt_UserID")->text(), QStringLiteral("Administrator"));
        QCOMPARE(child<QLineEdit>(&w, "txt_Password")->echoMode(), QLineEdit::Password);
        child<QLineEdit>(&w, "txt_Password")->setText(QStringLiteral("ab"));
        QCOMPARE(child<QLineEdit>(&w, "txt_Password")->displayText(), QStringLiteral("**"));
        QCOMPARE(child<QPushButton>(&w, "cmd_OK")->text(), QStringLiteral("登录"));
        QCOMPARE(child<QPushButton>(&w, "cmd_Exit")->text(), QStringLiteral("退出"));
    }

    void exitKeepsThePreviousOperator_data()
    {
        // The exit button can be clicked or activated with Enter while it has focus.
        QTest::addColumn<bool>("byEnter"); // Enter on "退出"
        QTest::newRow("click") << false;
        QTest::newRow("Enter") << true;
    }
    void exitKeepsThePreviousOperator()
    {
        QFETCH(bool, byEnter);
        TestApp app;
        QVERIFY(app.ok());
        FrmLogin w(app.state(), FrmLogin::Mode::SignInAgain);
        w.show();
        QTest::keyClicks(child<QLineEdit>(&w, "txt_Password"), QStringLiteral("admin"));
        auto *exit = child<QPushButton>(&w, "cmd_Exit");
        // A valid password is already typed, so this checks that Enter on the exit button leaves
        // the form instead of submitting it.
        byEnter ? QTest::keyClick(exit, Qt::Key_Return) : QTest::mouseClick(exit, Qt::LeftButton);
        QVERIFY(!w.isVisible());
        // Leaving gives Rejected and keeps the operator who was signed in before, with no log
        // entry.
        QCOMPARE(w.result(), int(QDialog::Rejected));
        QCOMPARE(app.state().currentOperatorID, QStringLiteral("Administrator"));
        QCOMPARE(app.log(), QStringList());
    }

    void escapeLeavesAtStartupWithoutALogEntry()
    {
        TestApp app;
        QVERIFY(app.ok());
        // The form may delete itself once closed, so a QPointer tracks it and the check below
        // accepts either deletion or hiding.
        QPointer<FrmLogin> w = new FrmLogin(app.state(), FrmLogin::Mode::Startup);
        w->show();
        QTest::keyClick(child<QLineEdit>(w, "txt_UserID"), Qt::Key_Escape);
        QTRY_VERIFY(w.isNull() || !w->isVisible());
        QCOMPARE(app.log(), QStringList());
    }

    void splashHandsOverToTheSignIn()
    {
        TestApp app;
        QVERIFY(app.ok());
        QPointer<FrmWelcome> splash = new FrmWelcome(app.state());
        splash->show();
        // The welcome picture must have loaded into the label picWelcome.
        QVERIFY(!splash->findChild<QLabel *>(QStringLiteral("picWelcome"))->pixmap().isNull());
        // Finds the visible top-level widget named "FrmLogin", or returns null.
        auto login = [] {
            for (QWidget *w : QApplication::topLevelWidgets())
                if (w->objectName() == QStringLiteral("FrmLogin") && w->isVisible())
                    return w;
            return static_cast<QWidget *>(nullptr);
        };
        // The sign-in form is not up yet at first; it must appear within 4000 ms, and the splash
        // must then be deleted.
        QVERIFY(!login());
        QTRY_VERIFY_WITH_TIMEOUT(login() != nullptr, 4000);
        QTRY_VERIFY(splash.isNull());
        // The sign-in form found is a top-level window with no owner in the test, so the test
        // deletes it.
        delete login();
    }

    void enterMovesToTheNextField()
    {
        QWidget w;
        auto *a = new QLineEdit(&w);
        auto *b = new QLineEdit(&w);
        auto *hidden = new QLineEdit(&w);
        auto *c = new QLineEdit(&w);
        auto *layout = new QVBoxLayout(&w);
        for (QWidget *x : {static_cast<QWidget *>(a), static_cast<QWidget *>(b), static_cast<QWidget *>(hidden),
                           static_cast<QWidget *>(c)})
            layout->addWidget(x);
        // Only a, b and c are handed over; the box named hidden sits between b and c in the layout
        // and is hidden after showing.
        enterMovesOn({a, b, c});
        w.show();
        hidden->hide();
        // Focus checks need an active window, so the test waits for activation before setting
        // focus.
        QVERIFY(QTest::qWaitForWindowActive(&w));
        a->setFocus();
        QTest::keyClicks(a, QStringLiteral("x"));
        // Both Return and keypad Enter move focus on, and the text typed before Enter stays in the
        // box.
        QTest::keyClick(a, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), b);
        QTest::keyClick(b, Qt::Key_Enter);
        QCOMPARE(QApplication::focusWidget(), c); // the hidden box is passed over
        QCOMPARE(a->text(), QStringLiteral("x"));
    }
};

QTEST_MAIN(TestLogin)
#include "test_login.moc"
