#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/singletons/async_initializable.h"
#include "kit/addresses/resource_utils.h"
#include "platform/draw/sprite.h"
#include "platform/scene/component.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"
#include "run/entities/selection/selection_token.h"
#include "widgets/item_icon_element.h"
#include "widgets/perk_icon_element.h"

namespace platform {
class CanvasGroup;
class Image;
class RectTransform;
class ScrollRect;
class Text;
}  // namespace platform

namespace Game::Widgets {

// The card describing one choice of a run (an item, a perk or a curse): its icon on a rarity
// background, its name in the rarity's colour, the description for its rank and a strip of
// keyword icons. A set-up returns at once and fills the card in the background; only the
// latest set-up's results are written.
class ItemDescriptionElement : public platform::Component, public Quendar::Core::IAsyncInitializable {
public:
    using UIStyle = ItemDescriptionUIStyle;
    static constexpr float ELEMENT_KEYWORD_WIDTH = 52;
    static constexpr const char* CURSE_NAME_MATERIAL = "NotoSans-Bold - Style_07";

    struct Settings {
        UIStyle uiStyle = UIStyle::Vertical;
        platform::RectTransform* rectContent = nullptr;
        platform::CanvasGroup* alphaContent = nullptr;
        platform::Image* rarityBackground = nullptr;
        platform::Text* nameText = nullptr;
        platform::Text* descriptionText = nullptr;
        platform::ScrollRect* scrollRectDescription = nullptr;
        platform::RectTransform* rectDivide = nullptr;
        platform::RectTransform* rectIcon = nullptr;
        ItemIconElement* itemIconElement = nullptr;
        PerkIconElement* perkIconElement = nullptr;
        CurseIconElement* curseIconElement = nullptr;
        platform::Image* consumableIcon = nullptr;
        platform::RectTransform* rectMaterial = nullptr;
        platform::RectTransform* rectTag = nullptr;
        platform::Image* keywordIconTemplate = nullptr;
    };
    Settings settings;

    platform::Task<Quendar::Core::Result<>> InitializeAsync(
        platform::CancellationToken cancellationToken) override;
    // Returns a completed task; the text, the keywords and the icon follow in the background.
    platform::Task<> SetupAsync(int32_t index, SelectionToken token,
                                platform::CancellationToken cancellationToken);

    // The sprite of the icon shown (none for the empty token or another type).
    platform::SpritePtr CurrentIcon() const;
    platform::RectTransform* ItemContainer() const noexcept { return settings.rectIcon; }
    void OnClickItemIcon(int32_t itemIndex, Id itemId, int32_t rank);
    void OnClickItemIcon() { OnClickItemIcon(0, selectionToken_.configId, 0); }

    const SelectionToken& selectionToken() const noexcept { return selectionToken_; }
    const std::vector<platform::Image*>& keywordsElements() const noexcept { return keywordsElements_; }

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;

private:
    platform::Task<> SetupTextAsync(SelectionToken::Type type, Id configId, int32_t rank, uint64_t setup,
                                    platform::CancellationToken cancellationToken);
    void ResizeKeywordsElements(size_t count);
    platform::Task<> SetupKeywordHorizontalStyle(std::vector<ItemEntityMaterial> materials,
                                                 std::vector<std::string> tags, uint64_t setup);
    platform::Task<> SetupKeywordVerticalStyle(std::vector<ItemEntityMaterial> materials,
                                               std::vector<std::string> tags, uint64_t setup);
    platform::Task<> SetupIcon(int32_t index, SelectionToken token, uint64_t setup,
                               platform::CancellationToken cancellationToken);
    // The next image of the pool, placed under `parent` at `position` with `anchor`, its sprite
    // loaded from `address` (kept only while its set-up is the latest).
    platform::Task<> PlaceKeyword(platform::RectTransform* parent, platform::Vector2 anchor,
                                  platform::Vector2 position, std::string address, uint64_t setup);
    bool IsCurrent(uint64_t setup) const;

    std::vector<platform::Image*> keywordsElements_;
    SelectionToken selectionToken_ = SelectionToken::Empty;
    size_t currentKeyword_ = 0;
    uint64_t setups_ = 0;
};

}  // namespace Game::Widgets
