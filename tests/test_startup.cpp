// Start-up: the database kinds, the connection strings, the failures that
// end the start-up, and the faces the program's text is drawn in.
#include "EditorKit.h"

#include "core/Startup.h"
#include "platform/db/ServerConnection.h"
#include "platform/ini/IniFile.h"
#include "platform/ui/Faces.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGlyphRun>
#include <QLabel>
#include <QRawFont>
#include <QTemporaryDir>
#include <QTextLayout>
#include <QtTest>

class TestStartup : public QObject
{
    Q_OBJECT

private slots:
    // First: the faces are set before anything is drawn, as at start. Chinese
    // takes the Simplified Chinese face under the tests' C.UTF-8 locale too
    // (盘 and 点 differ in the Japanese one).
    void billTitleTakesTheSimplifiedChineseFace()
    {
        // The faces are set before the TestApp is made, so the label below already picks up the
        // fallback that start-up would install.
        faces::setUp();
        TestApp app;
        QVERIFY(app.ok());
        // List 304 opens the stock count window; its title label Label9 supplies the font that the
        // two characters are laid out in.
        const auto w = openEditor(app, 304);
        // Laying out one line makes Qt split the text into glyph runs by the font that really
        // holds the glyphs. The raw font of the first run therefore names the face the fallback
        // chose, not only the family the label asked for.
        QTextLayout title(QStringLiteral("盘点"), child<QLabel>(w.get(), "Label9")->font());
        title.beginLayout();
        title.createLine();
        title.endLayout();
        QCOMPARE(title.glyphRuns().first().rawFont().familyName(), QStringLiteral("Noto Sans CJK SC"));
    }

    // Only the exact lower-case spellings, once surrounding blanks are trimmed, pick a server
    // kind. Any other case, any other name and the empty string all fall to the embedded kind.
    void kindIsComparedExactlyAfterTrimming_data()
    {
        QTest::addColumn<QString>("library");
        QTest::addColumn<int>("kind");
        QTest::newRow("server sql") << "server sql" << int(DbKind::SqlServer);
        QTest::newRow("blanks around") << " server sql " << int(DbKind::SqlServer);
        QTest::newRow("upper case") << "SQL SERVER" << int(DbKind::Embedded);
        QTest::newRow("mixed case") << "Server Sql" << int(DbKind::Embedded);
        QTest::newRow("oracle") << "oracle" << int(DbKind::Oracle);
        QTest::newRow("Oracle") << "Oracle" << int(DbKind::Embedded);
        QTest::newRow("empty") << "" << int(DbKind::Embedded);
        QTest::newRow("access") << "access" << int(DbKind::Embedded);
    }
    void kindIsComparedExactlyAfterTrimming()
    {
        QFETCH(QString, library);
        QFETCH(int, kind);
        // The kinds are compared as ints so that QCOMPARE can print both sides when a row fails.
        QCOMPARE(int(databaseKind(library)), kind);
    }

    // A server database holds Chinese in code page 65001 (UTF-8) or 936,
    // read as a number or as the raw bytes of the server's sql_variant.
    void codePageAsTheServerSendsIt_data()
    {
        // The column is a QVariant so the same function can be fed a number written as text, the
        // raw bytes of the server's value, or nothing at all.
        QTest::addColumn<QVariant>("codePage");
        QTest::addColumn<bool>("opens");
        QTest::newRow("936 as text") << QVariant(QStringLiteral("936")) << true;
        QTest::newRow("65001 as sql_variant") << QVariant(QByteArray::fromHex("e9fd0000")) << true;
        QTest::newRow("936 as sql_variant") << QVariant(QByteArray::fromHex("a8030000")) << true;
        QTest::newRow("1252 as sql_variant") << QVariant(QByteArray::fromHex("e4040000")) << false;
        // A null value counts as no code page and is refused; the check below expects the message
        // to show it as 0.
        QTest::newRow("none") << QVariant() << false;
    }
    void codePageAsTheServerSendsIt()
    {
        QFETCH(QVariant, codePage);
        QFETCH(bool, opens);
        // An empty refusal means the database may be opened. Otherwise the text starts with the
        // database name, its collation and the code page found.
        const QString refusal = serverdb::codePageRefusal(QStringLiteral("shop"), QStringLiteral("X_CI_AS"), codePage);
        QCOMPARE(refusal.isEmpty(), opens);
        // Only two rows refuse, so the expected code page is 0 for the null value and 1252 for the
        // other.
        if (!opens)
            QVERIFY(refusal.startsWith(QStringLiteral("数据库“shop”的排序规则是 X_CI_AS（代码页 %1）")
                                           .arg(codePage.isNull() ? 0 : 1252)));
    }

