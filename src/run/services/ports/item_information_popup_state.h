#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "config/tables/meta/goods_state.h"
#include "config/values/id.h"
#include "config/values/resource.h"
#include "kit/ui/tooltip_types.h"
#include "platform/delegate.h"
#include "platform/math/vector.h"
#include "run/entities/selection/selection_token.h"
#include "run/services/ports/popup_controller.h"

namespace Game {
class Passive;
}

namespace Game::GameSystem {

enum class EnhancementSourceType : uint8_t { None = 0 };

// One line of an item's enhancement list.
struct EnhancementData {
    int32_t ID = 0;
    std::string Description;
    EnhancementSourceType Type = EnhancementSourceType::None;

    EnhancementData() = default;
    EnhancementData(int32_t id, std::string description,
                    EnhancementSourceType type = EnhancementSourceType::None)
        : ID(id), Description(std::move(description)), Type(type) {}
    friend bool operator==(const EnhancementData&, const EnhancementData&) = default;
};

// One game keyword as the description texts highlight it.
struct KeywordData {
    Game::Id Id;
    std::string Title;
    std::string Description;

    KeywordData() = default;
    KeywordData(Game::Id id, std::string title, std::string description)
        : Id(std::move(id)), Title(std::move(title)), Description(std::move(description)) {}
    friend bool operator==(const KeywordData&, const KeywordData&) = default;

    // The texts "keyword_<main id>_name" and "_des" of the keyword table; the id is kept whole.
    static KeywordData ToData(int32_t id);
    static KeywordData ToData(const Game::Id& id);
    // Whether the general link-keyword table links sub-keywords to the id (a missing row: no).
    static bool IsHasSubKeyword(int32_t id);
    static bool IsHasSubKeyword(const Game::Id& id);
};

// Which sections and which button a layout of the item-information popup uses; bit flags.
enum class InfoTag : int32_t {
    None = 0,
    Enhancement = 1,
    ItemDescription = 2,
    Keyword = 4,
    TransformLinked = 8,
    LocateItem = 16,
    PurchaseButton = 32,
    OfferButtonWithDescription = 64,
    OfferButtonWithoutDescription = 128,
    ItemInformation = 6,                     // description + keywords
    ItemMachineWithTransformLinked = 15,     // enhancements + description + keywords + linked items
    ItemMachineWithoutTransformLinked = 23,  // enhancements + description + keywords + locate
    ItemMerchantPurchase = 38,               // description + keywords + purchase
    ItemOfferTrading = 70,                   // description + keywords + offer with its warning
};
constexpr InfoTag operator|(InfoTag a, InfoTag b) {
    return static_cast<InfoTag>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}
constexpr InfoTag operator&(InfoTag a, InfoTag b) {
    return static_cast<InfoTag>(static_cast<int32_t>(a) & static_cast<int32_t>(b));
}
// Whether `tag` holds any flag of `flags`.
constexpr bool HasAnyFlag(InfoTag tag, InfoTag flags) {
    return (tag & flags) != InfoTag::None;
}

using SubKeywordClick = platform::Delegate<const KeywordData&, platform::Vector3, platform::Vector2>;

// The enhancement list of a claw-machine item and what its rows' sub-tooltip buttons run.
struct ContainerEnhancementState {
    std::vector<EnhancementData> EnhancementList;
    platform::Delegate<const EnhancementData&, platform::Vector3> OnClickSubEnhancement;

    static ContainerEnhancementState Invalid() { return {}; }
    friend bool operator==(const ContainerEnhancementState&, const ContainerEnhancementState&) = default;
};

// The shown item, perk or curse; the description card and the item-type chips read it.
struct ContainerItemState {
    Game::SelectionToken SelectionToken;

    ContainerItemState() = default;
    explicit ContainerItemState(Game::SelectionToken token) : SelectionToken(std::move(token)) {}
    friend bool operator==(const ContainerItemState&, const ContainerItemState&) = default;
};

// The keyword rows and the callbacks of the keyword section.
struct ContainerKeywordState {
    std::vector<KeywordData> KeywordList;
    platform::Delegate<> OnClickLinkedItem;
    SubKeywordClick OnClickSubKeyword;

