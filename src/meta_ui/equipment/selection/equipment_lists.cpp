/*
 * Shows an item's stats and skills as two vertical lists that share one scheme. SetupAsync grows a
 * pool of rows to the number needed, starts each row's own set-up and hides the surplus;
 * RefreshSize then stacks the rows from the top and works out the container's height. The order
 * matters, since RefreshSize counts the rows that set-up made, and a skill row is measured by the
 * text already put in it. Rows and dividers are kept in two vectors with matching indices, where a
 * divider may be null. Skill rows are first derived from the config, with a lock on those above
 * the item's rarity.
 */
#include "meta_ui/equipment/selection/equipment_lists.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <utility>

#include "config/loader/loader.h"
#include "config/tables/battle/passive_config.h"
#include "config/tables/meta/equipment_config.h"
#include "kit/addresses/resource_utils.h"
#include "kit/resources/resources_context.h"
#include "meta/equipment/equipment_operations.h"
#include "platform/console.h"
#include "platform/enums/enum.h"
#include "platform/scene/game_object.h"
#include "platform/tasks/detached.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "widgets/color_utils.h"

namespace Game::Frontend::UI::Popup::SelectionEquipment {
namespace {

using ::Game::Widgets::ColorUtils;

// Both overloads take null, so callers can pass an unwired image or a missing divider without a
// test.
void Show(platform::GameObject* node, bool on) {
    if (node) node->SetActive(on);
}
template <class C>
void Show(C* component, bool on) {
    if (component) component->gameObject().SetActive(on);
}
platform::RectTransform* RectOf(platform::Component* component) {
    return component ? platform::AsRect(&component->gameObject()) : nullptr;
}
float HeightOf(platform::GameObject* node) {
    auto* rect = node ? platform::AsRect(node) : nullptr;
    return rect ? rect->rect().height : 0;
}
// Sizing goes through the current anchors, so the rect ends up at this height even where its
// anchors stretch it.
void SetVertical(platform::RectTransform* rect, float height) {
    if (rect) rect->SetSizeWithCurrentAnchors(platform::RectAxis::Vertical, height);
}
// The row's set-up runs on; a cancellation ends it silently, a failure is logged for that row.
void StartRow(platform::Task<> setup) {
    platform::IgnoreCancellation(platform::LogFailures(std::move(setup))).Forget();
}
// A made row, or null when the template is missing.
template <class C>
C* MakeRow(C* prefab, platform::RectTransform* parent) {
    if (!prefab) return nullptr;
    platform::GameObject* made =
        platform::GameObject::Instantiate(&prefab->gameObject(), parent ? &parent->gameObject() : nullptr);
    return made ? made->GetComponent<C>() : nullptr;
}
platform::GameObject* MakeDivider(platform::GameObject* prefab, platform::RectTransform* parent) {
    if (!prefab) return nullptr;
    return platform::GameObject::Instantiate(prefab, parent ? &parent->gameObject() : nullptr);
}
// Sets a divider so that its lower edge meets the end of the row above, given a centred pivot and
// a top anchor: 4 high at a running height of 160, it sits at 2 - 160 = -158 and reaches down to
// -160. It is activated again because an earlier layout may have hidden it, and made the last
// sibling so that it draws over the rows already there.
void PlaceDivider(platform::GameObject* divider, float height) {
    if (!divider) return;
    divider->SetActive(true);
    divider->SetAsLastSibling();
    if (auto* rect = platform::AsRect(divider))
        rect->SetAnchoredPosition({0, HeightOf(divider) / 2 - height});
}

}  // namespace

// ---- stats ----

namespace BasicStat {

// Seven significant digits, a float's own precision: a stat summed in floats (361.19998) reads as
// the number it stands for (361.2), and trailing zeros go (0.15, 12).
std::string BasicStatElement::FormatValue(float value) {
    // Seven digits with sign, point and exponent fit well within 32 characters, so the error code
    // is not read. From ten million up the general format turns to an exponent: 12345678 gives
    // 1.234568e+07.
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 7);
    // to_chars writes no terminating zero, so the string is built from the end pointer.
    return std::string(buffer, result.ptr);
}

// The title is the enum's own name, not a localised text, and the row's index picks its
// background.
platform::Task<> BasicStatElement::SetupAsync(State state, platform::CancellationToken) {
    if (imageBackground) imageBackground->SetColor(BackgroundOf(state.ElementIndex));
    if (textStatTitle) textStatTitle->SetText(platform::EnumName(state.Type));
    if (textStatValue) textStatValue->SetText(FormatValue(state.Value));
    co_return;
}

std::shared_ptr<platform::Component> BasicStatElement::Clone() const {
    auto copy = std::make_shared<BasicStatElement>();
    copy->imageBackground = imageBackground;
    copy->textStatTitle = textStatTitle;
    copy->textStatValue = textStatValue;
    return copy;
}

void BasicStatElement::RemapReferences(const platform::CloneMap& map) {
    imageBackground = map.MapComponent(imageBackground);
    textStatTitle = map.MapComponent(textStatTitle);
    textStatValue = map.MapComponent(textStatValue);
}

platform::Task<> ContainerBasicStat::SetupAsync(State state, platform::CancellationToken token) {
    _state = std::move(state);
    // With no stats the whole block folds away. Rows made earlier stay in the pool for the next
    // item.
    if (_state.Stats.empty()) {
        _height = 0;
        gameObject().SetActive(false);
        co_return;
    }
    auto linked =
        platform::CancellationTokenSource::CreateLinkedTokenSource({token, GetDestroyCancellationToken()});
    gameObject().SetActive(true);
    // The pool grows and does not shrink: going from 3 stats to 5 makes two more rows, and going
    // on to 2 hides the last three.
    while (_statElements.size() < _state.Stats.size()) {
        BasicStatElement* row = MakeRow(elementPrefab, statContent);
        if (!row) {
            platform::Console::Error("ContainerBasicStat: no row template");
            co_return;
        }
        _statElements.push_back(row);
        // Pushed even when null, so that index i means the same row in both vectors.
        _divideElements.push_back(MakeDivider(dividePrefab, statContent));
    }
    for (size_t i = 0; i < _statElements.size(); ++i) {
        if (i < _state.Stats.size()) {
            Show(_statElements[i], true);
            const StatModel& stat = _state.Stats[i];
            // The row's set-up is started and not awaited, so a row that fails is logged without
            // holding up the others.
            StartRow(_statElements[i]->SetupAsync({static_cast<int32_t>(i), stat.type, stat.value},
                                                  linked.Token()));
        } else {
            Show(_statElements[i], false);
            Show(_divideElements[i], false);
        }
    }
}

// Run it after SetupAsync, which stores the stats and makes the rows counted here.
void ContainerBasicStat::RefreshSize() {
    if (_state.Stats.empty()) {
        _height = 0;
        return;
    }
    // One element's height is kept free above the first row. With three stats the rows sit at one,
    // two and three element heights down, and the total is four.
    _height = ELEMENT_SIZE;
    // Fewer rows than stats can exist when set-up stopped for want of a template, so the smaller
    // count bounds the loop.
    const size_t count = std::min(_state.Stats.size(), _statElements.size());
    for (size_t i = 0; i < count; ++i) {
        if (auto* rect = RectOf(_statElements[i]))
            rect->SetAnchoredPosition({0, -(ELEMENT_SIZE + ELEMENT_SIZE * static_cast<float>(i))});
        _height += ELEMENT_SIZE;
        PlaceDivider(_divideElements[i], _height);
    }
    // Dividers stand between rows, so the one after the last row is hidden. The next layout shows
    // it again if more rows follow.
    if (count > 0) Show(_divideElements[count - 1], false);
    SetVertical(rectContent, _height);
}

// The made rows are not copied: the clone starts with an empty pool and makes its own from the
// template.
std::shared_ptr<platform::Component> ContainerBasicStat::Clone() const {
    auto copy = std::make_shared<ContainerBasicStat>();
    copy->rectContent = rectContent;
    copy->statContent = statContent;
    copy->elementPrefab = elementPrefab;
    copy->dividePrefab = dividePrefab;
    return copy;
}

// The rects are mapped by way of their game objects and need the null test, as the object is
// reached through the pointer.
void ContainerBasicStat::RemapReferences(const platform::CloneMap& map) {
    if (rectContent) rectContent = platform::AsRect(map.Map(&rectContent->gameObject()));
    if (statContent) statContent = platform::AsRect(map.Map(&statContent->gameObject()));
    elementPrefab = map.MapComponent(elementPrefab);
    dividePrefab = map.Map(dividePrefab);
}

}  // namespace BasicStat

