#include "combat_presentation/hud/hud_layout_readers.h"

#include <memory>
#include <optional>
#include <string>
#include <type_traits>

#include "combat_presentation/hud/button_game_speed.h"
#include "combat_presentation/hud/cast_spell_panel.h"
#include "combat_presentation/hud/chest_panel.h"
#include "combat_presentation/hud/container_day.h"
#include "combat_presentation/hud/cooldown_element.h"
#include "combat_presentation/hud/icon_day_element.h"
#include "combat_presentation/hud/ingame_ui_controller.h"
#include "combat_presentation/hud/player.h"
#include "combat_presentation/hud/player_portrait.h"
#include "combat_presentation/hud/recruit_phase_panel.h"
#include "combat_presentation/hud/spell_container.h"
#include "combat_presentation/hud/spell_element.h"
#include "combat_presentation/hud/warning_enemy_panel.h"
#include "platform/layout/layout_loader.h"
#include "platform/layout/layout_reader.h"
#include "platform/math/color.h"
#include "platform/scene/game_object.h"
#include "platform/scene/post_processing.h"
#include "platform/skeleton/skeleton_graphic.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_effect.h"
#include "widgets/button_general.h"
#include "widgets/container_game_currency.h"
#include "widgets/control_layout_readers.h"
#include "widgets/stat_container.h"

