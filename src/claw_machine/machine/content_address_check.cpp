/*
 * Forms asset addresses from the loaded config tables and tries each one: templates are built and
 * their root inspected, icons go through the sprite loader's check. Claw ids and icon addresses
 * are gathered in maps first, so one that several tables name is tried once. A fault becomes a
 * line of text and the check goes on, but without tables it ends at once.
 */
#include "claw_machine/machine/content_address_check.h"

#include <functional>
#include <map>
#include <set>

#include "claw_machine/machine/claw_machine_content.h"
#include "claw_machine/machine/grabbable_item.h"
#include "claw_machine/machine/grabber_interfaces.h"
#include "config/loader/loader.h"
#include "config/tables/battle/grabber_config.h"
#include "config/tables/battle/item_config.h"
#include "config/tables/battle/item_physic_config.h"
#include "config/tables/meta/class_config.h"
#include "kit/addresses/resource_utils.h"
#include "platform/assets/asset_catalogue.h"
#include "platform/layout/layout_loader.h"
#include "platform/layout/world_template.h"
#include "platform/scene/game_object.h"
#include "platform/ui/sprite_loader.h"

namespace Game {

namespace {
using RootCheck = std::function<bool(const platform::GameObject&)>;

// What is wrong with a template at `address`, or empty. Built under the inactive template holder,
// so nothing in it wakes or enters the physics world.
std::string TemplateFault(const std::string& address, const RootCheck& hasRoot, const std::string& what) {
    auto& catalogue = platform::AssetCatalogue::Main();
    const auto entry = catalogue.Find(address);
    if (!entry) return "no asset at this address";
    // Both accepted types are built in the same way. Any other type is named in the fault, as in
    // "a sprite, not a template".
    if (entry->type != "template" && entry->type != "layout") return "a " + entry->type + ", not a template";
    platform::GameObject* root = nullptr;
    try {
        // The text is read inside the try as well, so an unreadable file is reported as a template
        // that does not build.
        root = platform::LayoutLoader::Build(catalogue.ReadText(address),
                                             platform::WorldTemplates::Main().Holder(), address);
    } catch (const std::exception& e) {
        return std::string("the template does not build: ") + e.what();
    }
    const bool ok = hasRoot(*root);
    // The root was inspected just before, while it still existed. It is destroyed whether it
    // passed or not, so built templates do not pile up under the holder.
    platform::GameObject::Destroy(root);
    return ok ? std::string() : "no " + what + " on the template's root";
}

}  // namespace

std::vector<std::string> CheckContentAddresses() {
    std::vector<std::string> faults;
    // The readers must be registered before the first template is built below.
    RegisterClawMachineLayoutReaders();
    const auto tables = Config::Loader::Current();
    if (!tables) return {"the tables are not loaded: no address can be checked"};
    // An empty fault means that the address resolves, so results can be passed in without testing
    // them first.
    auto report = [&faults](const std::string& address, const std::string& who, const std::string& fault) {
        if (!fault.empty()) faults.push_back(address + " (" + who + "): " + fault);
    };

    // emplace keeps the first owner: a claw with its own row stays "claw 2" even if a class lists
    // it too, and a claw that only a class names is still checked.
    std::map<int32_t, std::string> claws;
    if (tables->GrabberConfig)
        for (const auto& [id, row] : tables->GrabberConfig->Records())
            claws.emplace(id, "claw " + std::to_string(id));
    if (tables->Class.Config)
        for (const auto& [id, hero] : tables->Class.Config->Records())
            for (int32_t claw : hero.grabberIndices)
                claws.emplace(claw, "claw of class " + std::to_string(id));
    const RootCheck hasGrabber = [](const platform::GameObject& root) {
        return root.GetComponent<IGrabber>() != nullptr;
    };
    for (const auto& [id, who] : claws)
        report(ResourceUtils::GetGrabberPrefabAddress(id), who,
               TemplateFault(ResourceUtils::GetGrabberPrefabAddress(id), hasGrabber, "IGrabber"));

    // The view rule picks one variant at random, or the main id without any: every outcome.
    const RootCheck hasView = [](const platform::GameObject& root) {
        return root.GetComponent<GrabbableItem>() != nullptr;
    };
    // Maps an icon address to the row that named it first, so an item-physics row wins over the
    // item table. Reports follow the order of the addresses.
    std::map<std::string, std::string> icons;
    if (tables->ItemPhysicConfig)
        for (const auto& [id, row] : tables->ItemPhysicConfig->Records()) {
            const std::string who = "item-physics row " + std::to_string(id.MainId());
            std::vector<std::string> names = row.variants;
            // Row 1004 without variants gives the single name "1004". With variants, only their
            // names are tried and not the main id.
            if (names.empty()) names.push_back(std::to_string(id.MainId()));
            for (const auto& name : names)
                report("grabbabble_item_" + name, who,
                       TemplateFault("grabbabble_item_" + name, hasView, "GrabbableItem"));
            icons.emplace(ResourceUtils::GetItemIconAddress(id), who);
        }
    if (tables->ItemConfig)
        for (const auto& [id, row] : tables->ItemConfig->Records())
            icons.emplace(ResourceUtils::GetItemIconAddress(id), "item " + std::to_string(id.MainId()));
    // The countdown item shows the rounds it has left.
    for (int round = 1; round <= 3; ++round)
        icons.emplace("icon_item_1018_" + std::to_string(round), "item 1018's rounds");
    for (const auto& [address, who] : icons) report(address, who, platform::SpriteAddressFault(address));
    return faults;
}

}  // namespace Game
