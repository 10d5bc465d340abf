/*
 * Builds a Roman numeral by taking table values from the largest down and appending their text.
 */
#include "kit/ui/roman_number_utility.h"

#include <array>
#include <utility>

namespace Quendar::Core::Utils {

namespace {
// Largest first; the walk takes each entry while the rest is at least its value.
constexpr std::array<std::pair<int32_t, const char*>, 30> kNumerals = {{
    {3000, "MMM"}, {2000, "MM"}, {1000, "M"}, {900, "CM"},  {800, "DCCC"}, {700, "DCC"},
    {600, "DC"},   {500, "D"},   {400, "CD"}, {300, "CCC"}, {200, "CC"},   {100, "C"},
    {90, "XC"},    {80, "LXXX"}, {70, "LXX"}, {60, "LX"},   {50, "L"},     {40, "XL"},
    {30, "XXX"},   {20, "XX"},   {10, "X"},   {9, "IX"},    {8, "VIII"},   {7, "VII"},
    {6, "VI"},     {5, "V"},     {4, "IV"},   {3, "III"},   {2, "II"},     {1, "I"},
}};
}  // namespace

std::string RomanNumberUtility::IntToRoman(int32_t number) {
    std::string text;
    int32_t rest = number;
    // For 1994 the walk takes 1000, 900, 90 and 4, which gives MCMXCIV.
    for (const auto& [value, numeral] : kNumerals) {
        // Up to 3999 an entry is taken at most once. Beyond that 3000 can repeat: 6000 gives MMM
        // twice. Zero and negative numbers are below the last entry, so nothing is added.
        while (rest >= value) {
            text += numeral;
            if (rest == value) return text;
            rest -= value;
        }
    }
    return text;
}

}  // namespace Quendar::Core::Utils
