#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "config/values/id.h"
#include "platform/math/vector.h"
#include "run/entities/selection/selection_token.h"
#include "run/services/ports/popup_controller.h"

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

// The item-information popup (PopupIndex::ItemInformation), section by section. Sections a
// factory leaves out stay absent.
struct ItemInformationPopupState : IPopupState {
    struct EnhancementSection {
        std::vector<EnhancementData> EnhancementList;
        std::function<void(const EnhancementData&)> OnClickSubEnhancement;
    };
    struct KeywordSection {
        std::vector<KeywordData> KeywordList;
        std::function<void(const SelectionToken&)> OnClickLinkedItem;
        std::function<void(const KeywordData&, platform::Vector3 position, platform::Vector2 size)>
            OnClickSubKeyword;
    };
    struct ButtonSection {
        enum class Kind : int32_t { LocateItem = 0, OfferWithDescription = 1 };
        Kind kind = Kind::LocateItem;
        std::function<void()> onClick;
        // Localisation keys of an offer button and the warning under it.
        std::string title;
        std::string description;
        static ButtonSection LocateItem(std::function<void()> onClick) {
            return ButtonSection{Kind::LocateItem, std::move(onClick), {}, {}};
        }
        static ButtonSection OfferWithDescription(std::function<void()> onClick, std::string title,
                                                  std::string description) {
            return ButtonSection{Kind::OfferWithDescription, std::move(onClick), std::move(title),
                                 std::move(description)};
        }
    };

    // An item in the claw machine: no transform-link section.
    static ItemInformationPopupState ItemMachineWithoutTransformLinked(EnhancementSection enhancement,
                                                                       SelectionToken item,
                                                                       KeywordSection keyword,
                                                                       ButtonSection button) {
        ItemInformationPopupState state;
        state.enhancement = std::move(enhancement);
        state.item = std::move(item);
        state.keyword = std::move(keyword);
        state.button = std::move(button);
        state.hasTransformLinked = false;
        return state;
    }

    // A held item offered in a trade: its detail and the offer button.
    static ItemInformationPopupState ItemOfferTrading(SelectionToken item, KeywordSection keyword,
                                                      ButtonSection button) {
        ItemInformationPopupState state;
        state.item = std::move(item);
        state.keyword = std::move(keyword);
        state.button = std::move(button);
        state.hasTransformLinked = false;
        return state;
    }

    EnhancementSection enhancement;
    SelectionToken item;
    KeywordSection keyword;
    ButtonSection button;
    bool hasTransformLinked = false;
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
