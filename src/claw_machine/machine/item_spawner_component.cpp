/*
 * Turns item entities into views under the spawner's node. A drop places circles for the items,
 * cuts that heap into horizontal bands, makes all views unsimulated in one low strip, then
 * switches the bands on in turn with a wait after each. A restoring spawn keeps stored positions
 * and switches each group on once it is made. Both pass the place through the entity's temporary
 * data, so it must be set before the copy is requested. Template handles are cached by address and
 * released with the component.
 */
#include "claw_machine/machine/item_spawner_component.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>
#include <utility>

#include "claw_machine/machine/circle_placement.h"
#include "claw_machine/machine/grabbable_item.h"
#include "config/loader/loader.h"
#include "config/tables/battle/item_physic_config.h"
#include "kit/addresses/resource_utils.h"
#include "platform/assets/assets.h"
#include "platform/console.h"
#include "platform/exception.h"
#include "platform/layout/world_template.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/random/shared_random.h"
#include "platform/scene/game_object.h"
#include "platform/scene/instantiate_async.h"
#include "platform/tasks/scheduler.h"
#include "platform/tasks/when_all.h"
#include "platform/tasks/worker_pool.h"

namespace Game {

namespace {
// The shifted seed makes the result depend on order, so mixing 1 then 2 differs from mixing 2 then
// 1.
size_t Mix(size_t seed, size_t value) {
    return seed ^ (value + 0x9e3779b97f4a7c15ull + (seed << 6) + (seed >> 2));
}

// The forward shuffle of the shared source: one Range(i, n) per slot, so a source that answers
// the lower bound keeps the order.
template <class T>
void SharedShuffle(std::vector<T>& values) {
    // Slot i swaps with a slot at or after it, so a slot already passed is not touched again. An
    // empty vector makes no draw.
    const auto n = static_cast<int32_t>(values.size());
    for (int32_t i = 0; i < n; ++i) {
        const int32_t j = platform::SharedRandom::Range(i, n);
        // An answer outside the vector leaves the slot as it is instead of being used as an index.
        if (j != i && j >= 0 && j < n)
            std::swap(values[static_cast<size_t>(i)], values[static_cast<size_t>(j)]);
    }
}

// May be null, so callers carry fallback sizes. They keep the returned pointer in a local while
// they read rows from it.
std::shared_ptr<const Config::ItemPhysicConfig> Table() {
    return Config::Loader::ItemPhysicConfig();
}

// Without a table or a row for the item's configId the radius is 0.5, so an unknown item can still
// be placed.
float RadiusOf(const Config::ItemPhysicConfig* table, const ItemEntity& item) {
    if (!table) return 0.5f;
    const auto* row = (*table)[item.configId];  // a miss is logged by the table
    return row ? row->radius : 0.5f;
}

std::string Ids(const std::vector<std::shared_ptr<ItemEntity>>& items) {
    std::string text;
    for (const auto& item : items) text += (text.empty() ? "" : ", ") + std::to_string(item->guid.value);
    return text;
}

// Creates the temporary data on first use and returns a reference into the entity. Writing through
// it moves the entity's stored place, which SpawnItemAsync reads later.
platform::Vector2& PositionOf(ItemEntity& item) {
    if (!item.temporaryData) item.temporaryData = std::make_unique<ItemTemporaryData>();
    return item.temporaryData->position;
}

// One list for all spawners, built on first use. An entry may be an empty function where an
// observer has left, so test it before calling.
std::vector<std::function<void(const ItemSpawner::Band&)>>& BandObservers() {
    static std::vector<std::function<void(const ItemSpawner::Band&)>> observers;
    return observers;
}
}  // namespace

// Mixes the same three fields that operator== compares, so equal ranges hash alike.
size_t ItemSpawner::ItemSpawnRandomPositionRange::Hash() const {
    const std::hash<float> h;
    return Mix(Mix(h(minX), h(maxX)), h(y));
}

// Includes offsetYFromBottom although the drop does not read it, because operator== compares it
// too. A new field belongs in here as well.
size_t ItemSpawner::Settings::Hash() const {
    return Mix(Mix(Mix(itemSpawnPosition.Hash(), std::hash<int32_t>()(batchSize)),
                   std::hash<float>()(offsetYFromBottom)),
               std::hash<float>()(delayBetweenBatches));
}

// Covers a spawner that goes away without OnDestroy. After OnDestroy the map is already empty and
// this does nothing.
ItemSpawner::~ItemSpawner() {
    ReleaseHandles();
}

// AddComponent gives a raw pointer, so the node's component list is searched for the shared
// pointer that owns the same object. The cast is sound because the addresses matched.
std::shared_ptr<ItemSpawner> ItemSpawner::AddTo(platform::GameObject& node, Settings settings) {
    ItemSpawner* raw = node.AddComponent<ItemSpawner>(settings);
    for (const auto& c : node.components())
        if (c.get() == raw) return std::static_pointer_cast<ItemSpawner>(c);
    return {};
}

// Releasing here also ends loads in progress: GetTemplateAsync finds its handle invalid after the
// wait and reports a cancellation.
void ItemSpawner::OnDestroy() {
    ReleaseHandles();
}

void ItemSpawner::ReleaseHandles() {
    for (auto& [address, handle] : handlers_)
        if (handle.IsValid()) handle.Release();
    handlers_.clear();
}

// The subscription remembers an index into the shared list, so entries must keep their index while
// others leave.
platform::Subscription ItemSpawner::TraceBands(std::function<void(const Band&)> observer) {
    auto& observers = BandObservers();
    observers.push_back(std::move(observer));
    const size_t slot = observers.size() - 1;
    return platform::Subscription([slot] {
        auto& list = BandObservers();
        // The slot is emptied, not erased, and empty entries are then trimmed from the end only.
        // With observers 0, 1 and 2, ending 1 leaves a gap; ending 2 afterwards removes both.
        if (slot < list.size()) list[slot] = nullptr;
        while (!list.empty() && !list.back()) list.pop_back();
    });
}

// Corners run from bottom left to bottom right, top right and top left. Without an outline table
// the height is 0 and the shape is flat.
std::vector<platform::Vector2> ItemSpawner::ItemSpawnPositionRangeOutline() const {
    const auto& r = settings_.itemSpawnPosition;
    const float l = itemPhysicConfig_ ? itemPhysicConfig_->LargestSize : 0.0f;
    return {{r.minX, r.y}, {r.maxX, r.y}, {r.maxX, r.y + l}, {r.minX, r.y + l}};
}

// Centre i need not be the one computed for items[i], since the centres are shuffled afterwards.
// Callers pair centres and items by index and must handle a list shorter than the items.
std::vector<platform::Vector2> ItemSpawner::GetRandomPositionsInPool(
    const ItemList& items, const platform::RandomStream& state) const {
    const auto table = Table();
    std::vector<float> radii;
    radii.reserve(items.size());
    for (const auto& item : items) radii.push_back(RadiusOf(table.get(), *item));
    PlaceCirclesJob job;
    job.radii = PadPlacementRadii(std::move(radii));
    job.minX = settings_.itemSpawnPosition.minX;
    job.maxX = settings_.itemSpawnPosition.maxX;
    job.minY = settings_.itemSpawnPosition.y;
    job.maxYSteps = 512;
    // Both distances are twice a table size: SmallestSize 1 and LargestSize 1.5 give a step of 2
    // and an offset limit of 3. Without a table both are 2.
    job.yStep = 2 * (table ? table->SmallestSize : 1.0f);
    job.maxOffset = 2 * (table ? table->LargestSize : 1.0f);
    job.rand = state;
    // Blocks until the job is finished, so the centres can be taken on the next line without
    // suspending.
    RunAndWait(job, platform::WorkerPool::Shared());
    std::vector<platform::Vector2> centers = std::move(job.centers);
    // Shuffles before the cut, so when there are more centres than items, any of them can be
    // handed out, not just the first ones.
    SharedShuffle(centers);
    if (centers.size() > items.size()) centers.resize(items.size());
    return centers;
}

// Keeps one entry per guid, in the order of the calls. The throw faults the drop or spawn that
// called it, and by then the views of that band or group exist.
void ItemSpawner::Add(Spawned& result, const std::shared_ptr<ItemEntity>& item, GrabbableItem* view) const {
    for (const auto& [id, existing] : result)
        if (id == item->guid)
            platform::Throw(
                platform::ExceptionKind::Argument,
                "An item with the same key has already been added. Key: " + std::to_string(item->guid.value));
    result.emplace_back(item->guid, view);
}

platform::Task<IItemSpawner::Spawned> ItemSpawner::DropItemsIntoPoolAsync(const ItemList& items,
                                                                          AnimationClip::RandomWrapper random,
                                                                          platform::CancellationToken token) {
    // Cleared before the empty check, so a drop of nothing also leaves no bands from the drop
    // before.
    lastDropBands_.clear();
    if (items.empty()) co_return Spawned{};
    // The parameter is a reference and the caller's list may be gone after the first suspension,
    // so the coroutine works on its own copy.
    const ItemList copy = items;
    // Cancels on the caller's token or on the spawner's destruction, whichever comes first. The
    // source stays in the coroutine frame for as long as its token is used.
    auto linked =
        platform::CancellationTokenSource::CreateLinkedTokenSource({token, GetDestroyCancellationToken()});
    const auto t = linked.Token();
    // Loads all templates before anything is placed, so a missing address faults the drop before
    // any view exists.
    co_await PreloadTemplatesAsync(copy);
    Spawned result;

    ItemList shuffled = copy;
    SharedShuffle(shuffled);
    // Without a boxed stream the placement starts from state 0: every offset is 0.
    const platform::RandomStream state = random ? random->value : platform::RandomStream{};
    // Items and centres are both shuffled, and from here on positions[i] belongs to shuffled[i].
    std::vector<platform::Vector2> positions = GetRandomPositionsInPool(shuffled, state);

    const auto table = Table();
    const float smallest = table ? table->SmallestSize : 1.0f;
    const float largest = table ? table->LargestSize : 1.0f;
    const auto& band = settings_.itemSpawnPosition;
    if (positions.size() < shuffled.size()) {
        // Circles wider than the band found no place: stack them over the heap's middle.
        ItemList left(shuffled.begin() + static_cast<std::ptrdiff_t>(positions.size()), shuffled.end());
        platform::Console::Error("Items without room in the spawn band, dropped above the heap: " +
                                 Ids(left));
        float top = band.y;
        float below = 0;
        // Starts the stack at the highest placed centre, or at the spawn line if nothing was
        // placed.
        for (const auto& p : positions) top = std::max(top, p.y);
        for (size_t i = 0; i < positions.size(); ++i)
            below = std::max(below, std::max(RadiusOf(table.get(), *shuffled[i]), 0.5f));
        const float middle = (band.minX + band.maxX) / 2;
        for (const auto& item : left) {
            const float r = std::max(RadiusOf(table.get(), *item), 0.5f);
            // Leaves two SmallestSize between neighbouring circles. With the highest centre at
            // 12.5, radius 0.5 below, radius 4.6 to add and SmallestSize 1, the new centre is 12.5
            // + 0.5 + 4.6 + 2 = 19.6.
            top = top + below + r + 2 * smallest;
            positions.push_back({middle, top});
            below = r;
        }
    }

    // There is at least one item and by now one position for each, so both bounds become finite.
    float lowestY = std::numeric_limits<float>::infinity();
    float topY = -std::numeric_limits<float>::infinity();
    for (const auto& p : positions) {
        lowestY = std::min(lowestY, p.y);
        topY = std::max(topY, p.y);
    }
    // At least one band, because the height below is divided by this number.
    const int32_t batchSize = std::max(settings_.batchSize, 1);
    // The shift that brings the lowest centre to kBottomMargin above the spawn line.
    const float bottomShift = lowestY - band.y - kBottomMargin;
    // Zero when all centres share one y. Band 0 then takes them all and the waits are 0.
    const float heightEachBatch = (topY - lowestY) / static_cast<float>(batchSize);
    for (size_t i = 0; i < shuffled.size(); ++i) PositionOf(*shuffled[i]) = positions[i];

    std::vector<bool> taken(shuffled.size(), false);
    // Held weakly across the waits between bands: clearing the pool destroys views a drop still holds.
    std::vector<std::vector<std::weak_ptr<platform::Component>>> batches;
    // Runs parallel to result: held[i] watches the view in result[i]. The filter at the end
    // depends on it.
    std::vector<std::weak_ptr<platform::Component>> held;
    for (int32_t k = 0; k <= batchSize; ++k) {
        // Band k spans [h·k + lowestY, h + (h·k + lowestY)]; what lies below it was taken already.
        const float lowerBound = heightEachBatch * static_cast<float>(k) + lowestY;
        const float upperBound = heightEachBatch + lowerBound;
        std::vector<std::shared_ptr<ItemEntity>> members;
        std::vector<platform::Task<GrabbableItem*>> spawns;
        for (size_t i = 0; i < shuffled.size(); ++i) {
            if (taken[i]) continue;
            platform::Vector2& p = PositionOf(*shuffled[i]);
            // An item not taken yet lies at or above this band's lower bound, unless rounding left
            // it between two bands: this band takes it then, and the last takes all that is left.
            if (p.y > upperBound && k < batchSize) continue;
            taken[i] = true;
            // Lowers each band by its own height in the heap, so all bands start in the same
            // strip. With lowest centre 6.5, height 0.6 and shift 2.5, a centre at 9.5 falls in
            // band 4 and moves to 9.5 - 2.4 - 2.5 = 4.6. This must come before SpawnItemAsync
            // reads the position.
            p.y -= heightEachBatch * static_cast<float>(k) + bottomShift;
            members.push_back(shuffled[i]);
            spawns.push_back(SpawnItemAsync(shuffled[i], t));
        }
        auto all = platform::WhenAll(std::move(spawns));
        std::vector<GrabbableItem*> views = co_await all;
        std::vector<std::weak_ptr<platform::Component>> batch;
        for (size_t i = 0; i < views.size(); ++i) {
            Add(result, members[i], views[i]);
            held.push_back(views[i]->weak_from_this());
            batch.push_back(held.back());
        }
        // Empty bands are kept too, so the index in batches is the band number and each band gets
        // its record and its wait.
        batches.push_back(std::move(batch));
    }

    // Scales with band height: delay 0.3, height 0.6 and LargestSize 1.5 give 0.3 * 0.4 = 0.12
    // seconds.
    const float wait = settings_.delayBetweenBatches * (heightEachBatch / largest);
    for (size_t k = 0; k < batches.size(); ++k) {
        for (const auto& weak : batches[k]) {
            const auto view = std::static_pointer_cast<GrabbableItem>(weak.lock());
            if (!platform::IsAlive(view.get())) continue;
            if (auto* body = view->settings().rigidbody; platform::IsAlive(body)) body->SetSimulated(true);
        }
        // The count is the number of views made for the band, including any destroyed before its
        // release.
        const Band record{static_cast<int32_t>(k), static_cast<int32_t>(batches[k].size()), wait};
        lastDropBands_.push_back(record);
        for (const auto& observer : BandObservers())
            if (observer) observer(record);
        // Cancelling ends the drop in this wait. Bands already recorded stay in lastDropBands_,
        // and the views made so far stay in the scene.
        auto delay = platform::Delay(wait, t);
        co_await delay;
    }
    // A view destroyed meanwhile is no longer the caller's to add to the pool.
    Spawned alive;
    for (size_t i = 0; i < result.size(); ++i) {
        const auto view = held[i].lock();
        if (view && view->IsAlive()) alive.push_back(result[i]);
    }
    co_return alive;
}

// Has no preload step: a template is loaded when its first item is reached, so an address that
// fails in a later group faults the spawn after earlier groups were made.
platform::Task<IItemSpawner::Spawned> ItemSpawner::SpawnItemsIntoPoolAsync(
    const ItemList& items, platform::CancellationToken token) {
    if (items.empty()) co_return Spawned{};
    const ItemList copy = items;
    auto linked =
        platform::CancellationTokenSource::CreateLinkedTokenSource({token, GetDestroyCancellationToken()});
    const auto t = linked.Token();
    const auto& band = settings_.itemSpawnPosition;
    for (const auto& item : copy) {
        platform::Vector2& p = PositionOf(*item);
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) {
            platform::Console::Error("Item " + std::to_string(item->guid.value) +
                                     " has no finite position; spawned above the spawn line.");
            // Writes the replacement into the entity itself. For the default band this is x 0 and
            // y 3.5 + 0.5 = 4.
            p = {(band.minX + band.maxX) / 2, band.y + kBottomMargin};
        }
    }
    Spawned result;
    // A group is finished before the next starts: 12 items are made as 5, 5 and 2.
    for (size_t start = 0; start < copy.size(); start += kSpawnGroupSize) {
        const size_t end = std::min(copy.size(), start + kSpawnGroupSize);
        std::vector<platform::Task<GrabbableItem*>> spawns;
        for (size_t i = start; i < end; ++i) spawns.push_back(SpawnItemAsync(copy[i], t));
        auto all = platform::WhenAll(std::move(spawns));
        std::vector<GrabbableItem*> views = co_await all;
        for (size_t i = 0; i < views.size(); ++i) {
            Add(result, copy[start + i], views[i]);
            if (auto* body = views[i]->settings().rigidbody; platform::IsAlive(body))
                body->SetSimulated(true);
        }
    }
    co_return result;
}

