#pragma once

namespace Game::Config {

// Makes the probe record that carries a key value (for ConfigKeyCompareUsingKeyValue).
template <class T, class V>
class IRecordSearcher {
public:
    virtual ~IRecordSearcher() = default;
    virtual T GetKey(const V& key) const = 0;
};

}  // namespace Game::Config
