#pragma once

#include <cstdint>
#include <memory>

#include "meta_ui/class_progression/container_cell_elements.h"
#include "widgets/economy_element.h"

namespace platform {
class Button;
class GameObject;
}  // namespace platform

namespace Game::Frontend::UI::Popup::ClassProgressionReward::Collections {

// A resource of a claim step: the economy element (a tap shows the resource's information) with
// the step's unreached look and its claimed mark.
class ProgressionRewardElement final : public Widgets::EconomyElement {
public:
    Widgets::BaseLockElement* lockElement = nullptr;
    // Its lock objects are the claimed mark, its unlock objects the unclaimed look.
    Widgets::BaseLockElement* claimElement = nullptr;

    void SetLockState(bool isLocked);
    void SetClaimState(bool isClaimed);

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;
};

// The step that grants resources: its grid and the claim button, which hands the step id to the
// popup's claim.
class ContainerClaimRewardElement final : public ContainerCellElements<ProgressionRewardElement> {
public:
    platform::Button* buttonClaim = nullptr;
    platform::GameObject* imageLock = nullptr;
    platform::GameObject* imageClaimed = nullptr;

    ProgressionRewardType RewardType() const override { return ProgressionRewardType::ClaimReward; }
    platform::Task<Quendar::Core::Result<>> InitializeAsync(platform::CancellationToken token) override;
    platform::Task<> SetupAsync(StatePtr state, platform::CancellationToken token) override;
    void CalculateCellSize() override;
    void Lock() override;
    void Unlock() override;
    platform::Task<> InitializeElementAsync(ProgressionRewardElement* element,
                                            platform::CancellationToken token) override;
    platform::Task<> SetupElementAsync(ProgressionRewardElement* element, int32_t idx,
                                       platform::CancellationToken token) override;

    void CalculateCellPerRow() { ContainerCellElements::CalculateCellPerRow(); }
    void OnClickClaim();

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;
};

}  // namespace Game::Frontend::UI::Popup::ClassProgressionReward::Collections
