/*
 * Converts UTF-8 text to lower-case words joined by a separator, as in "HelloWorld" to
 * "hello_world". The input is decoded to code points first, so that case tests and the look at the
 * next character work on whole characters. A small state machine then remembers what came before,
 * decides where a separator goes, and encodes each result straight into the output.
 */
#include "core/utilities/string_utilities.h"

#include <locale.h>
#include <wctype.h>
#include <clocale>
#include <cwctype>
#include <vector>

namespace Quendar::Core {
namespace {

// Unicode case tests without touching the process locale: a private C.UTF-8 locale object,
// and plain ASCII when the system has none.
locale_t CaseLocale() {
    // Created once, on first use, and kept for the life of the process. A failed creation is
    // remembered as null, and then letters outside ASCII keep their case.
    static const locale_t loc = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
    return loc;
}

bool IsUpper(char32_t c) {
    if (c < 0x80) return c >= U'A' && c <= U'Z';
    const locale_t loc = CaseLocale();
    return loc != static_cast<locale_t>(nullptr) && iswupper_l(static_cast<wint_t>(c), loc);
}

char32_t ToLower(char32_t c) {
    if (c < 0x80) return (c >= U'A' && c <= U'Z') ? c + 32 : c;
    const locale_t loc = CaseLocale();
    return loc != static_cast<locale_t>(nullptr)
               ? static_cast<char32_t>(towlower_l(static_cast<wint_t>(c), loc))
               : c;
}

// Lenient UTF-8 decoding: a malformed byte stands for itself as U+FFFD.
std::vector<char32_t> Decode(std::string_view s) {
    std::vector<char32_t> out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        // The leading bits give the sequence length; 0 marks a byte that cannot start a character,
        // such as a stray continuation byte.
        int len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
        char32_t c = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
        // The length is checked against the end of the text here, so the loop below never reads
        // past it.
        bool ok = len > 0 && i + static_cast<size_t>(len) <= s.size();
        for (int k = 1; ok && k < len; ++k) {
            const auto cb = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
            ok = (cb & 0xC0) == 0x80;
            c = (c << 6) | (cb & 0x3F);
        }
        if (!ok) {
            out.push_back(U'\uFFFD');
            // Skipping one byte, not the announced length, keeps a valid character that follows a
            // broken lead: C3 41 gives U+FFFD and then "A".
            ++i;
            continue;
        }
        out.push_back(c);
        i += static_cast<size_t>(len);
    }
    return out;
}

void Encode(char32_t c, std::string& out) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

}  // namespace

std::string StringUtilities::ToSeparatedCase(std::string_view s, char32_t separator) {
    if (s.empty()) return std::string(s);
    const std::vector<char32_t> chars = Decode(s);
    std::string out;
    out.reserve(s.size() + 4);
    auto state = SeparatedCaseState::Start;
    for (size_t i = 0; i < chars.size(); ++i) {
        const char32_t c = chars[i];
        if (c == Whitespace) {
            // A space only marks a pending break, written when the next word begins. Runs of
            // spaces thus give one separator, and leading or trailing spaces give none.
            if (state != SeparatedCaseState::Start) state = SeparatedCaseState::NewWord;
        } else if (IsUpper(c)) {
            bool separate = state == SeparatedCaseState::Lower || state == SeparatedCaseState::NewWord;
            // Inside a run of capitals, the one before a non-capital starts a new word: in
            // "XMLParser" the P is followed by "a", giving "xml_parser". A capital that ends the
            // text stays with its run.
            if (state == SeparatedCaseState::Upper && i > 0 && i + 1 < chars.size()) {
                const char32_t next = chars[i + 1];
                separate = !IsUpper(next) && next != separator;
            }
            if (separate) Encode(separator, out);
            Encode(ToLower(c), out);
            state = SeparatedCaseState::Upper;
        } else if (c == separator) {
            Encode(separator, out);
            // Going back to Start stops a second separator before the next word, so "Snake_Case"
            // gives "snake_case".
            state = SeparatedCaseState::Start;
        } else {
            if (state == SeparatedCaseState::NewWord) Encode(separator, out);
            Encode(c, out);
            state = SeparatedCaseState::Lower;
        }
    }
    return out;
}

}  // namespace Quendar::Core
