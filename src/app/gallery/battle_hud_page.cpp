/*
 * Draws the battle HUD as it looks in combat, without a battle running behind it. Build lays out a
 * backdrop, creates a world and the HUD under one root, then feeds the controller a made-up hero,
 * spell bar and day track, and runs frames so the asynchronous setup and the switch to combat can
 * play out. The spell tables, the settings record and the time scales are process-wide, so each is
 * captured first and handed back afterwards, which keeps this page from changing the next one.
 */
#include <cstdint>
#include <memory>

#include <nlohmann/json.hpp>

#include "app/gallery/pages.h"
#include "combat_presentation/hud/battle_hud.h"
#include "combat_presentation/hud/ingame_ui_controller.h"
#include "combat_world/combat_world.h"
#include "config/loader/loader.h"
#include "config/loader/table_set.h"
#include "config/tables/battle/spell_config.h"
#include "config/types/passive_type.h"
#include "config/types/stat_type.h"
#include "platform/frame_loop.h"
#include "platform/layout/layout_loader.h"
#include "platform/scene/game_object.h"
#include "platform/tween/tween_manager.h"
#include "run/entities/passive.h"
#include "run/entities/passive_manager.h"
#include "run/entities/player_entity.h"
#include "run/entities/stat_manager.h"
#include "run/services/settings/settings_api.h"

namespace Game::App::Gallery {
namespace {

// Half the battle's 1080 x 2160: the HUD's own scaler halves it.
constexpr int kWidth = 540, kHeight = 1080;

void RunSeconds(double seconds) {
    platform::FrameLoop::Main().RunFrames(static_cast<int>(seconds * 60 + 0.5), 1.0 / 60.0);
}

platform::GameObject* Build() {
    using nlohmann::json;
    platform::GameObject* root = platform::GameObject::Create("BattleHudPage");
    // The battle's backdrop: where the board and the machine will be.
    const json backdrop = {
        {"name", "Backdrop"},
        {"rect", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"size", {0, 0}}}},
        {"components",
         {{{"type", "Canvas"}, {"props", {{"sortingOrder", 0}}}},
          {{"type", "CanvasScaler"}, {"props", {{"referenceResolution", {1080, 2160}}, {"match", 0}}}}}},
        {"children",
         json::array({{{"name", "Board"},
                       {"rect", {{"anchorMin", {0, 0.5}}, {"anchorMax", {1, 1}}, {"size", {0, 0}}}},
                       {"components", {{{"type", "Image"}, {"props", {{"color", "#283040FF"}}}}}}},
                      {{"name", "Machine"},
                       {"rect", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 0.5}}, {"size", {0, 0}}}},
                       {"components", {{{"type", "Image"}, {"props", {{"color", "#4A5266FF"}}}}}}}})}};
    // Anchors split the backdrop at half height, Board above and Machine below. Its 1080-wide
    // reference on a 540-wide page gives a scale of one half.
    platform::LayoutLoader::Build(backdrop.dump(), root, "gallery/battle_hud");
    // Parented to the page's root, so the world the controller is given by reference below stays
    // in the scene with the HUD.
    auto* world = platform::GameObject::Create("World", root)->AddComponent<CombatWorld>();
    Hud::BattleHud hud = Hud::InstantiateBattleHud(root);

    // Two spells of the page's own, so the bar reads the same whatever tables are loaded.
    const auto previous = Config::Loader::Current();
    // Works on a copy, so replacing the spell table leaves the set held in previous as it was.
    // With no set loaded, an empty one is the start.
    auto set =
        previous ? std::make_shared<Config::TableSet>(*previous) : std::make_shared<Config::TableSet>();
    auto spells = std::make_shared<Config::SpellConfig>();
    (void)spells->SetRecords({Config::SpellRecord(1, UsageScope::Battle, TriggerType::Manual, 1, 5),
                              Config::SpellRecord(7, UsageScope::Stage, TriggerType::Auto, 0, 3)});
    set->SpellConfig = spells;
    Config::Loader::Install(set);

    // A class 1 hero, wounded but above half, behind a shield, with a buff and a debuff.
    auto hero = std::make_shared<PlayerEntity>();
    hero->configId = Id(1);
    // The bars should read 52 of 80 health, which is 65 percent, and 4 of 10 mana.
    hero->StatManager().GetOrCreate(StatType::MaxHealth).SetValue(80);
    hero->StatManager().GetOrCreate(StatType::CurrentHealth).SetValue(52);
    hero->StatManager().GetOrCreate(StatType::MaxMana).SetValue(10);
    hero->StatManager().GetOrCreate(StatType::CurrentMana).SetValue(4);
    hero->StatManager().GetOrCreate(StatType::Block).SetValue(6);
    const struct {
        PassiveType type;
        int32_t configId, stack;
    } passives[] = {{PassiveType::Buff, 201, 2}, {PassiveType::Debuff, 301, 1}};
    int32_t group = 1;
    for (const auto& p : passives) {
        auto passive = std::make_shared<Passive>(p.type, nullptr, p.configId, "");
        passive->stackManager.CurrentStack = p.stack;
        // Written straight into the manager's map. The counter goes up with each passive, so the
        // buff lands in group 1 and the debuff in group 2.
        hero->PassiveManager().passiveByTypes[p.type][group++].insert_or_assign(passive->logic, passive);
    }

    // The speed button reads the stored speed: a default record when none is bound, and the page
    // drawn at speed 1 whatever the button applied.
    using SettingsSlot = GameSystem::Settings::API::Slot;
    // This may be null, and is kept as found so that the same value can be handed back after the
    // controller has started.
    const auto storedSettings = SettingsSlot::Get();
    if (!storedSettings) SettingsSlot::CreateNew();
    const double timeScale = platform::Time::timeScale();
    const float tweenScale = platform::TweenManager::Main().timeScale;
    Hud::IngameUIController& ui = *hud.controller;
    ui.InitializeAsync(*world, {}).Forget();
    // The restore follows the call to InitializeAsync directly, before any frame runs, so the
    // frames below advance at the scales found on entry.
    SettingsSlot::CreateNew(storedSettings);
    platform::Time::setTimeScale(timeScale);
    platform::TweenManager::Main().timeScale = tweenScale;
    ui.SetupPlayerInformationAsync(hero, {}).Forget();
    ISpellBar::State bar;
    // The 7 and the 1 refer to the two spell records installed above, which is why the tables have
    // to be in place before this call.
    bar.spellIndices = {7, -1, 1, -1};
    ui.SetupSpellContainerAsync(bar, {}).Forget();
    ui.UpdateCurrentDay({StageEventType::NormalBattle, StageEventType::Campfire, StageEventType::EliteBattle,
                         StageEventType::NormalBattle},
                        3, 10, {})
        .Forget();
    // The setup calls above were started without waiting, so they get 12 frames before combat
    // begins.
    RunSeconds(0.2);
    // In battle: the effect row on, the currencies away, the combat spells.
    ui.StartCombat();
    RunSeconds(1.5);
    // Put back after the last frame has run, because work still in progress during those frames
    // may read the page's spells. A null previous is reinstalled as null.
    Config::Loader::Install(previous);
    return root;
}

}  // namespace

GalleryPage BattleHudPage() {
    return {"battle_hud", kWidth, kHeight, Build};
}

}  // namespace Game::App::Gallery
