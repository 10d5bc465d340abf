#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "config/values/id.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"
#include "widgets/base/base_icon.h"
#include "widgets/base/i_base_icon.h"

namespace platform {
class Text;
}  // namespace platform

namespace Game::Widgets {

// A perk tile's state. Other tile states derive from it; equal (and hashed) by runtime type,
// index, id and rank: the amount and the callback are left out.
class PerkIconElementState : public IBaseIcon {
public:
    PerkIconElementState() = default;
    // The rank is always -1 here.
    PerkIconElementState(int32_t index, int32_t id, int32_t amount, ClickCallback onClickIcon = {});
    ~PerkIconElementState() override = default;
    PerkIconElementState(const PerkIconElementState&) = default;
    PerkIconElementState& operator=(const PerkIconElementState&) = default;

    int32_t Index() const override { return index_; }
    const Id& ConfigId() const override { return configId_; }
    int32_t Rank() const override { return rank_; }
    const ClickCallback& OnClickIcon() const override { return onClickIcon_; }
    int32_t Amount() const noexcept { return amount_; }

    friend bool operator==(const PerkIconElementState& a, const PerkIconElementState& b);
    size_t Hash() const;

private:
    int32_t index_ = 0;
    Id configId_;
    int32_t rank_ = -1;
    int32_t amount_ = 0;
    ClickCallback onClickIcon_;
};

// A curse tile's state: equal by id, rank, amount and callback; the index is left out.
class CurseIconElementState : public IBaseIcon {
public:
    CurseIconElementState() = default;
    CurseIconElementState(int32_t index, int32_t id, int32_t amount, ClickCallback onClickIcon = {});

    int32_t Index() const override { return index_; }
    const Id& ConfigId() const override { return configId_; }
    int32_t Rank() const override { return rank_; }
    const ClickCallback& OnClickIcon() const override { return onClickIcon_; }
    int32_t Amount() const noexcept { return amount_; }

    friend bool operator==(const CurseIconElementState& a, const CurseIconElementState& b);
    size_t Hash() const;

private:
    int32_t index_ = 0;
    Id configId_;
    int32_t rank_ = -1;
    int32_t amount_ = 0;
    ClickCallback onClickIcon_;
};

// Shows "x" and the amount from 1; hidden below.
void SetupAmountLabel(platform::Text* label, int32_t amount);

// A perk as a tile: its icon in the frame of its rarity. A perk without row shows an empty tile.
// Only the latest set-up writes its sprites: a slow load of an earlier one is dropped.
class PerkIconElement : public BaseIcon<PerkIconElementState> {
public:
    using State = PerkIconElementState;
    static constexpr const char* ICON_PREFIX = "icon_perk_";

    platform::Text* textAmount = nullptr;

    platform::Task<> SetupAsync(State state, platform::CancellationToken cancellationToken) override;
    void SetupAmount() { SetupAmountLabel(textAmount, _state.Amount()); }

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;

private:
    uint64_t setups_ = 0;
};

// A curse as a tile: its icon, loaded in the background, and no frame.
class CurseIconElement : public BaseIcon<CurseIconElementState> {
public:
    using State = CurseIconElementState;
    static constexpr const char* ICON_PREFIX = "icon_curse_";

    platform::Text* textAmount = nullptr;

    // Completes at once; the icon arrives later (a failed load is logged, the old icon kept).
    platform::Task<> SetupAsync(State state, platform::CancellationToken cancellationToken) override;
    void SetupAmount() { SetupAmountLabel(textAmount, _state.Amount()); }

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;

private:
    platform::Task<> SetupIconAsync(int32_t curseId, uint64_t setup,
                                    platform::CancellationToken cancellationToken);

    uint64_t setups_ = 0;
};

}  // namespace Game::Widgets