    void connectionStrings()
    {
        // The fields are, in order, library, database name, server and password. A library of
        // blanks counts as the embedded kind, and the database name is trimmed before it becomes a
        // file name under the given directory.
        DatabaseSettings s{QStringLiteral("  "), QStringLiteral(" shop "), QStringLiteral("srv"), QStringLiteral("pw")};
        ConnectionTarget target = connectionTargetFor(s, QStringLiteral("/opt/hy"));
        QCOMPARE(target.driver, QStringLiteral("QSQLITE"));
        // The path is /opt/hy, then the trimmed " shop ", then .db.
        QCOMPARE(target.databaseName, QStringLiteral("/opt/hy/shop.db"));

        s.library = QStringLiteral("oracle");
        target = connectionTargetFor(s, QStringLiteral("/opt/hy"));
        // For oracle, none of the name, server or password given in the settings appears in the
        // string.
        QCOMPARE(target.databaseName, QStringLiteral("DSN={HENGYUAN};UID={system};PWD={tarvesk};"));
    }

    // ServerName as a shop writes it; the values that cannot reach the
    // server as typed are refused with the reason.
    void serverConnectionStrings_data()
    {
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("dbName");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("expected"); // the string, or a part of the refusal
        // Every accepted row ends alike. Each value sits in braces, so the ; in the password needs
        // no escaping, while a } inside a value is refused wherever it appears.
        const QString tail = QStringLiteral("TDS_Version=7.4;ClientCharset=UTF-8;DATABASE={shop};UID=sa;PWD={p;w};");
        // A bare host gets port 1433.
        QTest::newRow("host") << "srv" << "shop" << "p;w" << "DRIVER={FreeTDS};SERVER={srv};PORT=1433;" + tail;
        // For host,port the text is split at the comma and the blank before the port is trimmed.
        QTest::newRow("host,port") << "10.0.0.5, 1500" << "shop" << "p;w"
                                   << "DRIVER={FreeTDS};SERVER={10.0.0.5};PORT=1500;" + tail;
        // With an instance name and no port given, no PORT key is written at all.
        QTest::newRow("instance") << "srv\\SHOP" << "shop" << "p;w" << "DRIVER={FreeTDS};SERVER={srv\\SHOP};" + tail;
        QTest::newRow("instance,port") << "srv\\SHOP,1500" << "shop" << "p;w"
                                       << "DRIVER={FreeTDS};SERVER={srv\\SHOP};PORT=1500;" + tail;
        QTest::newRow("} in Password") << "srv" << "shop" << "p}w" << "Password（密码）含有字符“}”";
        QTest::newRow("} in ServerName") << "srv}" << "shop" << "pw" << "ServerName（服务器名称）含有字符“}”";
        QTest::newRow("} in DbName") << "srv" << "sh}op" << "pw" << "DbName（数据库名称）含有字符“}”";
        // A port that is not all digits is refused, not passed on to the driver.
        QTest::newRow("port not a number") << "srv,14x3" << "shop" << "pw" << "端口号不正确";
        QTest::newRow("no server") << "" << "shop" << "pw" << "没有填写数据库服务器的名称";
    }
    void serverConnectionStrings()
    {
        QFETCH(QString, server);
        QFETCH(QString, dbName);
        QFETCH(QString, password);
        QFETCH(QString, expected);
        const DatabaseSettings s{QStringLiteral("server sql"), dbName, server, password};
        // Accepted rows compare the whole string. Refusing rows throw DbError, and for them
        // expected need only be a part of the text. A refusing row that did not throw would fail
        // on the driver or string comparison.
        try {
            const ConnectionTarget target = connectionTargetFor(s, QStringLiteral("/opt/hy"));
            QCOMPARE(target.driver, QStringLiteral("QODBC"));
            QCOMPARE(int(target.dialect), int(SqlDialect::SqlServer));
            QCOMPARE(target.databaseName, expected);
        } catch (const DbError &e) {
            QVERIFY2(e.text().contains(expected), qPrintable(e.text()));
        }
    }

    // What FreeTDS itself used, as its log tells: the port, the TDS version
    // and the client character set of the connection string (no server
    // listens on these ports here; the attempt fails after the log lines).
    void freeTdsConnectsAsNamed_data()
    {
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("connecting");
        QTest::newRow("host") << "127.0.0.1" << "Connecting to 127.0.0.1 port 1433";
        QTest::newRow("host,port") << "127.0.0.1,1" << "Connecting to 127.0.0.1 port 1";
    }
    void freeTdsConnectsAsNamed()
    {
        QFETCH(QString, server);
        QFETCH(QString, connecting);
        // One log for the whole test: FreeTDS keeps writing to the log it
        // opened first.
        static QTemporaryDir dir;
        const QString dump = dir.filePath(QStringLiteral("freetds.log"));
        // The directory argument is left empty; the server kind does not use it in the expected
        // strings.
        ConnectionTarget target = connectionTargetFor(
            DatabaseSettings{QStringLiteral("server sql"), QStringLiteral("shop"), server, QStringLiteral("pw")}, {});
        // DumpFile is appended after the generated string so that FreeTDS writes its log into the
        // temporary file.
        target.databaseName += QStringLiteral("DumpFile={%1};").arg(dump);
        Database db(QStringLiteral("freetds"));
        // Nothing listens on these ports, so open must throw. The log lines checked below are
        // written before the failure.
        QVERIFY_THROWS_EXCEPTION(DbError, db.open(target));
        QFile f(dump);
        QVERIFY2(f.open(QIODevice::ReadOnly), "FreeTDS wrote no log");
        const QString log = QString::fromUtf8(f.readAll());
        // Both rows write into the same log, so the newline after the port keeps "port 1" from
        // matching the earlier "port 1433" line.
        QVERIFY2(log.contains(connecting + QLatin1Char('\n')), qPrintable(log));
        QVERIFY(log.contains(QStringLiteral("Connecting with protocol version 7.4")));
        QVERIFY(log.contains(QStringLiteral("client charset \"UTF-8\"")));
    }

