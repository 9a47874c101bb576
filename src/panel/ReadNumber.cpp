// SPDX-License-Identifier: GPL-3.0-or-later
// The panel's reading of the numbers typed into its entries.
#include "OrvaneProgView.h"

#include <QByteArray>

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace orv {
namespace {

// The blanks and digits of the "C" locale.
bool IsCSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsHexDigit(char c) { return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// Whether a number that does not fit a double (digits, point, exponent from
// first to last) is too large rather than too small: where its first digit
// other than 0 stands, plus its exponent (of 10, or of 2 for hexadecimal).
bool Overflows(const char* first, const char* last, bool hex)
{
    const auto isDigit = [hex](char c) { return hex ? IsHexDigit(c) : IsDigit(c); };
    long long place = 0;  // of the leading digit, in digits
    bool seen = false;
    bool point = false;
    const char* p = first;
    for (; p != last && (isDigit(*p) || *p == '.'); ++p) {
        if (*p == '.') {
            point = true;
        } else if (!seen && *p == '0') {
            if (point) --place;
        } else if (!seen) {
            seen = true;
            if (point) --place;
        } else if (!point) {
            ++place;
        }
    }
    long long exponent = 0;
    if (p != last) {
        ++p;  // e, E, p or P
        const bool down = p != last && *p == '-';
        if (p != last && (*p == '+' || *p == '-')) ++p;
        for (; p != last && IsDigit(*p); ++p)
            if (exponent < 1000000000) exponent = exponent * 10 + (*p - '0');
        if (down) exponent = -exponent;
    }
    return (hex ? 4 * place : place) + exponent > 0;
}

}  // namespace

int32_t COrvaneProgView::ReadNumber(const QString& text)
{
    // The C library's reading of a number (strtod in the "C" locale), without
    // its locale: blanks, a sign, then a decimal or 0x hexadecimal number, an
    // infinity or a NaN.
    const QByteArray bytes = text.toLatin1();
    const char* p = bytes.constData();
    const char* const end = p + bytes.size();
    while (p != end && IsCSpace(*p)) ++p;
    bool negative = false;
    if (p != end && (*p == '+' || *p == '-')) negative = *p++ == '-';
    if (p == end || *p == '+' || *p == '-') return 0;
    std::chars_format format = std::chars_format::general;
    if (end - p > 2 && p[0] == '0' && (p[1] == 'x' || p[1] == 'X') &&
        (IsHexDigit(p[2]) || (p[2] == '.' && end - p > 3 && IsHexDigit(p[3])))) {
        p += 2;
        format = std::chars_format::hex;
    }
    double value = 0;
    const auto [stop, error] = std::from_chars(p, end, value, format);
    if (error == std::errc::invalid_argument) return 0;
    if (error == std::errc::result_out_of_range)
        value = Overflows(p, stop, format == std::chars_format::hex) ? HUGE_VAL : 0.0;
    if (negative) value = -value;
    // A number beyond 32 bits saturates; the range checks then refuse it.
    if (std::isnan(value)) return 0;
    if (value >= 2147483647.0) return std::numeric_limits<int32_t>::max();
    if (value <= -2147483648.0) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(std::trunc(value));
}

}  // namespace orv
