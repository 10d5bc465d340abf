/*
 * Builds diagnostic texts for lists of lines and for single bytes in binary.
 */
#include "core/logging/log_utility.h"

namespace Quendar::Core {

std::string LogUtility::DumpLines(const std::vector<std::string>& list) {
    std::string out = "(";
    for (size_t i = 0; i < list.size(); ++i) {
        if (i) out += "\n ";
        out += list[i];
    }
    return out + ")";
}

std::string LogUtility::Dump(uint8_t b, int width) {
    char digits[8];
    int n = 0;
    // Fills digits from the end, lowest bit first; testing after the step gives 0 one digit. For 5
    // and width 8, n is 3 and five zeros go in front: 00000101.
    do {
        digits[7 - n++] = static_cast<char>('0' + (b & 1));
        b = static_cast<uint8_t>(b >> 1);
    } while (b != 0);
    std::string bits(width > n ? static_cast<size_t>(width - n) : 0, '0');
    bits.append(digits + 8 - n, static_cast<size_t>(n));
    return bits;
}

}  // namespace Quendar::Core