namespace Game::Hud {
namespace {

using platform::ComponentEntry;
using platform::GameObject;

// One row of a binding table: the field named in the layout, holding the path of a node that
// carries a T (a node itself for GameObject, its rectangle for RectTransform).
template <class T>
void Bind(const ComponentEntry& e, const char* field, T*& slot) {
    e.Reference(field, [&slot, e, field](GameObject* o) {
        if constexpr (std::is_same_v<T, GameObject>)
            slot = o;
        else if constexpr (std::is_same_v<T, platform::RectTransform>)
            slot = platform::AsRect(o);
        else
            slot = o->GetComponent<T>();
        if (!slot) e.Fail(std::string("the node at ") + field + " lacks the part this field needs");
    });
}

template <class C>
C* Add(const ComponentEntry& e) {
    return e.node.AddComponent<C>();
}

void ReadSpellElement(const ComponentEntry& e) {
    auto& s = Add<SpellElement>(e)->settings;
    Bind(e, "icon", s.icon);
    Bind(e, "effectIcon", s.effectIcon);
    Bind(e, "cooldownText", s.cooldownText);
    Bind(e, "btnOnClick", s.btnOnClick);
}

void ReadSpellContainer(const ComponentEntry& e) {
    auto& s = Add<SpellContainer>(e)->settings;
    Bind(e, "groupEventSpell", s.groupEventSpell);
    Bind(e, "groupCombatSpell", s.groupCombatSpell);
    Bind(e, "stageEventSpell0", s.stageEventSpells[0]);
    Bind(e, "stageEventSpell1", s.stageEventSpells[1]);
    Bind(e, "combatSpell0", s.combatSpells[0]);
    Bind(e, "combatSpell1", s.combatSpells[1]);
}

void ReadCooldownElement(const ComponentEntry& e) {
    auto& s = Add<CooldownElement>(e)->settings;
    s.minWidthContent = e.Float("minWidthContent", 0);
    Bind(e, "rectContent", s.rectContent);
    Bind(e, "textCooldown", s.textCooldown);
}

void ReadCastSpellPanel(const ComponentEntry& e) {
    auto& s = Add<CastSpellPanel>(e)->settings;
    Bind(e, "alphaContent", s.alphaContent);
    Bind(e, "rectContent", s.rectContent);
    Bind(e, "rectTitle", s.rectTitle);
    Bind(e, "rectCooldown", s.rectCooldown);
    Bind(e, "rectContainerButton", s.rectContainerButton);
    Bind(e, "rectSelection", s.rectSelection);
    Bind(e, "textTitle", s.textTitle);
    Bind(e, "textSpellDescription", s.textSpellDescription);
    Bind(e, "initialCooldown", s.initialCooldown);
    Bind(e, "cooldown", s.cooldown);
    Bind(e, "btnActivate", s.btnActivate);
    Bind(e, "bgAdventureObject", s.bgAdventureObject);
    Bind(e, "autoActivateObject", s.autoActivateObject);
}

void ReadChestPanel(const ComponentEntry& e) {
    auto& s = Add<ChestPanel>(e)->settings;
    Bind(e, "content", s.content);
    Bind(e, "alphaContainer", s.alphaContainer);
    Bind(e, "skeletonChest", s.skeletonChest);
}

void ReadWarningEnemyPanel(const ComponentEntry& e) {
    auto& s = Add<WarningEnemyPanel>(e)->settings;
    Bind(e, "warningObject", s.warningObject);
    Bind(e, "alphaContent", s.alphaContent);
}

void ReadRecruitPhasePanel(const ComponentEntry& e) {
    auto& s = Add<RecruitPhasePanel>(e)->settings;
    Bind(e, "rectContent", s.rectContent);
    Bind(e, "alphaContent", s.alphaContent);
    Bind(e, "imageBg", s.imageBg);
    Bind(e, "imageGlow", s.imageGlow);
    Bind(e, "imageIcon", s.imageIcon);
}

void ReadButtonGameSpeed(const ComponentEntry& e) {
    auto& s = Add<ButtonGameSpeed>(e)->settings;
    Bind(e, "button", s.button);
    Bind(e, "imageSpeed", s.imageSpeed);
    Bind(e, "textSpeed", s.textSpeed);
}

void ReadIconDayElement(const ComponentEntry& e) {
    auto& s = Add<IconDayElement>(e)->settings;
    Bind(e, "objectSelected", s.objectSelected);
    Bind(e, "imageIconWave", s.imageIconWave);
    Bind(e, "imageBorder", s.imageBorder);
    Bind(e, "textStage", s.textStage);
}

void ReadContainerDay(const ComponentEntry& e) {
    auto& s = Add<ContainerDay>(e)->settings;
    Bind(e, "rectContent", s.rectContent);
    Bind(e, "alphaContent", s.alphaContent);
    Bind(e, "maskToFinal", s.maskToFinal);
    Bind(e, "iconPrefab", s.iconPrefab);
    Bind(e, "rectContentIcon", s.rectContentIcon);
    Bind(e, "dayFinal", s.dayFinal);
    Bind(e, "rectFill", s.rectFill);
}

void ReadPlayerPortrait(const ComponentEntry& e) {
    auto& s = Add<PlayerPortrait>(e)->settings;
    Bind(e, "image", s.image);
}

void ReadPlayer(const ComponentEntry& e) {
    auto& s = Add<Player>(e)->settings;
    Bind(e, "effectVolume", s.effectVolume);
    Bind(e, "portrait", s.portrait);
    Bind(e, "statContainer", s.statContainer);
    Bind(e, "gameCurrency", s.gameCurrency);
    Bind(e, "btnPlayerInfo", s.btnPlayerInfo);
    Bind(e, "btnEffect", s.btnEffect);
}

void ReadIngameUIController(const ComponentEntry& e) {
    auto& s = Add<IngameUIController>(e)->settings;
    Bind(e, "btnSetting", s.btnSetting);
    Bind(e, "btnSignIn", s.btnSignIn);
    Bind(e, "btnGameSpeed", s.btnGameSpeed);
    Bind(e, "playerInformation", s.playerInformation);
    Bind(e, "spellContainer", s.spellContainer);
    Bind(e, "containerDay", s.containerDay);
    Bind(e, "warningEnemyPanel", s.warningEnemyPanel);
    Bind(e, "recruitPhasePanel", s.recruitPhasePanel);
    Bind(e, "chestPanel", s.chestPanel);
    Bind(e, "castSpellPanel", s.castSpellPanel);
}

// A volume of its own profile: "vignette" {color, intensity} when the profile holds one; without
// it the hero's flashes show nothing.
void ReadPostProcessVolume(const ComponentEntry& e) {
    auto profile = std::make_shared<platform::VolumeProfile>();
    if (e.props.contains("vignette")) {
        const auto& v = e.props["vignette"];
        if (!v.is_object()) e.Fail("vignette is not an object");
        platform::Vignette vignette;
        if (v.contains("color")) {
            std::optional<platform::Color> color;
            if (v["color"].is_string()) color = platform::Color::FromHex(v["color"].get<std::string>());
            if (!color) e.Fail("vignette.color is not a \"#RRGGBBAA\" colour");
            vignette.color = *color;
        }
        if (v.contains("intensity")) {
            if (!v["intensity"].is_number()) e.Fail("vignette.intensity is not a number");
            vignette.intensity = v["intensity"].get<float>();
        }
        profile->vignette = vignette;
    }
    e.node.AddComponent<platform::PostProcessVolume>(
        platform::PostProcessVolume::Settings{std::move(profile)});
}

}  // namespace

void RegisterHudLayoutReaders() {
    using platform::LayoutLoader;
    LayoutLoader::RegisterReader("SpellElement", ReadSpellElement);
    LayoutLoader::RegisterReader("SpellContainer", ReadSpellContainer);
    LayoutLoader::RegisterReader("CooldownElement", ReadCooldownElement);
    LayoutLoader::RegisterReader("CastSpellPanel", ReadCastSpellPanel);
    LayoutLoader::RegisterReader("ChestPanel", ReadChestPanel);
    LayoutLoader::RegisterReader("WarningEnemyPanel", ReadWarningEnemyPanel);
    LayoutLoader::RegisterReader("RecruitPhasePanel", ReadRecruitPhasePanel);
    LayoutLoader::RegisterReader("ButtonGameSpeed", ReadButtonGameSpeed);
    LayoutLoader::RegisterReader("IconDayElement", ReadIconDayElement);
    LayoutLoader::RegisterReader("ContainerDay", ReadContainerDay);
    LayoutLoader::RegisterReader("PlayerPortrait", ReadPlayerPortrait);
    LayoutLoader::RegisterReader("Player", ReadPlayer);
    LayoutLoader::RegisterReader("IngameUIController", ReadIngameUIController);
    LayoutLoader::RegisterReader("PostProcessVolume", ReadPostProcessVolume);
    // The panels' layouts hold the shared controls (the card's button) too.
    Widgets::RegisterControlLayoutReaders();
}

}  // namespace Game::Hud
