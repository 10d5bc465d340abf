/*
 * Fills the equipment tab from one state: stat texts in centred rows, the account's power and one
 * slot per piece. SetupAsync stores the state before anything else, places the stats at once and
 * then waits for the slots alone; a later tap reads its piece back from that stored state. The
 * power and stat elements run detached under the component's destroy token, so cancelling a set-up
 * does not reach them. Slots and elements that are no longer alive are skipped.
 */
#include "meta_ui/profile/container_equipments.h"

#include <cmath>
#include <utility>

#include "config/loader/loader.h"
#include "config/tables/meta/equipment_config.h"
#include "meta/equipment/equipment_operations.h"
#include "meta/equipment/equipments_api.h"
#include "meta_ui/equipment/view/equipment_slot_element.h"
#include "platform/console.h"
#include "platform/exception.h"
#include "platform/scene/game_object.h"
#include "platform/tasks/detached.h"
#include "platform/tasks/when_all.h"
#include "platform/tween/ui_tweens.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"
#include "run/services/stat_operations.h"
#include "widgets/stat_collection.h"
#include "widgets/ui_utils.h"

namespace Game::MetaUI::Profile {
namespace {

using Equipments = RetentionLayer::Progressions::Equipments::API;
using Operations = RetentionLayer::Progressions::Equipments::Operations;
using RetentionLayer::Progressions::Equipments::EquipmentModel;
using SlotState = Frontend::UI::View::Equipments::CharacterInfo::EquipmentSlotElementState;
using Game::Widgets::StatElement;
using Game::Widgets::StatElementState;
using Game::Widgets::UIUtils;

// The slot's Result is dropped here, so a slot that reports failure does not stop the tab; the
// caller's LogFailures gets only what is thrown.
platform::Task<> StartInitialize(ContainerEquipments::Slot* slot, platform::CancellationToken token) {
    (void)co_await slot->InitializeAsync(std::move(token));
}

// A piece the equipment table no longer knows shows as an empty slot.
EquipmentModel ModelOf(const BonusPlayerData::Equipment& piece) {
    // Three cases end as an empty model: an empty record, a table that is not there and an id
    // without a row. LoadEquipments and OnEquipmentClicked both go through here, so drawing and
    // tapping follow the same rule.
    if (piece.IsEmpty()) return EquipmentModel::Empty();
    const auto table = Config::Loader::Equipments::EquipmentConfig();
    if (!table) return EquipmentModel::Empty();
    const auto row = table->Get(piece.configId);
    if (!row || !row.Value) return EquipmentModel::Empty();
    return EquipmentModel(-1, piece.configId, piece.rarity);
}

// The stored slot's max mark; a battle played without the meta game has no stored slots (none at
// its last level).
bool IsMaxSlotLevel(int32_t index) {
    // Answering false on a throw lets LoadEquipments go on with the remaining slots; uncaught, it
    // would end the whole load.
    try {
        return Equipments::IsMaxSlotLevel(index);
    } catch (const platform::Exception& e) {
        platform::Console::Warning(std::string("ContainerEquipments: no stored slot level: ") + e.what());
        return false;
    }
}

void Show(StatElement* element, bool on) {
    if (platform::IsAlive(element)) element->gameObject().SetActive(on);
}

}  // namespace

// The order decides the place on screen: StatTexts walks this list and LoadStat fills its elements
// in the same sequence.
const std::vector<StatType>& ContainerEquipments::ShowStat() {
    static const std::vector<StatType> order{StatType::Attack,         StatType::Defense,
                                             StatType::MaxHealth,      StatType::HealAmplify,
                                             StatType::CriticalChance, StatType::CriticalDamage};
    return order;
}

// Of the stats in ShowStat, critical chance and critical damage are left out, so their fraction
// reaches the formatter.
bool ContainerEquipments::IsCeilToIntStat(StatType type) {
    return type == StatType::Attack || type == StatType::HealAmplify || type == StatType::MaxHealth ||
           type == StatType::Defense;
}

// Walks ShowStat and not the map, whose own order is that of the enum. A stat the map lacks leaves
// no gap: with only Attack 12.3 and CriticalChance present, the result has two texts, the first
// made from 13 and the second from the unrounded value.
std::vector<std::string> ContainerEquipments::StatTexts(const std::map<StatType, float>& stats) {
    std::vector<std::string> texts;
    for (const StatType type : ShowStat()) {
        const auto found = stats.find(type);
        if (found == stats.end()) continue;
        const float value = IsCeilToIntStat(type) ? std::ceil(found->second) : found->second;
        // The health the hero can have reads as the health the hero has.
        texts.push_back(UIUtils::FormattedStatNumber(
            type == StatType::MaxHealth ? StatType::CurrentHealth : type, value));
    }
    return texts;
}

platform::Task<Quendar::Core::Result<>> ContainerEquipments::InitializeAsync(
    platform::CancellationToken token) {
    // Cancels the slots' work when either the caller cancels or this component is destroyed.
    auto linked =
        platform::CancellationTokenSource::CreateLinkedTokenSource({token, GetDestroyCancellationToken()});
    for (Slot* slot : equipmentSlots)
        if (platform::IsAlive(slot)) platform::LogFailures(StartInitialize(slot, linked.Token())).Forget();
    // Nothing has waited for the slots, so Ok says only that they were started.
    co_return Quendar::Core::Result<>::Ok();
}

platform::Task<> ContainerEquipments::SetupAsync(State state, platform::CancellationToken token) {
    _state = std::move(state);
    auto linked =
        platform::CancellationTokenSource::CreateLinkedTokenSource({token, GetDestroyCancellationToken()});
    LoadStat(_state.Stats);
    co_await LoadEquipments(_state.equipmentsInRun, linked.Token());
}

void ContainerEquipments::LoadStat(const std::map<StatType, float>& stats) {
    // The account's power outside the run, not a value of the run.
    if (platform::IsAlive(powerStatElement)) {
        // If GetPower throws, the power element stays as it was and the stat rows below are still
        // filled.
        try {
            const float power = GameSystem::Operations::StatOperations::GetPower();
            platform::LogFailures(powerStatElement->SetupAsync(
                                      std::make_shared<const StatElementState>(UIUtils::FormattedCp(power)),
                                      GetDestroyCancellationToken()))
                .Forget();
        } catch (const platform::Exception& e) {
            // Without the meta game (a battle played alone) there is no account power to show.
            platform::Console::Warning(std::string("ContainerEquipments: no account power: ") + e.what());
        }
    }
    const std::vector<std::string> texts = StatTexts(stats);
    const auto n = static_cast<int32_t>(texts.size());
    // Rounds up: 6 texts make (6 + 3) / 4 = 2 rows, and no texts make none.
    const int32_t rows = (n + kPerRow - 1) / kPerRow;
    for (int32_t k = 0; k < n && k < static_cast<int32_t>(statElements.size()); ++k) {
        StatElement* element = statElements[static_cast<size_t>(k)];
        if (!platform::IsAlive(element)) continue;
        const int32_t r = k / kPerRow, i = k % kPerRow;
        // Rows before the last are full; with 6 texts the last one holds 6 - 4 = 2.
        const int32_t m = r < rows - 1 ? kPerRow : n - r * kPerRow;
        // Centres the block on the anchor. With 6 texts the first element sits at x = -3 * 225 / 2
        // = -337.5 and y = 37.5, the fifth (r 1, i 0, m 2) at x = -112.5 and y = -37.5.
        platform::AsRect(&element->gameObject())
            ->SetAnchoredPosition(
                {-static_cast<float>(m - 1) * kColumnWidth / 2 + static_cast<float>(i) * kColumnWidth,
                 static_cast<float>(rows - 1) * kRowHeight / 2 - static_cast<float>(r) * kRowHeight});
        Show(element, true);
        platform::LogFailures(
            element->SetupAsync(std::make_shared<const StatElementState>(texts[static_cast<size_t>(k)]),
                                GetDestroyCancellationToken()))
            .Forget();
    }
    // Elements used by an earlier set-up with more stats would keep their old texts on screen, so
    // the rest are hidden.
    for (size_t k = static_cast<size_t>(n); k < statElements.size(); ++k) Show(statElements[k], false);
}

// Holding the list by shared pointer keeps it alive across the wait, even if a newer set-up
// replaces _state meanwhile.
platform::Task<> ContainerEquipments::LoadEquipments(
    std::shared_ptr<const std::vector<State::Equipment>> equipments, platform::CancellationToken token) {
    const auto click = SlotState::OnEquipmentClicked::Bind(this, &ContainerEquipments::OnEquipmentClicked);
    // A null list counts as empty and so hides the slots.
    const size_t count = equipments ? equipments->size() : 0;
    std::vector<platform::Task<>> setups;
    for (size_t i = 0; i < equipmentSlots.size(); ++i) {
        Slot* slot = equipmentSlots[i];
        if (!platform::IsAlive(slot)) continue;
        if (i >= count) {
            slot->gameObject().SetActive(false);
            continue;
        }
        // Slots and pieces pair by position, and OnEquipmentClicked takes the same index back to
        // find the piece.
        const State::Equipment& piece = (*equipments)[i];
        const auto index = static_cast<int32_t>(i);
        // The level is the run's; whether it is the last comes from the stored slot.
        SlotState slotState(index, piece.level, IsMaxSlotLevel(index), false, ModelOf(piece), click);
        slot->gameObject().SetActive(true);
        setups.push_back(slot->SetupAsync(std::move(slotState), token));
        // Slot 5 starts 5 * 0.03 = 0.15 s after slot 0.
        const float delay = static_cast<float>(i) * kSlotStagger;
        if (auto* group = slot->alphaContent) {
            // A fade left from an earlier set-up would go on writing the alpha against the new
            // one, so it ends first.
            platform::Tweens::Kill(group);
            group->SetAlpha(0);
            platform::Tweens::Fade(group, 1, 0.3f)->SetDelay(delay);
        }
        if (auto* content = slot->rectContent) {
            platform::Tweens::Kill(content);
            const platform::Vector2 at = content->anchoredPosition();
            // From x = 0, slot 0 starts at 140 and slot 3 at -140; both glide back to x = 0 while
            // y keeps its value. OutBack carries them slightly past the end before they settle.
            content->SetAnchoredPosition({at.x + (i < 3 ? kSlotShift : -kSlotShift), at.y});
            platform::Tweens::AnchorPosX(content, 0, 0.4f)->SetDelay(delay).SetEase(platform::Ease::OutBack);
        }
    }
    // Waits for the slots' set-ups only; the tweens run on by themselves.
    co_await platform::WhenAll(std::move(setups));
}

void ContainerEquipments::OnEquipmentClicked(int32_t slotIndex, int32_t, platform::RectTransform*) {
    const auto& pieces = *_state.equipmentsInRun;
    // Checked against the list stored now, which a newer set-up may have made shorter.
    if (slotIndex < 0 || static_cast<size_t>(slotIndex) >= pieces.size()) return;
    // An empty record, or one the equipment table no longer knows (shown empty), opens nothing.
    const EquipmentModel model = ModelOf(pieces[static_cast<size_t>(slotIndex)]);
    if (model.IsEmpty()) return;
    Operations::ShowEquipmentInfoPreview(model);
}

// The copied pointers still name the original's children until RemapReferences has run on the
// copy. _state is not copied, so the copy holds a default one until its own SetupAsync.
std::shared_ptr<platform::Component> ContainerEquipments::Clone() const {
    auto copy = std::make_shared<ContainerEquipments>();
    copy->equipmentSlots = equipmentSlots;
    copy->statElements = statElements;
    copy->powerStatElement = powerStatElement;
    return copy;
}

void ContainerEquipments::RemapReferences(const platform::CloneMap& map) {
    // Replaces each pointer in place, which keeps the order, so slot i still belongs to piece i.
    for (auto*& slot : equipmentSlots) slot = map.MapComponent(slot);
    for (auto*& element : statElements) element = map.MapComponent(element);
    powerStatElement = map.MapComponent(powerStatElement);
}

}  // namespace Game::MetaUI::Profile
