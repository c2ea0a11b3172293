/*
 * Stores one result column as a 64-bit word per row, with a kind for each row. The word holds an
 * integer, a double's bits, a bool, a text's offset into m_text shifted above its length, or an
 * index into m_other. Per-row kinds are written out only once mix is called; until then the kind
 * of every row is m_first. Each append also feeds the note functions, which keep the widest real,
 * the heaviest distinct text shapes and the integer range, and widestTexts returns these as sample
 * texts for sizing the column.
 */
#include "ResultColumn.h"

#include "ValueText.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstring>

namespace {

// What a character takes across, in hundredths of an em, as in a common
// sans-serif face, by its UTF-8 byte: printable ASCII as drawn; the first
// byte of a two-byte character as a letter, of a longer one (Chinese, full
// width) as a whole em; a byte inside a character nothing.
constexpr std::array<quint8, 256> kByteWeight = [] {
    // Zero-initialised, so continuation bytes 0x80–0xBF weigh nothing.
    std::array<quint8, 256> w{};
    constexpr quint8 ascii[95] = {
        32, 40, 46, 84, 64, 95, 78, 27, 39, 39, 50, 84, 32, 36, 32, 34, //  !"#$%&'()*+,-./
        64, 64, 64, 64, 64, 64, 64, 64, 64, 64, 34, 34, 84, 84, 84, 53, // 0-9 :;<=>?
        100, 68, 69, 70, 77, 63, 58, 77, 75, 29, 29, 66, 56, 86, 75, 79, // @A-O
        60, 79, 69, 63, 61, 73, 68, 99, 69, 61, 69, 39, 34, 39, 84, 50, // P-Z [\]^_
        50, 61, 63, 55, 63, 62, 35, 63, 63, 28, 28, 58, 28, 97, 63, 61, // `a-o
        63, 63, 41, 52, 39, 63, 59, 82, 59, 59, 52, 64, 34, 64, 84};    // p-z {|}~
    for (int b = 0; b < 128; ++b)
        w[b] = b >= 32 && b < 127 ? ascii[b - 32] : 50;
    for (int b = 0xC0; b < 0x100; ++b)
        w[b] = b < 0xE0 ? 60 : 100;
    return w;
}();
// The largest entry in the table, so bytes × 100 bounds any text's weight.
constexpr qint64 kHeaviestByte = 100;

} // namespace

void ResultColumn::appendReal(double v)
{
    noteReal(v);
    // The double's bits are stored unchanged, so value() returns exactly the double that was
    // appended.
    push(Real, std::bit_cast<quint64>(v));
}

void ResultColumn::appendText(const char *utf8, qsizetype bytes)
{
    // Texts too long for the text blocks are kept as QStrings in m_other, and the word holds their
    // index.
    if (bytes > TextBlocks::kLongest) {
        noteText(utf8, bytes);
        m_other.append(QVariant(QString::fromUtf8(utf8, bytes)));
        push(Other, quint64(m_other.size() - 1));
        return;
    }
    // A text equal to the row directly above reuses that row's word and stores no bytes;
    // non-adjacent repeats are stored again.
    if (!m_word.isEmpty() && kindAt(size() - 1) == Text) {
        const quint64 above = m_word.last();
        if (textIs(above, utf8, bytes)) {
            push(Text, above);
            return;
        }
    }
    noteText(utf8, bytes);
    // The offset returned by m_text.append goes above kLengthBits, and the byte length goes in the
    // low bits.
    push(Text, (m_text.append(utf8, bytes) << kLengthBits) | quint64(bytes));
}

void ResultColumn::append(const QVariant &v)
{
    if (!v.isValid()) {
        appendNull();
        return;
    }
    // A null of any type goes to m_other, so its type is kept; only an invalid QVariant becomes
    // Null.
    if (!v.isNull()) {
        switch (v.typeId()) {
        case QMetaType::LongLong:
            appendInteger(v.toLongLong());
            return;
        case QMetaType::Double:
            appendReal(v.toDouble());
            return;
        case QMetaType::Bool:
            appendBool(v.toBool());
            return;
        case QMetaType::QString: {
            // Strings are stored as UTF-8 and rebuilt as a QString on every read.
            const QByteArray utf8 = v.toString().toUtf8();
            appendText(utf8.constData(), utf8.size());
            return;
        }
        default:
            break;
        }
    }
    noteOther(v);
    m_other.append(v);
    push(Other, quint64(m_other.size() - 1));
}

