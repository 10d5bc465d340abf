#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "config/values/lock_state.h"
#include "core/result.h"
#include "core/singletons/async_initializable.h"
#include "meta_ui/talents/talent_icon_element.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"
#include "platform/ui/list/virtual_list.h"

namespace platform {
class Image;
class RectTransform;
class Text;
}  // namespace platform

namespace Game::Frontend::UI::View::TalentTrees::Elements {

// What one row shows: its level index, the account level on its badge (0 or less for none), its
// core and perk talents and the view's tooltip close. Equal without the tooltip close.
struct TalentTreeElementState {
    int32_t index = 0;
    int32_t unlockLevel = 0;
    TalentIconElement::TalentNode coreTalent;
    TalentIconElement::TalentNode perkTalent;
    std::function<void()> onHideToolTip;
    friend bool operator==(const TalentTreeElementState& a, const TalentTreeElementState& b) {
        return a.index == b.index && a.unlockLevel == b.unlockLevel && a.coreTalent == b.coreTalent &&
               a.perkTalent == b.perkTalent;
    }
};

// One row of the talent tree list: a level's core icon, perk icon and unlock-level badge.
class TalentTreeElement final : public platform::VirtualListCellView,
                                public Quendar::Core::IAsyncInitializable,
                                public Quendar::Core::IAsyncSetup<TalentTreeElementState> {
public:
    using State = TalentTreeElementState;

    TalentIconElement* statIconElement = nullptr;
    TalentIconElement* perkIconElement = nullptr;
    platform::Image* levelImage = nullptr;
    platform::Text* levelText = nullptr;

    State TalentState;

    platform::Task<Quendar::Core::Result<>> InitializeAsync(platform::CancellationToken token) override;
    platform::Task<> SetupAsync(State state, platform::CancellationToken token) override;
    // A new state without loading the talent pictures again.
    platform::Task<> UpdateStateAsync(State state);
    platform::Task<> SetupLevelIconAsync(LockState lockState, platform::CancellationToken token);
    void OnClickTalentIcon(TalentIconElement::TalentNode talentNode, TalentIconElement* element);
    void OnClickCoreTalent();
    TalentIconElement* GetStatTalent() const noexcept { return statIconElement; }
    // The core icon's picture.
    platform::RectTransform* GetRectIconStat() const;

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;

private:
    TalentIconElement::State IconState(const TalentIconElement::TalentNode& node);
};

}  // namespace Game::Frontend::UI::View::TalentTrees::Elements
