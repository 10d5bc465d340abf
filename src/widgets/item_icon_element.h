#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "config/types/rarity.h"
#include "config/values/id.h"
#include "platform/draw/sprite.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"
#include "widgets/base/base_icon.h"
#include "widgets/base/i_base_icon.h"

namespace platform {
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace platform

namespace Game::Widgets {

// One item as an icon: which item at which rank, the amount label and whether rank stars may
// show. Equal (and hashed) by concrete type, id, rank, stars and callback; the index and the
// amount are left out, so two entries of one item merge into one icon with their amounts summed.
class ItemIconElementState : public IBaseIcon {
public:
    ItemIconElementState() = default;
    ItemIconElementState(int32_t index, Id id, int32_t rank, int32_t amount, bool isShowRanking,
                         ClickCallback onClickIcon = {});
    ~ItemIconElementState() override = default;
    ItemIconElementState(const ItemIconElementState&) = default;
    ItemIconElementState& operator=(const ItemIconElementState&) = default;

    int32_t Index() const override { return index_; }
    const Id& ConfigId() const override { return configId_; }
    int32_t Rank() const override { return rank_; }
    const ClickCallback& OnClickIcon() const override { return onClickIcon_; }
    int32_t Amount() const noexcept { return amount_; }
    bool IsShowRanking() const noexcept { return isShowRanking_; }

    friend bool operator==(const ItemIconElementState& a, const ItemIconElementState& b);
    size_t Hash() const;
    // Fail with "Cannot merge states with different ids" on unequal states; otherwise the first
    // state with the amounts added (or taken away).
    friend ItemIconElementState operator+(const ItemIconElementState& a, const ItemIconElementState& b);
    friend ItemIconElementState operator-(const ItemIconElementState& a, const ItemIconElementState& b);

private:
    int32_t index_ = 0;
    Id configId_;
    int32_t rank_ = 0;
    int32_t amount_ = 0;
    bool isShowRanking_ = false;
    ClickCallback onClickIcon_;
};

// Loads the sprite at `address` straight from the asset loader; null (logged as the sprite
// setter does) when the address is empty or cannot be loaded.
platform::Task<platform::SpritePtr> LoadSpriteByAddress(std::string address);

// An item's icon in its rarity frame, with the amount and the rank stars. Only the latest
// set-up writes its sprites: a slow load of an earlier one is dropped.
class ItemIconElement : public BaseIcon<ItemIconElementState> {
public:
    using State = ItemIconElementState;
    static constexpr float STAR_ICON_SIZE = 48;

    struct ItemSettings {
        platform::Text* textAmount = nullptr;
        platform::GameObject* starSlot = nullptr;
        platform::RectTransform* starFill = nullptr;
    };
    ItemSettings itemSettings;

    platform::Task<> SetupAsync(State state, platform::CancellationToken cancellationToken) override;

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;

private:
    uint64_t setups_ = 0;
};

}  // namespace Game::Widgets
