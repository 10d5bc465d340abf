/*
 * Binds the battle HUD's components to their JSON layouts. The LAYOUT_SETTINGS tables state which
 * settings fields a layout may fill, and RegisterHudLayoutReaders hands those types to the layout
 * loader, along with a hand-written reader for the post-processing volume and the shared controls'
 * readers. Registration has to come before a layout that names these components is instantiated,
 * because the loader finds a reader by the component's type name.
 */
#include "combat_presentation/hud/hud_layout_readers.h"

#include <memory>
#include <optional>
#include <string>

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
#include "platform/layout/layout_fields.h"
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

// A bare entry is read under the field's own name, so renaming such a field also changes the key
// its layouts must use. A (field, "key") pair gives the key explicitly, which the array slots
// below need: stageEventSpells[0] is read from "stageEventSpell0".
LAYOUT_SETTINGS(SpellElement, icon, effectIcon, cooldownText, btnOnClick)
LAYOUT_SETTINGS(SpellContainer, groupEventSpell, groupCombatSpell, (stageEventSpells[0], "stageEventSpell0"),
                (stageEventSpells[1], "stageEventSpell1"), (combatSpells[0], "combatSpell0"),
                (combatSpells[1], "combatSpell1"))
LAYOUT_SETTINGS(CooldownElement, minWidthContent, rectContent, textCooldown)
LAYOUT_SETTINGS(CastSpellPanel, alphaContent, rectContent, rectTitle, rectCooldown, rectContainerButton,
                rectSelection, textTitle, textSpellDescription, initialCooldown, cooldown, btnActivate,
                bgAdventureObject, autoActivateObject)
LAYOUT_SETTINGS(ChestPanel, content, alphaContainer, skeletonChest)
LAYOUT_SETTINGS(WarningEnemyPanel, warningObject, alphaContent)
LAYOUT_SETTINGS(RecruitPhasePanel, rectContent, alphaContent, imageBg, imageGlow, imageIcon)
LAYOUT_SETTINGS(ButtonGameSpeed, button, imageSpeed, textSpeed)
LAYOUT_SETTINGS(IconDayElement, objectSelected, imageIconWave, imageBorder, textStage)
LAYOUT_SETTINGS(ContainerDay, rectContent, alphaContent, maskToFinal, iconPrefab, rectContentIcon, dayFinal,
                rectFill)
LAYOUT_SETTINGS(PlayerPortrait, image)
LAYOUT_SETTINGS(Player, effectVolume, portrait, statContainer, gameCurrency, btnPlayerInfo, btnEffect)
LAYOUT_SETTINGS(IngameUIController, btnSetting, btnSignIn, btnGameSpeed, playerInformation, spellContainer,
                containerDay, warningEnemyPanel, recruitPhasePanel, chestPanel, castSpellPanel)

namespace {

// A volume of its own profile: "vignette" {color, intensity} when the profile holds one; without
// it the hero's flashes show nothing.
void ReadPostProcessVolume(const platform::ComponentEntry& e) {
    // Each call builds a new profile, so two volumes never share one vignette.
    auto profile = std::make_shared<platform::VolumeProfile>();
    if (e.props.contains("vignette")) {
        const auto& v = e.props["vignette"];
        if (!v.is_object()) e.Fail("vignette is not an object");
        platform::Vignette vignette;
        if (v.contains("color")) {
            // The colour stays empty both when the value is not a string and when the text does
            // not parse, so one message covers both cases. The dereference below relies on Fail
            // not returning.
            std::optional<platform::Color> color;
            if (v["color"].is_string()) color = platform::Color::FromHex(v["color"].get<std::string>());
            if (!color) e.Fail("vignette.color is not a \"#RRGGBBAA\" colour");
            vignette.color = *color;
        }
        // Integers and fractions both count as numbers here, so 1 and 0.5 are each accepted. A key
        // left out keeps the Vignette's default for that value.
        if (v.contains("intensity")) {
            if (!v["intensity"].is_number()) e.Fail("vignette.intensity is not a number");
            vignette.intensity = v["intensity"].get<float>();
        }
        // An empty "vignette" object still reaches this line and gives the profile a vignette with
        // default values, unlike a missing key, which leaves the profile without one.
        profile->vignette = vignette;
    }
    e.node.AddComponent<platform::PostProcessVolume>(
        platform::PostProcessVolume::Settings{std::move(profile)});
}

}  // namespace

void RegisterHudLayoutReaders() {
    // A component needs both its table above and a place in this list before a layout can use it.
    platform::RegisterLayoutReaders<SpellElement, SpellContainer, CooldownElement, CastSpellPanel, ChestPanel,
                                    WarningEnemyPanel, RecruitPhasePanel, ButtonGameSpeed, IconDayElement,
                                    ContainerDay, PlayerPortrait, Player, IngameUIController>();
    // Registered by name with its own function because its values sit in a nested object rather
    // than in a flat table of fields.
    platform::LayoutLoader::RegisterReader("PostProcessVolume", ReadPostProcessVolume);
    // The panels' layouts hold the shared controls (the card's button) too.
    Widgets::RegisterControlLayoutReaders();
}

}  // namespace Game::Hud
