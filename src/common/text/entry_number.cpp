/*
 * Reduces the typed number modulo the list length while reading it, then shifts it to a 0-based
 * position.
 */
#include "common/text/entry_number.h"

#include <QChar>
#include <QVector>

namespace qm::text {

std::optional<qsizetype> entry_position(const QString &text, qsizetype count)
{
    if (text.isEmpty() || count < 1)
        return std::nullopt;
    // The number modulo count, digit by digit, so any length works.
    quint64 rest = 0;
    // A rest of 0 also comes from multiples of count, so zero itself needs its own flag.
    bool nonzero = false;
    const auto digits = text.toUcs4();
    for (const uint cp : digits) {
        if (QChar::category(cp) != QChar::Number_DecimalDigit)
            return std::nullopt;
        const int d = QChar::digitValue(cp);
        if (d < 0 || d > 9)
            return std::nullopt;
        nonzero = nonzero || d != 0;
        rest = (rest * 10 + quint64(d)) % quint64(count);
    }
    if (!nonzero)
        return std::nullopt;
    // Adding count before subtracting 1 keeps the unsigned value from wrapping below zero: "12" in
    // a list of 5 leaves 2 and gives position 1, "10" leaves 0 and gives 4.
    return qsizetype((rest + quint64(count) - 1) % quint64(count));
}

} // namespace qm::text
