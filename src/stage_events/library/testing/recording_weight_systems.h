/*
 * Supplies in-memory doubles for the weight systems: a provider that picks a pool by stage, and a
 * wrapper that redirects a system's storage hooks to a plain struct. A test fills the ranges and
 * the store, drives the system, then reads the store to see what was written and how often.
 */
#pragma once

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "config/types/stage_event_type.h"
#include "stage_events/library/event_group_unstable_weight_system.h"
#include "stage_events/library/event_type_unstable_weight_system.h"
#include "stage_events/library/fortune_unstable_weight_system.h"

namespace Quendar::StageEventSystems::MonoRoute::WeightSystems::Testing {

// Pools by stage range: each range starts at its stage and lasts until the next one starts.
template <class TKey>
class RangePoolProvider : public RandomGenerators::UnstableWeights::IPoolProvider<TKey> {
public:
    using Element = RandomGenerators::UnstableWeights::UnstableWeightElement<TKey>;
    // Ordered by start stage whatever the insertion order, which lets the lookup stop at the first
    // later range.
    std::map<int32_t, std::vector<Element>> ranges;

    // With ranges at 0 and 10, stage 3 yields the pool at 0 and next stage 10, while stage 10
    // yields its own pool and INT32_MAX. Before the first range the result is empty and the next
    // stage is that range's start. The span views the stored vector, so changing that vector can
    // invalidate it.
    std::span<const Element> GetWeightElementsByStage(int32_t currentStage, int32_t& nextStage) override {
        nextStage = INT32_MAX;
        const std::vector<Element>* found = &empty_;
        for (const auto& [start, pool] : ranges) {
            if (start <= currentStage)
                found = &pool;
            else {
                nextStage = start;
                break;
            }
        }
        return *found;
    }

private:
    // A member, not a local, so that the returned span does not outlive its vector.
    std::vector<Element> empty_;
};

// Storage as the run keeps it, with every hook call counted.
struct WeightStore {
    std::vector<float> saved;
    int32_t mark = 0;
    int saves = 0;
    int clears = 0;
    int marks = 0;
};

template <class System>
class Recording final : public System {
public:
    using Key = typename System::Element;
    // The base is constructed before store_ is bound, and a hook called from its constructor would
    // not reach these overrides.
    template <class... A>
    Recording(WeightStore& store, A&&... args) : System(std::forward<A>(args)...), store_(store) {}

    void SaveWeights() override {
        ++store_.saves;
        store_.saved = this->Weights();
    }

protected:
    void SaveStageToChancePool(int32_t stage) override {
        ++store_.marks;
        store_.mark = stage;
    }
    std::vector<float> GetSavedWeights() override { return store_.saved; }
    void ClearSavedWeights() override {
        ++store_.clears;
        store_.saved.clear();
    }

private:
    // Not owned: the store must outlive the system.
    WeightStore& store_;
};

using GroupSystem = Recording<EventGroupUnstableWeightSystem>;
using FortuneSystem = Recording<FortuneUnstableWeightSystem>;
using TypeSystem = Recording<EventTypes::EventTypeUnstableWeightSystem<Game::StageEventType>>;

}  // namespace Quendar::StageEventSystems::MonoRoute::WeightSystems::Testing