QVariant ResultColumn::value(qsizetype row) const
{
    // A row out of range reads as an invalid QVariant.
    if (row < 0 || row >= size())
        return QVariant();
    const quint64 w = m_word.at(row);
    switch (kindAt(row)) {
    case Integer:
        return QVariant(qlonglong(w));
    case Real:
        return QVariant(std::bit_cast<double>(w));
    case Bool:
        return QVariant(w != 0);
    case Text:
        return QVariant(QString::fromUtf8(m_text.at(w >> kLengthBits), qsizetype(w & kMaxLength)));
    case Other:
        return m_other.at(qsizetype(w));
    default:
        return QVariant();
    }
}

bool ResultColumn::isNull(qsizetype row) const
{
    if (row < 0 || row >= size())
        return true;
    switch (kindAt(row)) {
    case Null:
        return true;
    // m_other can hold typed nulls, which read as null here.
    case Other: {
        const QVariant &v = m_other.at(qsizetype(m_word.at(row)));
        return !v.isValid() || v.isNull();
    }
    default:
        return false;
    }
}

void ResultColumn::appendFrom(const ResultColumn &from, qsizetype row)
{
    const quint64 w = from.m_word.at(row);
    switch (from.kindAt(row)) {
    case Integer: appendInteger(qint64(w)); break;
    case Real: appendReal(std::bit_cast<double>(w)); break;
    case Bool: appendBool(w != 0); break;
    // The bytes are copied into this column's own blocks, because the word's offset only means
    // something in the source column.
    case Text: appendText(from.m_text.at(w >> kLengthBits), qsizetype(w & kMaxLength)); break;
    case Other: append(from.m_other.at(qsizetype(w))); break;
    default: appendNull(); break;
    }
}

bool ResultColumn::sameValue(qsizetype row, qsizetype other) const
{
    const Kind kind = kindAt(row);
    const quint64 a = m_word.at(row), b = m_word.at(other);
    if (kind != kindAt(other))
        return false;
    switch (kind) {
    case Null: return true;
    // Equal words share the same stored bytes; otherwise the bytes are compared, since repeats
    // that are not adjacent are stored separately.
    case Text: return a == b || textIs(a, m_text.at(b >> kLengthBits), qsizetype(b & kMaxLength));
    case Other: return m_other.at(qsizetype(a)) == m_other.at(qsizetype(b));
    default: return a == b;
    }
}

bool ResultColumn::textIs(quint64 word, const char *utf8, qsizetype bytes) const
{
    // An empty text lies nowhere: there is nothing to compare.
    return (word & kMaxLength) == quint64(bytes)
           && (bytes == 0 || std::memcmp(m_text.at(word >> kLengthBits), utf8, size_t(bytes)) == 0);
}

bool ResultColumn::number(qsizetype row, double *v) const
{
    if (row < 0 || row >= size())
        return false;
    const quint64 w = m_word.at(row);
    switch (kindAt(row)) {
    case Integer:
        *v = double(qint64(w));
        return true;
    case Real:
        *v = std::bit_cast<double>(w);
        return true;
    case Other:
        // Only number-typed values that are not null yield a number.
        if (!isNumberValue(m_other.at(qsizetype(w))) || m_other.at(qsizetype(w)).isNull())
            return false;
        *v = m_other.at(qsizetype(w)).toDouble();
        return true;
    default:
        return false;
    }
}

void ResultColumn::mix(Kind kind)
{
    // Until now the column held one kind, so every earlier row is written out as m_first before
    // the new kind is added.
    for (qsizetype row = 0; row < size(); ++row)
        m_kind.append(m_first);
    m_kind.append(kind);
    m_mixed = true;
}

void ResultColumn::squeeze()
{
    m_kind.squeeze();
    m_word.squeeze();
    m_text.squeeze();
    m_other.squeeze();
}

