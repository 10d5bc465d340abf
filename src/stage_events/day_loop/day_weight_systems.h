#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/enums/enum.h"
#include "random/run_streams.h"
#include "run/base_gameplay_mode.h"
#include "stage_events/library/event_group_unstable_weight_system.h"
#include "stage_events/library/event_type_unstable_weight_system.h"
#include "stage_events/library/fortune_unstable_weight_system.h"

namespace Game::Gameplay::Modes::Base::SelectingStageEvent::Door::MonoRoute {

namespace Detail {

// The run keeps each system's weights under the name of its random stream and its range mark in
// the loop record, so a saved run resumes with both. The stored list is a copy taken at every
// SaveWeights, which the picker calls after each change, so it always matches the live weights.
using LoopRecord = StageEventStateData::Base;

template <class Library, RandomType kStream, int32_t LoopRecord::*kMark>
class RunWeightSystem final : public Library {
public:
    inline static const std::string WeightSystemKey{Quendar::RandomGenerators::ToString(kStream)};

    RunWeightSystem(typename Library::PoolProvider& poolProvider, BaseGameplayModeData& gameplayModeData)
        : Library(poolProvider, (*gameplayModeData.stageEventData).*kMark,
                  gameplayModeData.randomState.Get(kStream).value),
          _gameplayModeData(gameplayModeData) {}

    void SaveWeights() override { _gameplayModeData.randomState.weights[WeightSystemKey] = this->Weights(); }

protected:
    void SaveStageToChancePool(int32_t stage) override { (*_gameplayModeData.stageEventData).*kMark = stage; }
    std::vector<float> GetSavedWeights() override {
        const auto& weights = _gameplayModeData.randomState.weights;
        const auto it = weights.find(WeightSystemKey);
        return it == weights.end() ? std::vector<float>{} : it->second;
    }
    void ClearSavedWeights() override { _gameplayModeData.randomState.weights.erase(WeightSystemKey); }

private:
    BaseGameplayModeData& _gameplayModeData;
};

}  // namespace Detail

namespace Library = Quendar::StageEventSystems::MonoRoute::WeightSystems;

using EventGroupUnstableWeightSystem =
    Detail::RunWeightSystem<Library::EventGroupUnstableWeightSystem, RandomType::EventGroup,
                            &Detail::LoopRecord::stageToChangeWeightStageEventGroup>;
using FortuneUnstableWeightSystem =
    Detail::RunWeightSystem<Library::FortuneUnstableWeightSystem, RandomType::FortuneType,
                            &Detail::LoopRecord::stageToChangeWeightStageEventFortune>;
using EventTypeUnstableWeightSystem =
    Detail::RunWeightSystem<Library::EventTypes::EventTypeUnstableWeightSystem<StageEventType>,
                            RandomType::EventType, &Detail::LoopRecord::stageToChangeWeightStageEventType>;

}  // namespace Game::Gameplay::Modes::Base::SelectingStageEvent::Door::MonoRoute