    static ContainerKeywordState Invalid() { return {}; }
    friend bool operator==(const ContainerKeywordState&, const ContainerKeywordState&) = default;
};

// The items, perks or curses of the linked-items row.
struct ContainerTransformLinkedState {
    std::vector<Game::SelectionToken> Items;

    static ContainerTransformLinkedState Invalid() { return {}; }
    friend bool operator==(const ContainerTransformLinkedState&,
                           const ContainerTransformLinkedState&) = default;
};

namespace ItemInformation {

// The one action button of the popup (locate, purchase or offer). The factories localise their
// keys when they run; the cost state travels with the cost but never disables the button.
struct ContainerButtonState {
    GameSystem::InfoTag InfoTag = GameSystem::InfoTag::None;
    platform::Delegate<> OnClick;
    Resource Cost = Resource::Free;
    GoodsState CostState = GoodsState::CanBuy;
    std::string TitleButton;
    std::string DescriptionButton;

    ContainerButtonState() = default;
    ContainerButtonState(GameSystem::InfoTag tag, platform::Delegate<> onClick, Resource cost,
                         GoodsState costState, std::string title, std::string description)
        : InfoTag(tag),
          OnClick(std::move(onClick)),
          Cost(std::move(cost)),
          CostState(costState),
          TitleButton(std::move(title)),
          DescriptionButton(std::move(description)) {}
    friend bool operator==(const ContainerButtonState&, const ContainerButtonState&) = default;

    static ContainerButtonState Invalid() { return {}; }
    static ContainerButtonState OfferWithDescription(platform::Delegate<> onClick,
                                                     const std::string& titleKey,
                                                     const std::string& descriptionKey);
    static ContainerButtonState OfferWithoutDescription(platform::Delegate<> onClick,
                                                        const std::string& titleKey);
    static ContainerButtonState LocateItem(platform::Delegate<> onClick);
    static ContainerButtonState Purchase(platform::Delegate<> onClick, Resource cost, GoodsState costState,
                                         const std::string& titleKey);
};

}  // namespace ItemInformation

// The item-information popup (PopupIndex::ItemInformation), section by section. A section a
// factory leaves out holds its Invalid state, which hides it.
struct ItemInformationPopupState : IPopupState {
    GameSystem::InfoTag InfoTag = GameSystem::InfoTag::None;
    ContainerEnhancementState EnhancementState;
    ContainerItemState ItemState;
    ContainerKeywordState KeywordState;
    ContainerTransformLinkedState TransformLinkedState;
    ItemInformation::ContainerButtonState ButtonState;

    ItemInformationPopupState() = default;
    ItemInformationPopupState(GameSystem::InfoTag tag, ContainerEnhancementState enhancement,
                              ContainerItemState item, ContainerKeywordState keyword,
                              ContainerTransformLinkedState transformLinked,
                              ItemInformation::ContainerButtonState button)
        : InfoTag(tag),
          EnhancementState(std::move(enhancement)),
          ItemState(std::move(item)),
          KeywordState(std::move(keyword)),
          TransformLinkedState(std::move(transformLinked)),
          ButtonState(std::move(button)) {}
    friend bool operator==(const ItemInformationPopupState& a, const ItemInformationPopupState& b) {
        return a.InfoTag == b.InfoTag && a.EnhancementState == b.EnhancementState &&
               a.ItemState == b.ItemState && a.KeywordState == b.KeywordState &&
               a.TransformLinkedState == b.TransformLinkedState && a.ButtonState == b.ButtonState;
    }

