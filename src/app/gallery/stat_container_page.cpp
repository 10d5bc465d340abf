#include <cstdint>
#include <memory>

#include <nlohmann/json.hpp>

#include "app/gallery/pages.h"
#include "config/types/passive_type.h"
#include "config/types/stat_type.h"
#include "platform/frame_loop.h"
#include "platform/layout/layout_loader.h"
#include "platform/layout/layout_reader.h"
#include "platform/scene/game_object.h"
#include "platform/ui/image.h"
#include "run/entities/entity.h"
#include "run/entities/passive.h"
#include "run/entities/passive_manager.h"
#include "run/entities/stat_manager.h"
#include "widgets/control_layout_readers.h"
#include "widgets/stat_container.h"

namespace Game::App::Gallery {
namespace {

constexpr int kWidth = 540, kHeight = 240;

platform::GameObject* Build() {
    using nlohmann::json;
    Widgets::RegisterControlLayoutReaders();
    const json page = {
        {"name", "StatContainerPage"},
        {"rect", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"size", {0, 0}}}},
        {"components",
         {{{"type", "Canvas"}, {"props", {{"sortingOrder", 0}}}},
          {{"type", "CanvasScaler"}, {"props", {{"referenceResolution", {kWidth, kHeight}}, {"match", 0}}}}}},
        {"children",
         json::array({{{"name", "Background"},
                       {"rect", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"size", {0, 0}}}},
                       {"components", {{{"type", "Image"}, {"props", {{"color", "#283040FF"}}}}}}}})}};
    platform::GameObject* root =
        platform::LayoutLoader::Build(page.dump(), nullptr, "gallery/stat_container");
    platform::GameObject* panel = platform::LayoutLoader::Instantiate("layouts/stat_container", root);
    // The mana bar is the health bar's layout; its fill turns blue here.
    platform::FindByPath(panel, "Mana/Fill")
        ->GetComponent<platform::Image>()
        ->SetColor({0.28f, 0.5f, 0.95f, 1});

    // A wounded enemy behind a large shield, with two buffs and a debuff. The entity only feeds the
    // set-up: the panel keeps what it showed.
    Entity entity(EntityId(300000001), Id(10), EntityType::Enemy);
    entity.StatManager().GetOrCreate(StatType::MaxHealth).SetValue(50);
    entity.StatManager().GetOrCreate(StatType::CurrentHealth).SetValue(30);
    entity.StatManager().GetOrCreate(StatType::MaxMana).SetValue(10);
    entity.StatManager().GetOrCreate(StatType::CurrentMana).SetValue(6);
    entity.StatManager().GetOrCreate(StatType::Block).SetValue(12345);
    const struct {
        PassiveType type;
        int32_t configId, stack;
    } passives[] = {{PassiveType::Buff, 201, 3}, {PassiveType::Buff, 202, 1}, {PassiveType::Debuff, 301, 2}};
    // Without a logic key (nothing to run here), so each passive sits in a group of its own.
    int32_t group = 1;
    for (const auto& p : passives) {
        auto passive = std::make_shared<Passive>(p.type, nullptr, p.configId, "");
        passive->stackManager.CurrentStack = p.stack;
        entity.PassiveManager().passiveByTypes[p.type][group++].insert_or_assign(passive->logic, passive);
    }
    auto* container = panel->GetComponent<Widgets::StatContainer>();
    container->SetupAsync(&entity).Forget();  // done within the frames below
    // The bars tween and the shield pops: let them settle before the page is drawn.
    platform::FrameLoop::Main().RunFrames(60, 1.0 / 60.0);
    return root;
}

}  // namespace

GalleryPage StatContainerPage() {
    return {"stat_container", kWidth, kHeight, Build};
}

}  // namespace Game::App::Gallery
