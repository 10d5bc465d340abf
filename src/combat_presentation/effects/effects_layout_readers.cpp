/*
 * Teaches the layout loader to build the battle effect components from template data. For each
 * component, a field list names the keys to read, and a function adds what a plain list cannot
 * express: default parts from the component's own node, checks and custom lists.
 * RegisterEffectsLayoutReaders hands all of them to the loader and has to run before a template is
 * loaded.
 */
#include "combat_presentation/effects/effects_layout_readers.h"

#include <optional>
#include <string>
#include <vector>

#include "combat_presentation/effects/indicators.h"
#include "platform/enums/enum.h"
#include "platform/layout/layout_fields.h"
#include "platform/particles/particle_system.h"
#include "platform/scene/animator.h"
#include "platform/scene/camera_shake.h"
#include "platform/scene/game_object.h"
#include "platform/scene/sprite_renderer.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace platform {
// Sits in namespace platform, next to the type it describes, unlike the effect components below.
LAYOUT_FIELDS(FeedbackPlayer, shake.duration, shake.amplitude, shake.frequency, shake.infinite, shake.channel)
}  // namespace platform

namespace Game::Effects {

namespace {

using platform::ComponentEntry;

// An indicator's parts default to the ones on its own node; a path given in the layout replaces
// them once the tree is built.
template <class... T>
void OwnParts(const ComponentEntry& e, T*&... slots) {
    ((slots = platform::PartOf<T>(&e.node)), ...);
}

// Flag names ("Pierce", "Critical", "None"...), each as the damage type's own text reads it.
struct DamageTypeNames {
    // Adds to the list without clearing it. The code counts on Fail not returning: after an
    // unknown name, type is empty and the dereference below would be undefined.
    static void Read(const platform::LayoutSite& at, std::vector<DamageType>& types) {
        if (!at.value.is_array()) at.Fail("is not a list of damage type names");
        for (const auto& name : at.value) {
            std::optional<DamageType> type;
            if (name.is_string()) type = platform::EnumTryParse<DamageType>(name.get<std::string>());
            if (!type) at.entry.Fail("unknown " + at.name + " entry " + name.dump());
            types.push_back(*type);
        }
    }
};

// Has no return after Fail, so it too depends on Fail never coming back.
TextType ReadTextType(const ComponentEntry& e, const nlohmann::json& v) {
    if (v == "Normal") return TextType::Normal;
    if (v == "Damage") return TextType::Damage;
    e.Fail("unknown textType " + v.dump());
}

}  // namespace

void ReadDamageFeedback(const ComponentEntry& e, DamageFeedback& c) {
    OwnParts(e, c.settings.Feedbacks);
}
// The list of damage types names its own reader, since it holds flag names; the other two fields
// are read in the ordinary way.
LAYOUT_SETTINGS(DamageFeedback, (DamageTypes, "DamageTypes", DamageTypeNames), Feedbacks, Priority)
LAYOUT_MORE(DamageFeedback, ReadDamageFeedback)

void ReadItemAnimEffectIndicator(const ComponentEntry& e, ItemAnimEffectIndicator& c) {
    OwnParts(e, c.settings.effectImage, c.settings.effectAnim, c.settings.effectParticle);
}
LAYOUT_SETTINGS(ItemAnimEffectIndicator, effectImage, effectAnim, effectParticle, impactDuration, duration)
LAYOUT_MORE(ItemAnimEffectIndicator, ReadItemAnimEffectIndicator)

void ReadParticleIndicator(const ComponentEntry& e, ParticleIndicator& c) {
    OwnParts(e, c.settings.particle);
}
LAYOUT_SETTINGS(ParticleIndicator, particle)
LAYOUT_MORE(ParticleIndicator, ReadParticleIndicator)

// The burst on arrival is only ever the one a path names, never the flying particle itself.
void ReadTrailIndicator(const ComponentEntry& e, TrailIndicator& c) {
    // The arrival burst is left out of these defaults on purpose, so a trail without a path for it
    // gets none from here.
    OwnParts(e, c.settings.particle, c.trail.rectTransform);
    // Written as a negation so that a NaN is refused along with zero and negative values.
    if (!(c.trail.flyDuration > 0)) e.Fail("flyDuration must be above 0");
}
// Uses full member paths because the values lie in two structs, settings and trail, while
// LAYOUT_SETTINGS covers members of settings alone.
LAYOUT_FIELDS(TrailIndicator, settings.particle, trail.rectTransform, trail.impactParticle, trail.flyDuration)
LAYOUT_MORE(TrailIndicator, ReadTrailIndicator)

void ReadStatIndicator(const ComponentEntry& e, StatIndicator& c) {
    OwnParts(e, c.settings.imageObjectTransform, c.settings.spriteRenderer);
}
LAYOUT_SETTINGS(StatIndicator, imageObjectTransform, spriteRenderer, showTime, hideTime,
                waitTimeAfterIconShow, startAlpha, startScale, scaleFactor)
LAYOUT_MORE(StatIndicator, ReadStatIndicator)

void ReadStatUIIndicator(const ComponentEntry& e, StatUIIndicator& c) {
    OwnParts(e, c.settings.imageObjectTransform, c.settings.statImage);
}
LAYOUT_SETTINGS(StatUIIndicator, imageObjectTransform, statImage, showTime, hideTime, waitTimeAfterIconShow,
                startScale, scaleFactor)
LAYOUT_MORE(StatUIIndicator, ReadStatUIIndicator)

// "fontDatas": [{"textType": "Damage", "fontAsset": "<font name>"}, ...].
void ReadTextUIIndicator(const ComponentEntry& e, TextUIIndicator& c) {
    auto& s = c.settings;
    OwnParts(e, s.objectTransform, s.canvasGroup, s.text);
    // The key is optional: without it the font list stays as it was.
    if (!e.props.contains("fontDatas")) return;
    const auto& list = e.props["fontDatas"];
    if (!list.is_array()) e.Fail("fontDatas is not a list");
    for (const auto& entry : list) {
        // Both keys are checked before they are read, because operator[] on a const JSON object is
        // undefined for a missing key.
        if (!entry.is_object() || !entry.contains("textType") || !entry.contains("fontAsset") ||
            !entry["fontAsset"].is_string())
            e.Fail("fontDatas entries need a textType and a fontAsset name");
        s.fontDatas.push_back({ReadTextType(e, entry["textType"]), entry["fontAsset"].get<std::string>()});
    }
}
// Both sides keep their height in a member of the same name, so each is given a layout key of its
// own. The font list is read by hand above and is named separately below.
LAYOUT_SETTINGS(TextUIIndicator, objectTransform, canvasGroup, text,
                (playerStaticData.textFlyHeight, "playerTextFlyHeight"),
                (enemyStaticData.textFlyHeight, "enemyTextFlyHeight"))
LAYOUT_MORE(TextUIIndicator, ReadTextUIIndicator, "fontDatas")

void RegisterEffectsLayoutReaders() {
    using platform::LayoutLoader;
    // Adds an Animator only where the node has none, so a node never gets a second one here. Spawn
    // calls this function each time, so everything registered here has to bear being registered
    // again.
    LayoutLoader::RegisterReader("Animator", [](const ComponentEntry& e) {
        if (!e.node.GetComponent<platform::Animator>()) e.node.AddComponent<platform::Animator>();
    });
    platform::RegisterLayoutReaders<platform::FeedbackPlayer, DamageFeedback, ItemAnimEffectIndicator,
                                    ParticleIndicator, TrailIndicator, StatIndicator, StatUIIndicator,
                                    TextUIIndicator>();
}

}  // namespace Game::Effects
