/*
 * Fills and drives a recipe popup whose materials stand in a ring around their result. Each set-up
 * stores the typed state, writes name and price, lays out the ring, and then sets up the centre
 * and the slots, awaited together. A tap goes from an icon or info button to its element, through
 * the callback in that element's state to the popup, and from a slot on to the callback in the
 * popup's state. Elements keep their own copy of what they show, while the popup shares its state
 * with the caller.
 */
#include "stage_event_ui/merge_item_popup.h"

#include <cmath>
#include <utility>

#include "combat_world/item_information_utils.h"
#include "core/utilities/big_number_visualizer.h"
#include "kit/localization/localize_utility.h"
#include "kit/ui/ui_utils.h"
#include "platform/scene/game_object.h"
#include "platform/tasks/detached.h"
#include "platform/tasks/when_all.h"
#include "platform/tween/tween.h"
#include "platform/tween/tween_manager.h"
#include "platform/tween/ui_tweens.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"
#include "stage_event_ui/merge_item_icon_element.h"
#include "stage_event_ui/popup_frame.h"
#include "stage_event_ui/popup_state_cast.h"
#include "widgets/currency_element.h"

namespace Game::StageEventPopups {

namespace {

constexpr float kDegrees = 57.29578f;

// The world z rotation that makes `node`'s up axis point at `centre` (offset by `turn` degrees).
void AimAt(platform::RectTransform& node, const platform::RectTransform& centre, float turn) {
    const auto c = centre.position();
    const auto p = node.position();
    // Angles count counterclockwise from the x axis and the up axis lies 90 degrees ahead of it,
    // so a turn of -90 points the up axis at the centre and +90 away from it. A slot straight
    // above the centre gives -90 - 90 = -180: its up axis points down.
    const float a = std::atan2(c.y - p.y, c.x - p.x) * kDegrees;
    // The angle is worked out in world space but set as a local one, so the parent's own turn is
    // taken off.
    const float parent = node.parent() ? node.parent()->worldRotationZ() : 0;
    node.SetLocalEulerAngles({0, 0, a + turn - parent});
}

void SetActive(platform::GameObject* object, bool active) {
    if (platform::IsAlive(object)) object->SetActive(active);
}

}  // namespace

MergeItemElementState MergeItemElementState::Slot(
    Config::AlchemistIngredientRecord record, int32_t index, SelectionToken token,
    std::function<void(const MergeItemElementState&)> onClickItem) {
    return {index, std::move(record), std::move(token), std::move(onClickItem), false};
}

// A result carries the Empty token, so its icon is drawn from the recipe's record; index -1 keeps
// it apart from the slots, which count from 0.
MergeItemElementState MergeItemElementState::Result(
    Config::AlchemistIngredientRecord record, std::function<void(const MergeItemElementState&)> onClickItem) {
    return {-1, std::move(record), SelectionToken::Empty, std::move(onClickItem), true};
}

platform::Task<> MergeItemElement::InitializeAsync() {
    if (settings.btnInfo)
        Quendar::Core::Utils::UIUtils::Inject(*settings.btnInfo, this, [this] { OnClickInfo(); });
    if (auto* icon = settings.itemIconElement) (void)co_await icon->InitializeAsync({});
}

platform::Task<> MergeItemElement::SetupAsync(State state, platform::CancellationToken token) {
    // Either the caller or the destruction of this element cancels the icon's load. The source is
    // a local and so lives until the awaited set-up has ended.
    auto linked =
        platform::CancellationTokenSource::CreateLinkedTokenSource({token, GetDestroyCancellationToken()});
    _state = std::move(state);
    SetupItemState();
    const auto& ingredient = _state.ingredientRecord;
    // Goes by the recipe and not by the placed item: a slot that takes any fitting item has no
    // info button even when filled.
    if (platform::IsAlive(settings.btnInfo))
        settings.btnInfo->gameObject().SetActive(ingredient.id != Id::Invalid);
    auto* icon = settings.itemIconElement;
    if (!icon) co_return;
    const auto click = Widgets::IBaseIcon::ClickCallback::Bind(this, &MergeItemElement::OnClickItem);
    const bool holds = _state.selectionToken != SelectionToken::Empty;
    // A placed item is drawn by id and rank alone, with rarity, tag and material left at None.
    // Otherwise the recipe's record is passed on, and its id tells the icon whether it stands for
    // a particular item.
    MergeItemIconElementState shown =
        holds ? MergeItemIconElementState(0, _state.selectionToken.configId, _state.selectionToken.rank, -1,
                                          Rarity::None, ItemEntityTag::None, ItemEntityMaterial::None,
                                          _state.isResultItem, click)
              : MergeItemIconElementState(0, ingredient.id, ingredient.rank, -1, ingredient.rarity,
                                          ingredient.tags, ingredient.material, _state.isResultItem, click);
    co_await icon->SetupAsync(std::move(shown), linked.Token());
}

// Clears all three markers first, since a repeated set-up would otherwise keep those of the last
// state. A result or a filled slot then gets none. The highlight is left to CircleControl::OnShow.
void MergeItemElement::SetupItemState() {
    auto& s = settings;
    SetActive(s.addObject, false);
    SetActive(s.lockedObject, false);
    SetActive(s.selectionObject, false);
    if (_state.isResultItem || _state.selectionToken != SelectionToken::Empty) return;
    if (_state.ingredientRecord.id != Id::Invalid) {
        SetActive(s.lockedObject, true);
    } else {
        SetActive(s.addObject, true);
        SetActive(s.selectionObject, true);
    }
}

// The icon's arguments are ignored: its index is 0 for every slot, so only _state can tell which
// slot was tapped.
void MergeItemElement::OnClickItem(int32_t, Id, int32_t) {
    OnClickInfo();
}

void MergeItemElement::OnClickInfo() {
    // Copied first: the call may set this element up again.
    const State state = _state;
    if (state.onClickItem) state.onClickItem(state);
}

// Cancels the slot's world rotation with the opposite local one, so it has to run after the slot
// has been aimed. The angle is first brought into 0 to 360: the top slot's -180 becomes 180, and
// its icon gets -180.
void MergeItemElement::ResetRotationItem() {
    auto* icon = settings.itemIconElement;
    if (!icon) return;
    float z = std::fmod(transform().worldRotationZ(), 360.0f);
    if (z < 0) z += 360;
    icon->transform().SetLocalEulerAngles({0, 0, -z});
}

// The copy still points at the source's children until RemapReferences has swapped them for its
// own; the state is not carried over, so a copy needs its own SetupAsync.
std::shared_ptr<platform::Component> MergeItemElement::Clone() const {
    auto copy = std::make_shared<MergeItemElement>();
    copy->settings = settings;
    return copy;
}

void MergeItemElement::RemapReferences(const platform::CloneMap& map) {
    auto& s = settings;
    s.itemIconElement = map.MapComponent(s.itemIconElement);
    s.highlight = s.highlight ? map.Map(s.highlight) : nullptr;
    s.lockedObject = s.lockedObject ? map.Map(s.lockedObject) : nullptr;
    s.addObject = s.addObject ? map.Map(s.addObject) : nullptr;
    s.swapObject = s.swapObject ? map.Map(s.swapObject) : nullptr;
    s.selectionObject = s.selectionObject ? map.Map(s.selectionObject) : nullptr;
    s.btnInfo = map.MapComponent(s.btnInfo);
}

// Nothing waits for these: each place initialises on its own, and a failure is logged without
// holding up the others or the popup.
void CircleControl::Initialize() {
    if (centerItemElement) platform::LogFailures(centerItemElement->InitializeAsync()).Forget();
    for (auto* item : items)
        if (item) platform::LogFailures(item->InitializeAsync()).Forget();
}

void CircleControl::OnShow(int32_t itemAmount, bool activeEffect) {
    if (auto* ornament = circleDetail) {
        // The running turn is stopped before the angle is reset; otherwise it would go on writing
        // over the zero.
        platform::Tweens::Kill(ornament);
        ornament->SetLocalEulerAngles({0, 0, 0});
        // Each loop adds another -180 degrees to where the last one ended, at an even 15 degrees
        // per second, so the turn has no seam and a full round takes 24 s.
        if (activeEffect)
            platform::Tweens::RotateZ(ornament, -180, kTurnSeconds, platform::RotateMode::FastBeyond360)
                ->SetEase(platform::Ease::Linear)
                .SetLoops(-1, platform::LoopType::Incremental);
    }
    if (bgDetail) bgDetail->gameObject().SetActive(activeEffect);
    const auto amount = static_cast<size_t>(std::max(itemAmount, 0));
    // With fewer than two materials, or a ring with too few places, the layout is left as it
    // stands; ornament and background have been set by then.
    if (itemAmount < 2 || details.size() < amount || items.size() < amount || !center) return;
    for (size_t i = 0; i < items.size(); ++i) {
        MergeItemElement* slot = items[i];
        platform::RectTransform* connector = i < details.size() ? details[i] : nullptr;
        if (i >= amount) {
            if (slot) slot->gameObject().SetActive(false);
            if (connector) connector->gameObject().SetActive(false);
            continue;
        }
        // The circle is cut into 2n steps, slots on the even and connectors on the odd ones. For
        // three materials a step is 60 degrees: slots at 0, 120 and 240, connectors at 60, 180 and
        // 300.
        const float n2 = 2.0f * static_cast<float>(itemAmount);
        const float theta = kTwoPi * (2.0f * static_cast<float>(i)) / n2;
        if (slot) {
            slot->gameObject().SetActive(true);
            auto* rect = slot->RectTransform();
            rect->SetAnchoredPosition({kSlotRadius * std::sin(theta), kSlotRadius * std::cos(theta)});
            // Position, aim, upright icon: each step reads what the one before has written.
            AimAt(*rect, *center, -90);
            slot->ResetRotationItem();
            SetActive(slot->settings.highlight, activeEffect);
        }
        const float phi = kTwoPi * (2.0f * static_cast<float>(i) + 1) / n2;
        if (connector) {
            connector->gameObject().SetActive(true);
            connector->SetAnchoredPosition(
                {kConnectorRadius * std::sin(phi), kConnectorRadius * std::cos(phi)});
            AimAt(*connector, *center, 90);
            if (connector->gameObject().childCount() > 1)
                connector->gameObject().GetChild(1)->SetActive(activeEffect);
        }
    }
}

// Fields are copied by hand, so a new one needs a line here and, if it points into the layout, one
// in RemapReferences.
std::shared_ptr<platform::Component> CircleControl::Clone() const {
    auto copy = std::make_shared<CircleControl>();
    copy->items = items;
    copy->details = details;
    copy->center = center;
    copy->centerItemElement = centerItemElement;
    copy->circleDetail = circleDetail;
    copy->bgDetail = bgDetail;
    return copy;
}

void CircleControl::RemapReferences(const platform::CloneMap& map) {
    for (auto*& item : items) item = map.MapComponent(item);
    for (auto*& detail : details) detail = MapRect(map, detail);
    center = MapRect(map, center);
    centerItemElement = map.MapComponent(centerItemElement);
    circleDetail = MapRect(map, circleDetail);
    bgDetail = MapRect(map, bgDetail);
}

platform::Task<Quendar::Core::Result<>> MergeItemPopup::InitializeAsync(platform::CancellationToken token) {
    auto& s = settings;
    using Quendar::Core::Utils::UIUtils;
    if (s.btnHide) UIUtils::Inject(*s.btnHide, this, [this] { Close(); });
    if (s.btnMerge) UIUtils::Inject(*s.btnMerge, this, [this] { OnClickMerge(); });
    if (s.btnInfoItem) UIUtils::Inject(*s.btnInfoItem, this, [this] { OnClickInfoItem(); });
    if (s.circleControl) s.circleControl->Initialize();
    co_return co_await BasePopup::InitializeAsync(token);
}

// Looks at the tokens alone: an empty list is ready, so each unfilled slot has to be present as an
// Empty token.
bool MergeItemPopup::IsReady(const std::vector<SelectionToken>& tokens) {
    for (const auto& token : tokens)
        if (token == SelectionToken::Empty) return false;
    return true;
}

platform::Task<> MergeItemPopup::SetupAsync(std::shared_ptr<Navigation::Popup::IPopupState> state,
                                            platform::CancellationToken token) {
    auto linked =
        platform::CancellationTokenSource::CreateLinkedTokenSource({token, GetDestroyCancellationToken()});
    auto& own = StateAs<State>(state);
    // Shares ownership with the caller's pointer but points at the typed state, so taps after the
    // set-up still find it. SetupUI reads it and has to come after.
    _state = std::shared_ptr<State>(state, &own);
    SetupUI();
    const auto& record = own.record;
    const bool ready = IsReady(own.tokens);
    auto* circle = settings.circleControl;
    if (circle) circle->OnShow(static_cast<int32_t>(record.materials.size()), ready);
    if (settings.noticeText) settings.noticeText->gameObject().SetActive(!ready);
    std::vector<platform::Task<>> setups;
    if (circle && circle->centerItemElement)
        setups.push_back(circle->centerItemElement->SetupAsync(
            MergeItemElementState::Result(record.item,
                                          [this](const MergeItemElementState& e) { OnClickInfoItem(e); }),
            linked.Token()));
    if (circle)
        for (size_t i = 0; i < circle->items.size(); ++i) {
            MergeItemElement* slot = circle->items[i];
            if (!slot) continue;
            // OnShow returns early for fewer than two materials, so spare slots are hidden, and
            // used ones shown, here as well.
            if (i >= record.materials.size()) {
                slot->gameObject().SetActive(false);
                continue;
            }
            const SelectionToken placed = i < own.tokens.size() ? own.tokens[i] : SelectionToken::Empty;
            setups.push_back(
                slot->SetupAsync(MergeItemElementState::Slot(
                                     record.materials[i], static_cast<int32_t>(i), placed,
                                     [this](const MergeItemElementState& e) { OnClickSelectMaterial(e); }),
                                 linked.Token()));
            slot->gameObject().SetActive(true);
        }
    co_await platform::WhenAll(std::move(setups));
}

platform::Task<> MergeItemPopup::RefreshAsync(std::shared_ptr<Navigation::Popup::IPopupState> state,
                                              platform::CancellationToken token) {
    co_await SetupAsync(std::move(state), std::move(token));
}

void MergeItemPopup::SetupUI() {
    const auto& record = _state->record;
    if (settings.itemNameText) settings.itemNameText->SetText(record.name);
    auto* price = settings.currencyElement;
    if (!price) return;
    if (record.price != 0) {
        price->SetTextValue(Quendar::Core::BigNumberVisualizer::Convert(static_cast<float>(record.price), 1));
        return;
    }
    // The localised free text when the table answers at once, else the plain word; a late answer
    // is dropped (it only reaches a flag that outlives this call).
    struct Answer {
        bool now = true;
        std::string text;
    };
    auto answer = std::make_shared<Answer>();
    LocalizeUtility::GetLocalizeStringAsync("RetentionUILocalize", "free_price",
                                            [answer](const std::string& found) {
                                                if (answer->now) answer->text = found;
                                            });
    answer->now = false;
    // An empty text covers both no answer in time and an entry that is itself empty.
    price->SetTextValue(answer->text.empty() ? std::string(kFreeFallback) : answer->text);
}

// Readiness is not checked: a tap with empty slots reaches the callback too, which has to decide.
void MergeItemPopup::OnClickMerge() {
    if (_state && _state->onClickMerge) _state->onClickMerge();
}

void MergeItemPopup::OnClickInfoItem() {
    if (!_state) return;
    const auto& result = _state->record.item;
    if (result.id != Id::Invalid) ItemInformationUtils::ShowItem(result.id, result.rank);
}

void MergeItemPopup::OnClickInfoItem(const MergeItemElementState& element) {
    const auto& result = element.ingredientRecord;
    if (result.id != Id::Invalid) ItemInformationUtils::ShowItem(result.id, result.rank);
}

// The element passed in is the copy made in OnClickInfo, so it stays valid even if the callback
// sets the slot up again.
void MergeItemPopup::OnClickSelectMaterial(const MergeItemElementState& element) {
    if (_state && _state->selectMaterial) _state->selectMaterial(element.ingredientRecord, element.index);
}

std::shared_ptr<platform::Component> MergeItemPopup::Clone() const {
    auto copy = std::make_shared<MergeItemPopup>();
    copy->settings = settings;
    return copy;
}

void MergeItemPopup::RemapReferences(const platform::CloneMap& map) {
    auto& s = settings;
    s.circleControl = map.MapComponent(s.circleControl);
    s.itemNameText = map.MapComponent(s.itemNameText);
    s.noticeText = map.MapComponent(s.noticeText);
    s.btnHide = map.MapComponent(s.btnHide);
    s.btnMerge = map.MapComponent(s.btnMerge);
    s.btnInfoItem = map.MapComponent(s.btnInfoItem);
    s.btnInventory = map.MapComponent(s.btnInventory);
    s.currencyElement = map.MapComponent(s.currencyElement);
}

}  // namespace Game::StageEventPopups
