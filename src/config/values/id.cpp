/*
 * Implements storage, parsing, comparison and hashing of composite ids. The element count alone
 * decides where the elements live: up to three sit in the inline array, more in an owned heap
 * array that shares a union with it. Every constructor, move and release has to keep the count and
 * the active union member in step. The cell readers at the end turn text or an integer token into
 * an Id and report failures through the read context.
 */
#include "config/values/id.h"

#include <algorithm>
#include <cstring>

#include "config/cells/cell_text.h"

namespace Game {

namespace CellText = Configurations::Converter::CellText;

Id::Id(std::span<const int32_t> ints) : size_(static_cast<uint32_t>(ints.size())) {
    int32_t* target = inline_;
    if (size_ > kInline) {
        heap_ = new int32_t[size_];
        target = heap_;
    }
    // An empty span may carry a null pointer, which memcpy must not receive even for zero bytes.
    if (!ints.empty()) std::memcpy(target, ints.data(), ints.size() * sizeof(int32_t));
}

Id::Id(Id&& other) noexcept : size_(other.size_) {
    if (size_ > kInline)
        heap_ = other.heap_;
    else
        std::memcpy(inline_, other.inline_, sizeof inline_);
    // Zero makes the source an empty id, so its destructor doesn't delete the array that now
    // belongs to this one.
    other.size_ = 0;
}

Id& Id::operator=(const Id& other) {
    if (this != &other) {
        // The copy is made before the old elements are released, so a failed allocation leaves
        // this id unchanged.
        Id copy(other);
        *this = std::move(copy);
    }
    return *this;
}

Id& Id::operator=(Id&& other) noexcept {
    // Without this check a self-move would free the heap array and then keep pointing to it.
    if (this != &other) {
        // Has to come before size_ changes, since Release reads the old size to tell whether there
        // is an array to delete.
        Release();
        size_ = other.size_;
        if (size_ > kInline)
            heap_ = other.heap_;
        else
            std::memcpy(inline_, other.inline_, sizeof inline_);
        other.size_ = 0;
    }
    return *this;
}

int32_t Id::MainId() const {
    if (size_ == 0)
        platform::Throw(platform::ExceptionKind::IndexOutOfRange,
                        "Index was outside the bounds of the array.");
    return Data()[0];
}

Id Id::Parse(std::string_view text) {
    int32_t small[kInline];
    // One more part than separators: "1001~2" has one "~" and gives 2. Empty text still counts as
    // one part, which ParseInt then rejects.
    size_t count = 1 + static_cast<size_t>(std::count(text.begin(), text.end(), '~'));
    // Short ids are parsed into a stack array, so the usual one to three elements need no vector.
    if (count <= kInline) {
        size_t i = 0;
        for (auto part : CellText::Split(text, '~')) small[i++] = CellText::ParseInt(part);
        return Id(std::span<const int32_t>(small, count));
    }
    std::vector<int32_t> ints;
    ints.reserve(count);
    for (auto part : CellText::Split(text, '~')) ints.push_back(CellText::ParseInt(part));
    return Id(std::span<const int32_t>(ints));
}

std::string Id::ToString() const {
    std::string text;
    for (uint32_t i = 0; i < size_; ++i) {
        if (i) text += '~';
        text += std::to_string(Data()[i]);
    }
    return text;
}

int Id::CompareTo(const Id& other) const noexcept {
    // Length outranks value, so [9] sorts before [1, 0].
    if (size_ != other.size_) return size_ < other.size_ ? -1 : 1;
    const int32_t* a = Data();
    const int32_t* b = other.Data();
    for (uint32_t i = 0; i < size_; ++i)
        if (a[i] != b[i]) return a[i] < b[i] ? -1 : 1;
    return 0;
}

bool operator==(const Id& a, const Id& b) noexcept {
    return a.size_ == b.size_ && std::equal(a.begin(), a.end(), b.begin());
}

size_t Id::Hash() const noexcept {
    size_t h = 17;
    // The cast to unsigned adds -1 as 4294967295 instead of sign-extending it. Order matters too:
    // [1, 2] gives (17 * 31 + 1) * 31 + 2 = 16370.
    for (int32_t v : Ints()) h = h * 31 + static_cast<uint32_t>(v);
    return h;
}

}  // namespace Game

namespace Game::Config {

void CellTraits<Game::Id>::ReadCell(std::string_view cell, Game::Id& value,
                                    platform::json::ReadContext& ctx) {
    try {
        // Parse throws before the assignment, so a bad cell leaves value as it was.
        value = Game::Id::Parse(cell);
    } catch (const platform::Exception& e) {
        platform::json::FailRead(ctx, e.Message());
    }
}

void CellTraits<Game::Id>::ReadToken(const platform::json::Json& j, Game::Id& value,
                                     platform::json::ReadContext& ctx) {
    if (j.is_number_integer()) {
        // The number's low 32 bits, as the one element.
        value = Game::Id(static_cast<int32_t>(static_cast<uint32_t>(j.get<int64_t>())));
        return;
    }
    platform::json::FailRead(
        ctx, std::string("Unexpected token ") + platform::json::detail::TokenName(j) + " when parsing Id.");
}

}  // namespace Game::Config
