/*
 * Declares a popup that is wired by its layout through Settings and driven by the popup controller
 * through the overridden lifecycle methods. InitializeAsync runs once the settings are in place,
 * then each opening calls SetupAsync before ShowAsync, since the second reads the state stored by
 * the first. The private pools and the measured size carry over between openings, and the const
 * accessors expose them for reading.
 */
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "config/values/id.h"
#include "navigation/popup/base_popup.h"
#include "platform/math/vector.h"
#include "run/entities/item_entity.h"
#include "run/services/ports/enemy_intent_popup_state.h"
#include "run/services/ports/item_information_popup_state.h"

namespace platform {
class Button;
class CanvasGroup;
class GameObject;
class RectTransform;
class ScrollRect;
class Text;
}  // namespace platform

namespace Game::RunUI {

// Forward declarations are enough because this header only holds pointers and references to these
// types.
class ContainerSelections;
class KeywordElement;
class SelectionElement;
class StolenItemElement;

inline constexpr const char* kEnemyIntentPopupAddress = "layouts/popups/enemy_intent_popup";

// What the enemies are about to do: one enemy at a time, its avatar and name, its intents as rows
// joined by arrows, the items it took from the hero, and a row of avatars to switch the enemy.
class EnemyIntentPopup : public Navigation::Popup::BasePopup {
public:
    using State = GameSystem::EnemyIntentPopupState;
    // Upper limit of the whole panel's height, with title and margins counted in; longer lists
    // scroll.
    static constexpr float CONTAINER_INTENT_MAX_SIZE = 1135;
    static constexpr float kIntentWidth = 555;
    // Vertical distance from one stolen icon to the next, and the share of content height each one
    // adds.
    static constexpr float kStolenPitch = 216;
    // Only the first three listed enemies have stolen-item pools.
    static constexpr size_t kStolenPools = 3;

    // Parts of the layout, held as plain pointers that the popup does not delete. The code tests
    // them for null before use, so a layout may leave some out. RemapReferences has to cover each
    // field.
    struct Settings {
        platform::CanvasGroup* alphaContent = nullptr;
        platform::RectTransform* rectContainerIntent = nullptr;
        platform::CanvasGroup* alphaContainerIntent = nullptr;
        SelectionElement* currentEnemy = nullptr;
        platform::Text* textNameEnemy = nullptr;
        platform::RectTransform* rectTitle = nullptr;
        KeywordElement* keywordPrefab = nullptr;
        platform::RectTransform* arrowPrefab = nullptr;
        platform::ScrollRect* scrollRectIntent = nullptr;
        platform::RectTransform* contentIntent = nullptr;
        platform::RectTransform* rectContainerStolen = nullptr;
        platform::CanvasGroup* alphaContainerStolen = nullptr;
        StolenItemElement* itemPrefab = nullptr;
        platform::RectTransform* contentStolen = nullptr;
        ContainerSelections* containerSelections = nullptr;
        platform::Button* btnHide = nullptr;
    };
    Settings settings;

    Navigation::Popup::PopupIndex PopupIndex() const override {
        return Navigation::Popup::PopupIndex::EnemyIntent;
    }
    platform::Task<Quendar::Core::Result<>> InitializeAsync(platform::CancellationToken token) override;
    platform::Task<> SetupAsync(std::shared_ptr<Navigation::Popup::IPopupState> state,
                                platform::CancellationToken token) override;
    platform::Task<> ShowAsync(platform::CancellationToken token) override;
    platform::Task<> HideAsync(platform::CancellationToken token) override;

    // Sets the target size but does not resize the panel; ShowAsync and OnClickEnemyAvatar animate
    // to it.
    void SetupIntent(const std::shared_ptr<Entity>& enemy, platform::CancellationToken token);
    // index is the enemy's position in the list, not its board slot, and must be below
    // kStolenPools, or an error is logged and nothing changes.
    platform::Task<> SetupStolen(int32_t index, ItemList stealItems, platform::CancellationToken token);
    void ResizeIntentElements(size_t intentsCount);
    void ResizeStolenElements(int32_t index, const ItemList& stealItems);
    void OnClickEnemyAvatar(SelectionElement& element);
    void OnClickStealItem(int32_t itemIndex, Id itemId, int32_t rank);
    void OnClickSubTooltipIntent(const GameSystem::KeywordData& keywordData, platform::Vector3 position,
                                 platform::Vector2 sizeDelta);

    const State& PopupState() const noexcept { return _popupState; }
    // The enemy the popup opens on: the one in the selected slot, or the first listed.
    std::shared_ptr<Entity> ShownEnemy() const;
    const std::vector<KeywordElement*>& IntentElements() const noexcept { return _intentsElements; }
    const std::vector<platform::RectTransform*>& ArrowElements() const noexcept { return _arrowElements; }
    const std::array<std::vector<StolenItemElement*>, kStolenPools>& StolenElements() const noexcept {
        return _stolenItemElements;
    }
    platform::Vector2 ContainerIntentSize() const noexcept { return _containerIntentSize; }

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;

private:
    State _popupState{0, {}};
    // Can be longer than the current list of intents; surplus rows are inactive.
    std::vector<KeywordElement*> _intentsElements;
    std::vector<platform::RectTransform*> _arrowElements;
    // One pool for each of the first list positions, with icon k showing item k.
    std::array<std::vector<StolenItemElement*>, kStolenPools> _stolenItemElements;
    std::array<bool, kStolenPools> _stolenPoolMade{};
    // Written by SetupIntent, so it is zero until the first enemy has been laid out.
    platform::Vector2 _containerIntentSize{0, 0};
    // Resting place of the intent panel, applied on opening and aimed at again on each switch.
    platform::Vector2 _containerIntentPosition{0, 200};
};

}  // namespace Game::RunUI