    void missingDatabaseFileIsAnErrorAndNoFileIsMade()
    {
        TestApp app;
        QVERIFY(app.ok());
        // The app's database is closed first, so the isOpen check at the end shows that the failed
        // call left nothing open.
        app.db().close();
        QVERIFY(ini::write(app.state().setupIni(), QStringLiteral("database"), QStringLiteral("DbName"),
                           QStringLiteral("absent")));
        const QString file = app.dir() + QStringLiteral("/absent.db");
        try {
            openDatabase(app.state());
            QFAIL("opened a missing database");
        } catch (const DbError &e) {
            QVERIFY2(e.text().contains(QStringLiteral("absent.db")), qPrintable(e.text()));
        }
        // SQLite makes a file when it opens a name that does not exist, so this check shows the
        // open was refused before the driver could create absent.db.
        QVERIFY(!QFile::exists(file));
        QVERIFY(!app.db().isOpen());
    }

    void missingSetupIniMeansNoDatabase()
    {
        TestApp app;
        QVERIFY(app.ok());
        app.db().close();
        // With the ini gone the database name is empty. The check on /.db shows that the empty
        // name did not turn into a file.
        QFile::remove(app.state().setupIni());
        QVERIFY_THROWS_EXCEPTION(DbError, openDatabase(app.state()));
        QVERIFY(!QFile::exists(app.dir() + QStringLiteral("/.db")));
    }

    void databaseWithoutOurTablesIsRefused()
    {
        TestApp app;
        QVERIFY(app.ok());
        app.db().close();
        // A zero-byte file opens as an empty SQLite database. The refusal must therefore come from
        // the check for the system's tables, not from the open itself.
        QFile empty(app.dir() + QStringLiteral("/other.db"));
        QVERIFY(empty.open(QIODevice::WriteOnly));
        empty.close();
        ini::write(app.state().setupIni(), QStringLiteral("database"), QStringLiteral("DbName"), QStringLiteral("other"));
        try {
            openDatabase(app.state());
            QFAIL("opened a database without the system's tables");
        } catch (const DbError &e) {
            QVERIFY2(e.text().contains(QStringLiteral("没有本系统的数据表")), qPrintable(e.text()));
        }
    }

    void startupReadsTheSettings()
    {
        TestApp app;
        QVERIFY(app.ok());
        QCOMPARE(app.state().dbName, QStringLiteral("hengyuan"));
        // The default setup writes no library, so the kind read is empty and the connection string
        // is the hengyuan file under the app's directory.
        QCOMPARE(app.state().dbKind, QString());
        QCOMPARE(app.state().connString, app.dir() + QStringLiteral("/hengyuan.db"));
        QVERIFY(app.db().isOpen());
    }

    void serverThatIsNotThereGivesTheDriversError()
    {
        TestApp app;
        QVERIFY(app.ok());
        app.db().close();
        const QString ini = app.state().setupIni();
        ini::write(ini, QStringLiteral("database"), QStringLiteral("library"), QStringLiteral("server sql"));
        ini::write(ini, QStringLiteral("database"), QStringLiteral("ServerName"), QStringLiteral("127.0.0.1"));
        // The elapsed time shows that the failing connect returns within a minute, so start-up
        // does not hang on a server that is missing.
        QElapsedTimer t;
        t.start();
        try {
            openDatabase(app.state());
            QFAIL("connected to a server that is not there");
        } catch (const DbError &e) {
            // Only some text is required, since the wording comes from the driver; it is printed
            // to help when the test is run by hand.
            QVERIFY2(!e.text().trimmed().isEmpty(), "empty error text");
            qInfo("driver said: %s", qPrintable(e.text()));
        }
        QVERIFY(!app.db().isOpen());
        QVERIFY(t.elapsed() < 60000);
    }
};

QTEST_MAIN(TestStartup)
#include "test_startup.moc"
