/*
 * Fills and animates the hero, the equipment slots, the stat rows and the combat power of the
 * equipment view. SetupAsync stores the state, puts the parts in their hidden start pose and then
 * loads hero, slots and stats concurrently; ShowAsync later tweens the same parts to their resting
 * place, so it belongs after a setup. UpdateData refreshes the numbers alone, without the pose.
 * Scene parts are checked for being alive before use, because any of them may be absent or
 * destroyed.
 */
#include "meta_ui/equipment/view/container_character_info.h"

#include <exception>
#include <string>
#include <utility>

#include "meta/equipment/equipment_operations.h"
#include "platform/console.h"
#include "platform/exception.h"
#include "platform/scene/game_object.h"
#include "platform/skeleton/skeleton_graphic.h"
#include "platform/tasks/detached.h"
#include "platform/tasks/when_all.h"
#include "platform/tween/ui_tweens.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "run/mode/ports/toast_notification.h"
#include "run/services/stat_operations.h"
#include "widgets/skeleton_animation_utils.h"
#include "widgets/stat_collection.h"
#include "widgets/ui_utils.h"

namespace Game::Frontend::UI::View::Equipments::CharacterInfo {
namespace {

using Equipments = RetentionLayer::Progressions::Equipments::API;
using Operations = RetentionLayer::Progressions::Equipments::Operations;
using RetentionLayer::EquipmentType;
using Skeletons = Game::Widgets::SkeletonAnimationUtils;
using Game::Widgets::StatElement;
using Game::Widgets::StatElementState;

// Drops the slot's result so the call becomes a plain task that LogFailures can take; only a
// thrown failure is then logged.
platform::Task<> StartInitialize(EquipmentSlotElement* slot, platform::CancellationToken token) {
    (void)co_await slot->InitializeAsync(std::move(token));
}

// Rows without a content rectangle of their own are moved as a whole.
platform::RectTransform* ContentOf(StatElement* row) {
    return row->settings.rectContent ? row->settings.rectContent : platform::AsRect(&row->gameObject());
}

// Moved from where it stands by `offset` and made transparent: the start of its entry motion.
void StartPose(platform::RectTransform* rect, platform::CanvasGroup* group, platform::Vector2 offset) {
    // Old tweens are killed first, otherwise a motion still running would overwrite the start
    // values on its next update.
    if (group) {
        platform::Tweens::Kill(group);
        group->SetAlpha(0);
    }
    if (rect) {
        platform::Tweens::Kill(rect);
        // The offset is relative, while the entry tweens end at 0: a slot resting at x = 0 with
        // offset 140 starts at 140 and slides back to 0.
        rect->SetAnchoredPosition(rect->anchoredPosition() + offset);
    }
}

// Shared by the stat rows and the power row. The fade needs an alpha group, but the move runs
// without one because ContentOf falls back to the row itself.
void StatRowIn(StatElement* row, float fade, float move, float delay) {
    if (!platform::IsAlive(row)) return;
    if (auto* group = row->settings.alphaContent) platform::Tweens::Fade(group, 1, fade)->SetDelay(delay);
    platform::Tweens::AnchorPosY(ContentOf(row), 0, move)->SetDelay(delay).SetEase(platform::Ease::OutBack);
}

}  // namespace

platform::Task<Quendar::Core::Result<>> ContainerCharacterInfo::InitializeAsync(
    platform::CancellationToken token) {
    auto linked =
        platform::CancellationTokenSource::CreateLinkedTokenSource({token, GetDestroyCancellationToken()});
    // The listener is removed before it is added, so initializing twice still gives one toast per
    // tap.
    if (platform::IsAlive(btnDetailStat)) {
        btnDetailStat->onClick.RemoveListener(this);
        btnDetailStat->onClick.AddListener(this, [this] { OnClickDetailStat(); });
    }
    // Slots initialize in the background and are not awaited, so this returns Ok even when one of
    // them fails; the failure only reaches the log.
    for (EquipmentSlotElement* slot : equipmentSlots)
        if (platform::IsAlive(slot)) platform::LogFailures(StartInitialize(slot, linked.Token())).Forget();
    co_return Quendar::Core::Result<>::Ok();
}

platform::Task<> ContainerCharacterInfo::SetupAsync(State state, platform::CancellationToken token) {
    // Stored before the first suspension, since slot taps read the empty-slot callback from
    // _state.
    _state = std::move(state);
    // Either the caller's cancellation or the destruction of this component stops the three loads.
    auto linked =
        platform::CancellationTokenSource::CreateLinkedTokenSource({token, GetDestroyCancellationToken()});
    // The pose comes before the loads, so the content is already transparent while it is being
    // filled in.
    SetupMotion();
    co_await platform::WhenAll(SetupCharacter(kHeroActorId, linked.Token()),
                               SetupSlots(_state.slots, _state.equipments, linked.Token()),
                               SetupStatsAsync(_state.stats, linked.Token()));
}

void ContainerCharacterInfo::SetupMotion() {
    if (platform::IsAlive(powerStatElement))
        StartPose(ContentOf(powerStatElement), powerStatElement->settings.alphaContent, {0, -kPowerDrop});
    for (size_t i = 0; i < equipmentSlots.size(); ++i) {
        EquipmentSlotElement* slot = equipmentSlots[i];
        if (!platform::IsAlive(slot)) continue;
        // The first three slots start to the right of their place and the others to the left: slot
        // 0 at +140, slot 3 at -140.
        StartPose(slot->rectContent, slot->alphaContent, {i < 3 ? kSlotShift : -kSlotShift, 0});
    }
    for (StatElement* row : basicStatElements)
        if (platform::IsAlive(row)) StartPose(ContentOf(row), row->settings.alphaContent, {0, -kStatDrop});
}

// The token is ignored because the tweens are only started here, not awaited.
platform::Task<> ContainerCharacterInfo::ShowAsync(platform::CancellationToken) {
    for (size_t i = 0; i < equipmentSlots.size(); ++i) {
        EquipmentSlotElement* slot = equipmentSlots[i];
        if (!platform::IsAlive(slot)) continue;
        // Slots start one after another: slot 5 waits 5 * 0.03 = 0.15 s and its 0.4 s move ends at
        // 0.55 s.
        const float delay = static_cast<float>(i) * kSlotStagger;
        if (slot->alphaContent) platform::Tweens::Fade(slot->alphaContent, 1, 0.3f)->SetDelay(delay);
        if (slot->rectContent)
            platform::Tweens::AnchorPosX(slot->rectContent, 0, 0.4f)
                ->SetDelay(delay)
                .SetEase(platform::Ease::OutBack);
    }
    // All stat rows move together and land at 0.6 s; the power row starts later and lands last, at
    // 0.7 s.
    for (StatElement* row : basicStatElements) StatRowIn(row, 0.3f, 0.5f, 0.1f);
    StatRowIn(powerStatElement, 0.2f, 0.4f, 0.3f);
    co_return;
}

// A hero that fails to load is logged and does not fail the setup, so slots and stats still
// appear. Cancellation is the exception and goes on to the caller.
platform::Task<> ContainerCharacterInfo::SetupCharacter(int32_t actorId, platform::CancellationToken token) {
    if (!platform::IsAlive(characterSkeleton)) co_return;
    try {
        (void)co_await Skeletons::SetupCharacterGraphicAsync(*characterSkeleton, actorId, std::move(token));
    } catch (const platform::Exception& e) {
        // Must be tested before logging: swallowing a cancellation would let the code carry on to
        // the idle animation.
        if (e.IsCancellation()) throw;
        platform::Console::Error("ContainerCharacterInfo: hero " + std::to_string(actorId) + ": " + e.what());
    } catch (const std::exception& e) {
        platform::Console::Error("ContainerCharacterInfo: hero " + std::to_string(actorId) + ": " + e.what());
    }
    // Whatever the load answered, the figure idles.
    if (platform::IsAlive(characterSkeleton)) {
        // The skeleton was checked again just above because it may have been destroyed while the
        // load was awaited. A missing idle animation is logged only.
        try {
            Skeletons::SetAnimation(*characterSkeleton, Skeletons::Name::Idle, true);
        } catch (const platform::Exception& e) {
            platform::Console::Error(std::string("ContainerCharacterInfo: no idle animation: ") + e.what());
        }
    }
}

platform::Task<> ContainerCharacterInfo::SetupSlots(std::vector<SlotModel> slots,
                                                    std::vector<EquipmentModel> equipments,
                                                    platform::CancellationToken token) {
    // Read once for the whole pass, so every empty slot is judged by the same counts.
    const auto counts = Equipments::GetEquipmentTypeCounts();
    const auto click =
        EquipmentSlotElementState::OnEquipmentClicked::Bind(this, &ContainerCharacterInfo::OnClickSlot);
    std::vector<platform::Task<>> setups;
    for (size_t i = 0; i < equipmentSlots.size(); ++i) {
        EquipmentSlotElement* slot = equipmentSlots[i];
        if (!platform::IsAlive(slot)) continue;
        // A slot element without a matching model keeps this empty state, which still carries the
        // click handler.
        EquipmentSlotElementState state = EquipmentSlotElementState::Empty(click);
        if (i < slots.size()) {
            const SlotModel& model = slots[i];
            EquipmentModel worn = EquipmentModel::Empty();
            // The slot stores just a guid. The first owned item with it is taken as worn; with no
            // match the slot counts as empty, even if its guid is set.
            for (const EquipmentModel& item : equipments)
                if (item.guid == model.guid) {
                    worn = item;
                    break;
                }
            const auto index = static_cast<int32_t>(i);
            bool dot = false;
            // The dot means different things: on an empty slot, that an item of its type is owned;
            // on a filled one, that the slot can be upgraded now.
            if (worn == EquipmentModel::Empty()) {
                // The slot index doubles as the equipment type value, so slot order must follow
                // the enum.
                const auto it = counts.find(static_cast<EquipmentType>(index));
                dot = it != counts.end() && it->second > 0;
            } else {
                dot = !Equipments::CanUpgradeSlot(index).IsErr();
            }
            // The maximum level is reported only with an item worn, so an empty slot at the top
            // level is not marked.
            const bool last = !worn.IsEmpty() && model.IsMaxLevel();
            state = EquipmentSlotElementState(index, model.level, last, dot, worn, click);
        }
        setups.push_back(slot->SetupAsync(std::move(state), token));
    }
    co_await platform::WhenAll(std::move(setups));
}

platform::Task<> ContainerCharacterInfo::SetupStatsAsync(std::shared_ptr<const StatSummary> stats,
                                                         platform::CancellationToken token) {
    std::vector<platform::Task<>> setups;
    size_t i = 0;
    if (stats)
        for (const auto& [type, value] : *stats) {
            // Values beyond the available rows are dropped: with four rows, a fifth stat is not
            // shown.
            if (i >= basicStatElements.size()) break;
            // The index advances even when the row is dead, so later values stay in their own
            // rows.
            StatElement* row = basicStatElements[i++];
            if (!platform::IsAlive(row)) continue;
            row->gameObject().SetActive(true);
            setups.push_back(row->SetupAsync(std::make_shared<const StatElementState>(
                                                 Game::Widgets::UIUtils::FormattedStatNumber(type, value)),
                                             token));
        }
    // The power is read from the stat operations at this moment and not from the passed summary,
    // so it is refreshed even when the summary is null.
    if (platform::IsAlive(powerStatElement))
        setups.push_back(powerStatElement->SetupAsync(
            std::make_shared<const StatElementState>(
                Game::Widgets::UIUtils::FormattedCp(GameSystem::Operations::StatOperations::GetPower())),
            token));
    co_await platform::WhenAll(std::move(setups));
}

void ContainerCharacterInfo::UpdateData(std::shared_ptr<const StatSummary> stats) {
    // Not awaited by the caller; the component's own destroy token ends it.
    platform::LogFailures(SetupStatsAsync(std::move(stats), GetDestroyCancellationToken())).Forget();
}

void ContainerCharacterInfo::OnClickDetailStat() {
    ToastNotification::Show({"Coming Soon!", 0.5f, ToastStyle::Box});
}

void ContainerCharacterInfo::OnClickSlot(int32_t slotIndex, int32_t guid, platform::RectTransform*) {
    // A guid of -1 marks a slot with nothing worn. Its tap is passed on with the slot index, and
    // ignored if no callback was set.
    if (guid == -1) {
        if (_state.onClickSlotEmpty) _state.onClickSlotEmpty(slotIndex);
        return;
    }
    // The rectangle form of the opening is not offered: the popup opens from the guid alone.
    platform::StartLoggingFailures(
        [guid, this] { return Operations::ShowEquipmentInfo(guid, GetDestroyCancellationToken()); });
}

// Copies the scene references but not _state, so a clone needs its own setup. The pointers still
// name the original's parts until RemapReferences exchanges them.
std::shared_ptr<platform::Component> ContainerCharacterInfo::Clone() const {
    auto copy = std::make_shared<ContainerCharacterInfo>();
    copy->characterSkeleton = characterSkeleton;
    copy->equipmentSlots = equipmentSlots;
    copy->powerStatElement = powerStatElement;
    copy->basicStatElements = basicStatElements;
    copy->btnDetailStat = btnDetailStat;
    return copy;
}

void ContainerCharacterInfo::RemapReferences(const platform::CloneMap& map) {
    characterSkeleton = map.MapComponent(characterSkeleton);
    for (auto*& slot : equipmentSlots) slot = map.MapComponent(slot);
    powerStatElement = map.MapComponent(powerStatElement);
    for (auto*& row : basicStatElements) row = map.MapComponent(row);
    btnDetailStat = map.MapComponent(btnDetailStat);
}

}  // namespace Game::Frontend::UI::View::Equipments::CharacterInfo
