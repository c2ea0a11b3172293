#pragma once

#include <QString>

// Codes compare as the tables compare them. On the embedded database their
// text columns are COLLATE NOCASE, which makes the ASCII letters A-Z and
// a-z one and leaves every other character itself ("Ä" is not "ä", "Ａ" is
// not "ａ"). On SQL Server the database's collation (case-, width- and
// kana-insensitive, accent-sensitive) takes "ABC", "abc", "ＡＢＣ" and
// "ABC " for one code, and "カ" for "か".
enum class CodeRules { Embedded, Server };

// The rules of the database the program works on; set when it is opened.
void setCodeRules(CodeRules rules);

// The key under which codes that the tables take for one are one
// ("aBÄ" → "abÄ").
QString codeKey(const QString &code);
// Whether the tables take a and b for one code.
bool sameCode(const QString &a, const QString &b);

// The longest code (a record's key, a bill's or voucher's number) the
// windows accept, in characters: what a server's code column holds whatever
// the characters (each of at most four bytes), so a code is kept alike on
// both kinds of database.
inline constexpr int MaxCodeLength = 50;
bool codeTooLong(const QString &code);
// What the windows say of a longer code.
QString codeTooLongText();
