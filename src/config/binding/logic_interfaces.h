#pragma once

// The seventeen logic interfaces that content names by key. Their owners (rules, combat content,
// stage events, meta features, the loading flow) define them; configuration only needs the names.
namespace Game {

class ILogic;
class IQuest;
class IQuestProgression;
class IQuestLocalize;
class ITalentPerkPassiveLogic;
class ISpellLogic;
class IBattle;
class IFeature;
class IStageEvent;
class IPassiveLogic;
class IPredictiveStatLogic;
class IIntent;
class IItemUsage;
class IItemVisual;
class IPassiveVisual;
class ICombatController;
class ILoadingProcessor;

}  // namespace Game
