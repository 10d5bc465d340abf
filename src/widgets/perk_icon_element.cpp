/*
 * Fills perk and curse tiles from state values that can be compared and hashed. A set-up stores
 * the state, takes a new number from `setups_`, writes the amount label and loads sprites by
 * address. An arriving sprite is written only if the component is alive and its number is still
 * the latest. The perk tile waits for its icon and rarity sprites, while the curse tile lets its
 * icon load run detached.
 */
#include "widgets/perk_icon_element.h"

#include <functional>
#include <string>
#include <typeinfo>
#include <utility>

#include "config/loader/loader.h"
#include "config/tables/battle/passive_config.h"
#include "kit/addresses/resource_utils.h"
#include "platform/assets/assets.h"
#include "platform/console.h"
#include "platform/scene/game_object.h"
#include "platform/tasks/detached.h"
#include "platform/tasks/when_all.h"
#include "platform/ui/image.h"
#include "platform/ui/sprite_loader.h"
#include "platform/ui/text.h"
#include "widgets/item_icon_element.h"

namespace Game::Widgets {

namespace {
void Mix(size_t& h, size_t v) {
    // Order matters: the shifts feed the earlier hash into the next, so index 1 with rank 2
    // generally hashes differently from index 2 with rank 1.
    h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
}
}  // namespace

PerkIconElementState::PerkIconElementState(int32_t index, int32_t id, int32_t amount,
                                           ClickCallback onClickIcon)
    : index_(index), configId_(Id(id)), amount_(amount), onClickIcon_(std::move(onClickIcon)) {}

bool operator==(const PerkIconElementState& a, const PerkIconElementState& b) {
    // On a polymorphic reference typeid gives the runtime type, so a derived state does not equal
    // a plain one with the same fields.
    return typeid(a) == typeid(b) && a.index_ == b.index_ && a.configId_ == b.configId_ && a.rank_ == b.rank_;
}

size_t PerkIconElementState::Hash() const {
    // Equal types have equal names, which keeps the hash in line with operator==; a field hashed
    // here must also be compared there.
    size_t h = std::hash<std::string>{}(typeid(*this).name());
    Mix(h, std::hash<int32_t>{}(index_));
    Mix(h, configId_.Hash());
    Mix(h, std::hash<int32_t>{}(rank_));
    return h;
}

CurseIconElementState::CurseIconElementState(int32_t index, int32_t id, int32_t amount,
                                             ClickCallback onClickIcon)
    : index_(index), configId_(Id(id)), amount_(amount), onClickIcon_(std::move(onClickIcon)) {}

bool operator==(const CurseIconElementState& a, const CurseIconElementState& b) {
    return a.configId_ == b.configId_ && a.rank_ == b.rank_ && a.amount_ == b.amount_ &&
           a.onClickIcon_ == b.onClickIcon_;
}

size_t CurseIconElementState::Hash() const {
    size_t h = configId_.Hash();
    Mix(h, std::hash<int32_t>{}(rank_));
    Mix(h, std::hash<int32_t>{}(amount_));
    // Only whether a callback is set is hashed: two different callbacks collide here and
    // operator== tells them apart.
    Mix(h, static_cast<size_t>(static_cast<bool>(onClickIcon_)));
    return h;
}

void SetupAmountLabel(platform::Text* label, int32_t amount) {
    if (!platform::IsAlive(label)) return;
    // An amount of 0 or less hides the label and leaves its old text in place; 3 shows "x3".
    label->gameObject().SetActive(amount >= 1);
    if (amount >= 1) label->SetText("x" + std::to_string(amount));
}

platform::Task<> PerkIconElement::SetupAsync(State state, platform::CancellationToken cancellationToken) {
    (void)cancellationToken;
    _state = std::move(state);
    // Raised before the row lookup, so a set-up that ends in an empty tile also outdates earlier
    // loads: a sprite from set-up 4 finds `setups_` at 5 and is dropped.
    const uint64_t setup = ++setups_;
    SetupAmount();
    const Config::PassiveRecord* record = nullptr;
    if (auto table = Config::Loader::Passive::PerkConfig()) {
        auto row = table->Get(_state.ConfigId().MainId());
        if (!row.IsErr()) record = row.Unwrap();
    }
    if (!record) {
        if (platform::IsAlive(settings._imageIcon)) settings._imageIcon->SetSprite(nullptr);
        if (platform::IsAlive(settings._imageRarity)) settings._imageRarity->SetSprite(nullptr);
        co_return;
    }
    // A recycled tile may be set up again before an earlier sprite arrives: only the latest
    // set-up writes (the loads themselves finish in any order).
    std::weak_ptr<platform::Component> alive = weak_from_this();
    // The lock comes first because `setups_` is read through `this`, which may be gone when a load
    // ends.
    auto current = [this, alive, setup] {
        auto self = alive.lock();
        return self && self->IsAlive() && setup == setups_;
    };
    // Captures nothing and takes its inputs by value, so they live in the coroutine's own frame
    // across the await. The image comes as the address of its field, which is read only after
    // `current()` holds. A null sprite leaves the old one in place.
    auto put = [](std::function<bool()> current, platform::Image* const* image,
                  std::string address) -> platform::Task<> {
        auto sprite = co_await LoadSpriteByAddress(std::move(address));
        if (sprite && current() && platform::IsAlive(*image)) (*image)->SetSprite(std::move(sprite));
    };
    // The record is read only here, before this coroutine first suspends.
    co_await platform::WhenAll(
        put(current, &settings._imageIcon, ICON_PREFIX + std::to_string(record->id)),
        put(current, &settings._imageRarity, ResourceUtils::GetRarityPerkIconAddress(record->rarity)));
}

std::shared_ptr<platform::Component> PerkIconElement::Clone() const {
    auto copy = std::make_shared<PerkIconElement>();
    CopyBaseIconTo(*copy);
    copy->textAmount = textAmount;
    return copy;
}

void PerkIconElement::RemapReferences(const platform::CloneMap& map) {
    BaseIcon::RemapReferences(map);
    textAmount = map.MapComponent(textAmount);
}

platform::Task<> CurseIconElement::SetupAsync(State state, platform::CancellationToken cancellationToken) {
    _state = std::move(state);
    const uint64_t setup = ++setups_;
    if (platform::IsAlive(settings._imageRarity)) settings._imageRarity->gameObject().SetActive(false);
    // SetupIconAsync turns load errors into a log line but lets cancellation out, which
    // IgnoreCancellation takes before the task is forgotten.
    platform::IgnoreCancellation(
        SetupIconAsync(_state.ConfigId().MainId(), setup, std::move(cancellationToken)))
        .Forget();
    SetupAmount();
    co_return;
}

platform::Task<> CurseIconElement::SetupIconAsync(int32_t curseId, uint64_t setup,
                                                  platform::CancellationToken cancellationToken) {
    const std::string address = ICON_PREFIX + std::to_string(curseId);
    std::weak_ptr<platform::Component> alive = weak_from_this();
    platform::SpritePtr sprite;
    try {
        // Straight from the loader and never released.
        auto handle = platform::Assets::LoadAsync<platform::Sprite>(address);
        sprite = co_await handle;
        if (!handle.IsValid() || handle.Status() != platform::AsyncOperationStatus::Succeeded)
            sprite = nullptr;
    } catch (const platform::OperationCanceled&) {
        // Cancellation has to pass through, or the catch below would turn it into a failed load
        // and log it.
        throw;
    } catch (...) {
        sprite = nullptr;
    }
    // The load was not given the token, so it is checked afterwards; a cancelled set-up ends with
    // neither log line nor sprite.
    cancellationToken.ThrowIfCancellationRequested();
    if (!sprite) {
        platform::Console::Error("Load curse icon failed: " + address);
        co_return;
    }
    auto self = alive.lock();
    // A later set-up's icon wins even when this load finishes after it.
    if (!self || !self->IsAlive() || setup != setups_ || !platform::IsAlive(settings._imageIcon)) co_return;
    settings._imageIcon->SetSprite(std::move(sprite));
}

std::shared_ptr<platform::Component> CurseIconElement::Clone() const {
    auto copy = std::make_shared<CurseIconElement>();
    // `textAmount` is the source's label until RemapReferences runs, and the copy counts its
    // set-ups from 0.
    CopyBaseIconTo(*copy);
    copy->textAmount = textAmount;
    return copy;
}

void CurseIconElement::RemapReferences(const platform::CloneMap& map) {
    BaseIcon::RemapReferences(map);
    textAmount = map.MapComponent(textAmount);
}

}  // namespace Game::Widgets
