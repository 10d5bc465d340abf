/*
 * Looks up config rows and turns hero stats into whole counts, coin amounts and reward choices.
 * The three record functions share one checked lookup, and both choice builders take their size
 * from HeroCount. Table, player and stat are read again on each call, so nothing is cached here.
 */
#include "stage_events/events/fighting_day_support.h"

#include <string>

#include "config/loader/loader.h"
#include "platform/exception.h"
#include "run/base_gameplay_mode.h"
#include "run/entities/stack_manager.h"

namespace Game::StageEvents::FightingDays {
namespace {

// A null table is ruled out first because HasRecord is called through the pointer. The result
// refers to the row instead of copying it, so callers must not keep it past the row's lifetime.
template <class Table>
const auto& RowOf(const std::shared_ptr<const Table>& table, int32_t id, const char* tableName) {
    if (!table || !table->HasRecord(id))
        platform::Throw(platform::ExceptionKind::KeyNotFound,
                        std::string(tableName) + " has no row " + std::to_string(id));
    return *table->Get(id).Unwrap();
}

}  // namespace

const Config::CampaignChapterRecord& ChapterRecord(int32_t chapterId) {
    return RowOf(Config::Loader::Campaigns::ChapterConfig(), chapterId, "CampaignChapterConfig");
}

const Config::BattlePoolRecord& BattlePoolRecord(int32_t poolId) {
    return RowOf(Config::Loader::BattlePoolConfig(), poolId, "BattlePoolConfig");
}

const Config::BattleRecord& BattleRecord(int32_t battleId) {
    return RowOf(Config::Loader::BattleConfig(), battleId, "BattleConfig");
}

int32_t HeroCount(BaseGameplayModeData& run, StatType stat) {
    if (!run.player) platform::Throw(platform::ExceptionKind::InvalidOperation, "The run has no player");
    return StackManager::RoundStackCount(run.player->StatManager().GetStatValue(stat));
}

int32_t ScaledCoin(BaseGameplayModeData& run, float base) {
    if (!run.player) platform::Throw(platform::ExceptionKind::InvalidOperation, "The run has no player");
    // The product is rounded, not the multiplier: base 10 at 1.25 is 12.5 and pays 12, while
    // rounding 1.25 first would pay 10.
    return StackManager::RoundStackCount(
        run.player->StatManager().GetStatValue(StatType::NonBossCoinDropMultiplier) * base);
}

// HeroCount is an argument here, so a run without a player throws before RerollableItems is
// entered.
Reward::SelectableReward ItemChoice(BaseGameplayModeData& run, int32_t rewardLevel) {
    return Reward::SelectableReward::RerollableItems(run, rewardLevel,
                                                     HeroCount(run, StatType::ItemRewardAmount), 1);
}

Reward::SelectableReward PerkChoice(BaseGameplayModeData& run, int32_t rewardLevel) {
    return Reward::SelectableReward::RerollablePerks(run, rewardLevel,
                                                     HeroCount(run, StatType::PerkRewardAmount), 1);
}

}  // namespace Game::StageEvents::FightingDays
