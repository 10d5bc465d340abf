#pragma once

#include <algorithm>
#include <climits>
#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "config/tables/meta/goods_state.h"
#include "config/values/id.h"
#include "config/values/resource.h"
#include "meta/economy/inventories_api.h"
#include "meta/gacha/gacha_systems_api.h"
#include "platform/exception.h"

namespace Game::RetentionLayer::GachaSystems {

// The pity of one banner: each trigger guarantees its own result table every N rolls. Only the
// counters persist (through GachaSystems::API, by counter key); the system itself is rebuilt
// from the tables whenever it is needed.
template <class TKey>
class PitySystem {
public:
    // From trigger key -> pity count, in the given order. A repeated pity count fails.
    PitySystem(std::string bannerName, const std::vector<std::pair<TKey, int32_t>>& triggers)
        : bannerName(std::move(bannerName)) {
        for (const auto& [key, pity] : triggers) {
            if (!pityTriggers.emplace(pity, key).second)
                platform::Throw(
                    platform::ExceptionKind::Argument,
                    "An item with the same key has already been added. Key: " + std::to_string(pity));
        }
        for (const auto& [key, pity] : triggers) SetCounterKey(key, pity);
    }
    // From the sorted map pity count -> trigger key, which the system keeps as it is.
    PitySystem(std::string bannerName, std::map<int32_t, TKey> triggers)
        : pityTriggers(std::move(triggers)), bannerName(std::move(bannerName)) {
        for (const auto& [pity, key] : pityTriggers) SetCounterKey(key, pity);
    }
    virtual ~PitySystem() = default;

    // The stored counter of the trigger; for a key that is not a trigger, the first trigger's.
    virtual int32_t GetPityTimes(const TKey& key) const {
        if (pityTriggerCounterKeys.empty())
            platform::Throw(platform::ExceptionKind::InvalidOperation,
                            "The banner \"" + bannerName + "\" has no pity trigger to read a counter from");
        for (const auto& [k, counterKey] : pityTriggerCounterKeys)
            if (k == key) return API::GetPityTimes(counterKey);
        return API::GetPityTimes(pityTriggerCounterKeys.front().second);
    }

    // A normal roll: every trigger's counter moves.
    virtual void Count(int32_t count) {
        for (const auto& [key, counterKey] : pityTriggerCounterKeys)
            API::IncreasePityCounter(counterKey, count);
    }

    // A pity roll: the selected trigger and every trigger not due move; a due trigger that lost
    // keeps its counter, so it stays due for the next roll.
    virtual void CountPity(const TKey& selectedKey, const std::vector<TKey>& keys, int32_t count) {
        for (const auto& [key, counterKey] : pityTriggerCounterKeys)
            if (key == selectedKey || std::find(keys.begin(), keys.end(), key) == keys.end())
                API::IncreasePityCounter(counterKey, count);
    }

    // The due triggers in ascending pity count; the selected one is the due trigger with the
    // largest positive count, else position 0.
    virtual bool IsPity(int32_t& selectedIndex, std::vector<TKey>& keys) const {
        keys.clear();
        selectedIndex = 0;
        int32_t best = 0;
        for (const auto& [pity, key] : pityTriggers) {
            const int32_t counter = GetPityTimes(key);
            if (Remainder(counter, pity) != 0) continue;
            keys.push_back(key);
            if (best < pity) {
                best = pity;
                selectedIndex = static_cast<int32_t>(keys.size()) - 1;
            }
        }
        return !keys.empty();
    }

    // Truncating division; a count of 0 leaves the counter itself, -1 always divides.
    static int32_t Remainder(int32_t counter, int32_t pity) {
        if (pity == 0) return counter;
        if (pity == -1) return 0;
        return counter % pity;
    }

    const std::map<int32_t, TKey>& PityTriggers() const { return pityTriggers; }
    const std::vector<std::pair<TKey, std::string>>& PityTriggerCounterKeys() const {
        return pityTriggerCounterKeys;
    }
    const std::string& BannerName() const { return bannerName; }

protected:
    explicit PitySystem(std::string name) : bannerName(std::move(name)) {}

