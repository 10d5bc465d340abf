/*
 * Gathers the sprite addresses the HUD asks for by calling the address functions of the panels and
 * of ResourceUtils, then tests them against the asset catalogue. The check calls the gathering
 * itself and adds the text presets and the chest skeleton, which are not sprites and need other
 * tests. Spell icons depend on the loaded config tables, so those must be installed first.
 */
#include "combat_presentation/hud/hud_content_check.h"

#include <set>

#include "combat_presentation/hud/chest_panel.h"
#include "combat_presentation/hud/icon_day_element.h"
#include "combat_presentation/hud/recruit_phase_panel.h"
#include "config/loader/loader.h"
#include "config/tables/battle/spell_config.h"
#include "kit/addresses/resource_utils.h"
#include "platform/assets/asset_catalogue.h"
#include "platform/ui/sprite_loader.h"

namespace Game::Hud {

std::vector<std::string> HudContentAddresses() {
    std::vector<std::string> out;
    for (EntityType side : {EntityType::Player, EntityType::Enemy})
        for (const auto& address : RecruitPhasePanel::SpriteAddresses(side)) out.push_back(address);
    for (int32_t index = 1; index <= 3; ++index) out.push_back(ResourceUtils::GetButtonSpeedIcon(index));
    out.push_back(IconDayElement::FrameAddress(StageEventType::BossBattle));
    out.push_back(IconDayElement::FrameAddress(StageEventType::None));
    // Event types may share an icon; the set keeps each address once.
    std::set<std::string> events;
    for (const auto& entry : PlatformEnumTableOf(StageEventType{}).entries)
        events.insert(ResourceUtils::GetIconStageEventAddress(entry.value));
    out.insert(out.end(), events.begin(), events.end());
    // With no spell table loaded, the spell icons are left out of the list and go unchecked.
    if (auto spells = Config::Loader::SpellConfig())
        for (const auto& [id, spell] : spells->Records())
            out.push_back(ResourceUtils::GetIconSpellAddress(id));
    return out;
}

std::vector<std::string> CheckHudContentAddresses() {
    std::vector<std::string> faults;
    auto& catalogue = platform::AssetCatalogue::Main();
    for (const auto& address : HudContentAddresses())
        if (auto fault = platform::SpriteAddressFault(address); !fault.empty())
            faults.push_back(address + ": " + fault);
    for (const char* preset : {"NotoSans-Bold - Style_06", "NotoSans-Bold - Style_03"})
        if (!catalogue.Find(preset)) faults.push_back(std::string(preset) + ": no asset at this address");
    const auto chest = catalogue.Find(ChestPanel::kChestSkeleton);
    // An asset found at this address but of another type is reported as well.
    if (!chest || chest->type != "skeleton")
        faults.push_back(std::string(ChestPanel::kChestSkeleton) + ": no skeleton");
    return faults;
}

}  // namespace Game::Hud
