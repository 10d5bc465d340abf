/*
 * Shows what a dialogue choice gives and takes as a grid of icons. Setup splits the outcomes into
 * gains and losses, has the layout rules place them and hands each group to pooled icons, while
 * the pictures load in detached tasks that end after Setup has returned. The map shown_ ties these
 * steps together: it is written before a load starts, checked when a perk's or curse's sprite
 * arrives, and read when an icon is tapped.
 */
#include "run_ui/stage_event/dialogue_outcome_collection.h"

#include <cmath>
#include <memory>
#include <string>

#include "combat_world/item_information_utils.h"
#include "config/loader/loader.h"
#include "config/tables/battle/passive_config.h"
#include "kit/addresses/resource_utils.h"
#include "platform/console.h"
#include "platform/scene/game_object.h"
#include "platform/tasks/detached.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"
#include "run_ui/stage_event/stage_event_parts.h"
#include "run_ui/stage_event/stage_event_rules.h"
#include "widgets/item_icon_element.h"

namespace Game::RunUI {

using Parts::Alive;
using Parts::SetActive;

namespace {
void Show(platform::RectTransform* rect, bool on) {
    if (Alive(rect)) rect->gameObject().SetActive(on);
}
void Place(platform::RectTransform* rect, platform::Vector2 at) {
    if (Alive(rect)) rect->SetAnchoredPosition(at);
}
}  // namespace

// The height is ready when this returns, because it comes from the counts and widths alone and not
// from the pictures still loading.
void DialogueOutcomeCollection::Setup(float containerWidth, const std::vector<OutcomeState>& outcomes) {
    std::vector<OutcomeState> gains, losses;
    // An outcome that is neither an increase nor a decrease goes into no group and takes no cell.
    for (const OutcomeState& o : outcomes) {
        if (o.modifier == TokenModifierType::Increase) gains.push_back(o);
        if (o.modifier == TokenModifierType::Decrease) losses.push_back(o);
    }
    if (gains.empty() && losses.empty()) {
        // With nothing to show, the content is switched off as a whole; the icons inside stay in
        // their pools for the next call.
        height_ = 0;
        if (Alive(settings.rectContent)) {
            settings.rectContent->SetSizeDelta({settings.rectContent->sizeDelta().x, 0});
            settings.rectContent->gameObject().SetActive(false);
        }
        return;
    }
    Show(settings.rectContent, true);
    const float titleWidth =
        Alive(settings.rectTitleNegative) ? settings.rectTitleNegative->sizeDelta().x : 0;
    // The positions come back in the order of the outcomes, one list for each group, so index i
    // means the same outcome in both vectors.
    const auto grid = StageEventRules::LayOutOutcomes(containerWidth, static_cast<int>(gains.size()),
                                                      static_cast<int>(losses.size()), titleWidth);
    Show(settings.rectTitlePositive, !gains.empty());
    // Also called for an empty group: with no states, SetupElements switches off the icons left
    // from an earlier call.
    SetupElements(GetList(TokenModifierType::Increase, gains.size()), gains, grid.gains);
    Show(settings.rectTitleNegative, !losses.empty());
    Show(settings.rectDetail, grid.divider.has_value());
    if (grid.divider) Place(settings.rectDetail, *grid.divider);
    if (grid.lossTitle) Place(settings.rectTitleNegative, *grid.lossTitle);
    SetupElements(GetList(TokenModifierType::Decrease, losses.size()), losses, grid.losses);
    height_ = grid.height;
    if (Alive(settings.rectContent))
        settings.rectContent->SetSizeDelta({settings.rectContent->sizeDelta().x, height_});
}

// The pool grows but never shrinks: after five gains, a call for three returns all five icons, and
// SetupElements hides the last two. Without a prefab or content the list can be shorter than
// count. The reference stays valid when the other group is added, as a std::map does not move its
// entries.
std::vector<Widgets::ItemIconElement*>& DialogueOutcomeCollection::GetList(TokenModifierType group,
                                                                           size_t count) {
    auto& list = elements_[group];
    while (list.size() < count && Alive(settings.itemPrefab) && Alive(settings.rectContent)) {
        platform::GameObject* made = platform::GameObject::Instantiate(&settings.itemPrefab->gameObject(),
                                                                       &settings.rectContent->gameObject());
        auto* icon = made->GetComponent<Widgets::ItemIconElement>();
        auto* rect = platform::AsRect(made);
        // Placed by the upper-left corner, as the grid counts.
        rect->SetAnchors({0, 1}, {0, 1});
        rect->SetPivot({0, 1});
        // A tap opens the information popup of what the icon shows.
        if (auto* button = made->GetComponent<platform::Button>())
            button->onClick.AddListener(this, [this, icon] { OnClickOutcome(icon); });
        list.push_back(icon);
    }
    return list;
}

void DialogueOutcomeCollection::SetupElements(std::vector<Widgets::ItemIconElement*>& icons,
                                              const std::vector<OutcomeState>& states,
                                              const std::vector<platform::Vector2>& positions) {
    // Walks the icons, not the states, so surplus icons get hidden and a pool that came out too
    // short is not overrun.
    for (size_t i = 0; i < icons.size(); ++i) {
        Widgets::ItemIconElement* icon = icons[i];
        if (!Alive(icon)) continue;
        icon->gameObject().SetActive(i < states.size());
        if (i >= states.size()) continue;
        platform::AsRect(&icon->gameObject())->SetAnchoredPosition(positions[i]);
        const OutcomeState& s = states[i];
        // Has to be written before the load starts, because SetupPassiveAsync compares this entry
        // with its own state to see whether its sprite is still wanted.
        shown_[icon] = s;
        // An item's picture is drawn larger in its frame than a perk's or a curse's.
        if (auto* image = icon->settings._imageIcon; platform::IsAlive(image)) {
            const float scale = s.kind == ::Game::DialogueOutcomeElement::Kind::Item ? kItemIconScale : 1.0f;
            image->transform().SetLocalScale({scale, scale, 1});
        }
        if (s.kind != ::Game::DialogueOutcomeElement::Kind::Item) {
            // Runs detached: the loop does not wait for the pictures, and a failed load does not
            // stop the other icons.
            platform::LogFailures(SetupPassiveAsync(icon, s)).Forget();
            continue;
        }
        // A pooled icon may have shown a perk without a frame before.
        if (auto* frame = icon->settings._imageRarity; platform::IsAlive(frame))
            frame->gameObject().SetActive(true);
        platform::LogFailures(
            icon->SetupAsync(Widgets::ItemIconElementState(s.index, s.id, s.rank, s.amount, false), {}))
            .Forget();
    }
}

// The state is taken by value, because the caller's vectors are gone by the time a sprite arrives.
platform::Task<> DialogueOutcomeCollection::SetupPassiveAsync(Widgets::ItemIconElement* icon,
                                                              OutcomeState state) {
    const bool curse = state.kind == ::Game::DialogueOutcomeElement::Kind::Curse;
    const int32_t id = state.id.MainId();
    const auto table = curse ? Config::Loader::Passive::CurseConfig() : Config::Loader::Passive::PerkConfig();
    const Config::PassiveRecord* record = table ? table->Records().Find(id) : nullptr;
    // Without a table or a matching record the rarity falls back to the value 0, and the picture
    // is still loaded by id.
    const Rarity rarity = record ? record->rarity : static_cast<Rarity>(0);
    // Perks and curses carry no amount and no rank stars.
    if (auto* amount = icon->itemSettings.textAmount; platform::IsAlive(amount))
        amount->gameObject().SetActive(false);
    if (auto* stars = icon->itemSettings.starSlot; platform::IsAlive(stars)) stars->SetActive(false);
    // A rarity without a border (all but Rare, Epic and Legendary) shows the icon alone: a joint
    // load with an empty frame address would fail and leave the icon blank.
    const std::string frameAddress = ResourceUtils::GetBorderPerkIconAddress(rarity, curse);
    if (auto* frame = icon->settings._imageRarity; platform::IsAlive(frame))
        frame->gameObject().SetActive(!frameAddress.empty());
    // Held weakly, so a pending load does not keep a destroyed icon alive and can tell that it is
    // gone.
    std::weak_ptr<platform::Component> alive = icon->weak_from_this();
    // Tells whether a loaded sprite still belongs on this icon. If the icon was given perk 30
    // while the sprite of perk 12 was loading, the entry no longer matches and the late sprite is
    // dropped. The kind is compared on its own too, so a perk and a curse with equal ids do not
    // pass for each other.
    auto still = [this, alive, icon, state] {
        auto it = shown_.find(icon);
        return !alive.expired() && it != shown_.end() && it->second == state && it->second.kind == state.kind;
    };
    // Named: a temporary made inside a co_await is destroyed twice by GCC 12.
    std::string iconAddress =
        curse ? ResourceUtils::GetIconCurseAddress(id) : ResourceUtils::GetPerkIconAddress(id);
    auto sprite = co_await Widgets::LoadSpriteByAddress(std::move(iconAddress));
    if (!sprite || !still()) co_return;
    if (auto* image = icon->settings._imageIcon; platform::IsAlive(image)) {
        image->SetSprite(sprite);
        image->SetNativeSize();
    }
    // The picture is already in place here, so a missing or failed frame does not hold it back.
    if (frameAddress.empty()) co_return;
    std::string frameCopy = frameAddress;
    auto frameSprite = co_await Widgets::LoadSpriteByAddress(std::move(frameCopy));
    // Asked again, because the icon may have been reused or destroyed during this second wait.
    if (!frameSprite || !still()) co_return;
    if (auto* frame = icon->settings._imageRarity; platform::IsAlive(frame)) frame->SetSprite(frameSprite);
}

// An icon that was never filled has no entry, and a tap on it does nothing. Perks and curses are
// looked up by their main id; an item needs its full id and its rank.
void DialogueOutcomeCollection::OnClickOutcome(Widgets::ItemIconElement* icon) {
    auto it = shown_.find(icon);
    if (it == shown_.end()) return;
    const OutcomeState& s = it->second;
    switch (s.kind) {
        case ::Game::DialogueOutcomeElement::Kind::Curse:
            ItemInformationUtils::ShowCurse(s.id.MainId());
            return;
        case ::Game::DialogueOutcomeElement::Kind::Perk:
            ItemInformationUtils::ShowPerk(s.id.MainId());
            return;
        case ::Game::DialogueOutcomeElement::Kind::Item:
            ItemInformationUtils::ShowItem(s.id, s.rank);
            return;
    }
    // Reached only by a kind outside the three cases, since each of them returns.
    platform::Console::Error("Type not supported");
}

// The pools and shown_ are not copied, as they point at this object's icons; the copy makes its
// own on its first Setup.
std::shared_ptr<platform::Component> DialogueOutcomeCollection::Clone() const {
    auto copy = std::make_shared<DialogueOutcomeCollection>();
    copy->settings = settings;
    return copy;
}

// Points the copied settings at the copy's own parts, which has to happen before Setup resizes the
// content or adds icons to it.
void DialogueOutcomeCollection::RemapReferences(const platform::CloneMap& map) {
    settings.rectContent = Parts::MapRect(map, settings.rectContent);
    settings.rectTitlePositive = Parts::MapRect(map, settings.rectTitlePositive);
    settings.rectTitleNegative = Parts::MapRect(map, settings.rectTitleNegative);
    settings.rectDetail = Parts::MapRect(map, settings.rectDetail);
    settings.itemPrefab = map.MapComponent(settings.itemPrefab);
}

}  // namespace Game::RunUI
