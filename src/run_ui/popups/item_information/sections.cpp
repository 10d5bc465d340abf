// The item information popup's sections that only show what they are given: the description
// card, the item-type chips and the keyword rows.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

#include "kit/localization/localize_utility.h"
#include "platform/console.h"
#include "platform/enums/enum.h"
#include "platform/scene/game_object.h"
#include "platform/tasks/detached.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/selectable.h"
#include "run_ui/popups/item_information/container_item.h"
#include "run_ui/popups/item_information/container_item_type.h"
#include "run_ui/popups/item_information/container_keyword.h"
#include "run_ui/popups/rows/keyword_element.h"
#include "run_ui/popups/rows/ui_tooltip_element.h"
#include "widgets/item_description_element.h"

namespace Game::RunUI {

// Sections call this from their own RemapReferences for the fields they share. The rect goes
// through its game object, the canvas group straight through the component map.
void InfoContainer::RemapContainer(const platform::CloneMap& map) {
    if (rectContent) rectContent = platform::AsRect(map.Map(&rectContent->gameObject()));
    alphaContent = map.MapComponent(alphaContent);
}

namespace {
std::string Lower(std::string text) {
    // The byte is taken as unsigned char because std::tolower is undefined for negative values
    // other than EOF, which a plain char can hold for non-ASCII text.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}
// The name keeps its case here, unlike the sprite name, which is lowered: a tag "Sharp" gives the
// key "keyword_Sharp_name" but the icon "sharp".
std::string LabelKey(const std::string& name) {
    return "keyword_" + name + "_name";
}
// Uses the row's destroy token and drops the Result, so the work belongs to the row and not to the
// caller.
template <class Row>
platform::Task<> InitializeRow(Row* row) {
    (void)co_await row->InitializeAsync(row->GetDestroyCancellationToken());
}
}  // namespace

// --- description card ---

namespace ItemInformation {

platform::Task<Quendar::Core::Result<>> ContainerItem::InitializeAsync(platform::CancellationToken) {
    if (item) platform::LogFailures(InitializeRow(item)).Forget();
    co_return Quendar::Core::Result<>::Ok();
}

// Awaited, not detached, so the section's setup ends only when the card's does and an exception
// from the card reaches the caller.
platform::Task<> ContainerItem::SetupAsync(State state, platform::CancellationToken token) {
    if (item) co_await item->SetupAsync(0, state.SelectionToken, token);
}

std::shared_ptr<platform::Component> ContainerItem::Clone() const {
    auto copy = std::make_shared<ContainerItem>();
    CopyContainerTo(*copy);
    copy->item = item;
    return copy;
}

void ContainerItem::RemapReferences(const platform::CloneMap& map) {
    RemapContainer(map);
    item = map.MapComponent(item);
}

}  // namespace ItemInformation

// --- item-type chips ---

std::vector<ContainerItemType::Chip> ContainerItemType::Chips(const SelectionToken& token) {
    std::vector<Chip> chips;
    const std::string material(platform::EnumName(token.material));
    // This material's sprite name has an underscore that the enum name lacks. Only the icon is
    // changed; the label key is still built from the enum name.
    const std::string icon =
        token.material == ItemEntityMaterial::LeatherFabric ? "Leather_Fabric" : material;
    // The material comes first and is always added, so an item has at least one chip even when
    // tags is null.
    chips.push_back({Lower(icon), LabelKey(material)});
    if (token.tags)
        for (const auto& tag : *token.tags) chips.push_back({Lower(tag), LabelKey(tag)});
    return chips;
}

std::vector<std::string> ContainerItemType::ChipTexts(const SelectionToken& token) {
    std::vector<std::string> texts;
    for (const Chip& chip : Chips(token))
        texts.push_back("<sprite name=icon_" + chip.icon + "> " +
                        LocalizeUtility::GetLocalizeString(LocalizeUtility::KEYWORD, chip.labelKey));
    return texts;
}

platform::Task<> ContainerItemType::SetupAsync(State state, platform::CancellationToken token) {
    // Cleared before the type check, so a token that is not an item leaves no count behind and
    // SetupPosition places no chips.
    _elementIndex = -1;
    if (state.SelectionToken.type != SelectionToken::Type::Item) {
        gameObject().SetActive(false);
        co_return;
    }
    gameObject().SetActive(true);
    const std::vector<std::string> texts = ChipTexts(state.SelectionToken);
    // Runs over the slots, not the texts: spare slots are hidden, and texts beyond the last slot
    // are not shown.
    for (size_t i = 0; i < tooltipElements.size(); ++i) {
        UITooltipElement* chip = tooltipElements[i];
        if (!chip) continue;
        if (i < texts.size()) {
            // Holds the number of slots in use, one more than the current index; SetupPosition
            // takes it as its chip count.
            _elementIndex = static_cast<int32_t>(i) + 1;
            chip->gameObject().SetActive(true);
            platform::LogFailures(
                chip->SetupAsync(Quendar::Core::Utils::TooltipElement::State({texts[i]}), token))
                .Forget();
        } else {
            chip->gameObject().SetActive(false);
        }
    }
}

void ContainerItemType::SetupPosition() {
    Height = 0;
    const int32_t n = _elementIndex;
    float y = 0;
    int32_t r = 1;
    for (int32_t k = 0; k < n && k < static_cast<int32_t>(tooltipElements.size()); ++k) {
        UITooltipElement* chip = tooltipElements[static_cast<size_t>(k)];
        // A lone chip is centred; otherwise they alternate between two columns, so three chips get
        // x -220, 220 and -220.
        const float x = n < 2 ? 0.f : (k % 2 == 0 ? -220.f : 220.f);
        platform::AsRect(&chip->gameObject())->SetAnchoredPosition({x, y});
        if (r >= 2) {
            const float a = chip->Height + 10;
            Height += a;
            y += a;
            r = 1;
        } else {
            ++r;
        }
        Height = std::max(Height, chip->Height);
    }
    platform::AsRect(&gameObject())->SetSizeWithCurrentAnchors(platform::RectAxis::Vertical, Height);
}

std::shared_ptr<platform::Component> ContainerItemType::Clone() const {
    auto copy = std::make_shared<ContainerItemType>();
    CopyContainerTo(*copy);
    copy->tooltipElements = tooltipElements;
    return copy;
}

void ContainerItemType::RemapReferences(const platform::CloneMap& map) {
    RemapContainer(map);
    for (auto*& chip : tooltipElements) chip = map.MapComponent(chip);
}

// --- keywords ---

platform::Task<Quendar::Core::Result<>> ContainerKeyword::InitializeAsync(platform::CancellationToken) {
    if (btnLinkedItem) {
        // Removing the old handler first keeps one click from opening the linked item twice after
        // a repeated initialization.
        btnLinkedItem->onClick.RemoveListener(this);
        btnLinkedItem->onClick.AddListener(this, [this] { OnClickLinkedItem(); });
    }
    co_return Quendar::Core::Result<>::Ok();
}

// The section appears if it has keywords, a linked-item callback or both. The callback alone
// decides whether the button is shown, so passing an empty one is how a caller leaves it out.
platform::Task<> ContainerKeyword::SetupAsync(State state, platform::CancellationToken token) {
    _state = std::move(state);
    const bool linked = static_cast<bool>(_state.OnClickLinkedItem);
    if (linked || !_state.KeywordList.empty()) {
        gameObject().SetActive(true);
        LoadKeyword(_state.KeywordList, token);
        if (btnLinkedItem) btnLinkedItem->gameObject().SetActive(linked);
    } else {
        gameObject().SetActive(false);
        Height = 0;
    }
    co_return;
}

void ContainerKeyword::LoadKeyword(const std::vector<GameSystem::KeywordData>& keywords,
                                   platform::CancellationToken token) {
    // Rows are reused between setups and only missing ones are created. Without a prefab the loop
    // ends at once, leaving fewer rows than keywords.
    while (_keywordElements.size() < keywords.size() && keywordPrefab) {
        platform::GameObject* made = platform::GameObject::Instantiate(
            &keywordPrefab->gameObject(),
            rectContainerKeyword ? &rectContainerKeyword->gameObject() : &gameObject());
        auto* row = made->GetComponent<KeywordElement>();
        platform::LogFailures(InitializeRow(row)).Forget();
        _keywordElements.push_back(row);
    }
    for (size_t i = 0; i < _keywordElements.size(); ++i) {
        KeywordElement* row = _keywordElements[i];
        if (i >= keywords.size()) {
            row->gameObject().SetActive(false);
            continue;
        }
        const auto& keyword = keywords[i];
        // Puts the slot and the keyword id into the object's name, for example "K_0: " followed by
        // the id, so a row can be told apart in the scene tree.
        row->gameObject().SetName("K_" + std::to_string(i) + ": " + keyword.Id.ToString());
        row->gameObject().SetActive(true);
        // Stays empty for a keyword without sub-keywords, so its row gets no click callback.
        GameSystem::SubKeywordClick click;
        if (GameSystem::KeywordData::IsHasSubKeyword(keyword.Id)) click = _state.OnClickSubKeyword;
        platform::LogFailures(
            row->SetupAsync(std::make_shared<const KeywordElement::State>(keyword, click), token))
            .Forget();
    }
}

void ContainerKeyword::SetupPosition() {
    const bool linked = static_cast<bool>(_state.OnClickLinkedItem);
    if (_state.KeywordList.empty() && !linked) return;
    // The pool can be longer than the list after a bigger setup, or shorter when there is no
    // prefab; the smaller count covers both.
    const size_t n = std::min(_state.KeywordList.size(), _keywordElements.size());
    // Sizes have to be current before the placement below, which stacks the rows by them.
    for (size_t i = 0; i < n; ++i) _keywordElements[i]->RefreshElementSize();
    SetupPosition(static_cast<int32_t>(n), linked);
    const float height = rectContainerKeyword ? rectContainerKeyword->rect().height : BASE_SIZE;
    // BASE_SIZE is the upper limit: a shorter list shrinks the section, a longer one leaves the
    // container taller than the section. NaN is tested separately because std::min would return it
    // when it is the first argument.
    Height = std::isnan(height) ? BASE_SIZE : std::min(height, BASE_SIZE);
    if (rectContent) rectContent->SetSizeWithCurrentAnchors(platform::RectAxis::Vertical, Height);
}

void ContainerKeyword::SetupPosition(int32_t n, bool linked) {
    if (n == 0 && !linked) return;
    // 1 is the top of the scroll range, so each layout starts from the first keyword.
    if (scrollRectKeyword) scrollRectKeyword->SetVerticalNormalizedPosition(1);
    auto* button = btnLinkedItem ? platform::AsRect(&btnLinkedItem->gameObject()) : nullptr;
    const float buttonHeight = button ? button->rect().height : 0;
    auto setContainer = [this](float height) {
        if (rectContainerKeyword)
            rectContainerKeyword->SetSizeWithCurrentAnchors(platform::RectAxis::Vertical, height);
    };
    float x = 0, y = -5;
    bool single = false;
    // The button takes the first left slot, so row 0 goes right and row 1 under the button. With a
    // button 40 high and rows of 100, 60 and 80, the rows land at (220, -5), (-220, -55) and (220,
    // -115). The lowest edge is 195, which makes the container 225 high.
    if (linked && n >= 2) {
        if (button) button->SetAnchoredPosition({-220, -5});
        x = 220;
    } else if (linked && n == 1) {
        if (button) button->SetAnchoredPosition({0, -5});
        // One keyword shares the centre column with the button and starts 10 below it: a button 40
        // high puts it at y -55.
        y = -5 - (buttonHeight + 10);
        single = true;
    } else if (linked) {
        if (button) button->SetAnchoredPosition({0, -5});
        // With no rows the height comes from the button alone: 5 above it, 10 below and the usual
        // 30 at the end.
        setContainer(buttonHeight + 15 + 30);
        return;
    } else if (n == 1) {
        single = true;
    } else {
        x = -220;
    }
    float bottom = 0;
    for (int32_t i = 0; i < n; ++i) {
        KeywordElement* row = _keywordElements[static_cast<size_t>(i)];
        platform::AsRect(&row->gameObject())->SetAnchoredPosition({x, y});
        bottom = std::max(bottom, std::abs(y) + row->Size);
        const float placedX = x;
        if (!single) x = placedX > 0 ? -220.f : 220.f;
        // y is worked out here for the next row. Columns alternate, so the row above that one is i
        // - 1, not i.
        if (i > 0) {
            KeywordElement* above = _keywordElements[static_cast<size_t>(i - 1)];
            y = -(std::abs(platform::AsRect(&above->gameObject())->anchoredPosition().y) + above->Size + 10);
        } else if (linked) {
            // After row 0 the next place is in the button's column, so it is measured from the
            // button instead of from a row.
            y = -(5 + buttonHeight + 10);
        } else if (single) {
            y = -(std::abs(y) + row->Size + 10);
        }
    }
    setContainer(bottom + 30);
}

void ContainerKeyword::OnClickLinkedItem() {
    if (_state.OnClickLinkedItem) _state.OnClickLinkedItem();
}

// Neither _state nor the created rows are copied; the clone has to be set up itself and then fills
// its own pool.
std::shared_ptr<platform::Component> ContainerKeyword::Clone() const {
    auto copy = std::make_shared<ContainerKeyword>();
    CopyContainerTo(*copy);
    copy->scrollRectKeyword = scrollRectKeyword;
    copy->keywordPrefab = keywordPrefab;
    copy->rectContainerKeyword = rectContainerKeyword;
    copy->btnLinkedItem = btnLinkedItem;
    return copy;
}

void ContainerKeyword::RemapReferences(const platform::CloneMap& map) {
    RemapContainer(map);
    scrollRectKeyword = map.MapComponent(scrollRectKeyword);
    keywordPrefab = map.MapComponent(keywordPrefab);
    if (rectContainerKeyword)
        rectContainerKeyword = platform::AsRect(map.Map(&rectContainerKeyword->gameObject()));
    btnLinkedItem = map.MapComponent(btnLinkedItem);
}

}  // namespace Game::RunUI
