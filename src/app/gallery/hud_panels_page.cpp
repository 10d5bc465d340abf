/*
 * Builds a gallery page that shows the combat HUD's pieces together: day track, speed button,
 * banners, warning, two spell cards and two spell bars. Build installs a copy of the config tables
 * with its own spells, places each piece from its layout and starts its tasks without waiting for
 * them. The loop is stepped only near the end, in two stretches with a spell update between them,
 * and that is when the started work advances. The earlier tables go back after the last stretch,
 * since they are shared with other pages.
 */
#include <memory>
#include <nlohmann/json.hpp>

#include "app/gallery/pages.h"
#include "combat_presentation/hud/button_game_speed.h"
#include "combat_presentation/hud/cast_spell_panel.h"
#include "combat_presentation/hud/container_day.h"
#include "combat_presentation/hud/hud_layout_readers.h"
#include "combat_presentation/hud/recruit_phase_panel.h"
#include "combat_presentation/hud/spell_container.h"
#include "combat_presentation/hud/warning_enemy_panel.h"
#include "config/loader/loader.h"
#include "config/loader/table_set.h"
#include "config/tables/battle/spell_config.h"
#include "kit/addresses/resource_utils.h"
#include "kit/ui/global_tooltip_controller.h"
#include "platform/assets/assets.h"
#include "platform/draw/sprite.h"
#include "platform/frame_loop.h"
#include "platform/layout/layout_loader.h"
#include "platform/scene/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/sprite_loader.h"
#include "widgets/widget_layout_readers.h"

