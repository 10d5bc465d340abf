/*
 * Runs a popup that shows one enemy's intents and the items it holds. Opening goes through
 * SetupAsync, which stores the state and starts the icons and the avatar row, and then ShowAsync,
 * which lays out the intents and grows the panel to the measured size. An avatar click uses the
 * same SetupIntent and SetupStolen, but animates from the present size. Rows, arrows and icons are
 * pooled: made on demand, then hidden and reused. An enemy has two numbers, its position in the
 * list and its board slot in index, and the two must not be mixed.
 */
#include "run_ui/popups/enemy_intent/enemy_intent_popup.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "combat_world/item_information_utils.h"
#include "kit/localization/localize_utility.h"
#include "kit/ui/tooltip_system.h"
#include "platform/console.h"
#include "platform/scene/game_object.h"
#include "platform/tasks/detached.h"
#include "platform/tasks/when_all.h"
#include "platform/tween/tween.h"
#include "platform/tween/tween_manager.h"
#include "platform/tween/ui_tweens.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"
#include "run/entities/enemy_entity.h"
#include "run/entities/inventory.h"
#include "run_ui/popups/enemy_intent/container_selections.h"
#include "run_ui/popups/enemy_intent/selection_element.h"
#include "run_ui/popups/enemy_intent/stolen_item_element.h"
#include "run_ui/popups/rows/keyword_element.h"

