/*
 * Loads each battle effect template by path and reports those that do not load or lack the
 * component they are spawned as. A table pairs each path with a test for its component type, and
 * the loop turns failures into text lines in table order. An empty result means no fault.
 */
#include "combat_presentation/effects/effects_content_check.h"

#include <exception>
#include <functional>
#include <utility>

#include "combat_presentation/effects/effect_controller.h"
#include "combat_presentation/effects/effects_layout_readers.h"
#include "platform/assets/resources.h"
#include "platform/console.h"
#include "platform/layout/world_template.h"
#include "platform/scene/game_object.h"

namespace Game::Effects {

namespace {

template <class T>
std::pair<std::string, std::function<bool(const platform::GameObject&)>> Carries(const std::string& path) {
    // The lambda hides T behind a common signature, so one table can hold checks for different
    // component types.
    return {path, [](const platform::GameObject& o) { return o.GetComponent<T>() != nullptr; }};
}

}  // namespace

std::vector<std::string> CheckEffectTemplates() {
    // Must precede the first load, because the loader needs these readers to build the effect
    // components.
    RegisterEffectsLayoutReaders();
    using P = EffectController::Path;
    // Keep each type equal to the one its path is spawned with. The at() calls throw if a stat has
    // no particle path.
    const std::vector<std::pair<std::string, std::function<bool(const platform::GameObject&)>>> templates{
        Carries<TextUIIndicator>(P::TEXT_UI_INDICATOR),
        Carries<StatIndicator>(P::STAT_INDICATOR),
        Carries<StatIndicator>(P::PASSIVE_INDICATOR),
        Carries<StatUIIndicator>(P::STAT_UI_INDICATOR),
        Carries<ItemAnimEffectIndicator>(P::ITEM_EFFECT_INDICATOR),
        Carries<ParticleIndicator>(P::STAT_TYPE_TO_PATH().at(StatType::Block)),
        Carries<ParticleIndicator>(P::STAT_TYPE_TO_PATH().at(StatType::CurrentHealth)),
        Carries<ParticleIndicator>(P::Item::POKE),
        Carries<ParticleIndicator>(P::Item::SLASH),
        Carries<ParticleIndicator>(P::Item::HIT),
        Carries<TrailIndicator>(P::Item::DEBUFF),
        Carries<TrailIndicator>(P::Intent::ENCHANT),
    };
    std::vector<std::string> faults;
    for (const auto& [path, carries] : templates) {
        std::shared_ptr<const platform::GameObject> made;
        {
            // A template that does not build is logged by the loader; the fault line says which.
            platform::ConsoleCapture quiet;
            // The result is declared outside this block, so it outlives the console capture, which
            // ends before the checks.
            made = platform::Resources::Load<platform::GameObject>(path);
        }
        if (!made)
            faults.push_back("Effect template " + path + " does not load");
        else if (!carries(*made))
            faults.push_back("Effect template " + path + " lacks the component it is spawned as");
    }
    return faults;
}

}  // namespace Game::Effects