    static ItemInformationPopupState ItemMachineWithTransformLinked(ContainerEnhancementState enhancement,
                                                                    ContainerItemState item,
                                                                    ContainerKeywordState keyword,
                                                                    ContainerTransformLinkedState linked) {
        return {GameSystem::InfoTag::ItemMachineWithTransformLinked,
                std::move(enhancement),
                std::move(item),
                std::move(keyword),
                std::move(linked),
                ItemInformation::ContainerButtonState::Invalid()};
    }
    static ItemInformationPopupState ItemMachineWithoutTransformLinked(
        ContainerEnhancementState enhancement, ContainerItemState item, ContainerKeywordState keyword,
        ItemInformation::ContainerButtonState button) {
        return {GameSystem::InfoTag::ItemMachineWithoutTransformLinked,
                std::move(enhancement),
                std::move(item),
                std::move(keyword),
                ContainerTransformLinkedState::Invalid(),
                std::move(button)};
    }
    static ItemInformationPopupState ItemMerchantPurchase(ContainerItemState item,
                                                          ContainerKeywordState keyword,
                                                          ItemInformation::ContainerButtonState button) {
        return {GameSystem::InfoTag::ItemMerchantPurchase,
                ContainerEnhancementState::Invalid(),
                std::move(item),
                std::move(keyword),
                ContainerTransformLinkedState::Invalid(),
                std::move(button)};
    }
    static ItemInformationPopupState ItemOfferTrading(ContainerItemState item, ContainerKeywordState keyword,
                                                      ItemInformation::ContainerButtonState button) {
        return {GameSystem::InfoTag::ItemOfferTrading,
                ContainerEnhancementState::Invalid(),
                std::move(item),
                std::move(keyword),
                ContainerTransformLinkedState::Invalid(),
                std::move(button)};
    }
    static ItemInformationPopupState ItemInformation(ContainerItemState item, ContainerKeywordState keyword) {
        return {GameSystem::InfoTag::ItemInformation,
                ContainerEnhancementState::Invalid(),
                std::move(item),
                std::move(keyword),
                ContainerTransformLinkedState::Invalid(),
                ItemInformation::ContainerButtonState::Invalid()};
    }
};

// The keyword tooltip: the tapped keyword, where its row's content lies in the world, the size its
// copy gets, and the passive whose stacks the copy shows (compared by identity).
struct KeywordTooltipState : Quendar::Core::Utils::ITooltipPopupState {
    GameSystem::KeywordData KeywordData;
    platform::Vector2 WorldPositionSelectionKeyword{};
    platform::Vector2 SizeDeltaSelectionKeyword{};
    std::shared_ptr<Game::Passive> Passive;

    KeywordTooltipState() = default;
    KeywordTooltipState(GameSystem::KeywordData data, platform::Vector2 worldPosition,
                        platform::Vector2 sizeDelta, std::shared_ptr<Game::Passive> passive)
        : KeywordData(std::move(data)),
          WorldPositionSelectionKeyword(worldPosition),
          SizeDeltaSelectionKeyword(sizeDelta),
          Passive(std::move(passive)) {}
    friend bool operator==(const KeywordTooltipState& a, const KeywordTooltipState& b) {
        return a.KeywordData == b.KeywordData &&
               a.WorldPositionSelectionKeyword == b.WorldPositionSelectionKeyword &&
               a.SizeDeltaSelectionKeyword == b.SizeDeltaSelectionKeyword && a.Passive == b.Passive;
    }
};

// The enemy-intent tooltip: the tapped intent and where its row's content lies in the world.
struct EnemyIntentTooltipState : Quendar::Core::Utils::ITooltipPopupState {
    KeywordData CurrentKeyword;
    platform::Vector2 CurrentIntentWorldPosition{};

    EnemyIntentTooltipState() = default;
    EnemyIntentTooltipState(KeywordData keyword, platform::Vector2 worldPosition)
        : CurrentKeyword(std::move(keyword)), CurrentIntentWorldPosition(worldPosition) {}
    // Written out: the tooltip state base has no equality for a defaulted one to use.
    friend bool operator==(const EnemyIntentTooltipState& a, const EnemyIntentTooltipState& b) {
        return a.CurrentKeyword == b.CurrentKeyword &&
               a.CurrentIntentWorldPosition == b.CurrentIntentWorldPosition;
    }
};

}  // namespace Game::GameSystem

// Hashes over the fields in their order.
template <>
struct std::hash<Game::GameSystem::EnhancementData> {
    size_t operator()(const Game::GameSystem::EnhancementData& data) const noexcept;
};
template <>
struct std::hash<Game::GameSystem::KeywordData> {
    size_t operator()(const Game::GameSystem::KeywordData& data) const noexcept;
};
template <>
struct std::hash<Game::GameSystem::KeywordTooltipState> {
    size_t operator()(const Game::GameSystem::KeywordTooltipState& state) const noexcept;
};
template <>
struct std::hash<Game::GameSystem::EnemyIntentTooltipState> {
    size_t operator()(const Game::GameSystem::EnemyIntentTooltipState& state) const noexcept;
};
