#pragma once

// The fifteen-day event's services over the shipped tables and a manual device clock, the shipped
// navigation root's real popup controller holding the obtained-rewards and event popups, and taps
// through the input system: what the event popup's tests share.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "meta/testing/seven_days_fixture.h"
#include "meta_ui/rewards/seven_day_quest/seven_day_missions.h"
#include "meta_ui/rewards/seven_day_quest/seven_day_quest_popup.h"
#include "meta_ui/rewards/seven_day_quest/seven_day_rewards.h"
#include "navigation/common/testing/shipped_popup_root.h"
#include "navigation/popup/popup_controller.h"
#include "platform/audio/null_sound_manager.h"
#include "platform/ui/scripted_pointer.h"

namespace Game::Frontend::UI::Popup::SevenDays::Testing {

class SevenDayQuestFixture : public RetentionLayer::Testing::SevenDaysFixture {
protected:
    using Index = Navigation::Popup::PopupIndex;

    void SetUp() override;
    void TearDown() override;

    void Step(int frames = 1);
    // Opens the popup as the campaign view's event button does, and lets its motion end.
    SevenDayQuestPopup* OpenPopup();
    SevenDayQuestPopup* Shown() const;
    Index Top() const { return controller->GetTopPopup(); }
    // A tap through the input system on the node's centre.
    void TapNode(platform::GameObject& node);
    // The first node of that name under `at`, depth first (null when none).
    static platform::GameObject* Find(platform::GameObject* at, const std::string& name);
    platform::GameObject& Named(const std::string& name) const;
    // The mission cells in view, by their place in the list.
    std::vector<MissionElement*> MissionCells() const;
    std::vector<RewardElement*> RewardCells() const;
    // The quest records of a day (0 the first) in the save.
    RetentionLayer::SevenDaysQuestSystems::QuestStack& Stack(int day) {
        return Record().questStacks[static_cast<size_t>(day)];
    }
    // Opens the first `days` days as if that many days had passed.
    void OpenDays(int days);

    Navigation::Common::Testing::ShippedPopupRoot shipped;
    Navigation::Popup::PopupController* controller = nullptr;
    platform::ScriptedPointer pointer;
    platform::NullSoundManager sound;
};

}  // namespace Game::Frontend::UI::Popup::SevenDays::Testing