// Takes the list by value because it suspends. Items sharing a configId cause one load, and
// handlers_ keeps the handles that are dropped here.
platform::Task<> ItemSpawner::PreloadTemplatesAsync(ItemList items) {
    std::set<Id> seen;
    std::vector<platform::Task<TemplateHandle>> loads;
    for (const auto& item : items)
        if (seen.insert(item->configId).second)
            loads.push_back(GetTemplateAsync(ResourceUtils::GetGrabbableItemPrefabAddress(item->configId)));
    auto all = platform::WhenAll(std::move(loads));
    co_await all;
}

platform::Task<GrabbableItem*> ItemSpawner::SpawnItemAsync(std::shared_ptr<ItemEntity> item,
                                                           platform::CancellationToken token) {
    const GrabbableItem* source = co_await GetItemTemplateAsync(item->configId);
    // Checked before the shared template is touched, so a cancelled spawn makes no copy.
    token.ThrowIfCancellationRequested();
    // The template is switched off around the copy, so the view wakes unsimulated and lies still
    // until its band is released.
    auto* templateBody = const_cast<platform::Rigidbody2D*>(source->settings().rigidbody);
    // Nothing suspends between switching the template off and back on, so another spawn of the
    // same item cannot read the temporary state as the template's own.
    const bool templateSimulated = templateBody && templateBody->simulated();
    if (templateBody) templateBody->SetSimulated(false);
    // Restored items get a fresh angle as well; only their place is kept.
    const float angle = platform::SharedRandom::Range(0.0f, 360.0f);
    const platform::Vector2 at = PositionOf(*item);
    auto instantiate = platform::InstantiateAsync(&source->gameObject(), &gameObject(), {at.x, at.y, 0},
                                                  {0, 0, angle}, token);
    // Back as it was: a template stored unsimulated stays so for the other copy makers.
    if (templateSimulated) templateBody->SetSimulated(true);
    std::vector<platform::GameObject*> copies = co_await instantiate;
    auto* view = copies.front()->GetComponent<GrabbableItem>();
    // Binds the view to its entity before the caller sees it.
    view->Inject(item);
    co_return view;
}

