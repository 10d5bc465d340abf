#include "platform/json/document_order.h"

#include "platform/exception.h"

namespace platform::json {
namespace {
thread_local const DocumentOrder* tCurrent = nullptr;
}  // namespace

std::span<const std::string* const> DocumentOrder::KeysOf(const Json& object) const {
    if (orders_.empty() || !object.is_object()) return {};
    const Entry probe{object.get_ptr<const Json::object_t*>(), 0, 0};
    auto it = std::lower_bound(orders_.begin(), orders_.end(), probe);
    if (it == orders_.end() || it->object != probe.object) return {};
    return {keys_.data() + it->start, it->count};
}

const DocumentOrder* DocumentOrder::Current() {
    return tCurrent;
}

DocumentOrderScope::DocumentOrderScope(const DocumentOrder* order) : previous_(tCurrent) {
    tCurrent = order;
}
DocumentOrderScope::~DocumentOrderScope() {
    tCurrent = previous_;
}

// The value builder of the library's own DOM parser, plus the written order of the keys of each
// object. Keys are kept as pointers to the map's own key strings, which never move; the object
// maps themselves are held by pointer inside the values, so moving a value keeps them too.
class OrderKeepingParser {
public:
    OrderKeepingParser(Json& root, DocumentOrder& order) : root_(root), order_(order) {}

    bool null() {
        Add(nullptr);
        return true;
    }
    bool boolean(bool v) {
        Add(v);
        return true;
    }
    bool number_integer(Json::number_integer_t v) {
        Add(v);
        return true;
    }
    bool number_unsigned(Json::number_unsigned_t v) {
        Add(v);
        return true;
    }
    bool number_float(Json::number_float_t v, const Json::string_t&) {
        Add(v);
        return true;
    }
    bool string(Json::string_t& v) {
        Add(std::move(v));
        return true;
    }
    bool binary(Json::binary_t& v) {
        Add(Json::binary(std::move(v)));
        return true;
    }
    bool start_object(std::size_t) {
        stack_.push_back(Add(Json::value_t::object));
        keyStarts_.push_back(keys_.size());
        return true;
    }
    bool key(Json::string_t& k) {
        auto* object = stack_.back()->get_ptr<Json::object_t*>();
        auto [it, added] = object->try_emplace(std::move(k), nullptr);
        if (added) {
            element_ = &it->second;
            keys_.push_back(&it->first);
        } else {
            order_.duplicates_.push_back(it->first);
            element_ = &order_.discarded_.emplace_back();
        }
        return true;
    }
    bool end_object() {
        const size_t start = keyStarts_.back();
        keyStarts_.pop_back();
        bool sorted = true;
        for (size_t i = start + 1; i < keys_.size() && sorted; ++i) sorted = *keys_[i - 1] < *keys_[i];
        if (!sorted) {
            const auto at = static_cast<uint32_t>(order_.keys_.size());
            order_.keys_.insert(order_.keys_.end(), keys_.begin() + static_cast<std::ptrdiff_t>(start),
                                keys_.end());
            order_.orders_.push_back({stack_.back()->get_ptr<const Json::object_t*>(), at,
                                      static_cast<uint32_t>(keys_.size() - start)});
        }
        keys_.resize(start);
        stack_.pop_back();
        return true;
    }
    bool start_array(std::size_t) {
        stack_.push_back(Add(Json::value_t::array));
        return true;
    }
    bool end_array() {
        stack_.pop_back();
        return true;
    }
    template <class E>
    bool parse_error(std::size_t, const std::string&, const E& ex) {
        throw ex;
    }

private:
    template <class V>
    Json* Add(V&& v) {
        if (stack_.empty()) {
            root_ = Json(std::forward<V>(v));
            return &root_;
        }
        if (auto* array = stack_.back()->get_ptr<Json::array_t*>()) {
            array->emplace_back(std::forward<V>(v));
            return &array->back();
        }
        *element_ = Json(std::forward<V>(v));
        return element_;
    }

    Json& root_;
    DocumentOrder& order_;
    std::vector<Json*> stack_;
    Json* element_ = nullptr;
    std::vector<const std::string*> keys_;
    std::vector<size_t> keyStarts_;
};

Json ParseKeepingOrder(std::string_view text, bool strict, DocumentOrder& order) {
    Json root;
    try {
        OrderKeepingParser sax(root, order);
        Json::sax_parse(text, &sax, nlohmann::detail::input_format_t::json, strict);
        order.Finish();
    } catch (const Json::exception& e) {
        throw Exception(e.what(), ExceptionKind::Format);
    }
    return root;
}

}  // namespace platform::json
