/*
 * Compares two records through the key values they hand out, and turns a bare key into a record
 * that can stand in the same order. The comparison needs only the records. The probe comes from
 * the shared searcher, which is checked once at construction.
 */
#pragma once

#include <any>
#include <concepts>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "config/records/config_compare.h"
#include "config/records/i_record_key_value.h"
#include "config/records/i_record_searcher.h"
#include "platform/exception.h"
#include "platform/json/json.h"

namespace Game::Config {

// Orders records by the key value each hands out (IRecordKeyValue); `searcher` makes the probes.
template <class T, class V>
requires std::derived_from<T, IRecordKeyValue<V>>
class ConfigKeyCompareUsingKeyValue : public ConfigCompare<T> {
public:
    explicit ConfigKeyCompareUsingKeyValue(std::shared_ptr<const IRecordSearcher<T, V>> searcher)
        : searcher(std::move(searcher)) {
        // The parameter of the same name has been moved from by now, so `this->` is needed to test
        // the member.
        if (!this->searcher) platform::Throw(platform::ExceptionKind::ArgumentNull, "searcher");
    }

    int32_t ICompareHandle(const T& x, const T& y) const override {
        return CompareKeyValues(x.GetValue(), y.GetValue());
    }
    T SetkeySearch(const std::any& key) const override {
        // The pointer form of any_cast gives null on a mismatch. The type must be exactly V: a
        // held int64_t does not match an int32_t key.
        const V* value = std::any_cast<V>(&key);
        if (!value)
            platform::Throw(platform::ExceptionKind::InvalidCast,
                            "The key value is not a " + platform::json::TypeName<V>());
        return searcher->GetKey(*value);
    }

    std::shared_ptr<const IRecordSearcher<T, V>> searcher;
};

}  // namespace Game::Config