    std::map<int32_t, TKey> pityTriggers;
    // Insertion order; a key met again keeps its place and takes the later counter key.
    std::vector<std::pair<TKey, std::string>> pityTriggerCounterKeys;
    std::string bannerName;

private:
    void SetCounterKey(const TKey& key, int32_t pity) {
        auto counterKey = API::GetPityCounterKey(bannerName + "_" + std::to_string(pity));
        for (auto& entry : pityTriggerCounterKeys)
            if (entry.first == key) {
                entry.second = std::move(counterKey);
                return;
            }
        pityTriggerCounterKeys.emplace_back(key, std::move(counterKey));
    }
};

// A banner without pity: no name, no triggers, nothing counted.
template <class TKey>
class NonPitySystem final : public PitySystem<TKey> {
public:
    NonPitySystem() : PitySystem<TKey>(std::string()) {}

    int32_t GetPityTimes(const TKey&) const override { return 0; }
    void Count(int32_t) override {}
    void CountPity(const TKey&, const std::vector<TKey>&, int32_t) override {}
    bool IsPity(int32_t& selectedIndex, std::vector<TKey>& keys) const override {
        selectedIndex = -1;
        keys.clear();
        return false;
    }
};

// A banner's result roller.
template <class TKey, class TValue>
class IGachaResultWeight {
public:
    virtual ~IGachaResultWeight() = default;
    virtual TValue Gacha(PitySystem<TKey>& pitySystem, std::span<const Id> wishList) = 0;
    TValue Gacha(PitySystem<TKey>& pitySystem) { return Gacha(pitySystem, std::span<const Id>()); }
};

// One rollable offer: a roller, its pity and the price of one roll.
template <class TKey, class TValue>
class GachaManager final {
public:
    // May be called again to re-arm the banner with a new roller; the counters are untouched.
    void Init(std::shared_ptr<IGachaResultWeight<TKey, TValue>> gachaResultWeight,
              std::shared_ptr<PitySystem<TKey>> pitySystem, Resource cost) {
        _weight = std::move(gachaResultWeight);
        _pitySystem = pitySystem ? std::move(pitySystem) : std::make_shared<NonPitySystem<TKey>>();
        _cost = std::move(cost);
    }

    TValue Gacha(std::span<const Id> wishList = {}) {
        if (!_weight || !_pitySystem)
            platform::Throw(platform::ExceptionKind::InvalidOperation, "The banner was rolled before Init");
        return _weight->Gacha(*_pitySystem, wishList);
    }

    // The stored counter of that trigger (0 without pity).
    int32_t GetPityTrigger(const TKey& key) const { return PitySystemOrThrow().GetPityTimes(key); }

    // The price of `gachaTimes` rolls against the wallet: all of them when affordable; otherwise
    // `totalCost` is Resource::Free and the state CannotAfford.
    GoodsState GetCost(int32_t gachaTimes, Resource& totalCost) const {
        const int64_t unit = _cost.amount;
        const int64_t need = unit * gachaTimes;
        const int64_t owned = Economy::Inventories::API::GetResource(_cost.type, _cost.id);
        if (owned >= need) {
            totalCost = Resource(_cost.type, _cost.id, Clamp32(need));
            return GoodsState::CanBuy;
        }
        // A price of nothing that still cannot be met (a debt in the wallet) affords no roll.
        const int64_t affordable = unit == 0 ? 0 : owned / unit;
        totalCost = Resource(_cost.type, _cost.id, Clamp32(unit * affordable));
        if (gachaTimes - affordable >= 1) {
            totalCost = Resource::Free;
            return GoodsState::CannotAfford;
        }
        return GoodsState::CanBuy;
    }

    std::string GetBannerName() const { return PitySystemOrThrow().BannerName(); }
    const Resource& Cost() const { return _cost; }
    PitySystem<TKey>& Pity() const { return PitySystemOrThrow(); }

private:
    PitySystem<TKey>& PitySystemOrThrow() const {
        if (!_pitySystem)
            platform::Throw(platform::ExceptionKind::InvalidOperation, "The banner is not initialised");
        return *_pitySystem;
    }
    static int32_t Clamp32(int64_t v) {
        return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
    }

    std::shared_ptr<IGachaResultWeight<TKey, TValue>> _weight;
    std::shared_ptr<PitySystem<TKey>> _pitySystem;
    Resource _cost;
};

}  // namespace Game::RetentionLayer::GachaSystems
