/*
 * Builds SQL Server backup and restore statements, with the database name and file path quoted,
 * and runs them through a ServerLink. OdbcLink is the link over Qt SQL connections: the program's
 * own connection held in AppState, and a second, named connection to master opened from the same
 * settings. restore takes a fixed order: close the main connection, open master, run the batch
 * (falling back to the lone multi-user statement on failure), close master, and reopen main. It
 * then throws the earliest failure it recorded.
 */
#include "SqlServerBackup.h"

#include "AppState.h"
#include "Startup.h"

#include <QSqlDatabase>
#include <QSqlError>

#include <optional>

namespace sqlserver {

QString quoteName(const QString &name)
{
    QString n = name;
    // For example, "a]b" becomes "[a]]b]".
    n.replace(QLatin1Char(']'), QStringLiteral("]]"));
    return QLatin1Char('[') + n + QLatin1Char(']');
}

QString quoteText(const QString &text)
{
    QString t = text;
    // For example, "it's" becomes N'it''s'. The N prefix makes the literal Unicode, so non-Latin
    // paths survive.
    t.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QStringLiteral("N'") + t + QLatin1Char('\'');
}

QString backupStatement(const QString &dbName, const QString &file)
{
    return QStringLiteral("backup database %1 to disk=%2 with init")
        .arg(quoteName(dbName.trimmed()), quoteText(file.trimmed()));
}

RestoreStatements restoreStatements(const QString &dbName, const QString &file)
{
    const QString db = quoteName(dbName.trimmed());
    // Ends the batch, and is also returned alone for the fallback when the batch fails.
    const QString multiUser = QStringLiteral("alter database %1 set multi_user").arg(db);
    return RestoreStatements{
        QStringLiteral("alter database %1 set single_user with rollback immediate;\n"
                       "restore database %1 from disk=%2 with replace;\n")
                .arg(db, quoteText(file.trimmed()))
            + multiUser,
        multiUser,
    };
}

void backup(ServerLink &link, const QString &dbName, const QString &file)
{
    link.execOnMain(backupStatement(dbName, file));
}

void restore(ServerLink &link, const QString &dbName, const QString &file)
{
    const RestoreStatements s = restoreStatements(dbName, file);
    std::optional<DbError> failure;
    // Records only the first error, so later failures in cleanup never hide the cause.
    auto keepFirst = [&failure](const DbError &e) {
        if (!failure)
            failure = e;
    };
    link.closeMain();
    try {
        link.openMaster();
        try {
            link.execOnMaster(s.batch);
        } catch (const DbError &e) {
            keepFirst(e);
            try {
                link.execOnMaster(s.multiUser);
            } catch (const DbError &again) {
                keepFirst(again);
            }
        }
        // Reached after the batch and any fallback. A throw from openMaster skips it, but
        // openMaster closes master itself before throwing.
        link.closeMaster();
    } catch (const DbError &e) {
        keepFirst(e);
    }
    try {
        link.reopenMain();
    } catch (const DbError &e) {
        // Reopening runs whatever happened above. The wrapped error keeps the driver text and
        // fault of the original.
        keepFirst(DbError(QStringLiteral("无法重新连接数据库：%1").arg(e.driverText()), QString(), e.fault()));
    }
    if (failure)
        throw *failure;
}

namespace {

class OdbcLink : public ServerLink
{
public:
    explicit OdbcLink(AppState &state) : m_state(state) {}
    // Ensures the master connection does not outlive the link.
    ~OdbcLink() override { closeMaster(); }

    void execOnMain(const QString &sql) override { Database::runPlain(m_state.db.connection(), sql); }
    void closeMain() override { m_state.db.close(); }
    void reopenMain() override { m_state.db.reopen(); }

    void openMaster() override
    {
        const DatabaseSettings settings{m_state.dbKind, QStringLiteral("master"), m_state.serverName,
                                        m_state.dbPassword};
        const ConnectionTarget target = connectionTargetFor(settings, m_state.programDir);
        std::optional<DbError> error;
        {
            // The QSqlDatabase handle lives in this block, so no handle remains when closeMaster
            // removes the connection.
            QSqlDatabase db = QSqlDatabase::addDatabase(target.driver, masterName());
            db.setDatabaseName(target.databaseName);
            if (!db.open())
                error = dbfault::errorOf(db.lastError(), false);
        }
        if (error) {
            closeMaster();
            throw *error;
        }
    }

    void execOnMaster(const QString &sql) override
    {
        Database::runPlain(QSqlDatabase::database(masterName(), false), sql);
    }

    void closeMaster() override
    {
        // Returns early, so calling closeMaster twice, or before openMaster, does nothing.
        if (!QSqlDatabase::contains(masterName()))
            return;
        QSqlDatabase::database(masterName(), false).close();
        QSqlDatabase::removeDatabase(masterName());
    }

private:
    // Derived from the main connection's name, so each main connection has its own master
    // connection.
    QString masterName() const { return m_state.db.connectionName() + QStringLiteral("_master"); }
    AppState &m_state;
};

} // namespace

std::unique_ptr<ServerLink> odbcLink(AppState &state)
{
    return std::make_unique<OdbcLink>(state);
}

} // namespace sqlserver
