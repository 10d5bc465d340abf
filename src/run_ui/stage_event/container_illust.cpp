#include "run_ui/stage_event/container_illust.h"

#include <fmt/format.h>

#include <random>

#include "kit/addresses/resource_utils.h"
#include "kit/resources/resources_context.h"
#include "platform/console.h"
#include "platform/enums/enum.h"
#include "platform/scene/game_object.h"
#include "platform/skeleton/skeleton_graphic.h"
#include "platform/tasks/scheduler.h"
#include "platform/tasks/when_all.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "run_ui/stage_event/stage_event_parts.h"
#include "run_ui/stage_event/stage_event_rules.h"
#include "widgets/skeleton_animation_utils.h"

namespace Game::RunUI {

using Parts::Alive;
using Parts::SetActive;

namespace {
bool Has(DialogueTag tag, DialogueTag flag) {
    return platform::EnumHasFlag(tag, flag);
}
// The banner's lean only: a draw of its own, never one of the run's streams.
std::minstd_rand& CosmeticRandom() {
    static std::minstd_rand random(20240607u);
    return random;
}
}  // namespace

// ---- ContainerIllust ----------------------------------------------------------------------------

void ContainerIllust::Initialize() {
    Apply(Shown::Nothing);
}

ContainerIllust::Shown ContainerIllust::WhatShows(DialogueTag tag) {
    if (Has(tag, DialogueTag::Illustrator)) return Shown::Illustration;
    if (Has(tag, DialogueTag::Actor)) return Shown::Actor;
    if (Has(tag, DialogueTag::Chest)) return Shown::Chest;
    if (Has(tag, DialogueTag::ChestEmpty)) return Shown::ChestEmpty;
    return Shown::Nothing;
}

void ContainerIllust::Setup(const State& state) {
    state_ = state;
    SetActive(settings.skeletonChest, false);
    SetActive(settings.imageChestEmpty, false);
}

platform::Task<> ContainerIllust::OnShowAsync(platform::CancellationToken token) {
    const Shown what = WhatShows(state_.dialogTag);
    if (what == Shown::Illustration) {
        using Quendar::ResourceManagement::ResourcesContext;
        co_await platform::WhenAll(
            ResourcesContext::SetSpriteAsync(
                settings.imageIllustFrame, ResourceUtils::GetIllustrationFrameStageEvent(state_.fortuneType),
                token),
            ResourcesContext::SetSpriteAsync(
                settings.imageIllustrate,
                ResourceUtils::GetBackgroundIllustrationStageEvent(state_.eventType), token));
    } else if (what == Shown::Actor && Alive(settings.skeletonActor)) {
        auto found = co_await Widgets::SkeletonAnimationUtils::SetupCharacterGraphicAsync(
            *settings.skeletonActor, state_.actorState.actorId, token);
        if (found.IsErr()) {
            SetActive(settings.skeletonActor, false);
            platform::Console::Error(fmt::format("Actor: {0} not found", state_.actorState.actorId));
            shown_ = Shown::Actor;
            SetActive(settings.imageIllustrate, false);
            SetActive(settings.imageIllustFrame, false);
            co_return;
        }
        Widgets::SkeletonAnimationUtils::SetAnimation(*settings.skeletonActor, state_.actorState.emotion,
                                                      true);
    } else if (what == Shown::Chest && Alive(settings.skeletonChest)) {
        // The chest drops in, then idles until the reward breaks it open.
        auto& chest = *settings.skeletonChest;
        if (auto* tracks = chest.animationState()) tracks->ClearTracks();
        Widgets::SkeletonAnimationUtils::Initialize(chest);
        if (auto* tracks = chest.animationState()) {
            tracks->SetAnimation(0, kChestAppear, false);
            tracks->AddAnimation(0, kChestIdle, true, 0);
        }
    }
    Apply(what);
}

void ContainerIllust::OnShowImmediate() {
    Apply(WhatShows(state_.dialogTag));
}

void ContainerIllust::BreakAnimationChest() {
    if (!Alive(settings.skeletonChest) || !settings.skeletonChest->gameObject().activeSelf()) return;
    auto& chest = *settings.skeletonChest;
    if (auto* tracks = chest.animationState()) tracks->SetAnimation(0, kChestBreak, false);
    chest.SetSlotsToSetupPose();
    chest.SetMaterialDirty();
}

void ContainerIllust::Apply(Shown what) {
    shown_ = what;
    SetActive(settings.imageIllustrate, what == Shown::Illustration);
    SetActive(settings.imageIllustFrame, what == Shown::Illustration);
    SetActive(settings.skeletonActor, what == Shown::Actor);
    SetActive(settings.skeletonChest, what == Shown::Chest);
    SetActive(settings.imageChestEmpty, what == Shown::ChestEmpty);
}

std::shared_ptr<platform::Component> ContainerIllust::Clone() const {
    auto copy = std::make_shared<ContainerIllust>();
    copy->settings = settings;
    return copy;
}

void ContainerIllust::RemapReferences(const platform::CloneMap& map) {
    settings.imageIllustrate = map.MapComponent(settings.imageIllustrate);
    settings.imageIllustFrame = map.MapComponent(settings.imageIllustFrame);
    settings.skeletonChest = map.MapComponent(settings.skeletonChest);
    settings.imageChestEmpty = map.Map(settings.imageChestEmpty);
    settings.skeletonActor = map.MapComponent(settings.skeletonActor);
}

// ---- ContainerFortune ---------------------------------------------------------------------------

void ContainerFortune::Initialize() {
    if (Alive(settings.alphaContent)) settings.alphaContent->SetAlpha(0);
}

void ContainerFortune::Setup(const State& state) {
    state_ = state;
    if (Alive(settings.alphaContent)) settings.alphaContent->SetAlpha(0);
    if (!Has(state.dialogTag, DialogueTag::Fortune)) return;
    if (state.fortuneType == FortuneType::Lucky) {
        SetActive(settings.rectBad, false);
        SetActive(settings.rectLucky, true);
        lean_ = std::uniform_real_distribution<float>(0, 1)(CosmeticRandom()) < 0.5f ? -50.0f : 50.0f;
    } else if (state.fortuneType == FortuneType::Bad) {
        SetActive(settings.rectBad, true);
        SetActive(settings.rectLucky, false);
        lean_ = 0;
    }
}

platform::Task<> ContainerFortune::OnShowAsync(platform::CancellationToken token) {
    if (!Has(state_.dialogTag, DialogueTag::Fortune)) co_return;
    const bool banner = state_.fortuneType == FortuneType::Lucky || state_.fortuneType == FortuneType::Bad;
    if (banner) {
        if (Alive(settings.alphaContent)) settings.alphaContent->SetAlpha(1);
        co_await platform::Delay(state_.fortuneType == FortuneType::Lucky ? StageEventRules::kLuckyHold
                                                                          : StageEventRules::kBadHold,
                                 token);
    }
    co_await platform::Delay(StageEventRules::kFortuneFadeOut, token);
    if (Alive(settings.alphaContent)) settings.alphaContent->SetAlpha(0);
}

std::shared_ptr<platform::Component> ContainerFortune::Clone() const {
    auto copy = std::make_shared<ContainerFortune>();
    copy->settings = settings;
    return copy;
}

void ContainerFortune::RemapReferences(const platform::CloneMap& map) {
    settings.rectContent = Parts::MapRect(map, settings.rectContent);
    settings.rectLucky = map.Map(settings.rectLucky);
    settings.rectBad = map.Map(settings.rectBad);
    settings.alphaContent = map.MapComponent(settings.alphaContent);
}

}  // namespace Game::RunUI
