#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "config/types/item_entity_types.h"
#include "config/types/rarity.h"
#include "config/values/id.h"
#include "platform/draw/sprite.h"
#include "platform/math/vector.h"
#include "widgets/base/base_icon.h"
#include "widgets/base/i_base_icon.h"

namespace Game::StageEventPopups {

// What an alchemist icon draws: a particular item, a random result of a rarity, or an ingredient
// that only asks for a rarity, a material and a tag. Equal by type, item, rank, rarity, tag,
// material, click (delegate identity) and whether it is a result; the index and the amount only
// travel with it.
class MergeItemIconElementState : public Widgets::IBaseIcon {
public:
    MergeItemIconElementState() = default;
    MergeItemIconElementState(int32_t index, Id id, int32_t rank, int32_t amount, Rarity rarity,
                              ItemEntityTag tag, ItemEntityMaterial material, bool isResultItem,
                              ClickCallback onClickIcon = {});

    int32_t Index() const override { return index_; }
    const Id& ConfigId() const override { return configId_; }
    int32_t Rank() const override { return rank_; }
    const ClickCallback& OnClickIcon() const override { return onClickIcon_; }
    Rarity GetRarity() const noexcept { return rarity_; }
    ItemEntityTag Tag() const noexcept { return tag_; }
    ItemEntityMaterial Material() const noexcept { return material_; }
    int32_t Amount() const noexcept { return amount_; }
    bool IsResultItem() const noexcept { return isResultItem_; }

    friend bool operator==(const MergeItemIconElementState& a, const MergeItemIconElementState& b);
    size_t Hash() const;

private:
    int32_t index_ = 0;
    Id configId_ = Id::Invalid;
    int32_t rank_ = 0;
    int32_t amount_ = -1;
    Rarity rarity_ = Rarity::None;
    ItemEntityTag tag_ = ItemEntityTag::None;
    ItemEntityMaterial material_ = ItemEntityMaterial::None;
    bool isResultItem_ = false;
    ClickCallback onClickIcon_;
};

// The item icon of the alchemist's store and merge ring. A load writes its sprite only while its
// set-up is the element's latest, so a slow load of an earlier set-up never draws the previous
// item in a slot.
class MergeItemIconElement : public Widgets::BaseIcon<MergeItemIconElementState> {
public:
    using State = MergeItemIconElementState;

    // The largest the icon image may be, each axis on its own.
    platform::Vector2 maxSize{160, 160};

    // A particular item: its icon and rarity frame, then resized; a result without item: the
    // random icon of its rarity and its frame, not resized; an ingredient: its rarity, material and
    // tag keyword icons in that order (the last loaded stays), resized, then the empty frame. An
    // item without table row fails the set-up; a failed load is logged and the set-up goes on.
    platform::Task<> SetupAsync(State state, platform::CancellationToken cancellationToken) override;

    std::shared_ptr<platform::Component> Clone() const override;

private:
    platform::Task<> SetupItemAsync(const Id& id, uint64_t setup);
    // Loads `address` into the icon image (at native size) or the rarity image (size kept), if the
    // set-up is still the latest; a failure is logged and ends the step normally.
    platform::Task<> LoadIntoAsync(std::string address, bool intoIcon, uint64_t setup);
    void ResizeItemIcon(platform::Vector2 size);
    bool Latest(uint64_t setup) const noexcept { return setup == setups_; }

    uint64_t setups_ = 0;
};

}  // namespace Game::StageEventPopups
