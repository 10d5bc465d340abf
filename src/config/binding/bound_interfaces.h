/*
 * Ties each bound interface to its message name and key table by specialising BindedInterface,
 * which Binder reads when it checks a registration or words an error. The primary template is only
 * declared, so registering for an interface without a specialisation fails to compile. The macro
 * is undefined at the end so that it does not reach includers.
 */
#pragma once

#include <span>
#include <string_view>

#include "config/binding/binder.h"
#include "config/binding/binder_keys.h"
#include "config/binding/intent_keys.h"
#include "config/binding/item_usage_keys.h"
#include "config/binding/logic_interfaces.h"
#include "config/binding/passive_logic_keys.h"
#include "config/binding/predictive_stat_logic_keys.h"

// Each bound interface's name (as the registry's messages give it) and its key table.
#define QUENDAR_BINDED_INTERFACE(Iface, Table)                                   \
    template <>                                                                  \
    struct BindedInterface<Game::Iface> {                                        \
        static constexpr std::string_view Name = #Iface;                         \
        static constexpr std::span<const BindingKey> Keys = Game::Config::Table; \
    };

namespace Quendar::Core::TypeBinder {

// This row specialises BindedInterface for Game::ILogic, with Name "ILogic" and Keys viewing the
// six rows of kLogicKeys. The span copies nothing; the table is an inline constexpr array and
// lives as long as the program. The macro supplies the closing semicolon, so rows have none.
QUENDAR_BINDED_INTERFACE(ILogic, kLogicKeys)
QUENDAR_BINDED_INTERFACE(IQuest, kQuestKeys)
QUENDAR_BINDED_INTERFACE(IQuestProgression, kQuestProgressionKeys)
QUENDAR_BINDED_INTERFACE(IQuestLocalize, kQuestLocalizeKeys)
QUENDAR_BINDED_INTERFACE(ITalentPerkPassiveLogic, kTalentPerkPassiveLogicKeys)
QUENDAR_BINDED_INTERFACE(ISpellLogic, kSpellLogicKeys)
QUENDAR_BINDED_INTERFACE(IBattle, kBattleKeys)
QUENDAR_BINDED_INTERFACE(IFeature, kFeatureKeys)
QUENDAR_BINDED_INTERFACE(IStageEvent, kStageEventKeys)
QUENDAR_BINDED_INTERFACE(IPassiveLogic, kPassiveLogicKeys)
QUENDAR_BINDED_INTERFACE(IPredictiveStatLogic, kPredictiveStatLogicKeys)
QUENDAR_BINDED_INTERFACE(IIntent, kIntentKeys)
QUENDAR_BINDED_INTERFACE(IItemUsage, kItemUsageKeys)
QUENDAR_BINDED_INTERFACE(IItemVisual, kItemVisualKeys)
QUENDAR_BINDED_INTERFACE(IPassiveVisual, kPassiveVisualKeys)
QUENDAR_BINDED_INTERFACE(ICombatController, kCombatControllerKeys)
QUENDAR_BINDED_INTERFACE(ILoadingProcessor, kLoadingProcessorKeys)

}  // namespace Quendar::Core::TypeBinder

#undef QUENDAR_BINDED_INTERFACE
