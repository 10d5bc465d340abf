#pragma once

#include <algorithm>
#include <cstdint>
#include <deque>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/json/codec.h"
#include "platform/json/record_json.h"

// Reading in document order. The JSON value type sorts an object's members by key, which loses
// the order of maps whose order is data (chains of modifiers, groups of passives, an inventory).
// `ParseKeepingOrder` parses as `ParseText` does and remembers, beside the value, the written
// order of every object whose keys were not already sorted; readers of ordered maps ask
// `ForEachMember` while such a document is being read. Sorted objects (most of them) cost
// nothing extra.
namespace platform::json {

class DocumentOrder {
public:
    // The members of `object` in the order they were written, or empty when that order is the
    // sorted one (or the object was not parsed here).
    std::span<const std::string* const> KeysOf(const Json& object) const;

    // The document being read on this thread, or null.
    static const DocumentOrder* Current();

    // Sorts the entries for look-up; the parse calls it once.
    void Finish() { std::sort(orders_.begin(), orders_.end()); }

    void Clear() {
        keys_.clear();
        orders_.clear();
        duplicates_.clear();
        discarded_.clear();
    }

    // The name of every member met a second time in one object, in document order. The first
    // value is the one kept; readers that must not take such a text silently report these.
    const std::vector<std::string>& Duplicates() const { return duplicates_; }

private:
    friend class OrderKeepingParser;
    struct Entry {
        const Json::object_t* object;
        uint32_t start, count;
        bool operator<(const Entry& o) const { return std::less<const Json::object_t*>{}(object, o.object); }
    };
    // One block of key pointers; the entries, sorted by object once the parse is done, point into it.
    std::vector<const std::string*> keys_;
    std::vector<Entry> orders_;
    std::vector<std::string> duplicates_;
    // The dropped values of duplicates: parsed into here, and kept, so that no order entry ever
    // points at an object that is gone.
    std::deque<Json> discarded_;
};

// Makes `order` the current document of this thread for its lifetime (nests).
class DocumentOrderScope {
public:
    explicit DocumentOrderScope(const DocumentOrder* order);
    ~DocumentOrderScope();
    DocumentOrderScope(const DocumentOrderScope&) = delete;
    DocumentOrderScope& operator=(const DocumentOrderScope&) = delete;

private:
    const DocumentOrder* previous_;
};

// Parses one text, filling `order`. Fails as ParseText does (a Format exception).
Json ParseKeepingOrder(std::string_view text, bool strict, DocumentOrder& order);

// Calls fn(key, value) for every member of an object, in document order when the current
// document knows the object, else in key order.
template <class Fn>
void ForEachMember(const Json& object, Fn&& fn) {
    const auto& members = *object.get_ptr<const Json::object_t*>();
    if (const DocumentOrder* doc = DocumentOrder::Current()) {
        auto keys = doc->KeysOf(object);
        if (!keys.empty()) {
            for (const std::string* key : keys) {
                auto it = members.find(*key);
                if (it != members.end()) fn(it->first, it->second);
            }
            return;
        }
    }
    for (const auto& [key, value] : members) fn(key, value);
}

// FromJson, reading in document order.
template <class T>
bool FromJsonKeepingOrder(std::string_view text, T& out, const JsonSettings& settings,
                          ReadReport* report = nullptr) {
    ReadContext ctx(settings);
    DocumentOrder order;
    auto finish = [&](bool ok) {
        if (report) report->memberErrors = ctx.memberErrors;
        return ok;
    };
    Json root;
    if (!settings.recoverMemberErrors) {
        root = ParseKeepingOrder(text, settings.checkAdditionalContent, order);
        if (root.is_null()) return finish(false);
        DocumentOrderScope scope(&order);
        ReadValue(root, out, ctx);
        return finish(true);
    }
    try {
        root = ParseKeepingOrder(text, settings.checkAdditionalContent, order);
        if (root.is_null()) return finish(false);
        DocumentOrderScope scope(&order);
        ReadValue(root, out, ctx);
    } catch (const std::exception& e) {
        ctx.path.clear();
        ctx.ReportMemberError({}, {}, e.what());
        return finish(false);
    }
    return finish(true);
}

}  // namespace platform::json