// ---- skills ----

namespace EquipmentSkills {

using BasicStat::BasicStatElement;
using RetentionLayer::EquipmentRarityExtensions;
using Localize = RetentionLayer::Progressions::Equipments::Operations::Localize;

platform::Task<> EquipmentSkillsElement::SetupAsync(State state, platform::CancellationToken token) {
    const bool locked = state.lockState == LockState::Locked;
    std::string colour = kLockedColor;
    // An unlocked row takes its skill's rarity colour and falls back to the entry for None. That
    // entry must exist, since at() throws without it.
    if (!locked) {
        const auto& table = ColorUtils::HexColorIconSymbolByRarity();
        const auto it = table.find(state.rarity);
        colour = it != table.end() ? it->second : table.at(Rarity::None);
    }
    if (textDescription) textDescription->SetText("<" + colour + ">" + state.description);
    if (imageBackground) imageBackground->SetColor(BasicStatElement::BackgroundOf(state.index));
    // One icon shows at a time. Both are switched on each set-up because a pooled row may have had
    // the other state before.
    Show(imageLockIcon, locked);
    Show(imageRarityIcon, !locked);
    // Only the icon on show is loaded, and each state has its own address for the same rarity.
    if (locked)
        co_await Quendar::ResourceManagement::ResourcesContext::SetSpriteAsync(
            imageLockIcon, ResourceUtils::GetIconLockRarityAddress(state.rarity), token);
    else
        co_await Quendar::ResourceManagement::ResourcesContext::SetSpriteAsync(
            imageRarityIcon, ResourceUtils::GetIconRarityAddress(state.rarity), token);
}

// Reads the height that the description asks for, so the text must be set first. Short texts are
// raised to kMinHeight; longer ones make the row grow, and the container picks the result up
// through Height().
void EquipmentSkillsElement::RefreshSize() {
    const float preferred = textDescription ? textDescription->preferredHeight() : 0;
    _height = std::max(preferred, kMinHeight);
    // The text rect is given the full row height and put back at its origin, so that it fills the
    // row when the minimum applies too.
    if (auto* rect = RectOf(textDescription)) {
        SetVertical(rect, _height);
        rect->SetAnchoredPosition({0, 0});
    }
    SetVertical(RectOf(this), _height);
}

std::shared_ptr<platform::Component> EquipmentSkillsElement::Clone() const {
    auto copy = std::make_shared<EquipmentSkillsElement>();
    copy->imageBackground = imageBackground;
    copy->imageRarityIcon = imageRarityIcon;
    copy->imageLockIcon = imageLockIcon;
    copy->textDescription = textDescription;
    return copy;
}

void EquipmentSkillsElement::RemapReferences(const platform::CloneMap& map) {
    imageBackground = map.MapComponent(imageBackground);
    imageRarityIcon = map.MapComponent(imageRarityIcon);
    imageLockIcon = map.MapComponent(imageLockIcon);
    textDescription = map.MapComponent(textDescription);
}

// Joins the five passive lists from common to legendary into one run of rows. An empty model, a
// missing table or an unknown item gives no rows, which makes the container hide itself.
std::vector<EquipmentSkillsElementState> ContainerEquipmentSkills::GetStates(const EquipmentModel& model) {
    std::vector<EquipmentSkillsElementState> states;
    if (model.IsEmpty()) return states;
    const Rarity current = EquipmentRarityExtensions::ParseRarity(model.rarity);
    const auto table = Config::Loader::Equipments::EquipmentConfig();
    if (!table) return states;
    const auto record = table->Get(model.configId);
    if (record.IsErr()) return states;
    const Config::EquipmentRecord& e = *record.Value;
    for (const std::vector<int32_t>* list :
         {&e.commonPassives, &e.uncommonPassives, &e.rarePassives, &e.epicPassives, &e.legendaryPassives}) {
        // Numbering goes on from the rows so far, so the backgrounds follow on across the lists:
        // after two common skills and one uncommon, the rare ones start at 3.
        auto more = GetStates(static_cast<int32_t>(states.size()), *list, current);
        states.insert(states.end(), std::make_move_iterator(more.begin()),
                      std::make_move_iterator(more.end()));
    }
    return states;
}

std::vector<EquipmentSkillsElementState> ContainerEquipmentSkills::GetStates(
    int32_t startIndex, const std::vector<int32_t>& skills, Rarity currentRarity) {
    std::vector<EquipmentSkillsElementState> states;
    if (skills.empty()) return states;
    const auto table = Config::Loader::Equipments::SkillConfig();
    for (const int32_t id : skills) {
        // A missing table is turned into an error result, so it takes the same path as an unknown
        // id and is logged for each skill.
        const auto record =
            table ? table->Get(id) : Quendar::Core::Result<const Config::PassiveRecord*>::Err("");
        if (record.IsErr()) {
            // The row is left out rather than shown without a rarity or a text.
            platform::Console::Warning("Equipment skill not found: " + std::to_string(id));
            continue;
        }
        const Rarity rarity = record.Value->rarity;
        // The index counts the rows kept, so a skipped skill leaves no gap: starting at 3 with the
        // second of three ids unknown, the rows get 3 and 4. The lock compares the skill's own
        // rarity with the item's by enum value, which relies on Rarity being declared from low to
        // high. On a Rare item an Epic skill is locked, while a Rare one is not, as equal counts
        // as unlocked.
        states.push_back({startIndex + static_cast<int32_t>(states.size()), rarity,
                          Localize::GetEquipmentSkillDescription(record.Value->id),
                          static_cast<int32_t>(rarity) > static_cast<int32_t>(currentRarity)
                              ? LockState::Locked
                              : LockState::Unlocked});
    }
    return states;
}

platform::Task<> ContainerEquipmentSkills::SetupAsync(State state, platform::CancellationToken token) {
    // Kept as a member because RefreshSize counts from it later.
    _states = GetStates(state.equipmentModel);
    if (_states.empty()) {
        _height = 0;
        gameObject().SetActive(false);
        co_return;
    }
    gameObject().SetActive(true);
    co_await SetupSkillsAsync(_states, token);
}

// Takes the list by reference, which holds because the body reads it without suspending. A
// co_await added here would need the caller to keep the list unchanged until the end.
platform::Task<> ContainerEquipmentSkills::SetupSkillsAsync(
    const std::vector<EquipmentSkillsElementState>& states, platform::CancellationToken token) {
    if (states.empty()) {
        _height = 0;
        gameObject().SetActive(false);
        co_return;
    }
    auto linked =
        platform::CancellationTokenSource::CreateLinkedTokenSource({token, GetDestroyCancellationToken()});
    gameObject().SetActive(true);
    // Rows are reused from one item to the next, and new ones are made just for the shortfall.
    while (_skillsElements.size() < states.size()) {
        EquipmentSkillsElement* row = MakeRow(elementPrefab, skillContent);
        if (!row) {
            platform::Console::Error("ContainerEquipmentSkills: no row template");
            co_return;
        }
        _skillsElements.push_back(row);
        // A null divider is stored as well, to keep both vectors in step.
        _divideElements.push_back(MakeDivider(dividePrefab, skillContent));
    }
    for (size_t i = 0; i < _skillsElements.size(); ++i) {
        if (i < states.size()) {
            Show(_skillsElements[i], true);
            StartRow(_skillsElements[i]->SetupAsync(states[i], linked.Token()));
        } else {
            Show(_skillsElements[i], false);
            Show(_divideElements[i], false);
        }
    }
}

// Skill rows differ in height, so each is placed at a running offset and not at a fixed step. If
// two rows come out 60 and 90 high, they sit at -80 and -140, and the container ends at 230.
void ContainerEquipmentSkills::RefreshSize() {
    if (_states.empty()) {
        _height = 0;
        return;
    }
    _height = 80;
    const size_t count = std::min(_states.size(), _skillsElements.size());
    for (size_t i = 0; i < count; ++i) {
        EquipmentSkillsElement* row = _skillsElements[i];
        // Must come before Height() is read below, or the offset would use the row's height from
        // the previous layout.
        row->RefreshSize();
        if (auto* rect = RectOf(row)) rect->SetAnchoredPosition({0, -_height});
        _height += row->Height();
        PlaceDivider(_divideElements[i], _height);
    }
    // The last row has nothing below it to be divided from.
    if (count > 0) Show(_divideElements[count - 1], false);
    SetVertical(rectContent, _height);
}

// The rows, their dividers and the states are left behind, so a clone shows nothing of the
// source's item until it is set up itself.
std::shared_ptr<platform::Component> ContainerEquipmentSkills::Clone() const {
    auto copy = std::make_shared<ContainerEquipmentSkills>();
    copy->rectContent = rectContent;
    copy->skillContent = skillContent;
    copy->elementPrefab = elementPrefab;
    copy->dividePrefab = dividePrefab;
    return copy;
}

void ContainerEquipmentSkills::RemapReferences(const platform::CloneMap& map) {
    if (rectContent) rectContent = platform::AsRect(map.Map(&rectContent->gameObject()));
    if (skillContent) skillContent = platform::AsRect(map.Map(&skillContent->gameObject()));
    elementPrefab = map.MapComponent(elementPrefab);
    dividePrefab = map.Map(dividePrefab);
}

}  // namespace EquipmentSkills
}  // namespace Game::Frontend::UI::Popup::SelectionEquipment
