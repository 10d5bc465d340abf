/*
 * Builds the escaped text byte by byte; bytes from 0x80 up pass through unchanged, so UTF-8
 * letters survive.
 */
#include "core/csv/escaped_bytes.h"

namespace Quendar::Core::Scripts::Utility::CSV {

std::string EscapedBytes(std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(text.size());
    for (char ch : text) {
        // As a signed char, a byte above 0x7f would compare below 0x20 and be escaped.
        const auto c = static_cast<unsigned char>(ch);
        if (c >= 0x20 && c != 0x7f) {
            out += ch;
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else {
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 0xf];
        }
    }
    return out;
}

}  // namespace Quendar::Core::Scripts::Utility::CSV
