/*
 * Wraps one Qt SQL connection, known by its name, on an embedded SQLite file or a server. After
 * open, every query, scalar, exists and exec goes straight to the sqlite3 handle when the driver
 * is QSQLITE, and through a forward-only QSqlQuery otherwise. Transactions nest through m_depth:
 * only the outermost begin and end reach the database, and an inner rollback sets m_rollbackOnly
 * so that the outer commit undoes everything. Transaction pairs begin with commit, and rolls back
 * on destruction if commit was never called.
 */
#include "Database.h"

#include "CodeKey.h"
#include "SqliteDirect.h"

#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>

#include <optional>
#include <sqlite3.h>

namespace {

// Tells errorOf whether the error came from SQLite, so the fault is read the way that engine
// reports it.
DbError sqlError(const QSqlDatabase &db, const QSqlError &e, const QString &sql = QString())
{
    return dbfault::errorOf(e, db.driverName() == QLatin1String("QSQLITE"), sql);
}

// Some ODBC drivers hand back a column name followed by a NUL and garbage.
QString cleanName(QString name)
{
    // Cuts at the first NUL; a name without one comes back unchanged.
    const qsizetype nul = name.indexOf(QChar(0));
    if (nul >= 0)
        name.truncate(nul);
    return name;
}

// An empty text is stored as '', never as NULL, whichever way it was made.
QVariantList bindable(QVariantList params)
{
    for (QVariant &p : params) {
        // A null QString would bind as SQL NULL, so it is swapped for an empty one.
        if (p.typeId() == QMetaType::QString && p.toString().isNull())
            p = QVariant(QStringLiteral(""));
    }
    return params;
}

// Forward-only, so no statement goes through a server cursor; a statement
// without values is sent as it stands.
QSqlQuery runQuery(const QSqlDatabase &db, const QString &sql, const QVariantList &params)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    // Without values the text is executed directly, with no prepare step.
    if (params.isEmpty()) {
        if (!q.exec(sql))
            throw sqlError(db, q.lastError(), sql);
        return q;
    }
    if (!q.prepare(sql))
        throw sqlError(db, q.lastError(), sql);
    for (const QVariant &p : params)
        q.addBindValue(p);
    if (!q.exec())
        throw sqlError(db, q.lastError(), sql);
    return q;
}

} // namespace

Database::Database(const QString &connectionName) : m_name(connectionName) {}

Database::~Database()
{
    close();
}

void Database::open(const ConnectionTarget &target)
{
    // Closing first removes any connection already under this name before it is added again.
    close();
    m_target = target;
    if (target.kind == DbKind::Embedded && !QFileInfo(target.databaseName).isFile())
        throw DbError(QStringLiteral("数据库文件不存在：%1").arg(target.databaseName));

    std::optional<DbError> error;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(target.driver, m_name);
        if (!db.isValid()) {
            error = DbError(QStringLiteral("数据库驱动 %1 不可用").arg(target.driver));
        } else {
            db.setDatabaseName(target.databaseName);
            if (target.kind == DbKind::Embedded)
                db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(m_busyTimeoutMs));
            if (!db.open())
                error = sqlError(db, db.lastError());
        }
    }
    if (error) {
        close();
        throw *error;
    }
    // Set as soon as the connection opens, and before the probe, so codes compare as this
    // database's collation does.
    setCodeRules(target.dialect == SqlDialect::SqlServer ? CodeRules::Server : CodeRules::Embedded);
    // A database without this system's tables is not ours to work on; a
    // file that cannot be read says why.
    try {
        // "where 1=0" returns no rows; the statement only fails when the Operator table or its
        // column is absent.
        query(QStringLiteral("select OperatorID from Operator where 1=0"));
    } catch (const DbError &e) {
        close();
        // A classified fault, such as a busy or unreadable file, passes through unchanged; any
        // other failure becomes the missing-tables message, with the driver's text appended.
        if (e.fault() != DbFault::None)
            throw;
        throw DbError(QStringLiteral("数据库中没有本系统的数据表：%1").arg(e.text()));
    }
}

void Database::close()
{
    // Any open transaction ends with the connection, so the counter and the flag start over.
    m_depth = 0;
    m_rollbackOnly = false;
    if (QSqlDatabase::contains(m_name)) {
        {
            QSqlDatabase db = QSqlDatabase::database(m_name, false);
            if (db.isOpen())
                db.close();
        }
        QSqlDatabase::removeDatabase(m_name);
    }
}

void Database::reopen()
{
    const ConnectionTarget target = m_target;
    open(target);
}

bool Database::isOpen() const
{
    return QSqlDatabase::contains(m_name) && QSqlDatabase::database(m_name, false).isOpen();
}

QSqlDatabase Database::connection() const
{
    return QSqlDatabase::database(m_name, false);
}

sqlite3 *Database::sqliteHandle() const
{
    // Any other driver, or no connection at all, returns null and sends callers down the QSqlQuery
    // path.
    if (m_target.driver != QStringLiteral("QSQLITE") || !QSqlDatabase::contains(m_name))
        return nullptr;
    return sqlitedirect::handleOf(connection());
}