namespace Game::RunUI {

namespace {

// Started and left running: a cancellation is its normal end, anything else is logged.
void Detach(platform::Task<> task) {
    platform::LogFailures(std::move(task)).Forget();
}

// Adapts an initialisation task to the plain task that Detach takes. The Result is discarded, so
// an error returned that way does not reach the log.
platform::Task<> DropInitResult(platform::Task<Quendar::Core::Result<>> task) {
    (void)co_await std::move(task);
}

// A missing entity and an empty inventory both give an empty list, which SetupAsync and the avatar
// click take as the sign to fold the stolen panel.
ItemList ItemsOf(const std::shared_ptr<Entity>& entity) {
    return entity ? entity->Inventory().Items() : ItemList{};
}

}  // namespace

platform::Task<Quendar::Core::Result<>> EnemyIntentPopup::InitializeAsync(platform::CancellationToken token) {
    auto& s = settings;
    // The two children are initialised without waiting, so the Result returned at the end is the
    // base popup's alone.
    if (s.containerSelections) Detach(DropInitResult(s.containerSelections->InitializeAsync(token)));
    if (s.currentEnemy) Detach(DropInitResult(s.currentEnemy->InitializeAsync(token)));
    if (s.btnHide) {
        // Removing first keeps a single listener when initialisation runs again.
        s.btnHide->onClick.RemoveListener(this);
        s.btnHide->onClick.AddListener(this, [this] { Close(); });
    }
    co_return co_await BasePopup::InitializeAsync(token);
}

// Matches by board slot, not by list position: with slots 0, 3, 1 and selection 3 the second enemy
// is returned. Null entries are skipped in the search, and an empty list gives null, so callers
// must check the result.
std::shared_ptr<Entity> EnemyIntentPopup::ShownEnemy() const {
    for (const auto& enemy : _popupState.Enemies)
        if (enemy && enemy->index == _popupState.SelectionIndex) return enemy;
    return _popupState.Enemies.empty() ? nullptr : _popupState.Enemies.front();
}

// Prepares everything except the intent rows, which ShowAsync lays out. The icon and avatar setups
// are detached, so this task does not wait for them.
platform::Task<> EnemyIntentPopup::SetupAsync(std::shared_ptr<Navigation::Popup::IPopupState> state,
                                              platform::CancellationToken token) {
    auto linked =
        platform::CancellationTokenSource::CreateLinkedTokenSource({token, GetDestroyCancellationToken()});
    auto& s = settings;
    // A fade from an earlier show or hide could still be running and would overwrite the alpha set
    // here, so it is killed first.
    if (s.alphaContent) {
        platform::Tweens::Kill(s.alphaContent);
        s.alphaContent->SetAlpha(0);
        s.alphaContent->SetInteractable(false);
    }
    // HideAsync fades these two groups to 0; without the reset a reopened popup would have
    // invisible panels.
    for (platform::CanvasGroup* group : {s.alphaContainerIntent, s.alphaContainerStolen})
        if (group) {
            platform::Tweens::Kill(group);
            group->SetAlpha(1);
        }
    // A null state, or one of another type, becomes an empty list with selection 0, and ShownEnemy
    // then returns null.
    if (const auto* given = dynamic_cast<const State*>(state.get()))
        _popupState = *given;
    else
        _popupState = State(0, {});
    const auto shown = ShownEnemy();
    if (shown && shown->index != _popupState.SelectionIndex)
        platform::Console::Warning("Selection index " + std::to_string(_popupState.SelectionIndex) +
                                   " names no listed enemy: the first is shown");
    // SetupStolen takes a list position, so it is worked out here: slots 0, 3, 1 with slot 3 shown
    // give 1. The loop also makes icons for enemies not shown yet, so that a later avatar click
    // finds its pool filled.
    int32_t position = 0;
    for (size_t i = 0; i < _popupState.Enemies.size(); ++i) {
        ResizeStolenElements(static_cast<int32_t>(i), ItemsOf(_popupState.Enemies[i]));
        if (_popupState.Enemies[i] == shown) position = static_cast<int32_t>(i);
    }
    const ItemList items = ItemsOf(shown);
    if (s.rectContainerStolen) {
        platform::Tweens::Kill(s.rectContainerStolen);
        // With no items the panel starts folded to zero width. The avatar click reads this scale
        // to decide whether the panel has to shrink first.
        s.rectContainerStolen->SetLocalScale(items.empty() ? platform::Vector3{0, 1, 0}
                                                           : platform::Vector3{1, 1, 1});
    }
    if (!items.empty()) Detach(SetupStolen(position, items, linked.Token()));
    // The slot of the enemy really shown is passed on, so after a fallback the highlighted avatar
    // still agrees with the intent panel. The callback holds a bare this and must not be called
    // once the popup is gone.
    if (s.containerSelections)
        Detach(s.containerSelections->SetupAsync(
            {shown ? shown->index : _popupState.SelectionIndex, _popupState.Enemies,
             [this](SelectionElement& element) { OnClickEnemyAvatar(element); }},
            linked.Token()));
    co_return;
}

platform::Task<> EnemyIntentPopup::ShowAsync(platform::CancellationToken token) {
    // Either the caller's cancellation or the destruction of the popup ends the awaits below.
    auto linked =
        platform::CancellationTokenSource::CreateLinkedTokenSource({token, GetDestroyCancellationToken()});
    auto& s = settings;
    // Has to run before the animation, because it computes _containerIntentSize, the size the
    // panel grows to.
    SetupIntent(ShownEnemy(), linked.Token());
    if (s.rectContainerIntent) {
        s.rectContainerIntent->SetAnchoredPosition(_containerIntentPosition);
        s.rectContainerIntent->SetSizeDelta(_containerIntentSize);
        const platform::Vector2 end = _containerIntentSize;
        // The width is final from the start and only the height grows. The 0.25 second fade runs
        // beside the 0.4 second growth and needs no await of its own, as the growth outlasts it.
        s.rectContainerIntent->SetSizeDelta({end.x, 0});
        if (s.alphaContent) platform::Tweens::Fade(s.alphaContent, 1, 0.25f);
        auto grow = platform::Tweens::SizeDelta(s.rectContainerIntent, end, 0.4f);
        grow->SetEase(platform::Ease::OutBack);
        co_await grow->AwaitCompletion(linked.Token());
    } else if (s.alphaContent) {
        co_await platform::Tweens::Fade(s.alphaContent, 1, 0.25f)->AwaitCompletion(linked.Token());
    }
    // Input opens only after the animation, undoing the block set in SetupAsync.
    if (s.alphaContent) s.alphaContent->SetInteractable(true);
}

platform::Task<> EnemyIntentPopup::HideAsync(platform::CancellationToken token) {
    auto linked =
        platform::CancellationTokenSource::CreateLinkedTokenSource({token, GetDestroyCancellationToken()});
    auto& s = settings;
    // Input is cut first, so that an avatar click cannot start new tweens on a panel that is
    // closing.
    if (s.alphaContent) s.alphaContent->SetInteractable(false);
    for (platform::CanvasGroup* group : {s.alphaContainerIntent, s.alphaContainerStolen})
        if (group) platform::Tweens::Fade(group, 0, 0.165f);
    // The awaited steps run one after another: 0.2 seconds of shrinking, then 0.05 of delay and
    // 0.2 of fading, about 0.45 in all. The base popup hides only after that, so the animation is
    // seen to its end.
    if (s.rectContainerIntent) {
        auto shrink = platform::Tweens::SizeDelta(s.rectContainerIntent, {_containerIntentSize.x, 0}, 0.2f);
        shrink->SetEase(platform::Ease::OutQuad);
        co_await shrink->AwaitCompletion(linked.Token());
    }
    if (s.alphaContent) {
        auto fade = platform::Tweens::Fade(s.alphaContent, 0, 0.2f);
        fade->SetDelay(0.05f);
        co_await fade->AwaitCompletion(linked.Token());
    }
    co_await BasePopup::HideAsync(linked.Token());
}

// Lays out title, rows and arrows from top to bottom and derives the panel's height. The result
// goes into _containerIntentSize and the panel itself is not resized, so each caller can animate
// towards it in its own way.
void EnemyIntentPopup::SetupIntent(const std::shared_ptr<Entity>& enemy, platform::CancellationToken token) {
    auto& s = settings;
    if (!enemy) return;
    if (s.scrollRectIntent) s.scrollRectIntent->SetVerticalNormalizedPosition(1);
    if (s.currentEnemy) Detach(s.currentEnemy->SetupAsync({0, enemy->configId, {}}, token));
    float h = 0;
    if (s.textNameEnemy) {
        s.textNameEnemy->SetText(LocalizeUtility::GetLocalizeString(
            LocalizeUtility::CHARACTER, "character_" + std::to_string(enemy->configId.MainId()) + "_name"));
        h = s.textNameEnemy->preferredHeight();
    }
    // A taller name pushes the title and the scroll area down. With a name 40 high the title sits
    // at -144; with a title 60 high the scroll area's top offset is then -204, and with the 24 at
    // the bottom the offsets add up to 228.
    const float titleY = -104 - h;
    if (s.rectTitle) s.rectTitle->SetAnchoredPosition({0, titleY});
    auto* scrollRect = s.scrollRectIntent ? platform::AsRect(&s.scrollRectIntent->gameObject()) : nullptr;
    if (scrollRect) {
        const float titleHeight = s.rectTitle ? s.rectTitle->rect().height : 0;
        scrollRect->SetOffsetMin({0, 24});
        scrollRect->SetOffsetMax({0, -std::fabs(titleY - titleHeight)});
    }
    const auto* enemyEntity = dynamic_cast<const EnemyEntity*>(enemy.get());
    if (!enemyEntity) return;
    const auto intents = enemyEntity->intentManager.GetCurrentIntents();
    const size_t n = intents.size();
    ResizeIntentElements(n);
    // y runs downwards and so is negative. Two rows of 100 with an arrow of 30 between them give a
    // row at -12, the arrow at -112 and a row at -142.
    float y = -12;
    float lastY = 0, lastHeight = 0;
    for (size_t i = 0; i < n && i < _intentsElements.size(); ++i) {
        const auto& intent = intents[i];
        // The bound intent's own key is preferred, with the config id as the fallback. Key 101
        // reads the texts intent_101_name and intent_101_des.
        const std::string key = intent.Intent ? intent.Intent->Id() : intent.Id.ToString();
        GameSystem::KeywordData data(
            intent.Id, LocalizeUtility::GetLocalizeString(LocalizeUtility::INTENT, "intent_" + key + "_name"),
            LocalizeUtility::GetLocalizeString(LocalizeUtility::INTENT, "intent_" + key + "_des"));
        // Stays empty for an intent without a sub keyword, so the row is given no tooltip
        // callback.
        GameSystem::SubKeywordClick click;
        if (GameSystem::KeywordData::IsHasSubKeyword(intent.Id))
            click = GameSystem::SubKeywordClick::Bind(this, &EnemyIntentPopup::OnClickSubTooltipIntent);
        KeywordElement* row = _intentsElements[i];
        Detach(row->SetupAsync(std::make_shared<const KeywordElement::State>(std::move(data), click), token));
        auto* rect = platform::AsRect(&row->gameObject());
        rect->SetAnchoredPosition({0, y});
        row->gameObject().SetActive(true);
        lastY = y;
        // The height is read once, here: a row that changes height later moves neither the rows
        // below it nor the panel's edge.
        lastHeight = rect->rect().height;
        y -= lastHeight;
        // Arrows stand between rows, so the last row has none after it.
        if (i + 1 < n && i < _arrowElements.size()) {
            platform::RectTransform* arrow = _arrowElements[i];
            arrow->SetAnchoredPosition({0, y});
            arrow->gameObject().SetActive(true);
            y -= arrow->rect().height;
        }
    }
    // The 12 above the first row is already in lastY. The two rows above give 142 + 100 = 242;
    // without intents the content is 0.
    const float content = n == 0 ? 0 : std::fabs(lastY) + lastHeight;
    if (s.contentIntent)
        s.contentIntent->SetSizeWithCurrentAnchors(platform::RectAxis::Vertical, content + 24);
    const float offsets =
        scrollRect ? std::fabs(scrollRect->offsetMin().y) + std::fabs(scrollRect->offsetMax().y) : 0;
    // Offsets of 228 and content of 242 give 228 + 242 + 24 = 494. Beyond the cap the panel stops
    // growing while the scrolled content keeps its full height.
    _containerIntentSize = {kIntentWidth, std::min(offsets + content + 24, CONTAINER_INTENT_MAX_SIZE)};
}

// The pools grow and never shrink, and every row and arrow ends up hidden, so nothing remains
// visible from a longer list. Without a prefab a pool stays short, which is why SetupIntent checks
// the pool sizes as well as the count.
void EnemyIntentPopup::ResizeIntentElements(size_t intentsCount) {
    auto& s = settings;
    platform::GameObject* parent = s.contentIntent ? &s.contentIntent->gameObject() : &gameObject();
    while (_intentsElements.size() < intentsCount && s.keywordPrefab) {
        auto* made = platform::GameObject::Instantiate(&s.keywordPrefab->gameObject(), parent);
        auto* row = made->GetComponent<KeywordElement>();
        Detach(DropInitResult(row->InitializeAsync({})));
        _intentsElements.push_back(row);
    }
    for (auto* row : _intentsElements) row->gameObject().SetActive(false);
    while (_arrowElements.size() < intentsCount && s.arrowPrefab) {
        auto* made = platform::GameObject::Instantiate(&s.arrowPrefab->gameObject(), parent);
        _arrowElements.push_back(platform::AsRect(made));
    }
    for (auto* arrow : _arrowElements) arrow->gameObject().SetActive(false);
}

void EnemyIntentPopup::ResizeStolenElements(int32_t index, const ItemList& stealItems) {
    // The pools stop at the third listed enemy; later ones show no items (SetupStolen says so).
    if (index < 0 || index >= static_cast<int32_t>(kStolenPools) || !settings.itemPrefab) return;
    // A pool belongs to a list position, not to an enemy, so the next opening reuses its icons for
    // whoever stands there.
    auto& pool = _stolenItemElements[static_cast<size_t>(index)];
    _stolenPoolMade[static_cast<size_t>(index)] = true;
    platform::GameObject* parent =
        settings.contentStolen ? &settings.contentStolen->gameObject() : &gameObject();
    while (pool.size() < stealItems.size()) {
        auto* made = platform::GameObject::Instantiate(&settings.itemPrefab->gameObject(), parent);
        auto* icon = made->GetComponent<StolenItemElement>();
        Detach(DropInitResult(icon->InitializeAsync({})));
        made->SetActive(false);
        pool.push_back(icon);
    }
}

// Shows the items of one list position. ResizeStolenElements must have sized the pool before,
// since items past its end are not shown. The list is taken by value because callers detach the
// task, and the coroutine must own the list after they return.
platform::Task<> EnemyIntentPopup::SetupStolen(int32_t index, ItemList stealItems,
                                               platform::CancellationToken token) {
    if (index < 0 || index >= static_cast<int32_t>(kStolenPools)) {
        platform::Console::Error("Index: " + std::to_string(index) + " out of range");
        co_return;
    }
    // The pools share one parent, so the icons of the enemy shown before have to be hidden too,
    // not just those of this pool.
    for (auto& pool : _stolenItemElements)
        for (auto* icon : pool) icon->gameObject().SetActive(false);
    std::vector<platform::Task<>> setups;
    size_t shown = 0;
    const auto& pool = _stolenItemElements[static_cast<size_t>(index)];
    for (size_t k = 0; k < pool.size() && k < stealItems.size(); ++k) {
        const auto& item = stealItems[k];
        if (!item) continue;
        StolenItemElement* icon = pool[k];
        icon->gameObject().SetActive(true);
        // Icons go down in steps of 216 from -110: item 0 at -110, item 1 at -326.
        platform::AsRect(&icon->gameObject())
            ->SetAnchoredPosition({0, -110 - kStolenPitch * static_cast<float>(k)});
        setups.push_back(icon->SetupAsync(
            Widgets::ItemIconElementState(static_cast<int32_t>(k), item->configId, item->rank, -1, true,
                                          Widgets::ItemIconElementState::ClickCallback::Bind(
                                              this, &EnemyIntentPopup::OnClickStealItem)),
            token));
        ++shown;
    }
    if (settings.contentStolen)
        settings.contentStolen->SetSizeWithCurrentAnchors(platform::RectAxis::Vertical,
                                                          kStolenPitch * static_cast<float>(shown));
    co_await platform::WhenAll(std::move(setups));
}

// Switches the popup to another enemy without reopening it. elementIndex is used as a position in
// Enemies, the same number that selects the stolen-item pool.
void EnemyIntentPopup::OnClickEnemyAvatar(SelectionElement& element) {
    auto& s = settings;
    const auto index = element.ElementState().elementIndex;
    if (index < 0 || index >= static_cast<int32_t>(_popupState.Enemies.size())) return;
    const auto& enemy = _popupState.Enemies[static_cast<size_t>(index)];
    SetupIntent(enemy, GetDestroyCancellationToken());
    if (s.rectContainerIntent) {
        // A resize left from the previous click would compete with the new one. The new tween
        // starts from the height the panel has at this moment.
        platform::Tweens::Kill(s.rectContainerIntent);
        platform::Tweens::SizeDelta(s.rectContainerIntent, _containerIntentSize, 0.25f);
        platform::Tweens::AnchorPosY(s.rectContainerIntent, _containerIntentPosition.y, 0.2f);
    }
    const ItemList items = ItemsOf(enemy);
    if (!s.rectContainerStolen) return;
    platform::Transform* panel = s.rectContainerStolen;
    platform::Tweens::Kill(panel);
    // The icons stay active here; zero width is what hides them until SetupStolen runs again.
    if (items.empty()) {
        platform::Tweens::ScaleX(panel, 0, 0.15f);
        return;
    }
    // The lambda captures nothing and takes its values as parameters, because parameters are
    // copied into the coroutine frame, while captures would be lost with the lambda object when
    // this method returns.
    auto swap = [](EnemyIntentPopup* popup, platform::Transform* panel, int32_t index, ItemList items,
                   platform::CancellationToken token) -> platform::Task<> {
        // A panel already folded to 0 skips the shrink. Otherwise the icons are exchanged while it
        // is at 0.02 of its width, where the change is hardly visible.
        if (panel->localScale().x != 0) {
            auto shrink = platform::Tweens::ScaleX(panel, 0.02f, 0.15f);
            shrink->SetEase(platform::Ease::OutQuad);
            co_await shrink->AwaitCompletion(token);
        }
        Detach(popup->SetupStolen(index, std::move(items), token));
        // Drops any tween started on the panel during the wait, so that only the growth below
        // drives its scale.
        platform::Tweens::Kill(panel);
        auto grow = platform::Tweens::ScaleX(panel, 1, 0.15f);
        grow->SetDelay(0.065f).SetEase(platform::Ease::OutQuad);
    };
    Detach(swap(this, panel, index, items, GetDestroyCancellationToken()));
}

void EnemyIntentPopup::OnClickStealItem(int32_t itemIndex, Id itemId, int32_t rank) {
    (void)itemIndex;
    ItemInformationUtils::ShowItem(itemId, rank);
}

void EnemyIntentPopup::OnClickSubTooltipIntent(const GameSystem::KeywordData& keywordData,
                                               platform::Vector3 position, platform::Vector2 sizeDelta) {
    (void)sizeDelta;
    using Quendar::Core::Utils::TooltipSystem;
    // Without a tooltip system the click does nothing.
    if (!TooltipSystem::IsExist()) return;
    Detach(TooltipSystem::Instance()->ShowTooltipEnemyIntentAsync(
        std::make_shared<const GameSystem::EnemyIntentTooltipState>(
            keywordData, platform::Vector2{position.x, position.y}),
        {}));
}

// Only the settings are copied: the state and the pools start empty, so two popups do not share
// rows or icons. The copied pointers still name the source's parts until RemapReferences runs.
std::shared_ptr<platform::Component> EnemyIntentPopup::Clone() const {
    auto copy = std::make_shared<EnemyIntentPopup>();
    copy->settings = settings;
    return copy;
}

// Points the settings at the clone's own parts. A pointer added to Settings needs a line here as
// well, or the clone would go on driving the source's part.
void EnemyIntentPopup::RemapReferences(const platform::CloneMap& map) {
    auto& s = settings;
    // A RectTransform is mapped through its game object, which is why null has to be tested first.
    auto rect = [&map](platform::RectTransform*& r) {
        if (r) r = platform::AsRect(map.Map(&r->gameObject()));
    };
    s.alphaContent = map.MapComponent(s.alphaContent);
    rect(s.rectContainerIntent);
    s.alphaContainerIntent = map.MapComponent(s.alphaContainerIntent);
    s.currentEnemy = map.MapComponent(s.currentEnemy);
    s.textNameEnemy = map.MapComponent(s.textNameEnemy);
    rect(s.rectTitle);
    s.keywordPrefab = map.MapComponent(s.keywordPrefab);
    rect(s.arrowPrefab);
    s.scrollRectIntent = map.MapComponent(s.scrollRectIntent);
    rect(s.contentIntent);
    rect(s.rectContainerStolen);
    s.alphaContainerStolen = map.MapComponent(s.alphaContainerStolen);
    s.itemPrefab = map.MapComponent(s.itemPrefab);
    rect(s.contentStolen);
    s.containerSelections = map.MapComponent(s.containerSelections);
    s.btnHide = map.MapComponent(s.btnHide);
}

}  // namespace Game::RunUI
