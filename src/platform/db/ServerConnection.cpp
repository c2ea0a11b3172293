/*
 * Builds the ODBC connection string for the server database from its Setup.ini settings, and
 * checks the database's code page before it is worked on. connectionString first rejects '}' in
 * any setting, then splits ServerName through parseServerName and braces each value. The row from
 * collationQuery goes to codePageRefusal, which reads the code page through codePageOf; codePageOf
 * also copes with the raw bytes a driver may hand over.
 */
#include "ServerConnection.h"

#include "DbError.h"

#include <QVariant>

// Doubling each '}' keeps it inside the braces: "a}b;c" becomes "{a}}b;c}".
QString odbcQuote(const QString &value)
{
    QString v = value;
    v.replace(QLatin1Char('}'), QStringLiteral("}}"));
    return QLatin1Char('{') + v + QLatin1Char('}');
}

namespace serverdb {

ServerAddress parseServerName(const QString &serverName)
{
    const QString name = serverName.trimmed();
    ServerAddress a;
    // The last comma separates the port: "db1,1500" gives host db1 and port 1500.
    const qsizetype comma = name.lastIndexOf(QLatin1Char(','));
    a.host = (comma < 0 ? name : name.left(comma)).trimmed();
    // This also catches a name that is only a port, such as ",1433".
    if (a.host.isEmpty())
        throw DbError(QStringLiteral("Setup.ini 中没有填写数据库服务器的名称（ServerName）。"));
    if (comma >= 0) {
        bool isNumber = false;
        // A non-number, 0 or anything above 65535 throws, and the message quotes the whole trimmed
        // name.
        a.port = name.mid(comma + 1).trimmed().toInt(&isNumber);
        if (!isNumber || a.port < 1 || a.port > 65535)
            throw DbError(QStringLiteral("Setup.ini 中数据库服务器“%1”的端口号不正确：逗号后应是 1 到 65535 之间的数字。")
                              .arg(name));
    } else if (!a.host.contains(QLatin1Char('\\'))) {
        // An instance name without a port leaves the port at 0, so PORT is left out and the driver
        // finds the port.
        a.port = DefaultPort;
    }
    return a;
}

QString connectionString(const QString &serverName, const QString &dbName, const QString &password)
{
    // Each value is held by reference to its argument and paired with its key and noun for the
    // message.
    const struct {
        const char *key, *noun;
        const QString &value;
    } settings[] = {{"ServerName", "服务器名称", serverName}, {"DbName", "数据库名称", dbName}, {"Password", "密码", password}};
    for (const auto &setting : settings) {
        // This check runs before ServerName is parsed, so a '}' is reported ahead of a bad port.
        if (setting.value.contains(QLatin1Char('}')))
            throw DbError(QStringLiteral("Setup.ini 中的 %1（%2）含有字符“}”，连接数据库服务器时无法原样传递。请换用不含“}”的%2。")
                              .arg(QString::fromLatin1(setting.key), QString::fromUtf8(setting.noun)));
    }
    const ServerAddress a = parseServerName(serverName);
    QString s = QStringLiteral("DRIVER=%1;SERVER=%2;").arg(odbcQuote(QString::fromLatin1(OdbcDriver)), odbcQuote(a.host));
    if (a.port != 0)
        s += QStringLiteral("PORT=%1;").arg(a.port);
    // The database name is trimmed but the password is passed exactly as given; the login is
    // always sa.
    return s + QStringLiteral("TDS_Version=%1;ClientCharset=%2;DATABASE=%3;UID=sa;PWD=%4;")
                   .arg(QString::fromLatin1(TdsVersion), QString::fromLatin1(ClientCharset),
                        odbcQuote(dbName.trimmed()), odbcQuote(password));
}

QString collationQuery()
{
    // Both properties come as sql_variant, which the ODBC driver hands over
    // as the variant's raw bytes: each is converted to a plain type here.
    return QStringLiteral("select convert(nvarchar(128),databasepropertyex(db_name(),'Collation')) as Collation,"
                          "convert(int,collationproperty(convert(nvarchar(128),databasepropertyex(db_name(),'Collation')),"
                          "'CodePage')) as CodePage");
}

int codePageOf(const QVariant &value)
{
    // An int sql_variant that reached us unconverted: its four bytes, the
    // lowest first.
    if (value.typeId() == QMetaType::QByteArray) {
        const QByteArray b = value.toByteArray();
        // Any other length is not an int sql_variant and gives 0.
        if (b.size() != 4)
            return 0;
        // Lowest byte first: E9 FD 00 00 gives 0xFDE9, which is 65001.
        return int(quint32(quint8(b[0])) | quint32(quint8(b[1])) << 8 | quint32(quint8(b[2])) << 16
                   | quint32(quint8(b[3])) << 24);
    }
    bool isNumber = false;
    // A value that does not convert to a number gives 0, which the refusal below then rejects.
    const int page = value.toInt(&isNumber);
    return isNumber ? page : 0;
}

QString codePageRefusal(const QString &dbName, const QString &collation, const QVariant &codePageValue)
{
    const int codePage = codePageOf(codePageValue);
    // Only 65001 and 936 pass. Every other page, including 0 for an unreadable value, yields the
    // message naming the collation, or a placeholder word when it is empty.
    if (codePage == 65001 || codePage == 936)
        return QString();
    return QStringLiteral("数据库“%1”的排序规则是 %2（代码页 %3），保存不了中文。"
                          "请用本系统的建库工具在 SQL Server 2019 或更高版本上建立数据库（UTF-8 排序规则），"
                          "或使用代码页为 936 的中文排序规则的数据库。")
        .arg(dbName, collation.isEmpty() ? QStringLiteral("未知") : collation, QString::number(codePage));
}

} // namespace serverdb