void ResultColumn::noteReal(double v)
{
    // Of numbers as long, the one of most digits is the widest: a sign and a
    // decimal point are narrower than a digit.
    const int weight = 4 * numberTextLength(v) - (v < 0) - (v != std::trunc(v));
    if (weight > m_widestRealWeight) {
        m_widestRealWeight = weight;
        m_widestReal = size();
    }
}

void ResultColumn::noteText(const char *utf8, qsizetype bytes)
{
    // A text no heavier than the lightest kept, however heavy its bytes, is
    // passed over unread.
    const bool full = m_heavyCount == kCandidates;
    // bytes × 100 is the most a text can weigh, so when the list is full and this bound cannot
    // beat the lightest kept, the bytes are never summed.
    if (full && bytes * kHeaviestByte <= m_heaviest[0].weight)
        return;
    qint64 weight = 0;
    for (qsizetype i = 0; i < bytes; ++i)
        weight += kByteWeight[quint8(utf8[i])];
    if (full && weight <= m_heaviest[0].weight)
        return;
    // Texts of one shape weigh the same (every digit weighs alike) and have
    // one hash of their bytes with every digit read as 0 (FNV-1a, 64 bits;
    // two shapes of one weight share it once in 2^64): the first of them
    // stands for all.
    quint64 shape = 14695981039346656037ull ^ quint64(bytes);
    for (qsizetype i = 0; i < bytes; ++i) {
        const quint8 b = quint8(utf8[i]);
        // The unsigned subtraction is below 10 only for '0'..'9', so "12.50" and "98.31" hash
        // alike.
        shape = (shape ^ (quint8(b - '0') < 10 ? quint8('0') : b)) * 1099511628211ull;
    }
    Candidate *const begin = m_heaviest, *const end = m_heaviest + m_heavyCount;
    // m_heaviest is sorted by ascending weight; at is the first entry that is not lighter than
    // this text.
    Candidate *at = std::lower_bound(begin, end, weight, [](const Candidate &c, qint64 w) { return c.weight < w; });
    for (const Candidate *c = at; c != end && c->weight == weight; ++c)
        if (c->shape == shape)
            return;
    if (full) {
        // When full, the lightest entry at index 0 drops out, the lighter ones shift down and the
        // new entry goes just before at.
        std::move(begin + 1, at, begin);
        --at;
    } else {
        // When not full, the heavier entries shift up one place to make room.
        std::move_backward(at, end, end + 1);
        ++m_heavyCount;
    }
    *at = Candidate{weight, shape, size()};
}

void ResultColumn::noteOther(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return;
    if (!isNumberValue(v)) {
        // One non-number value in m_other stops m_other from counting as numbers.
        m_otherNumbersOnly = false;
        return;
    }
    const int type = v.typeId();
    // A number kept in m_other still feeds the width tracking.
    if (type == QMetaType::Double || type == QMetaType::Float)
        noteReal(v.toDouble());
    else
        noteInteger(v.toLongLong());
}

bool ResultColumn::holdsNumbers() const
{
    const quint8 numbers = (1u << Integer) | (1u << Real);
    const quint8 others = m_otherNumbersOnly ? (1u << Other) : 0;
    const bool someNumber = (m_kinds & numbers) || m_widestReal >= 0 || m_minInteger <= m_maxInteger;
    // Any kind other than integers, reals, nulls and number-only m_other values makes the column
    // non-numeric.
    return someNumber && (m_kinds & ~(numbers | others | (1u << Null))) == 0;
}

QStringList ResultColumn::widestTexts() const
{
    QStringList texts;
    // The two extremes of the integer range stand for every integer; for example, -5 and 120.
    if (m_minInteger <= m_maxInteger)
        texts << QString::number(m_minInteger) << QString::number(m_maxInteger);
    if (m_widestReal >= 0)
        texts << valueText(value(m_widestReal));
    for (int i = 0; i < m_heavyCount; ++i)
        texts << valueText(value(m_heaviest[i].row));
    // Both bool texts are added, since either one may be shown.
    if (m_kinds & (1u << Bool))
        texts << valueText(true) << valueText(false);
    return texts;
}
