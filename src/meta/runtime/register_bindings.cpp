/*
 * Binds each logic class to the string key it is looked up by, with one Binder per interface: perk
 * passives, quests, quest progressions, quest texts and reward logics. The key comes from the
 * class's own KEY constant, so renaming a class leaves its binding alone, while changing KEY
 * changes the name that lookups must use. Quests alone go through a helper that adds a prefix.
 */
#include "meta/runtime/register_bindings.h"

#include <string>

#include "config/binding/binder.h"
#include "config/binding/bound_interfaces.h"
#include "meta/quests/quest_conditions.h"
#include "meta/quests/quest_progressions.h"
#include "meta/reward_logics/reward_logics.h"
#include "meta/talents/talent_perk_passives.h"

namespace Game::RetentionLayer {

namespace {

using Quendar::Core::TypeBinder::Binder;

// Binds a quest under its KEY with "quest_" in front: a KEY of "abc" is bound as "quest_abc", so a
// lookup by the bare KEY would not match.
template <class C>
void RegisterQuest() {
    Binder<IQuest>::Register<C>("quest_" + std::string(C::KEY));
}

}  // namespace

void RegisterBindings() {
    using Perk = Binder<ITalentPerkPassiveLogic>;
    // Perk passives are bound under the bare KEY, with no prefix.
    Perk::Register<Talents::TalentPerkPassive1>(Talents::TalentPerkPassive1::KEY);
    Perk::Register<Talents::TalentPerkPassive2>(Talents::TalentPerkPassive2::KEY);
    Perk::Register<Talents::TalentPerkPassive3>(Talents::TalentPerkPassive3::KEY);
    Perk::Register<Talents::TalentPerkPassive4>(Talents::TalentPerkPassive4::KEY);
    Perk::Register<Talents::TalentPerkPassive5>(Talents::TalentPerkPassive5::KEY);
    Perk::Register<Talents::TalentPerkPassive6>(Talents::TalentPerkPassive6::KEY);
    Perk::Register<Talents::TalentPerkPassive7>(Talents::TalentPerkPassive7::KEY);

    using namespace QuestSystems;
    // A new quest condition belongs in this group, through the helper; registering it with Binder
    // directly would leave out the prefix.
    RegisterQuest<CompleteCampaignChapterQuest>();
    RegisterQuest<OpenEquipmentChestQuest>();
    RegisterQuest<ConsumeStaminaEnergyQuest>();
    RegisterQuest<PurchaseItemDailyShop>();
    RegisterQuest<ReachAccountLevelQuest>();
    RegisterQuest<ReachCombatPowerQuest>();
    RegisterQuest<CountUnlockedTalentsQuest>();
    Binder<IQuestProgression>::Register<NoDataCollectionProgression>(NoDataCollectionProgression::KEY);
    Binder<IQuestProgression>::Register<UseDataCollectionProgression>(UseDataCollectionProgression::KEY);
    Binder<IQuestProgression>::Register<ReuseDataCollectionProgression>(ReuseDataCollectionProgression::KEY);
    Binder<IQuestLocalize>::Register<GoalFormatLocalize>(GoalFormatLocalize::KEY);
    Binder<IQuestLocalize>::Register<NotFormatLocalize>(NotFormatLocalize::KEY);
    Binder<IQuestLocalize>::Register<ParamFormatLocalize>(ParamFormatLocalize::KEY);

    using namespace RewardSystems::Logics;
    // Both using-directives are in force from here on, so a class name present in both namespaces
    // would be ambiguous and need qualifying.
    Binder<ILogic>::Register<AddResource>(AddResource::KEY);
    Binder<ILogic>::Register<GainPassives>(GainPassives::KEY);
    Binder<ILogic>::Register<GainStat>(GainStat::KEY);
    Binder<ILogic>::Register<UnlockItemCategories>(UnlockItemCategories::KEY);
    Binder<ILogic>::Register<UnlockPerkCategories>(UnlockPerkCategories::KEY);
    Binder<ILogic>::Register<UnlockRecipe>(UnlockRecipe::KEY);
}

}  // namespace Game::RetentionLayer
