/*
 * Gives each bound interface a named concrete binder. The classes add no members: look-up comes
 * from KeyTableBinder and the key table from the interface's BindedInterface specialisation, while
 * registered factories sit in static state of Binder for that interface, shared by all its
 * instances.
 */
#pragma once

#include "config/binding/bound_interfaces.h"
#include "config/binding/key_table_binder.h"

// The seventeen binders together: each is only its interface's key table, so one file reads
// better than seventeen one-line headers.
namespace Game::Config {

class LogicBinder final : public KeyTableBinder<ILogic> {};
class QuestBinder final : public KeyTableBinder<IQuest> {};
class QuestProgressionBinder final : public KeyTableBinder<IQuestProgression> {};
class QuestLocalizeBinder final : public KeyTableBinder<IQuestLocalize> {};
class TalentPerkPassiveLogicBinder final : public KeyTableBinder<ITalentPerkPassiveLogic> {};
class SpellLogicBinder final : public KeyTableBinder<ISpellLogic> {};
// Some keys, such as ThievesGang, also stand in the stage-event and combat-controller tables; each
// interface resolves them through its own factories.
class BattleBinder final : public KeyTableBinder<IBattle> {};
class FeatureBinder final : public KeyTableBinder<IFeature> {};
class StageEventBinder final : public KeyTableBinder<IStageEvent> {};
class PassiveLogicBinder final : public KeyTableBinder<IPassiveLogic> {};
class PredictiveStatLogicBinder final : public KeyTableBinder<IPredictiveStatLogic> {};
class IntentBinder final : public KeyTableBinder<IIntent> {};
class ItemUsageBinder final : public KeyTableBinder<IItemUsage> {};
class ItemVisualBinder final : public KeyTableBinder<IItemVisual> {};
class PassiveVisualBinder final : public KeyTableBinder<IPassiveVisual> {};
class CombatControllerBinder final : public KeyTableBinder<ICombatController> {};
class LoadingProcessorBinder final : public KeyTableBinder<ILoadingProcessor> {};

}  // namespace Game::Config
