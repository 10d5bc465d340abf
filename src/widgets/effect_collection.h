#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "platform/collections/ordered_map.h"
#include "platform/math/vector.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"
#include "widgets/base/i_ui_collection_state.h"
#include "widgets/base/ui_collection.h"
#include "widgets/effect_element.h"

namespace platform {
class ScrollRect;
}

namespace Game {
class Passive;
}

namespace Game::Widgets {

struct EffectCollectionState : IUICollectionState<EffectElement::State> {
    std::vector<EffectElement::State> items;

    EffectCollectionState() = default;
    explicit EffectCollectionState(std::vector<EffectElement::State> list) : items(std::move(list)) {}
    const std::vector<EffectElement::State>* Items() const override { return &items; }
    friend bool operator==(const EffectCollectionState& a, const EffectCollectionState& b) {
        return a.items == b.items;
    }

    // One state per passive in map order, skipping those without a configuration (-1). A passive
    // of several instances shows one icon with its total, the number later changes report.
    static EffectCollectionState FromPassives(
        const platform::OrderedMap<int32_t, std::shared_ptr<Passive>>& passives,
        const EffectElement::OnClicked& onClickEffect);
};

// A combatant's row of passive icons. Each config id keeps the element it first took for the
// collection's life; the row's layout group places the active ones in sibling order.
class EffectCollection : public UICollection<EffectElement::State, EffectElement, EffectCollectionState> {
public:
    using State = EffectCollectionState;

    platform::ScrollRect* scrollRect = nullptr;
    static constexpr const char* TRAIL_KEY = "UI_TrailUseItemElement";

    platform::Task<> SetupAsync(State state, platform::CancellationToken cancellationToken) override;
    platform::Task<> InitElementAsync(EffectElement& element, EffectElement::State item,
                                      platform::CancellationToken cancellationToken) override;
    // `stack` is the signed change, `finalValue` the count after it. Every change that does not
    // remove the icon ends with 0.1 s of game time.
    platform::Task<> ChangePassiveAsync(int32_t configId, int32_t stack, int32_t finalValue, bool isShowTrail,
                                        platform::Vector3 startTrailPosition,
                                        platform::CancellationToken cancellationToken = {});
    platform::Task<> RemoveElementAsync(int32_t configId, platform::CancellationToken cancellationToken = {});
    void TriggerPassive(int32_t configId);
    void OnShow(float elementDuration);
    void Hide();

    const std::map<int32_t, EffectElement*>& ElementDictionary() const noexcept { return elementDictionary_; }

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;

private:
    EffectElement* ElementFor(int32_t configId);
    platform::Task<> BaseInitElementAsync(EffectElement& element, EffectElement::State item,
                                          platform::CancellationToken cancellationToken);

    std::map<int32_t, EffectElement*> elementDictionary_;
};

}  // namespace Game::Widgets