namespace Game::App::Gallery {
namespace {

// The canvas reference below is twice this, 1440 x 1920, so offsets in Build are in units of half
// a page pixel.
constexpr int kWidth = 720, kHeight = 960;

// Puts a layout under the root, pins it to a single anchor point and returns its component. The
// position is an offset from that point: {0.5, 1} with {-300, -30} is 300 left of the top centre
// and 30 down. T has to sit on the layout's own root node, as the lookup is made there.
template <class T>
T* Place(const char* address, platform::GameObject* root, platform::Vector2 anchor, platform::Vector2 pos) {
    platform::GameObject* made = platform::LayoutLoader::Instantiate(address, root);
    auto* rect = platform::AsRect(made);
    rect->SetAnchors(anchor, anchor);
    rect->SetAnchoredPosition(pos);
    return made->GetComponent<T>();
}

// Turns seconds into whole frames at 60 a second. Adding a half before the cut rounds to the
// nearest, so a product just under a whole number does not lose a frame: 0.1 gives 6 and 1.5 gives
// 90.
void RunSeconds(double seconds) {
    platform::FrameLoop::Main().RunFrames(static_cast<int>(seconds * 60 + 0.5), 1.0 / 60.0);
}

platform::GameObject* Build() {
    using nlohmann::json;
    // Has to come before the first Place call, which instantiates HUD layouts.
    Hud::RegisterHudLayoutReaders();
    const json page = {
        {"name", "HudPanelsPage"},
        {"rect", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"size", {0, 0}}}},
        {"components",
         {{{"type", "Canvas"}, {"props", {{"sortingOrder", 0}}}},
          {{"type", "CanvasScaler"},
           {"props", {{"referenceResolution", {kWidth * 2, kHeight * 2}}, {"match", 0}}}}}},
        {"children",
         json::array({{{"name", "Background"},
                       {"rect", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"size", {0, 0}}}},
                       {"components", {{{"type", "Image"}, {"props", {{"color", "#283040FF"}}}}}}}})}};
    platform::GameObject* root = platform::LayoutLoader::Build(page.dump(), nullptr, "gallery/hud_panels");

    // Two spells of the page's own, so the cards read the same whatever tables are loaded.
    const auto previous = Config::Loader::Current();
    // Copies the installed set, so swapping the spell table leaves the original as it was; with
    // nothing installed it starts from an empty set.
    auto set =
        previous ? std::make_shared<Config::TableSet>(*previous) : std::make_shared<Config::TableSet>();
    // Spell 1 is a manual one with battle scope and spell 7 an automatic one with stage scope,
    // which gives each of the two cards below its own kind.
    auto spells = std::make_shared<Config::SpellConfig>();
    (void)spells->SetRecords({Config::SpellRecord(1, UsageScope::Battle, TriggerType::Manual, 1, 5),
                              Config::SpellRecord(7, UsageScope::Stage, TriggerType::Auto, 0, 3)});
    set->SpellConfig = spells;
    Config::Loader::Install(set);

    // The day track at stage 8 of 10, the speed button at its second speed.
    auto* days = Place<Hud::ContainerDay>(Hud::kDayTrackLayout, root, {0.5f, 1}, {-300, -30});
    // Started and let go, like the other panels' tasks; they move on when RunSeconds steps the
    // loop.
    days->InitializeAsync().Forget();
    days->SetupAsync({StageEventType::NormalBattle, StageEventType::Campfire, StageEventType::EliteBattle}, 8,
                     10)
        .Forget();
    auto* speed = Place<Hud::ButtonGameSpeed>(Hud::kButtonGameSpeedLayout, root, {1, 1}, {-30, -40});
    // The icon is set directly, with no setup of the button, and the load is waited for here so
    // the sprite is there from the first frame.
    speed->settings.imageSpeed->SetSprite(
        platform::Assets::LoadAsync<platform::Sprite>(ResourceUtils::GetButtonSpeedIcon(2))
            .WaitForCompletion());

    // Both banners and the warning.
    auto* player = Place<Hud::RecruitPhasePanel>(Hud::kRecruitPhasePanelLayout, root, {0.5f, 1}, {0, -330});
    auto* enemy = Place<Hud::RecruitPhasePanel>(Hud::kRecruitPhasePanelLayout, root, {0.5f, 1}, {0, -540});
    auto* warning = Place<Hud::WarningEnemyPanel>(Hud::kWarningEnemyPanelLayout, root, {0.5f, 1}, {0, -760});
    // Replaces the point anchor from Place with the whole top edge. A width delta of 0 then means
    // exactly the canvas width, while 200 is the height because both anchors share the same y.
    platform::AsRect(&warning->gameObject())->SetAnchors({0, 1}, {1, 1});
    platform::AsRect(&warning->gameObject())->SetSizeDelta({0, 200});
    // The banners are stretched across the top in the same way but keep the size delta from their
    // layout.
    for (auto* banner : {player, enemy}) {
        platform::AsRect(&banner->gameObject())->SetAnchors({0, 1}, {1, 1});
        banner->InitializeAsync().Forget();
    }
    // Both banners come from one layout; the entity type passed here is what sets them apart.
    player->ShowAsync(EntityType::Player).Forget();
    enemy->ShowAsync(EntityType::Enemy).Forget();
    warning->InitializeAsync().Forget();
    warning->OnShow().Forget();

    // The cast-spell card with its lines side by side, and a narrower one with them stacked.
    auto* wide = Place<Hud::CastSpellPanel>(Hud::kCastSpellPanelLayout, root, {0, 0}, {0, 0});
    auto* narrow = Place<Hud::CastSpellPanel>(Hud::kCastSpellPanelLayout, root, {0, 0}, {0, 0});
    // Each card's root covers the full canvas, so the two overlap completely. Only their inner
    // content is moved, to -320 and 420, to stand side by side.
    for (auto* card : {wide, narrow}) {
        auto* rect = platform::AsRect(&card->gameObject());
        rect->SetAnchors({0, 0}, {1, 1});
        rect->SetAnchoredPosition({0, 0});
        card->InitializeAsync().Forget();
    }
    platform::AsRect(&wide->settings.rectContent->gameObject())->SetAnchoredPosition({-320, -520});
    // The narrower content is what makes this card stack its lines.
    narrow->settings.rectContent->SetSizeDelta({420, 420});
    narrow->settings.rectContent->SetAnchoredPosition({420, -520});
    Hud::CastSpellPanel::State cast;
    cast.scope = UsageScope::Battle;
    cast.spellId = 1;
    cast.canActivate = true;
    // Taken from the wide card's own selection rect. The same state object serves both cards, so
    // this position and canActivate carry over to the narrow one, and only scope and spell change.
    cast.worldClickPosition = wide->settings.rectSelection->position();
    // Both stay open: each is let go as the open tooltip before the other opens.
    wide->SetupAsync(cast).Forget();
    Quendar::Core::Utils::GlobalTooltipController::ClearProcessor();
    cast.scope = UsageScope::Stage;
    cast.spellId = 7;
    narrow->SetupAsync(cast).Forget();
    Quendar::Core::Utils::GlobalTooltipController::ClearProcessor();

    // Both spell groups: the stage-event bar as it starts, the combat bar swapped in, one spell
    // two turns into its five.
    auto* eventBar = Place<Hud::SpellContainer>(Hud::kSpellBarLayout, root, {0, 0}, {200, 40});
    auto* combatBar = Place<Hud::SpellContainer>(Hud::kSpellBarLayout, root, {1, 0}, {-200, 40});
    ISpellBar::State bar;
    // Both bars get the same entries, so the difference between them comes from the later Swap and
    // update.
    bar.spellIndices = {7, -1, 1, 2};
    for (auto* spellBar : {eventBar, combatBar}) {
        auto* rect = platform::AsRect(&spellBar->gameObject());
        // With the pivot at the bottom centre, the offset of 200 is to the middle of the bar and
        // 40 lifts its lower edge off the canvas edge.
        rect->SetPivot({0.5f, 0});
        spellBar->InitializeAsync().Forget();
        spellBar->SetupAsync(bar, {}).Forget();
    }
    combatBar->Swap(UsageScope::Battle);
    // Six frames let the setup and the swap get under way before the update is sent to the bar.
    RunSeconds(0.1);
    combatBar->UpdateSpellAsync(1, 5, 2, {}).Forget();
    // Another 90 frames let the update and the panels' opening motion play on before the picture
    // is taken.
    RunSeconds(1.5);
    // Comes after the last step in this function, so the cards and bars run with the page's own
    // spells throughout.
    Config::Loader::Install(previous);
    return root;
}

}  // namespace

// The size comes from the same constants as the canvas reference, so the two cannot drift apart.
GalleryPage HudPanelsPage() {
    return {"hud_panels", kWidth, kHeight, Build};
}

}  // namespace Game::App::Gallery
