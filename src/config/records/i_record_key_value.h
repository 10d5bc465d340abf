#pragma once

namespace Game::Config {

// A record that hands out its own comparable key value (for ConfigKeyCompareUsingKeyValue).
template <class V>
class IRecordKeyValue {
public:
    virtual ~IRecordKeyValue() = default;
    virtual V GetValue() const = 0;
};

}  // namespace Game::Config
