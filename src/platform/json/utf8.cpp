/*
 * Checks and repairs UTF-8 by walking the text. ASCII bytes are stepped over directly; at any
 * other byte Utf8SequenceAt answers the length of the sequence, or 0 with the number of bytes to
 * give up. IsValidUtf8 stops at the first failure, while AppendValidUtf8 writes one replacement
 * character for it and goes on.
 */
#include "platform/json/utf8.h"

namespace platform::json {

namespace detail {

// `text` must not be empty, since its first byte is read at once. `bad` is set only when the
// answer is 0.
size_t Utf8SequenceAt(std::string_view text, size_t& bad) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;   // overlong
        if (lead == 0xED) high = 0x9F;  // surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;   // overlong
        if (lead == 0xF4) high = 0x8F;  // past U+10FFFF
    } else {
        bad = 1;
        return 0;
    }
    for (size_t i = 1; i < length; ++i) {
        const bool ok = i < text.size() &&
                        (i == 1 ? byte(i) >= low && byte(i) <= high : byte(i) >= 0x80 && byte(i) <= 0xBF);
        if (!ok) {
            // The bytes before the failing one are given up together, and the failing one is
            // looked at again: E2 82 41 sets bad to 2, and the 41 is then kept as "A".
            bad = i;
            return 0;
        }
    }
    return length;
}

}  // namespace detail

bool IsValidUtf8(std::string_view text) {
    size_t i = 0;
    while (i < text.size()) {
        if (static_cast<unsigned char>(text[i]) < 0x80) {
            ++i;
            continue;
        }
        size_t bad = 0;
        size_t n = detail::Utf8SequenceAt(text.substr(i), bad);
        if (n == 0) return false;
        i += n;
    }
    return true;
}

size_t AppendValidUtf8(std::string& out, std::string_view text) {
    size_t replaced = 0;
    // Start of the valid text not yet copied, so whole stretches are appended at once.
    size_t run = 0;
    size_t i = 0;
    while (i < text.size()) {
        if (static_cast<unsigned char>(text[i]) < 0x80) {
            ++i;
            continue;
        }
        size_t bad = 0;
        size_t n = detail::Utf8SequenceAt(text.substr(i), bad);
        if (n) {
            i += n;
            continue;
        }
        out.append(text.data() + run, i - run);
        out += kReplacementCharacter;
        ++replaced;
        i += bad;
        run = i;
    }
    out.append(text.data() + run, text.size() - run);
    return replaced;
}

std::string ToValidUtf8(std::string_view text, size_t* replaced) {
    std::string out;
    out.reserve(text.size());
    size_t n = AppendValidUtf8(out, text);
    if (replaced) *replaced = n;
    return out;
}

}  // namespace platform::json
