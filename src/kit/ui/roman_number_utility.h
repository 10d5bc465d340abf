#pragma once

#include <cstdint>
#include <string>

namespace Quendar::Core::Utils {

class RomanNumberUtility {
public:
    RomanNumberUtility() = delete;

    // The numeral of 1 to 3999 the standard way; larger numbers repeat the thousands (4000 is
    // MMMM); 0 and negative numbers give the empty text.
    static std::string IntToRoman(int32_t number);
};

}  // namespace Quendar::Core::Utils
