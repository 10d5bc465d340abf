/*
 * Connects each logic interface to its key-table binder. Initialize puts one shared binder per
 * interface into Binded<T>, through which look-ups go; outside release builds ResetForTesting
 * undoes that for the same list. An interface added to one list has to be added to the other, or
 * its state would leak between tests.
 */
#include "config/binding/type_binder.h"

#include <memory>

#include "config/binding/binded.h"
#include "config/binding/binders.h"

namespace Game::Config {
namespace {

using Quendar::Core::TypeBinder::Binded;
using Quendar::Core::TypeBinder::Binder;

// T comes from the binder's own Interface, so callers name the binder alone and the pair cannot be
// mismatched.
template <class B, class T = typename B::Interface>
void Install() {
    Binded<T>::Init(std::make_shared<B>());
}

#ifndef CLAWRUN_RELEASE
// Both folds are needed: the first clears the installed binder, the second the factories
// registered for the interface.
template <class... B>
void ResetAll() {
    (Binded<typename B::Interface>::ResetForTesting(), ...);
    (Binder<typename B::Interface>::ResetForTesting(), ...);
}
#endif

}  // namespace

void TypeBinder::Initialize() {
    Install<LogicBinder>();
    Install<QuestBinder>();
    Install<QuestProgressionBinder>();
    Install<QuestLocalizeBinder>();
    Install<TalentPerkPassiveLogicBinder>();
    Install<SpellLogicBinder>();
    Install<BattleBinder>();
    Install<FeatureBinder>();
    Install<StageEventBinder>();
    Install<PassiveLogicBinder>();
    Install<PredictiveStatLogicBinder>();
    Install<IntentBinder>();
    Install<ItemUsageBinder>();
    Install<ItemVisualBinder>();
    Install<PassiveVisualBinder>();
    Install<CombatControllerBinder>();
    Install<LoadingProcessorBinder>();
}

#ifndef CLAWRUN_RELEASE
void TypeBinder::ResetForTesting() {
    ResetAll<LogicBinder, QuestBinder, QuestProgressionBinder, QuestLocalizeBinder,
             TalentPerkPassiveLogicBinder, SpellLogicBinder, BattleBinder, FeatureBinder, StageEventBinder,
             PassiveLogicBinder, PredictiveStatLogicBinder, IntentBinder, ItemUsageBinder, ItemVisualBinder,
             PassiveVisualBinder, CombatControllerBinder, LoadingProcessorBinder>();
}
#endif

}  // namespace Game::Config
