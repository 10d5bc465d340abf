/*
 * Shows one item as an icon and keeps the value state behind it. The state can be compared, hashed
 * and merged by amount, so entries for the same item can be folded into one. SetupAsync stores a
 * state, writes the label and the stars at once, then loads the item and rarity sprites side by
 * side. A counter raised by each set-up lets the loads see, when they resume, whether their result
 * is still wanted.
 */
#include "widgets/item_icon_element.h"

#include <typeinfo>
#include <utility>

#include "kit/addresses/resource_utils.h"
#include "platform/assets/assets.h"
#include "platform/console.h"
#include "platform/exception.h"
#include "platform/scene/game_object.h"
#include "platform/tasks/when_all.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/sprite_loader.h"
#include "platform/ui/text.h"
#include "run/entities/item_entity.h"

namespace Game::Widgets {

ItemIconElementState::ItemIconElementState(int32_t index, Id id, int32_t rank, int32_t amount,
                                           bool isShowRanking, ClickCallback onClickIcon)
    : index_(index),
      configId_(std::move(id)),
      rank_(rank),
      amount_(amount),
      isShowRanking_(isShowRanking),
      onClickIcon_(std::move(onClickIcon)) {}

// typeid on these polymorphic references gives the dynamic type, so a derived state never equals a
// plain one even when the fields agree.
bool operator==(const ItemIconElementState& a, const ItemIconElementState& b) {
    return typeid(a) == typeid(b) && a.configId_ == b.configId_ && a.rank_ == b.rank_ &&
           a.onClickIcon_ == b.onClickIcon_ && a.isShowRanking_ == b.isShowRanking_;
}

// Has to stay in step with operator==: whatever is mixed in here is also compared there, so equal
// states hash alike.
size_t ItemIconElementState::Hash() const {
    size_t h = std::hash<std::string>{}(typeid(*this).name());
    auto mix = [&h](size_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
    mix(configId_.Hash());
    mix(std::hash<int32_t>{}(rank_));
    // Only the presence of a callback is hashed. Two states with different callbacks may share a
    // hash, and operator== then tells them apart.
    mix(static_cast<size_t>(static_cast<bool>(onClickIcon_)));
    mix(std::hash<bool>{}(isShowRanking_));
    return h;
}

namespace {
// Shared by + and -. Index and callback come from the first state. The amount is not clamped: 3
// minus 5 gives -2, and SetupAsync hides the label for anything below 1.
ItemIconElementState Merged(const ItemIconElementState& a, const ItemIconElementState& b, int32_t amount) {
    if (!(a == b))
        platform::Throw(platform::ExceptionKind::InvalidOperation, "Cannot merge states with different ids");
    return ItemIconElementState(a.Index(), a.ConfigId(), a.Rank(), amount, a.IsShowRanking(),
                                a.OnClickIcon());
}
}  // namespace

ItemIconElementState operator+(const ItemIconElementState& a, const ItemIconElementState& b) {
    return Merged(a, b, a.Amount() + b.Amount());
}

ItemIconElementState operator-(const ItemIconElementState& a, const ItemIconElementState& b) {
    return Merged(a, b, a.Amount() - b.Amount());
}

// The address is taken by value because the coroutine still reads it after the load has suspended.
// Failures come back as null, so callers test the sprite and need no try block.
platform::Task<platform::SpritePtr> LoadSpriteByAddress(std::string address) {
    if (address.empty()) {
        platform::Console::Error("Load failed, key is null or empty.");
        co_return nullptr;
    }
    platform::SpritePtr sprite;
    try {
        // Never released: a sprite set by address stays loaded for the process.
        auto handle = platform::Assets::LoadAsync<platform::Sprite>(address);
        auto loaded = co_await handle;
        // The sprite stays null unless the handle reports success, so an unsuccessful load that
        // did not throw reaches the same log line as one that did.
        if (handle.IsValid() && handle.Status() == platform::AsyncOperationStatus::Succeeded) sprite = loaded;
    } catch (...) {
        sprite = nullptr;
    }
    if (!sprite) platform::Console::Error("Load failed, key is invalid: " + address);
    co_return sprite;
}

platform::Task<> ItemIconElement::SetupAsync(State state, platform::CancellationToken cancellationToken) {
    (void)cancellationToken;
    _state = std::move(state);
    // Each call takes its own number. With two set-ups running, the first holds 1 while setups_ is
    // 2, so its late sprites are dropped.
    const uint64_t setup = ++setups_;

    if (auto* label = itemSettings.textAmount; platform::IsAlive(label)) {
        // An amount of 0 or less hides the label, while 1 shows as "x1".
        const bool shown = _state.Amount() >= 1;
        label->gameObject().SetActive(shown);
        if (shown) label->SetText("x" + std::to_string(_state.Amount()));
    }

    auto record = FindItemRecord(_state.ConfigId());  // a miss is logged by the table
    if (!record)
        platform::Throw(platform::ExceptionKind::KeyNotFound,
                        "No item record for " + _state.ConfigId().ToString());

    // Stars need both the flag in the state and a rarity below Mythic.
    const bool stars = _state.IsShowRanking() && record->rarity < Rarity::Mythic;
    if (platform::IsAlive(itemSettings.starSlot)) itemSettings.starSlot->SetActive(stars);
    // Rank counts from zero, so the fill is one star wider than the rank: rank 0 gives 48 units,
    // rank 2 gives 144.
    if (stars && itemSettings.starFill)
        itemSettings.starFill->SetSizeWithCurrentAnchors(
            platform::RectAxis::Horizontal, static_cast<float>(_state.Rank() + 1) * STAR_ICON_SIZE);

    std::weak_ptr<platform::Component> alive = weak_from_this();
    // The weak pointer is tested first, because setups_ is read through `this` and must not be
    // touched once the element is gone.
    auto current = [this, alive, setup] {
        auto self = alive.lock();
        return self && self->IsAlive() && setup == setups_;
    };
    // The loaders capture nothing and take what they need as parameters. Those live in the
    // coroutine frame, whereas captures would live in the lambda object.
    auto icon = [](std::weak_ptr<platform::Component> alive, ItemIconElement* self, std::string address,
                   std::function<bool()> current) -> platform::Task<> {
        auto sprite = co_await LoadSpriteByAddress(std::move(address));
        // Checked after the await and before `self` is used, since the element may have been
        // destroyed or set up again during the load.
        if (!sprite || !current()) co_return;
        if (auto* image = self->settings._imageIcon; platform::IsAlive(image)) {
            image->SetSprite(sprite);
            image->SetNativeSize();
        }
        (void)alive;
    };
    auto frame = [](ItemIconElement* self, std::string address,
                    std::function<bool()> current) -> platform::Task<> {
        auto sprite = co_await LoadSpriteByAddress(std::move(address));
        if (!sprite || !current()) co_return;
        if (auto* image = self->settings._imageRarity; platform::IsAlive(image)) image->SetSprite(sprite);
    };
    co_await platform::WhenAll(icon(alive, this, ResourceUtils::GetItemIconAddress(record->id), current),
                               frame(this, ResourceUtils::GetRarityItemIconAddress(record->rarity), current));
}

std::shared_ptr<platform::Component> ItemIconElement::Clone() const {
    auto copy = std::make_shared<ItemIconElement>();
    CopyBaseIconTo(*copy);
    // The copied pointers still name the source's nodes until RemapReferences runs. The set-up
    // counter is not copied and starts at zero.
    copy->itemSettings = itemSettings;
    return copy;
}

void ItemIconElement::RemapReferences(const platform::CloneMap& map) {
    BaseIcon::RemapReferences(map);
    itemSettings.textAmount = map.MapComponent(itemSettings.textAmount);
    itemSettings.starSlot = map.Map(itemSettings.starSlot);
    // The rect is mapped through its game object, so a null has to be skipped before it is
    // dereferenced.
    if (itemSettings.starFill)
        itemSettings.starFill = platform::AsRect(map.Map(&itemSettings.starFill->gameObject()));
}

}  // namespace Game::Widgets