ResultPtr Database::query(const Select &select, const QVariantList &params) const
{
    if (sqlite3 *h = sqliteHandle())
        return sqlitedirect::query(h, select, bindable(params));
    const QString &sql = select.text;
    QSqlQuery q = runQuery(connection(), sql, bindable(params));
    const QSqlRecord rec = q.record();
    const int cols = rec.count();
    QStringList names;
    // Columns that the select names as yes/no get their integer values turned into bools.
    QVector<bool> boolColumn(cols, false);
    names.reserve(cols);
    for (int c = 0; c < cols; ++c) {
        names << cleanName(rec.fieldName(c));
        boolColumn[c] = select.isYesNo(names[c]);
    }
    const Derivation derivation(select, names);
    std::vector<ResultColumn> data(cols);
    const auto read = [&](int c) {
        QVariant v = q.value(c);
        // A server bit column read as 1 or 0 becomes true or false; NULL stays NULL and a real
        // bool is left as it is.
        if (boolColumn[c] && !v.isNull() && v.metaType().id() != QMetaType::Bool)
            v = QVariant(v.toLongLong() != 0);
        data[c].append(v);
    };
    while (q.next())
        derivation.appendRow(data, read);
    // A failure while fetching makes next() return false, so the error is only visible after the
    // loop.
    if (q.lastError().isValid())
        throw sqlError(connection(), q.lastError(), sql);
    q.finish();
    // Spare capacity is released once the whole result has been read.
    for (ResultColumn &c : data)
        c.squeeze();
    return std::make_shared<const ResultTable>(std::move(names), std::move(data));
}

QVariant Database::scalar(const QString &sql, const QVariantList &params) const
{
    if (sqlite3 *h = sqliteHandle())
        return sqlitedirect::scalar(h, sql, bindable(params));
    QSqlQuery q = runQuery(connection(), sql, bindable(params));
    QVariant v;
    // The first row's first column is returned; no rows gives an invalid QVariant, and an error is
    // only looked for in that case.
    if (q.next())
        v = q.value(0);
    else if (q.lastError().isValid())
        throw sqlError(connection(), q.lastError(), sql);
    q.finish();
    return v;
}

bool Database::exists(const QString &sql, const QVariantList &params) const
{
    if (sqlite3 *h = sqliteHandle()) {
        bool found = false;
        // The value is discarded; scalar only reports through found whether a row came back.
        sqlitedirect::scalar(h, sql, bindable(params), &found);
        return found;
    }
    QSqlQuery q = runQuery(connection(), sql, bindable(params));
    const bool found = q.next();
    if (!found && q.lastError().isValid())
        throw sqlError(connection(), q.lastError(), sql);
    q.finish();
    return found;
}

qint64 Database::exec(const QString &sql, const QVariantList &params)
{
    if (sqlite3 *h = sqliteHandle())
        return sqlitedirect::exec(h, sql, bindable(params));
    QSqlQuery q = runQuery(connection(), sql, bindable(params));
    // Qt gives -1 when the driver cannot tell how many rows were affected.
    const qint64 n = q.numRowsAffected();
    q.finish();
    return n;
}

SqlText Database::firstMatch(SqlDialect dialect, const QString &table, const SqlText &set, const SqlText &where)
{
    // SQLite updates the matching row with the least LineID; if nothing matches, the subquery is
    // NULL and no row is updated.
    if (dialect == SqlDialect::Sqlite)
        return QStringLiteral("update %1 set ").arg(table) + set
               + QStringLiteral(" where LineID=(select min(LineID) from %1 where ").arg(table) + where
               + QStringLiteral(")");
    // On the server, the update goes through a one-row CTE ordered by LineID, which reaches the
    // same first row.
    return QStringLiteral("with FirstRow as (select top (1) * from %1 where ").arg(table) + where
           + QStringLiteral(" order by LineID) update FirstRow set ") + set;
}

qint64 Database::execOnFirstMatch(const QString &table, const SqlText &set, const SqlText &where)
{
    return exec(firstMatch(m_target.dialect, table, set, where));
}

SqlText Database::writeLock(SqlDialect dialect, int timeoutMs)
{
    // BEGIN IMMEDIATE takes SQLite's write lock at the start, so no timeout value is needed.
    if (dialect == SqlDialect::Sqlite)
        return SqlText(QStringLiteral("BEGIN IMMEDIATE"));
    // One lock for the whole database, as the embedded database has one
    // writer at a time; released with the transaction's commit or rollback.
    return SqlText(QStringLiteral("set nocount on; declare @granted int; "
                                  "exec @granted=sp_getapplock @Resource=?,@LockMode='Exclusive',"
                                  "@LockOwner='Transaction',@LockTimeout=?; select @granted"),
                   {QStringLiteral("hengyuan-write"), timeoutMs});
}

void Database::runPlain(const QSqlDatabase &db, const QString &sql)
{
    QSqlQuery q = runQuery(db, sql, {});
    // A server reports the progress of a backup or restore as results, and
    // stops when they are left unread; a later statement's failure comes
    // with its own result.
    while (q.nextResult()) {
    }
    if (q.lastError().isValid())
        throw sqlError(db, q.lastError(), sql);
}

