/*
 * Checks the character-animation table's skeletons one row at a time and reports on standard
 * output. A helper turns each row into a fault text, where empty means a pass, so a bad row is
 * printed and the walk still reaches the rest.
 */
#include "app/character_content_check.h"

#include <exception>
#include <iostream>
#include <string>

#include "config/loader/loader.h"
#include "config/tables/battle/character_animation_config.h"
#include "platform/assets/assets.h"
#include "platform/skeleton/skeleton_data.h"

namespace clawrun {

namespace {

// Each check runs only while the fault is still empty, so the first problem found is the one
// returned and later ones stay hidden until it is cured.
std::string FaultOf(const std::string& address, const std::string& skin) {
    auto handle = platform::Assets::LoadAsync<platform::SkeletonData>(address);
    std::string fault;
    try {
        const auto data = handle.WaitForCompletion();
        if (!data->HasSkin(skin)) fault = "no skin " + skin;
        for (const char* animation : {"Idle", "Attack", "Dead", "GetHit", "CastSpell"})
            if (fault.empty() && !data->FindAnimation(animation))
                fault = std::string("no animation ") + animation;
        if (fault.empty() && !data->FindBone("MIDDLE_IMPACT_POSITION"))
            fault = "no bone MIDDLE_IMPACT_POSITION";
    } catch (const std::exception& e) {
        fault = e.what();
    }
    // The catch turns a failed load into text instead of leaving the function, so the handle is
    // released on that path too.
    handle.Release();
    return fault;
}

}  // namespace

bool CheckCharacterSkeletons() {
    const auto rows = Game::Config::Loader::CharacterAnimationConfig();
    // A missing table counts as a failure, whereas a loaded table with no rows passes.
    if (!rows) {
        std::cout << "CharacterAnimationConfig.csv: not loaded, its skeletons cannot be checked\n";
        return false;
    }
    bool ok = true;
    for (const auto& [id, row] : rows->Records()) {
        const std::string address = row.resourcePrefix + "_SkeletonData";
        const std::string fault = FaultOf(address, row.skinPrefix);
        if (fault.empty()) continue;
        std::cout << address << " (character animation " << id << "): " << fault << "\n";
        ok = false;
    }
    return ok;
}

}  // namespace clawrun
