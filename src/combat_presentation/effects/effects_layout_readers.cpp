#include "combat_presentation/effects/effects_layout_readers.h"

#include <string>
#include <type_traits>

#include "combat_presentation/effects/indicators.h"
#include "platform/enums/enum.h"
#include "platform/exception.h"
#include "platform/layout/layout_loader.h"
#include "platform/layout/layout_parts.h"
#include "platform/layout/layout_reader.h"
#include "platform/particles/particle_system.h"
#include "platform/scene/animator.h"
#include "platform/scene/camera_shake.h"
#include "platform/scene/game_object.h"
#include "platform/scene/sprite_renderer.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace Game::Effects {

namespace {

using platform::ComponentEntry;
using platform::GameObject;

using platform::PartOf;

// The part on the node a field names, else the one on the component's own node; a named node
// without it fails the load naming the field.
template <class T>
void Part(const ComponentEntry& e, const char* field, T*& slot) {
    slot = PartOf<T>(&e.node);
    T** at = &slot;
    const std::string what =
        e.type + " on " + e.node.name() + ": " + field + " names a node without the part it needs";
    e.Reference(field, [at, what](GameObject* o) {
        T* part = PartOf<T>(o);
        if (!part) platform::Throw(platform::ExceptionKind::InvalidOperation, what);
        *at = part;
    });
}

bool Bool(const ComponentEntry& e, const char* field, bool fallback) {
    if (!e.props.contains(field)) return fallback;
    if (!e.props[field].is_boolean()) e.Fail(std::string(field) + " is not true or false");
    return e.props[field].get<bool>();
}

TextType ReadTextType(const ComponentEntry& e, const nlohmann::json& v) {
    if (v == "Normal") return TextType::Normal;
    if (v == "Damage") return TextType::Damage;
    e.Fail("unknown textType " + v.dump());
}

}  // namespace

