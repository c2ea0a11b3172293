/*
 * Creates a new SQL Server database from a folder of .sql scripts. createServerDatabase connects
 * to master and refuses servers older than the first release with UTF-8 collations, as well as
 * names already in use. It then creates the database with the UTF-8 collation and row versioning
 * on, and runFiles runs each script over a second connection to the new database. If any step
 * after the create fails, the half-built database is dropped. Link wraps each named ODBC
 * connection so it is removed from Qt's registry when it leaves scope, including on a throw.
 */
#include "ServerDb.h"

#include "core/SqlServerBackup.h"
#include "platform/db/Database.h"
#include "platform/db/ServerConnection.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <cstdio>
#include <optional>

namespace {

// The collation of the new database: every character as UTF-8 in varchar,
// codes compared without regard to case.
constexpr const char *Collation = "Latin1_General_100_CI_AS_SC_UTF8";
constexpr int FirstUtf8Version = 15; // SQL Server 2019

void say(FILE *to, const QString &text)
{
    std::fprintf(to, "makedb: %s\n", text.toUtf8().constData());
}

// One ODBC connection, closed and removed when it goes.
class Link
{
public:
    Link(const QString &name, const QString &connectionString) : m_name(name)
    {
        // The open runs in an inner scope so the QSqlDatabase handle is gone before removeDatabase
        // runs; the error is kept and thrown only afterwards, so a failed open leaves no
        // registered connection behind.
        std::optional<DbError> failed;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), m_name);
            db.setDatabaseName(connectionString);
            if (!db.open())
                failed = dbfault::errorOf(db.lastError(), false);
        }
        if (failed) {
            QSqlDatabase::removeDatabase(m_name);
            throw *failed;
        }
    }
    ~Link()
    {
        QSqlDatabase::database(m_name, false).close();
        QSqlDatabase::removeDatabase(m_name);
    }
    // Passing false looks the connection up without trying to reopen it.
    QSqlDatabase db() const { return QSqlDatabase::database(m_name, false); }

    // Binds the statement's values by position, in order, and returns the first column of the
    // first row, or a null QVariant when no row comes back.
    QVariant scalar(const SqlText &statement) const
    {
        QSqlQuery q(db());
        q.setForwardOnly(true);
        q.prepare(statement.text);
        for (const QVariant &v : statement.values)
            q.addBindValue(v);
        if (!q.exec())
            throw dbfault::errorOf(q.lastError(), false, statement.text);
        return q.next() ? q.value(0) : QVariant();
    }

private:
    QString m_name;
};

void runFiles(const QString &connectionString, const QString &sqlDir)
{
    const Link link(QStringLiteral("makedb_new"), connectionString);
    const QDir dir(sqlDir);
    // Scripts run in file-name order, so 01_tables.sql runs before 02_views.sql and a later script
    // can rely on what an earlier one made.
    const QStringList files = dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
    if (files.isEmpty())
        throw DbError(QStringLiteral("%1 中没有 .sql 文件").arg(sqlDir));
    for (const QString &f : files) {
        QFile in(dir.filePath(f));
        if (!in.open(QIODevice::ReadOnly))
            throw DbError(QStringLiteral("无法读取 %1").arg(in.fileName()));
        try {
            Database::runPlain(link.db(), QString::fromUtf8(in.readAll()));
        } catch (const DbError &e) {
            // Prefixes the failing script's name so the report says which file stopped the build.
            throw DbError(f + QStringLiteral(": ") + e.driverText());
        }
    }
}

} // namespace

// Returns 0 on success, 2 when no name is given, and 1 on any other failure.
int createServerDatabase(const QString &serverName, const QString &dbName, const QString &password,
                         const QString &sqlDir)
{
    if (dbName.trimmed().isEmpty()) {
        say(stderr, QStringLiteral("没有给出数据库名称。"));
        return 2;
    }
    const QString name = dbName.trimmed();
    try {
        const Link master(QStringLiteral("makedb_master"), serverdb::connectionString(serverName, QStringLiteral("master"), password));
        // A null version converts to 0 and is rejected like an old server; for example, 14 fails
        // and 15 passes.
        const int version =
            master.scalar(SqlText(QStringLiteral("select cast(serverproperty('ProductMajorVersion') as int)"))).toInt();
        if (version < FirstUtf8Version) {
            say(stderr, QStringLiteral("服务器 %1 的版本过低：需要 SQL Server 2019 或更高版本（UTF-8 排序规则）。").arg(serverName));
            return 1;
        }
        // db_id yields null only when no database has that name.
        if (!master.scalar(SqlText(QStringLiteral("select db_id(?)"), {name})).isNull()) {
            say(stderr, QStringLiteral("服务器 %1 上已有数据库 %2，未做任何改动。").arg(serverName, name));
            return 1;
        }
        Database::runPlain(master.db(), QStringLiteral("create database %1 collate %2")
                                            .arg(sqlserver::quoteName(name), QString::fromLatin1(Collation)));
        try {
            // Lists read the committed rows as they stand, never waiting for
            // another desk's save nor chosen as a deadlock's victim; the saves
            // keep their write lock.
            Database::runPlain(master.db(), QStringLiteral("alter database %1 set read_committed_snapshot on")
                                                .arg(sqlserver::quoteName(name)));
            // The new-database link lives only inside runFiles, so it is closed before the drop
            // below, which SQL Server would refuse while a session still uses the database.
            runFiles(serverdb::connectionString(serverName, name, password), sqlDir);
        } catch (const DbError &e) {
            std::optional<DbError> dropFailed;
            try {
                Database::runPlain(master.db(), QStringLiteral("drop database %1").arg(sqlserver::quoteName(name)));
            } catch (const DbError &d) {
                dropFailed = d;
            }
            say(stderr, QStringLiteral("建立数据库 %1 的表时出错，%2：%3")
                            .arg(name, dropFailed ? QStringLiteral("未能删除建了一半的数据库") : QStringLiteral("已删除建了一半的数据库"),
                                 e.driverText()));
            return 1;
        }
    } catch (const DbError &e) {
        say(stderr, QStringLiteral("无法在服务器 %1 上建立数据库 %2：%3").arg(serverName, name, e.driverText()));
        return 1;
    }
    say(stdout, QStringLiteral("已在服务器 %1 上建立数据库 %2。").arg(serverName, name));
    return 0;
}