// Returns a borrowed pointer into the template; the handle in handlers_ is the hold on it, not the
// caller.
platform::Task<const GrabbableItem*> ItemSpawner::GetItemTemplateAsync(Id id) {
    const std::string address = ResourceUtils::GetGrabbableItemPrefabAddress(id);
    TemplateHandle handle = co_await GetTemplateAsync(address);
    const auto& wait = handle;
    std::shared_ptr<const platform::GameObject> root = co_await wait;
    const auto* item = root ? root->GetComponent<GrabbableItem>() : nullptr;
    if (!item)
        platform::Throw(platform::ExceptionKind::InvalidOperation,
                        "The template " + address + " has no GrabbableItem.");
    co_return item;
}

platform::Task<ItemSpawner::TemplateHandle> ItemSpawner::GetTemplateAsync(std::string address) {
    auto found = handlers_.find(address);
    TemplateHandle handle;
    if (found != handlers_.end() && found->second.IsValid()) {
        // Finished (also failed) or still loading: one hold per address, shared by every caller.
        handle = found->second;
    } else {
        // Stored in the map before the wait, so a second request during loading joins this load.
        // The local copy is needed because ReleaseHandles may clear the map meanwhile.
        handle = platform::Assets::LoadAsync<platform::GameObject>(address);
        handlers_[address] = handle;
    }
    const auto& wait = handle;
    co_await wait;
    // Released while loading: the spawner is gone.
    if (!handle.IsValid()) throw platform::OperationCanceled();
    co_return handle;
}

}  // namespace Game
