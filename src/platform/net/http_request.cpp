/*
 * Implements the parts of a request that need more than an accessor: enum names, the header list
 * and the form body. Header lookups go through one case-insensitive comparison, so Set and Get
 * agree on what counts as the same name. A form body grows as encoded text through AddField;
 * Prepare then rewinds it and Read hands it out piece by piece.
 */
#include "platform/net/http_request.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace platform::net {

std::string_view MethodName(HttpMethod method) noexcept {
    switch (method) {
        case HttpMethod::Get:
            return "GET";
        case HttpMethod::Head:
            return "HEAD";
        case HttpMethod::Post:
            return "POST";
        case HttpMethod::Put:
            return "PUT";
        case HttpMethod::Delete:
            return "DELETE";
        case HttpMethod::Patch:
            return "PATCH";
    }
    // Reached only by a value outside the enum; without a default, compilers can warn when a new
    // enumerator lacks its case.
    return "GET";
}

std::string_view StateName(HttpRequestState state) noexcept {
    switch (state) {
        case HttpRequestState::Initial:
            return "Initial";
        case HttpRequestState::Queued:
            return "Queued";
        case HttpRequestState::Processing:
            return "Processing";
        case HttpRequestState::Finished:
            return "Finished";
        case HttpRequestState::Error:
            return "Error";
        case HttpRequestState::Aborted:
            return "Aborted";
        case HttpRequestState::ConnectionTimedOut:
            return "ConnectionTimedOut";
        case HttpRequestState::ProcessingTimedOut:
            return "ProcessingTimedOut";
    }
    return "Initial";
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) noexcept {
    // The sizes are compared first because this std::equal takes no end for `b` and would read
    // past a shorter one.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // std::tolower is undefined for most negative values, and a plain char above 0x7F
               // can be negative.
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

void HttpHeaders::Set(std::string_view name, std::string_view value) {
    auto first = std::find_if(entries_.begin(), entries_.end(),
                              [&](const auto& e) { return EqualsIgnoreCase(e.first, name); });
    if (first == entries_.end()) {
        entries_.emplace_back(name, value);
        return;
    }
    first->first = std::string(name);
    first->second = std::string(value);
    // Starts after the rewritten entry, so only later duplicates are removed.
    entries_.erase(std::remove_if(std::next(first), entries_.end(),
                                  [&](const auto& e) { return EqualsIgnoreCase(e.first, name); }),
                   entries_.end());
}

std::optional<std::string> HttpHeaders::Get(std::string_view name) const {
    for (const auto& [n, v] : entries_)
        if (EqualsIgnoreCase(n, name)) return v;
    return std::nullopt;
}

std::string FormBody::Encode(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        // std::isalnum depends on the locale; the bound keeps the bytes of UTF-8 sequences out, so
        // they are percent-encoded.
        if (std::isalnum(c) && c < 0x80) {
            out += ch;
        } else if (ch == '-' || ch == '.' || ch == '_' || ch == '*') {
            out += ch;
        } else if (ch == ' ') {
            out += '+';
        } else {
            out += '%';
            // High half first: '&' is 0x26 and becomes "%26".
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

FormBody& FormBody::AddField(std::string_view name, std::string_view value) {
    // Encoded names and values hold no raw '&' or '=', so in the text these two are purely
    // separators.
    if (!text_.empty()) text_ += '&';
    text_ += Encode(name);
    text_ += '=';
    text_ += Encode(value);
    return *this;
}

void FormBody::Prepare(const HeaderSetter& setHeader) {
    setHeader("Content-Type", kContentType);
    // Lets a repeated attempt send the body from its first byte again.
    position_ = 0;
}

int FormBody::Read(uint8_t* buffer, int offset, int count) {
    // A negative count would turn into a huge size_t below.
    if (count <= 0) return 0;
    // Reads stop at the text's end, so position_ does not pass its size and the subtraction cannot
    // wrap; at the end it gives 0.
    const size_t n = std::min(static_cast<size_t>(count), text_.size() - position_);
    std::memcpy(buffer + offset, text_.data() + position_, n);
    position_ += n;
    return static_cast<int>(n);
}

}  // namespace platform::net
