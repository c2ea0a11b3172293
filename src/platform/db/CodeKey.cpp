/*
 * Keys and compares codes as the open database's tables do. setCodeRules stores the choice in a
 * file-wide flag, and codeKey and sameCode read that flag on every call, so it must be set before
 * codes are compared. Embedded rules fold only ASCII letters; server rules build the key in
 * serverKey. codeTooLong counts a surrogate pair as one character.
 */
#include "CodeKey.h"

namespace {

CodeRules g_rules = CodeRules::Embedded;

char16_t folded(char16_t c)
{
    // Only 'A'..'Z' move by 32 ('Q' 0x51 becomes 'q' 0x71); 'Ä' and 'Ａ' stay as they are.
    return c >= u'A' && c <= u'Z' ? char16_t(c + (u'a' - u'A')) : c;
}

// The server's key: trailing blanks dropped, full- and half-width forms as
// their plain characters, katakana as hiragana, case folded, canonically
// composed.
QString serverKey(const QString &code)
{
    qsizetype end = code.size();
    // Only U+0020 at the end is dropped, so "ABC " keys as "abc" while leading blanks and tabs
    // stay.
    while (end > 0 && code.at(end - 1) == QLatin1Char(' '))
        --end;
    QString key;
    key.reserve(end);
    for (qsizetype i = 0; i < end; ++i) {
        QChar c = code.at(i);
        if (c.decompositionTag() == QChar::Wide || c.decompositionTag() == QChar::Narrow) {
            const QString plain = c.decomposition();
            // A form whose decomposition is longer than one character is kept as it is.
            if (plain.size() == 1)
                c = plain.at(0);
        }
        // Subtracting 0x60 maps the katakana range onto the hiragana one: ァ 0x30A1 becomes ぁ
        // 0x3041.
        if (c.unicode() >= 0x30A1 && c.unicode() <= 0x30F6) // katakana ァ..ヶ
            c = QChar(char16_t(c.unicode() - 0x60));
        key += c;
    }
    return key.toCaseFolded().normalized(QString::NormalizationForm_C);
}

} // namespace

void setCodeRules(CodeRules rules)
{
    g_rules = rules;
}

QString codeKey(const QString &code)
{
    if (g_rules == CodeRules::Server)
        return serverKey(code);
    QString key = code;
    for (QChar &c : key)
        c = QChar(folded(c.unicode()));
    return key;
}

bool sameCode(const QString &a, const QString &b)
{
    if (g_rules == CodeRules::Server)
        return serverKey(a) == serverKey(b);
    // Folding keeps the length, so codes of different lengths never match.
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (folded(a[i].unicode()) != folded(b[i].unicode()))
            return false;
    return true;
}

bool codeTooLong(const QString &code)
{
    const QString t = code.trimmed();
    // No more UTF-16 units than the limit means no more characters, so nothing is counted.
    if (t.size() <= MaxCodeLength)
        return false;
    qsizetype characters = 0;
    // Skipping low surrogates counts a pair once: 51 units holding one pair are 50 characters,
    // which is not too long.
    for (qsizetype i = 0; i < t.size(); ++i)
        if (!t.at(i).isLowSurrogate())
            ++characters;
    return characters > MaxCodeLength;
}

QString codeTooLongText()
{
    return QStringLiteral("编号不能超过%1个字符！").arg(MaxCodeLength);
}