void RegisterEffectsLayoutReaders() {
    static const bool registered = [] {
        using platform::LayoutLoader;
        LayoutLoader::RegisterReader("Animator", [](const ComponentEntry& e) {
            if (!e.node.GetComponent<platform::Animator>()) e.node.AddComponent<platform::Animator>();
        });
        LayoutLoader::RegisterReader("FeedbackPlayer", [](const ComponentEntry& e) {
            auto* player = e.node.AddComponent<platform::FeedbackPlayer>();
            player->shake.duration = e.Float("duration", 0);
            player->shake.amplitude = e.Float("amplitude", 0);
            player->shake.frequency = e.Float("frequency", 0);
            player->shake.infinite = Bool(e, "infinite", false);
            player->shake.channel = static_cast<int32_t>(e.Float("channel", 0));
        });
        // "DamageTypes": flag names ("Pierce", "Critical", "None"...); "Feedbacks": the player's node.
        LayoutLoader::RegisterReader("DamageFeedback", [](const ComponentEntry& e) {
            auto* feedback = e.node.AddComponent<DamageFeedback>();
            if (e.props.contains("DamageTypes")) {
                const auto& list = e.props["DamageTypes"];
                if (!list.is_array()) e.Fail("DamageTypes is not a list of damage type names");
                for (const auto& name : list) {
                    std::optional<DamageType> type;
                    if (name.is_string()) type = platform::EnumTryParse<DamageType>(name.get<std::string>());
                    if (!type) e.Fail("unknown DamageTypes entry " + name.dump());
                    feedback->settings.DamageTypes.push_back(*type);
                }
            }
            Part(e, "Feedbacks", feedback->settings.Feedbacks);
            feedback->settings.Priority = static_cast<int32_t>(e.Float("Priority", 0));
        });
        LayoutLoader::RegisterReader("ItemAnimEffectIndicator", [](const ComponentEntry& e) {
            auto* c = e.node.AddComponent<ItemAnimEffectIndicator>();
            Part(e, "effectImage", c->settings.effectImage);
            Part(e, "effectAnim", c->settings.effectAnim);
            Part(e, "effectParticle", c->settings.effectParticle);
            c->settings.impactDuration = e.Float("impactDuration", c->settings.impactDuration);
            c->settings.duration = e.Float("duration", c->settings.duration);
        });
        LayoutLoader::RegisterReader("ParticleIndicator", [](const ComponentEntry& e) {
            auto* c = e.node.AddComponent<ParticleIndicator>();
            Part(e, "particle", c->settings.particle);
        });
        LayoutLoader::RegisterReader("TrailIndicator", [](const ComponentEntry& e) {
            auto* c = e.node.AddComponent<TrailIndicator>();
            Part(e, "particle", c->settings.particle);
            Part(e, "rectTransform", c->trail.rectTransform);
            c->trail.impactParticle = nullptr;
            Part(e, "impactParticle", c->trail.impactParticle);
            if (c->trail.impactParticle == c->settings.particle) c->trail.impactParticle = nullptr;
            c->trail.flyDuration = e.Float("flyDuration", c->trail.flyDuration);
            if (!(c->trail.flyDuration > 0)) e.Fail("flyDuration must be above 0");
        });
        LayoutLoader::RegisterReader("StatIndicator", [](const ComponentEntry& e) {
            auto* c = e.node.AddComponent<StatIndicator>();
            auto& s = c->settings;
            Part(e, "imageObjectTransform", s.imageObjectTransform);
            Part(e, "spriteRenderer", s.spriteRenderer);
            s.showTime = e.Float("showTime", s.showTime);
            s.hideTime = e.Float("hideTime", s.hideTime);
            s.waitTimeAfterIconShow = e.Float("waitTimeAfterIconShow", s.waitTimeAfterIconShow);
            s.startAlpha = e.Float("startAlpha", s.startAlpha);
            s.startScale = e.Float("startScale", s.startScale);
            s.scaleFactor = e.Float("scaleFactor", s.scaleFactor);
        });
        LayoutLoader::RegisterReader("StatUIIndicator", [](const ComponentEntry& e) {
            auto* c = e.node.AddComponent<StatUIIndicator>();
            auto& s = c->settings;
            Part(e, "imageObjectTransform", s.imageObjectTransform);
            Part(e, "statImage", s.statImage);
            s.showTime = e.Float("showTime", s.showTime);
            s.hideTime = e.Float("hideTime", s.hideTime);
            s.waitTimeAfterIconShow = e.Float("waitTimeAfterIconShow", s.waitTimeAfterIconShow);
            s.startScale = e.Float("startScale", s.startScale);
            s.scaleFactor = e.Float("scaleFactor", s.scaleFactor);
        });
        // "fontDatas": [{"textType": "Damage", "fontAsset": "<font name>"}, ...].
        LayoutLoader::RegisterReader("TextUIIndicator", [](const ComponentEntry& e) {
            auto* c = e.node.AddComponent<TextUIIndicator>();
            auto& s = c->settings;
            Part(e, "objectTransform", s.objectTransform);
            Part(e, "canvasGroup", s.canvasGroup);
            Part(e, "text", s.text);
            if (e.props.contains("fontDatas")) {
                const auto& list = e.props["fontDatas"];
                if (!list.is_array()) e.Fail("fontDatas is not a list");
                for (const auto& entry : list) {
                    if (!entry.is_object() || !entry.contains("textType") || !entry.contains("fontAsset") ||
                        !entry["fontAsset"].is_string())
                        e.Fail("fontDatas entries need a textType and a fontAsset name");
                    s.fontDatas.push_back(
                        {ReadTextType(e, entry["textType"]), entry["fontAsset"].get<std::string>()});
                }
            }
            s.playerStaticData.textFlyHeight = e.Float("playerTextFlyHeight", 0);
            s.enemyStaticData.textFlyHeight = e.Float("enemyTextFlyHeight", 0);
        });
        return true;
    }();
    (void)registered;
}

}  // namespace Game::Effects
