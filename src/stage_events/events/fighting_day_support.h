#pragma once

#include <cstdint>

#include "config/tables/battle/battle_config.h"
#include "config/tables/battle/battle_pool_config.h"
#include "config/tables/stage_events/campaign_chapter_config.h"
#include "config/types/stat_type.h"
#include "run/entities/stage_events/dialogue_state.h"
#include "run/reward.h"

namespace Game {
struct BaseGameplayModeData;
}

namespace Game::StageEvents::FightingDays {

using Reward = Gameplay::Modes::Base::Rewards::Reward;
using DialogTag = Gameplay::StageEvents::DialogueState::DialogTag;

// Narration whose buttons stay disabled until the executer releases them.
inline constexpr DialogTag kBlockedNarration = DialogTag::Dialog | DialogTag::ChoiceWithBlock;
// A speaker's line whose buttons stay disabled until released.
inline constexpr DialogTag kBlockedLine = DialogTag::Actor | DialogTag::Dialog | DialogTag::ChoiceWithBlock;
// A narrated line with its illustration, its buttons live at once (the run's opening, the chest).
inline constexpr DialogTag kIllustratedLine =
    DialogTag::Dialog | DialogTag::Illustrator | DialogTag::ChoiceWithoutBlock;

// The table rows a fighting day draws from. A missing table or row is a key-not-found error
// naming the table and the id, so a broken chapter stops the day instead of fighting nothing.
const Config::CampaignChapterRecord& ChapterRecord(int32_t chapterId);
const Config::BattlePoolRecord& BattlePoolRecord(int32_t poolId);
const Config::BattleRecord& BattleRecord(int32_t battleId);

// The hero's stat, rounded down to a whole count.
int32_t HeroCount(BaseGameplayModeData& run, StatType stat);
// `base` coin scaled by the hero's NonBossCoinDropMultiplier, rounded down.
int32_t ScaledCoin(BaseGameplayModeData& run, float base);
// One choice of items (or perks) of the level, as many as the hero's reward-amount stat, one
// reroll plus the hero's own.
Reward::SelectableReward ItemChoice(BaseGameplayModeData& run, int32_t rewardLevel);
Reward::SelectableReward PerkChoice(BaseGameplayModeData& run, int32_t rewardLevel);

}  // namespace Game::StageEvents::FightingDays
