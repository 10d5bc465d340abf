/*
 * Scans a label once from left to right, gathering characters in a buffer that becomes a span when
 * a recognised tag changes the style. Colours and sizes nest on stacks, while alignment, line
 * height and gradient hold one current value that the closing tag resets. Each branch flushes
 * before it changes the style, so the text already gathered keeps the old one. A tag that no
 * branch accepts is put out as characters.
 */
#include "platform/ui/rich_text.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace platform {

namespace {

std::string Lower(std::string_view s) {
    std::string out(s);
    // The parameter is unsigned because tolower is undefined for negative values, which a plain
    // char can hold for bytes above 127.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

std::string_view Unquote(std::string_view v) {
    // The length test keeps a lone quote from counting as both the opening and the closing one.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

bool ParseNumber(std::string_view v, float& out) {
    v = Unquote(v);
    if (!v.empty() && v.back() == '%') return false;  // relative sizes are not used by our labels
    if (v.size() > 2 && Lower(v.substr(v.size() - 2)) == "px") v.remove_suffix(2);
    auto r = std::from_chars(v.data(), v.data() + v.size(), out);
    // The whole value must be used up: "12abc" is refused although `out` already holds 12, so
    // callers may use `out` only on true.
    return r.ec == std::errc() && r.ptr == v.data() + v.size();
}

}  // namespace

std::vector<TextSpan> ParseRichText(std::string_view text, Color baseColor, float baseSize, bool richText) {
    std::vector<TextSpan> spans;
    // The first entry of each stack is the base style and is never popped, so back() is valid even
    // after surplus closing tags.
    std::vector<Color> colors{baseColor};
    std::vector<float> sizes{baseSize};
    int align = -1;
    float lineHeight = -1;
    std::string gradient;
    std::string pending;
    auto flush = [&] {
        if (pending.empty()) return;
        spans.push_back(
            {std::move(pending), colors.back(), sizes.back(), false, {}, align, lineHeight, gradient});
        // A moved-from string has an unspecified content, so it is emptied before reuse.
        pending.clear();
    };
    size_t i = 0;
    while (i < text.size()) {
        char ch = text[i];
        if (!richText || ch != '<') {
            pending += ch;
            ++i;
            continue;
        }
        size_t close = text.find('>', i + 1);
        if (close == std::string_view::npos) {
            // With no '>' left, no further tag can close, so the rest is text.
            pending.append(text.substr(i));
            break;
        }
        std::string_view body = text.substr(i + 1, close - i - 1);
        std::string lower = Lower(body);
        bool handled = false;
        if (lower.starts_with("color=") || (lower.starts_with("#") && lower.size() > 1)) {
            // Lower keeps the length, so a prefix matched in the lower-case copy has the same
            // offset in the original.
            std::string_view value = lower.starts_with("#") ? body : Unquote(body.substr(6));
            if (auto c = Color::FromHex(value)) {
                flush();
                // A tag sets the colour but never shows more than the text's own opacity, so a
                // coloured text still fades with its graphic.
                c->a = std::min(c->a, baseColor.a);
                colors.push_back(*c);
                handled = true;
            }
        } else if (lower == "/color") {
            flush();
            if (colors.size() > 1) colors.pop_back();
            handled = true;
        } else if (lower.starts_with("size=")) {
            float v;
            if (ParseNumber(body.substr(5), v) && v > 0) {
                flush();
                sizes.push_back(v);
                handled = true;
            }
        } else if (lower == "/size") {
            flush();
            if (sizes.size() > 1) sizes.pop_back();
            handled = true;
        } else if (lower.starts_with("align=")) {
            std::string_view v = Unquote(std::string_view(lower).substr(6));
            // An unknown word gives -2, as -1 already means the label's own alignment.
            int a = v == "left" ? 0 : v == "center" ? 1 : v == "right" ? 2 : -2;
            if (a >= 0) {
                flush();
                align = a;
                handled = true;
            }
        } else if (lower == "/align") {
            flush();
            align = -1;
            handled = true;
        } else if (lower.starts_with("line-height=")) {
            std::string_view v = Unquote(std::string_view(lower).substr(12));
            bool em = v.ends_with("em");
            if (em) v.remove_suffix(2);
            float n;
            if (ParseNumber(v, n) && n >= 0) {
                flush();
                // An em value is fixed at the size open here: 1.5em at size 20 gives 30, and a
                // later size tag does not change it.
                lineHeight = em ? n * sizes.back() : n;
                handled = true;
            }
        } else if (lower == "/line-height") {
            flush();
            lineHeight = -1;
            handled = true;
        } else if (lower.starts_with("gradient=") && lower.size() > 9) {
            flush();
            // The name is cut from the original body, so its case is kept.
            gradient = std::string(Unquote(body.substr(9)));
            handled = true;
        } else if (lower == "/gradient") {
            flush();
            gradient.clear();
            handled = true;
        } else if (lower.starts_with("sprite")) {
            std::string_view rest = body.substr(6);
            std::string restLower = lower.substr(6);
            std::string name;
            if (restLower.starts_with(" name="))
                name = std::string(Unquote(rest.substr(6)));
            else if (restLower.starts_with(" index="))
                name = "index:" + std::string(Unquote(rest.substr(7)));
            else if (restLower.starts_with("="))
                name = "index:" + std::string(Unquote(rest.substr(1)));
            // A sprite tag without a name or an index is left unhandled and shows as text.
            if (!name.empty()) {
                flush();
                spans.push_back({{}, colors.back(), sizes.back(), true, name, align, lineHeight});
                handled = true;
            }
        }
        if (handled) {
            i = close + 1;
        } else {
            // Only the '<' is consumed, so a real tag further on is still found. In "a < b
            // <size=20>" the first '<' pairs with the only '>' and is refused, then the scan
            // reaches the size tag.
            pending += '<';
            ++i;
        }
    }
    flush();
    return spans;
}

}  // namespace platform
