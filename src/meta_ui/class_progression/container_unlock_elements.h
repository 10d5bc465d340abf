#pragma once

#include <cstdint>
#include <memory>

#include "config/values/id.h"
#include "meta_ui/class_progression/container_cell_elements.h"
#include "widgets/item_icon_element.h"
#include "widgets/perk_icon_element.h"

namespace platform {
class Image;
class Text;
}  // namespace platform

namespace Game::Frontend::UI::Popup::ClassProgressionReward::Collections {

// The items a step unlocks: a plain title above a grid of item icons; a tap opens the item.
class ContainerUnlockItem : public ContainerCellElements<Widgets::ItemIconElement> {
public:
    platform::Text* textUnlockItem = nullptr;
    float lowerPaddingY = 24;

    ProgressionRewardType RewardType() const override { return ProgressionRewardType::UnlockItem; }
    platform::Task<> SetupAsync(StatePtr state, platform::CancellationToken token) override;
    void CalculateCellSize() override;
    platform::Task<> InitializeElementAsync(Widgets::ItemIconElement* element,
                                            platform::CancellationToken token) override;
    platform::Task<> SetupElementAsync(Widgets::ItemIconElement* element, int32_t idx,
                                       platform::CancellationToken token) override;

    void SetupContainer();
    void CalculateCellPerRow() { ContainerCellElements::CalculateCellPerRow(); }
    void OnClickItemIcon(int32_t index, Id id, int32_t rank);

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;

protected:
    platform::Task<> SetupIconAsync(Widgets::ItemIconElement* element, int32_t idx, bool isShowRanking,
                                    platform::CancellationToken token);
    void CopyUnlockItemTo(ContainerUnlockItem& other) const;
};

// The crafted items of the recipes a step unlocks: the item grid without rank stars.
class ContainerUnlockRecipe final : public ContainerUnlockItem {
public:
    ProgressionRewardType RewardType() const override { return ProgressionRewardType::UnlockRecipe; }
    platform::Task<> SetupElementAsync(Widgets::ItemIconElement* element, int32_t idx,
                                       platform::CancellationToken token) override;
    std::shared_ptr<platform::Component> Clone() const override;
};

// The perks a step unlocks: a plain title above a grid of perk icons; a tap opens the perk.
class ContainerUnlockPerk final : public ContainerCellElements<Widgets::PerkIconElement> {
public:
    platform::Text* textUnlockItem = nullptr;
    float lowerPaddingY = 24;

    ProgressionRewardType RewardType() const override { return ProgressionRewardType::UnlockPerk; }
    platform::Task<> SetupAsync(StatePtr state, platform::CancellationToken token) override;
    void CalculateCellSize() override;
    platform::Task<> InitializeElementAsync(Widgets::PerkIconElement* element,
                                            platform::CancellationToken token) override;
    platform::Task<> SetupElementAsync(Widgets::PerkIconElement* element, int32_t idx,
                                       platform::CancellationToken token) override;

    void SetupContainer();
    void CalculateCellPerRow() { ContainerCellElements::CalculateCellPerRow(); }
    void OnClickPerkIcon(int32_t index, Id id, int32_t rank);

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;
};

// A passive or stat step: one description looked up in the perk texts.
class ContainerGainPassive final : public ContainerBaseClassProgressionElement {
public:
    platform::Text* textDescription = nullptr;

    ProgressionRewardType RewardType() const override { return ProgressionRewardType::GainPassive; }
    platform::Task<> SetupAsync(StatePtr state, platform::CancellationToken token) override;
    void CalculateCellSize() override;
    platform::Task<> LocalizedTextAsync(const StatePtr& state, platform::CancellationToken token);

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;
};

// A claw step: a plain text and the claw's token; the token answers "Comming soon".
class ContainerUnlockClaw final : public ContainerBaseClassProgressionElement {
public:
    static constexpr float kMinimumHeight = 356;

    platform::Text* textUnlockClaw = nullptr;
    platform::Image* imageClaw = nullptr;
    Widgets::ItemIconElement* imageClawToken = nullptr;

    ProgressionRewardType RewardType() const override { return ProgressionRewardType::UnlockClaw; }
    platform::Task<Quendar::Core::Result<>> InitializeAsync(platform::CancellationToken token) override;
    platform::Task<> SetupAsync(StatePtr state, platform::CancellationToken token) override;
    void CalculateCellSize() override;
    void OnClickToken(int32_t index, Id id, int32_t rank);

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;
};

// The first crafted item of a recipe step with its text; the icon answers "Comming soon".
class ContainerUnlockRecipeObsolete final : public ContainerBaseClassProgressionElement {
public:
    static constexpr float kMinimumHeight = 262;

    Widgets::ItemIconElement* itemIconElement = nullptr;
    platform::Text* textDescription = nullptr;

    ProgressionRewardType RewardType() const override { return ProgressionRewardType::UnlockRecipe; }
    platform::Task<Quendar::Core::Result<>> InitializeAsync(platform::CancellationToken token) override;
    platform::Task<> SetupAsync(StatePtr state, platform::CancellationToken token) override;
    void CalculateCellSize() override;
    void OnClickRecipe(int32_t index, Id id, int32_t rank);

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;
};

// The toast of icons whose screens do not exist yet.
inline constexpr const char* kComingSoon = "Comming soon";

}  // namespace Game::Frontend::UI::Popup::ClassProgressionReward::Collections
