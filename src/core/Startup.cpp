/*
 * Reads the database section of the setup ini, turns it into a connection target and opens the
 * shared database held in AppState. readDatabaseSettings feeds connectionTargetFor, whose kind
 * picks the Qt driver and the connection text. openDatabase stores the settings and the connection
 * string in the state before opening, so they describe the attempt even when opening throws.
 * reopenDatabase wraps openDatabase and, on failure, restores the earlier settings and connection
 * string, and reopens the earlier connection if one was open. runApplication opens the database
 * once, and only then shows the welcome window and enters the Qt event loop.
 */
#include "Startup.h"

#include "AppState.h"
#include "FrmWelcome.h"
#include "platform/db/ServerConnection.h"
#include "platform/ini/IniFile.h"
#include "platform/ui/Msg.h"

#include <QApplication>

DatabaseSettings readDatabaseSettings(const QString &setupIni)
{
    const QString section = QStringLiteral("database");
    DatabaseSettings s;
    s.library = ini::read(setupIni, section, QStringLiteral("library")).trimmed();
    s.dbName = ini::read(setupIni, section, QStringLiteral("DbName")).trimmed();
    s.serverName = ini::read(setupIni, section, QStringLiteral("ServerName")).trimmed();
    s.password = ini::read(setupIni, section, QStringLiteral("Password")).trimmed();
    return s;
}

// Matching is exact and case-sensitive after trimming: only "oracle" and "server sql" select a
// server kind, and any other text falls back to Embedded, so "Oracle" yields Embedded.
DbKind databaseKind(const QString &library)
{
    const QString kind = library.trimmed();
    if (kind == QStringLiteral("oracle"))
        return DbKind::Oracle;
    if (kind == QStringLiteral("server sql"))
        return DbKind::SqlServer;
    return DbKind::Embedded;
}

ConnectionTarget connectionTargetFor(const DatabaseSettings &settings, const QString &programDir)
{
    ConnectionTarget target;
    target.kind = databaseKind(settings.library);
    switch (target.kind) {
    case DbKind::Embedded:
        target.driver = QStringLiteral("QSQLITE");
        // The embedded file sits in the program directory and is named after DbName with ".db"
        // added, so programDir "/app" and DbName "stock" give "/app/stock.db".
        target.databaseName = programDir + QLatin1Char('/') + settings.dbName.trimmed() + QStringLiteral(".db");
        break;
    case DbKind::SqlServer:
        target.driver = QStringLiteral("QODBC");
        // Only the SqlServer kind sets a dialect; the other kinds keep the ConnectionTarget
        // default.
        target.dialect = SqlDialect::SqlServer;
        target.databaseName = serverdb::connectionString(settings.serverName.trimmed(), settings.dbName.trimmed(),
                                                         settings.password.trimmed());
        break;
    case DbKind::Oracle:
        target.driver = QStringLiteral("QODBC");
        // The Oracle path uses the built-in constants, each passed through odbcQuote, and ignores
        // ServerName, DbName and Password from the ini.
        target.databaseName = QStringLiteral("DSN=%1;UID=%2;PWD=%3;")
                                .arg(odbcQuote(QString::fromLatin1(OracleDataSource)),
                                     odbcQuote(QString::fromLatin1(OracleUser)),
                                     odbcQuote(QString::fromLatin1(OraclePassword)));
        break;
    }
    return target;
}

namespace {

// Packs the four held fields in the member order library, dbName, serverName, password, so
// heldSettings and holdSettings round-trip.
DatabaseSettings heldSettings(const AppState &state)
{
    return {state.dbKind, state.dbName, state.serverName, state.dbPassword};
}

void holdSettings(AppState &state, const DatabaseSettings &s)
{
    state.dbKind = s.library;
    state.dbName = s.dbName;
    state.serverName = s.serverName;
    state.dbPassword = s.password;
}

// Texts go to the server in the database's code page: one that holds no
// Chinese would fail at the first save, so the database is refused at once.
void refuseWithoutChinese(Database &db, const QString &dbName)
{
    try {
        const ResultPtr rs = db.query(serverdb::collationQuery());
        // With no row, codePageRefusal receives an empty text and a null QVariant and decides by
        // itself.
        const bool row = rs->rowCount() > 0;
        const QString refusal =
            serverdb::codePageRefusal(dbName, row ? rs->text(0, 0) : QString(), row ? rs->value(0, 1) : QVariant());
        if (!refusal.isEmpty())
            throw DbError(refusal);
    } catch (const DbError &) {
        // A DbError thrown by the query itself takes the same path, so a database that fails or is
        // refused is closed before the error goes on.
        db.close();
        throw;
    }
}

} // namespace

void openDatabase(AppState &state)
{
    const DatabaseSettings s = readDatabaseSettings(state.setupIni());
    // Held before opening, so the state shows these settings even if open throws.
    holdSettings(state, s);
    const ConnectionTarget target = connectionTargetFor(s, state.programDir);
    state.connString = target.databaseName;
    state.db.open(target);
    // Only the SqlServer kind gets the code-page check, and only after open has succeeded.
    if (target.kind == DbKind::SqlServer)
        refuseWithoutChinese(state.db, s.dbName);
}

void reopenDatabase(AppState &state, const DatabaseSettings &given)
{
    // Snapshot of everything openDatabase overwrites, taken before any change so that a failure
    // can restore it.
    const DatabaseSettings before = heldSettings(state);
    const QString connString = state.connString;
    const bool wasOpen = state.db.isOpen();
    const ConnectionTarget target = state.db.target();
    holdSettings(state, given);
    try {
        openDatabase(state);
    } catch (const DbError &) {
        holdSettings(state, before);
        state.connString = connString;
        if (wasOpen) {
            try {
                state.db.open(target);
            } catch (const DbError &) {
                // The database held before is gone as well; the failure
                // reported is the one asked for.
            }
        }
        // The original failure is rethrown whether or not the earlier connection came back.
        throw;
    }
}

int runApplication(AppState &state)
{
    try {
        openDatabase(state);
    } catch (const DbError &e) {
        // A failed open ends the program with exit code 1 before any window exists, hence the null
        // parent.
        msg::critical(nullptr, QStringLiteral("错误"),
                      QStringLiteral("无法打开数据库，程序将退出。\n%1").arg(e.text()));
        return 1;
    }
    // Reached only once the database is open; the return value of exec becomes the program's exit
    // code.
    auto *splash = new FrmWelcome(state);
    splash->show();
    return QApplication::exec();
}
