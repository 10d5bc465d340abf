#pragma once

#include <memory>
#include <string_view>

#include "meta/quests/quest_contracts.h"

namespace Game::RetentionLayer::QuestSystems {

// What the seven conditions share: their type, text key, progression and text format, fixed per
// class and found by key in their registries.
class QuestCondition : public IQuest {
public:
    QuestCondition(QuestType type, std::string_view key, std::string_view progression,
                   std::string_view localize)
        : type_(type), key_(key), progression_(progression), localize_(localize) {}

    QuestType Type() const override { return type_; }
    std::string_view KeyLocalize() const override { return key_; }
    std::shared_ptr<IQuestProgression> ProgressionLogic() const override;
    std::shared_ptr<IQuestLocalize> LocalizeLogic() const override;
    // The registry keys of its progression and text format, for listings.
    std::string_view ProgressionKey() const { return progression_; }
    std::string_view LocalizeKey() const { return localize_; }
    // By type only; the amount and parameters are not looked at.
    bool CanTrigger(const QuestDataRecord& questData, const QuestUpdateFilter& filter) const override;

private:
    QuestType type_;
    std::string_view key_;
    std::string_view progression_;
    std::string_view localize_;
};

// Wins of the chapter that is the quest's one parameter; matches the whole parameter list.
class CompleteCampaignChapterQuest final : public QuestCondition {
public:
    static constexpr std::string_view KEY = "complete_chapter_x";
    CompleteCampaignChapterQuest()
        : QuestCondition(QuestType::CompleteCampaignChapter, KEY, "reuseDC", "loc_param_format") {}
    bool CanTrigger(const QuestDataRecord& questData, const QuestUpdateFilter& filter) const override;
    float GetDataCollectionProgress(const Config::QuestRecord& questConfig) const override;
};

class OpenEquipmentChestQuest final : public QuestCondition {
public:
    static constexpr std::string_view KEY = "open_x_equipment_chest";
    OpenEquipmentChestQuest()
        : QuestCondition(QuestType::CountEquipmentChestOpened, KEY, "useDC", "loc_goal_format") {}
    float GetDataCollectionProgress(const Config::QuestRecord& questConfig) const override;
};

// Energy spent; tower tickets send the event too but never move this counter.
class ConsumeStaminaEnergyQuest final : public QuestCondition {
public:
    static constexpr std::string_view KEY = "consume_x_stamina_energy";
    ConsumeStaminaEnergyQuest()
        : QuestCondition(QuestType::ConsumeStamina, KEY, "useDC", "loc_goal_format") {}
    float GetDataCollectionProgress(const Config::QuestRecord& questConfig) const override;
};

class PurchaseItemDailyShop final : public QuestCondition {
public:
    static constexpr std::string_view KEY = "purchase_x_item_daily_shop";
    PurchaseItemDailyShop()
        : QuestCondition(QuestType::CountPurchasedItemsInDailyShop, KEY, "useDC", "loc_goal_format") {}
    float GetDataCollectionProgress(const Config::QuestRecord& questConfig) const override;
};

class ReachAccountLevelQuest final : public QuestCondition {
public:
    static constexpr std::string_view KEY = "reach_account_level_x";
    ReachAccountLevelQuest()
        : QuestCondition(QuestType::ReachAccountLevel, KEY, "reuseDC", "loc_goal_format") {}
    float GetDataCollectionProgress(const Config::QuestRecord& questConfig) const override;
};

class ReachCombatPowerQuest final : public QuestCondition {
public:
    static constexpr std::string_view KEY = "reach_x_combat_power";
    ReachCombatPowerQuest()
        : QuestCondition(QuestType::ReachCombatPower, KEY, "reuseDC", "loc_goal_format") {}
    float GetDataCollectionProgress(const Config::QuestRecord& questConfig) const override;
};

// Talents unlocked of the type in the quest's first parameter (0 without one). Accepts every
// talent event unless both sides name exactly one type and the types differ.
class CountUnlockedTalentsQuest final : public QuestCondition {
public:
    static constexpr std::string_view KEY = "unlock_talent_tree_x_time";
    CountUnlockedTalentsQuest()
        : QuestCondition(QuestType::CountUnlockedTalents, KEY, "reuseDC", "loc_goal_format") {}
    bool CanTrigger(const QuestDataRecord& questData, const QuestUpdateFilter& filter) const override;
    float GetDataCollectionProgress(const Config::QuestRecord& questConfig) const override;
};

}  // namespace Game::RetentionLayer::QuestSystems
