#pragma once

// The home on the shipped navigation root with the real popup controller and the real class
// progression popup, the class records on the real SQLite save, the shipped item, perk, class
// passive and recipe tables, the meta game's reward logics bound, and the tooltip layer listening
// to the pointer. The popups the track opens (the obtained rewards, the item information) record.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "config/tables/meta/class_progression_config.h"
#include "meta/classes/classes_api.h"
#include "meta/testing/quest_bindings.h"
#include "meta_ui/class_progression/class_progression_reward_popup.h"
#include "meta_ui/home/main_menu/testing/home_screens_fixture.h"
#include "run/services/ports/experiences_api.h"

namespace Game::Frontend::UI::Popup::ClassProgressionReward::Testing {

class ClassProgressionFixture : public MetaUI::Home::Testing::HomeScreensFixture {
protected:
    using Classes = RetentionLayer::Progressions::Classes::API;
    using PopupIndex = GameSystem::PopupIndex;

    void SetUp() override;
    void TearDown() override;

    // A progression record of the warrior's column.
    static Config::ClassProgressionRecord Record(int32_t id, int32_t level, int32_t xp, std::string logic,
                                                 RewardSystems::LogicParameters parameters);
    // The progression table replaced by `records`.
    static void InstallProgression(std::vector<Config::ClassProgressionRecord> records);

    // Opens the popup through the controller for class 1 at `exp` (its level record as the class
    // operations work it out) and lets it finish showing.
    void Open(int32_t exp);
    void OpenWith(GameSystem::LevelInfo info, int32_t classId = 1);
    ClassProgressionRewardPopup* Shown() const;
    // The list's cell showing step `id`, or null when it is not handed out.
    Collections::ContainerBaseClassProgressionElement* CellOf(int32_t id) const;
    // A tap through the input system on a node's centre.
    void TapNode(platform::GameObject& node, int frames = 2);
    nlohmann::json SavedClasses() { return nlohmann::json::parse(SavedRecord("ClassData")); }
    int32_t Gold() const;

    RetentionLayer::Testing::QuestBindings bindings;
};

}  // namespace Game::Frontend::UI::Popup::ClassProgressionReward::Testing