// placeholders(3) gives "?,?,?"; zero or a negative count gives an empty text.
QString Database::placeholders(int count)
{
    QString s;
    s.reserve(count * 2);
    for (int i = 0; i < count; ++i)
        s += i ? QStringLiteral(",?") : QStringLiteral("?");
    return s;
}

void Database::setBusyTimeout(int ms)
{
    m_busyTimeoutMs = ms;
    // Also applied to an already open handle, because the connect option only takes effect at the
    // next open.
    if (sqlite3 *h = sqliteHandle())
        sqlite3_busy_timeout(h, ms);
}

void Database::beginTransaction()
{
    // Only the outermost begin opens a real transaction; inner ones just count.
    if (m_depth == 0) {
        if (sqlite3 *h = sqliteHandle()) {
            // A writer from the start: it waits for another connection's
            // write lock (up to the busy timeout) instead of failing at its
            // first write after having read.
            const SqlText lock = writeLock(SqlDialect::Sqlite, m_busyTimeoutMs);
            sqlitedirect::exec(h, lock.text, lock.values);
        } else {
            QSqlDatabase db = connection();
            if (!db.transaction())
                throw sqlError(db, db.lastError());
            if (m_target.dialect == SqlDialect::SqlServer) {
                try {
                    takeServerWriteLock();
                } catch (const DbError &) {
                    // Undoes the transaction that was just begun; m_depth has not been raised, so
                    // the state stays unopened.
                    db.rollback();
                    throw;
                }
            }
        }
        // A new outermost transaction starts without any earlier rollback mark.
        m_rollbackOnly = false;
    }
    ++m_depth;
}

void Database::takeServerWriteLock()
{
    const SqlText lock = writeLock(SqlDialect::SqlServer, m_busyTimeoutMs);
    const QVariant result = scalar(lock.text, lock.values);
    bool isNumber = false;
    const int granted = result.toInt(&isNumber);
    // A status of 0 means granted at once and 1 means granted after waiting; both count as
    // success.
    if (isNumber && granted >= 0)
        return;
    // -1: not granted in time, -2: cancelled, -3: chosen as deadlock victim;
    // the operator reads the same sentence as on the embedded database.
    if (isNumber && granted == -3)
        throw DbError(QString(), lock.text, DbFault::Deadlock);
    if (isNumber && (granted == -1 || granted == -2))
        throw DbError(QString(), lock.text, DbFault::Busy);
    // Any other status, a non-number included, is reported with the value as returned.
    throw DbError(QStringLiteral("未能取得数据库的写入权（sp_getapplock：%1）").arg(result.toString()), lock.text);
}

void Database::commitTransaction()
{
    // A commit with no open transaction is ignored.
    if (m_depth <= 0)
        return;
    if (m_depth > 1) {
        --m_depth;
        return;
    }
    // Zeroed before ending, so the counter is reset even if the end throws.
    m_depth = 0;
    // An earlier inner rollback turns the outer commit into a rollback, and throws so the caller
    // learns the save was lost.
    if (m_rollbackOnly) {
        endTransaction(false);
        m_rollbackOnly = false;
        throw DbError(QStringLiteral("保存未完成，所做的修改已撤销"));
    }
    try {
        endTransaction(true);
    } catch (const DbError &) {
        // A failed commit is followed by a rollback, then the commit's error is rethrown.
        endTransaction(false);
        throw;
    }
}

void Database::rollbackTransaction()
{
    if (m_depth <= 0)
        return;
    if (m_depth > 1) {
        // An inner rollback cannot undo part of the work; it marks the whole transaction so the
        // outermost commit rolls it back.
        m_rollbackOnly = true;
        --m_depth;
        return;
    }
    m_depth = 0;
    m_rollbackOnly = false;
    endTransaction(false);
}

void Database::endTransaction(bool commit)
{
    if (sqlite3 *h = sqliteHandle()) {
        // A failed statement may have ended the transaction already.
        if (sqlite3_get_autocommit(h)) {
            if (commit)
                throw DbError(QStringLiteral("保存未完成，所做的修改已撤销"));
            return;
        }
        if (commit) {
            sqlitedirect::exec(h, QStringLiteral("COMMIT"), {});
        } else {
            // Rollback errors are swallowed, because this runs on error paths whose own error must
            // be the one thrown.
            try {
                sqlitedirect::exec(h, QStringLiteral("ROLLBACK"), {});
            } catch (const DbError &) {
            }
        }
        return;
    }
    QSqlDatabase db = connection();
    if (!commit)
        db.rollback();
    else if (!db.commit())
        throw sqlError(db, db.lastError());
}

Transaction::Transaction(Database &db) : m_db(db)
{
    m_db.beginTransaction();
}

Transaction::~Transaction()
{
    if (!m_done)
        m_db.rollbackTransaction();
}

void Transaction::commit()
{
    // Set first, so that if commitTransaction throws (having already ended the transaction) the
    // destructor does not roll back again.
    m_done = true;
    m_db.commitTransaction();
}
