/*
 * Turns cell text into numbers and numbers into cell text for bill lines. val reads the leading
 * number of a text leniently, takes "&H" and "&O" radix prefixes, and gives 0 where it finds no
 * number or an infinite one. lineAmount multiplies through the decimal helpers. amountText and
 * balanceText format through numberText and add a sign.
 */
#include "BillNumbers.h"

#include "masterdata/FieldInput.h"
#include "platform/db/Decimal.h"
#include "platform/db/ValueText.h"

#include <cmath>
#include <cstdlib>

namespace billnum {
namespace {

// Hexadecimal or octal digits, however many, as the nearest double; 0
// beyond a double's range, as for a decimal number. Octal digits are
// regrouped as hexadecimal ones (four octal digits, twelve bits, make three
// hexadecimal digits) for the C library's reading of hexadecimal numbers.
double radixValue(const QByteArray &digits, int base)
{
    // The "0x0" prefix makes strtod read hexadecimal, and empty digits still read as 0.
    QByteArray hex = "0x0";
    if (base == 16) {
        hex += digits;
    } else {
        // Pads on the left to a multiple of four digits. "17" becomes "0017", which is 15, written
        // as "00f".
        const QByteArray octal = QByteArray((4 - digits.size() % 4) % 4, '0') + digits;
        for (qsizetype i = 0; i < octal.size(); i += 4)
            hex += QByteArray::number(octal.mid(i, 4).toInt(nullptr, 8), 16).rightJustified(3, '0');
    }
    // strtod gives an infinite value when the number overflows, and that is mapped to 0.
    const double v = std::strtod(hex.constData(), nullptr);
    return std::isfinite(v) ? v : 0;
}

} // namespace

double val(const QString &text)
{
    QString s;
    s.reserve(text.size());
    // Whitespace is dropped anywhere, so "1 2" reads as 12.
    for (QChar ch : text) {
        if (ch != QLatin1Char(' ') && ch != QLatin1Char('\t') && ch != QLatin1Char('\n') && ch != QLatin1Char('\r'))
            s += ch;
    }
    if (s.startsWith(QLatin1Char('&')) && s.size() > 1) {
        const QChar kind = s.at(1).toUpper();
        // Any other letter after '&' falls through to the decimal reading, which finds no digits
        // and returns 0.
        const int base = kind == QLatin1Char('H') ? 16 : kind == QLatin1Char('O') ? 8 : 0;
        if (base) {
            QByteArray digits;
            for (int i = 2; i < s.size(); ++i) {
                const int d = s.at(i).isDigit() ? s.at(i).digitValue()
                              : base == 16 && s.at(i).toUpper() >= QLatin1Char('A') && s.at(i).toUpper() <= QLatin1Char('F')
                                  ? s.at(i).toUpper().unicode() - 'A' + 10
                                  : -1;
                // Reading stops at the first character that is not a digit of the base, so "&H1G"
                // reads as 1.
                if (d < 0 || d >= base)
                    break;
                digits += "0123456789ABCDEF"[d];
            }
            return radixValue(digits, base);
        }
    }
    int i = 0;
    const int n = int(s.size());
    QString number;
    if (i < n && (s[i] == QLatin1Char('+') || s[i] == QLatin1Char('-')))
        number += s[i++];
    bool digits = false, point = false;
    // Only the first point counts, so "1.2.3" reads as 1.2.
    while (i < n && (s[i].isDigit() || (s[i] == QLatin1Char('.') && !point))) {
        if (s[i] == QLatin1Char('.'))
            point = true;
        else
            digits = true;
        number += s[i++];
    }
    // A lone sign or point reads as 0.
    if (!digits)
        return 0;
    // 'D' is taken as an exponent mark just like 'E' and written as 'e'. An exponent without
    // digits is dropped, so "2E" reads as 2.
    if (i < n && (s[i].toUpper() == QLatin1Char('E') || s[i].toUpper() == QLatin1Char('D'))) {
        QString exp = QStringLiteral("e");
        int j = i + 1;
        if (j < n && (s[j] == QLatin1Char('+') || s[j] == QLatin1Char('-')))
            exp += s[j++];
        bool expDigits = false;
        while (j < n && s[j].isDigit()) {
            exp += s[j++];
            expDigits = true;
        }
        if (expDigits)
            number += exp;
    }
    const double v = number.toDouble();
    return std::isfinite(v) ? v : 0;
}

bool strictNumber(const QString &text, double *value)
{
    return readPlainNumber(text, value) == NumberInput::Ok;
}

double lineAmount(double qty, double price)
{
    return decimal::product(qty, price);
}

QString amountText(double value)
{
    const QString digits = numberText(std::fabs(value));
    // Positive values get a leading space where negatives get '-'. A negative whose digits come
    // out as "0" shows as " 0".
    return (value < 0 && digits != QLatin1String("0") ? QStringLiteral("-") : QStringLiteral(" ")) + digits;
}

QString balanceText(double value)
{
    QString digits = numberText(std::fabs(value));
    // The leading zero is dropped and positives get no space, so 0.5 shows as ".5" and -0.5 as
    // "-.5".
    if (digits.startsWith(QStringLiteral("0.")))
        digits.remove(0, 1);
    return (value < 0 && digits != QLatin1String("0") ? QStringLiteral("-") : QString()) + digits;
}

} // namespace billnum
