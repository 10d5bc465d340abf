/*
 * Records finished tutorials and can skip them all at once. The skip reaches beyond its own
 * record: it starts services, opens features and their menu tabs, and redraws the campaign view
 * through the links.
 */
#include "meta/progression/tutorials_api.h"

#include "meta/progression/features_api.h"
#include "meta/progression/progression_links.h"

namespace Game::RetentionLayer::Tutorials {
namespace {

// The skip finishes exactly these, so a type left out stays unfinished after it.
constexpr Type kAllTypes[] = {
    Type::BattleMechanics, Type::BeginAdventure, Type::UnlockTalent, Type::BattleAfterUnlockedTalent,
    Type::OpenSilverChest, Type::EquipEquipment, Type::ChooseReward};

MainMenuFooterType FooterOf(Features::Type type) {
    switch (type) {
        case Features::Type::UnlockEquipment:
            return MainMenuFooterType::Equipment;
        case Features::Type::UnlockTalent:
            return MainMenuFooterType::TalentTree;
        case Features::Type::UnlockShop:
            return MainMenuFooterType::Shop;
        default:
            return MainMenuFooterType::None;
    }
}

}  // namespace

bool API::IsFinishTutorial(Type type) {
    // A missing record is an ordinary answer here, so the slot is read directly and tested.
    const auto data = Slot::Get();
    if (!data) return false;
    const auto it = data->tutorialKeys.find(type);
    return it != data->tutorialKeys.end() && it->second == Status::Claimed;
}

void API::FinishTutorial(Type type) {
    Record(kName).tutorialKeys[type] = Status::Claimed;
    Slot::Save();
}

void API::FinishTutorial() {
    using Feature = Features::Type;
    // This asks the presented list, not the status.
    if (!Features::API::IsDisplayedFeature(Feature::UnlockSevenDaysQuest))
        ProgressionLinks::Call(ProgressionLinks::startSevenDaysQuest);
    if (!Features::API::IsDisplayedFeature(Feature::UnlockIdleReward))
        ProgressionLinks::Call(ProgressionLinks::startIdleRewards);
    // Relies on the feature values running without gaps from 1 up to UnlockAlchemist.
    for (int32_t value = 1; value <= static_cast<int32_t>(Feature::UnlockAlchemist); ++value) {
        const auto feature = static_cast<Feature>(value);
        // Leaves a Claimed feature closed, yet its tab is still activated below.
        Features::API::ActiveFeature(feature);
        ProgressionLinks::Call(ProgressionLinks::activeFooter, FooterOf(feature));
    }
    // Each call saves on its own.
    for (const Type type : kAllTypes) FinishTutorial(type);
    ProgressionLinks::Call(ProgressionLinks::refreshCampaign);
}

}  // namespace Game::RetentionLayer::Tutorials
