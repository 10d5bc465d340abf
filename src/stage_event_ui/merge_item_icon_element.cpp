/*
 * Fills the icon and rarity frame of a merge cell from one of three kinds of state: a known item,
 * a result still to be rolled, or a requirement given by rarity, material or tag. SetupAsync picks
 * the kind and builds the sprite addresses, and LoadIntoAsync loads each sprite and puts it in
 * place. Set-ups can overlap while sprites load, so each takes a number from setups_ and a sprite
 * is applied only while its number is the latest.
 */
#include "stage_event_ui/merge_item_icon_element.h"

#include <functional>
#include <typeinfo>
#include <utility>
#include <vector>

#include "kit/addresses/resource_utils.h"
#include "kit/ui/ui_utils.h"
#include "platform/assets/assets.h"
#include "platform/console.h"
#include "platform/exception.h"
#include "platform/tasks/when_all.h"
#include "platform/ui/image.h"
#include "platform/ui/sprite_loader.h"
#include "run/entities/item_entity.h"

namespace Game::StageEventPopups {

using RU = ResourceUtils;

MergeItemIconElementState::MergeItemIconElementState(int32_t index, Id id, int32_t rank, int32_t amount,
                                                     Rarity rarity, ItemEntityTag tag,
                                                     ItemEntityMaterial material, bool isResultItem,
                                                     ClickCallback onClickIcon)
    : index_(index),
      configId_(std::move(id)),
      rank_(rank),
      amount_(amount),
      rarity_(rarity),
      tag_(tag),
      material_(material),
      isResultItem_(isResultItem),
      onClickIcon_(std::move(onClickIcon)) {}

// Index and amount are left out, so states that differ only in these count as equal. The typeid
// test keeps a derived state from equalling a base one.
bool operator==(const MergeItemIconElementState& a, const MergeItemIconElementState& b) {
    return typeid(a) == typeid(b) && a.configId_ == b.configId_ && a.rank_ == b.rank_ &&
           a.rarity_ == b.rarity_ && a.tag_ == b.tag_ && a.material_ == b.material_ &&
           a.onClickIcon_ == b.onClickIcon_ && a.isResultItem_ == b.isResultItem_;
}

// Uses the fields that operator== compares, so equal states hash alike; a field added there should
// be considered here too. The callback counts only as set or empty, so states with different
// callbacks may share a hash.
size_t MergeItemIconElementState::Hash() const {
    size_t h = std::hash<std::string>{}(typeid(*this).name());
    // The running hash is shifted into each step, so the order of the fields matters.
    const auto mix = [&h](size_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
    mix(std::hash<std::string>{}(configId_.ToString()));
    mix(std::hash<int32_t>{}(rank_));
    mix(std::hash<int32_t>{}(static_cast<int32_t>(rarity_)));
    mix(std::hash<int32_t>{}(static_cast<int32_t>(tag_)));
    mix(std::hash<int32_t>{}(static_cast<int32_t>(material_)));
    mix(std::hash<bool>{}(static_cast<bool>(onClickIcon_)));
    mix(std::hash<bool>{}(isResultItem_));
    return h;
}

platform::Task<> MergeItemIconElement::SetupAsync(State state,
                                                  platform::CancellationToken cancellationToken) {
    (void)cancellationToken;
    _state = std::move(state);
    const uint64_t setup = ++setups_;
    // A later call can replace _state while this one waits, so the rest works from its own copy.
    const State shown = _state;
    if (shown.ConfigId() != Id::Invalid) {
        co_await SetupItemAsync(shown.ConfigId(), setup);
        if (Latest(setup)) ResizeItemIcon(maxSize);
        co_return;
    }
    // Icon and frame load side by side because they go to different images. The icon keeps its
    // native size in this case.
    if (shown.IsResultItem()) {
        std::vector<platform::Task<>> loads;
        loads.push_back(LoadIntoAsync(RU::GetIconRandomAddress(shown.GetRarity()), true, setup));
        loads.push_back(LoadIntoAsync(RU::GetRarityItemIconAddress(shown.GetRarity()), false, setup));
        co_await platform::WhenAll(std::move(loads));
        co_return;
    }
    // Each keyword replaces the last: a tag wins over a material, a material over a rarity.
    if (shown.GetRarity() != Rarity::None)
        co_await LoadIntoAsync(RU::GetIconRarityAddress(shown.GetRarity()), true, setup);
    // The loads are awaited one after another to keep the order fixed; side by side, the slowest
    // would win. With a rarity and a tag set, the rarity icon shows until the tag's sprite
    // arrives, and stays if that fails to load.
    if (shown.Material() != ItemEntityMaterial::None)
        co_await LoadIntoAsync(RU::GetIconMaterialAddress(shown.Material()), true, setup);
    if (shown.Tag() != ItemEntityTag::None)
        co_await LoadIntoAsync(RU::GetIconTagAddress(shown.Tag()), true, setup);
    if (Latest(setup)) ResizeItemIcon(maxSize);
    co_await LoadIntoAsync(RU::GetRarityItemIconAddress(Rarity::None), false, setup);
}

// The reference to the id is read only before the first wait. An unknown id throws to the caller
// before any load starts, unlike a missing sprite, which is only logged.
platform::Task<> MergeItemIconElement::SetupItemAsync(const Id& id, uint64_t setup) {
    const auto record = FindItemRecord(id);  // a miss is logged by the table
    if (!record) platform::Throw(platform::ExceptionKind::KeyNotFound, "No item record for " + id.ToString());
    std::vector<platform::Task<>> loads;
    loads.push_back(LoadIntoAsync(RU::GetItemIconAddress(record->id), true, setup));
    loads.push_back(LoadIntoAsync(RU::GetRarityItemIconAddress(record->rarity), false, setup));
    co_await platform::WhenAll(std::move(loads));
}

// The address is taken by value so that it lives as long as the coroutine. Load errors are caught
// and logged here, so one failed sprite does not stop the other.
platform::Task<> MergeItemIconElement::LoadIntoAsync(std::string address, bool intoIcon, uint64_t setup) {
    std::weak_ptr<platform::Component> alive = weak_from_this();
    platform::SpritePtr sprite;
    std::exception_ptr failure;
    try {
        auto handle = platform::Assets::LoadAsync<platform::Sprite>(address);
        sprite = co_await handle;
    } catch (...) {
        failure = std::current_exception();
    }
    if (!sprite) {
        platform::Console::Error("Error loading key " + address);
        platform::Console::Error(failure ? platform::DescribeException(failure)
                                         : "no sprite at this address");
        co_return;
    }
    // The component may have been destroyed during the load, so it is locked and checked before
    // any member is read.
    auto self = alive.lock();
    if (!self || !self->IsAlive() || !Latest(setup)) co_return;
    platform::Image* image = intoIcon ? settings._imageIcon : settings._imageRarity;
    if (!platform::IsAlive(image)) co_return;
    image->SetSprite(sprite);
    // Native size restores the new sprite's proportions before a later resize; the frame keeps its
    // size from the layout.
    if (intoIcon) image->SetNativeSize();
}

void MergeItemIconElement::ResizeItemIcon(platform::Vector2 size) {
    if (auto* icon = settings._imageIcon; platform::IsAlive(icon))
        Quendar::Core::Utils::UIUtils::Resize(*icon, size);
}

std::shared_ptr<platform::Component> MergeItemIconElement::Clone() const {
    auto copy = std::make_shared<MergeItemIconElement>();
    CopyBaseIconTo(*copy);
    // Neither the state nor the set-up number is copied in this method, so a copy needs its own
    // SetupAsync.
    copy->maxSize = maxSize;
    return copy;
}

}  // namespace Game::StageEventPopups
