/*
 * Shows a set of rewards as cards, lets the player pick one and reports the answer as token
 * positions through the state's selector. SetupAsync resets the choice and fills cards and buttons
 * but leaves the cards shrunk and transparent; ShowAsync then flies them in, so setup has to come
 * first, and RefreshAsync runs both for a new state. A tapped card passes its index to the popup,
 * which holds the one pending choice for the claim button. Claim takes every card when no token is
 * selectable, and skip sends an empty list. One answer is accepted per setup.
 */
#include "stage_event_ui/choose_reward_popup.h"

#include <algorithm>
#include <utility>

#include "kit/localization/localize_utility.h"
#include "kit/ui/ui_utils.h"
#include "platform/console.h"
#include "platform/exception.h"
#include "platform/scene/game_object.h"
#include "platform/tasks/detached.h"
#include "platform/tasks/when_all.h"
#include "platform/tween/ui_tweens.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"
#include "stage_event_ui/popup_frame.h"
#include "stage_event_ui/popup_state_cast.h"
#include "widgets/button_general.h"
#include "widgets/currency_element.h"
#include "widgets/item_description_element.h"

namespace Game::StageEventPopups {

namespace {

using RewardType = Gameplay::Modes::Base::Rewards::Reward::RewardType;

// The steps below take what they need by value: a lambda's captures end with the lambda.
platform::Task<> SendTo(ISelectorAsync<int32_t>* selector, std::vector<int32_t> options) {
    // The options live in this coroutine's own frame until the await ends. The selector is a plain
    // pointer and has to outlive the call.
    co_await selector->SelectAsync(options, platform::CancellationToken{});
}

// The "+" goes on after the setup has finished, because it decorates what the setup wrote. The
// element can be destroyed during the wait, so the weak pointer is checked before the element is
// touched again.
platform::Task<> PrefixAfterSetup(Widgets::CurrencyElement* element, std::weak_ptr<platform::Component> alive,
                                  Widgets::CurrencyElement::State state, platform::CancellationToken token) {
    co_await element->SetupAsync(std::move(state), token);
    if (auto self = alive.lock(); self && self->IsAlive()) element->AddPrefix("+");
}

// Drops the flag the flight returns, so that flights fit the list of plain tasks WhenAll waits
// for.
platform::Task<> IgnoreFlown(platform::Task<bool> fly) {
    (void)co_await std::move(fly);
}

// Puts the numbers into a text pattern: "{0}/{1}" with 2 left of 3 becomes "2/3". Repeated
// placeholders are all replaced, and a pattern without any comes back unchanged.
std::string FillCounter(std::string format, int32_t left, int32_t max) {
    auto put = [&format](const std::string& key, const std::string& value) {
        // The search goes on behind the inserted value, so replaced text is not scanned again. In
        // "{0}/{0}" with 12, the first hit is at 0 and the next search starts at 2.
        for (size_t at = format.find(key); at != std::string::npos; at = format.find(key, at + value.size()))
            format.replace(at, key.size(), value);
    };
    put("{0}", std::to_string(left));
    put("{1}", std::to_string(max));
    return format;
}

}  // namespace

// ---- the card ----

platform::RectTransform* ItemRewardElement::RectContent() const {
    return settings.rectContent;
}
platform::CanvasGroup* ItemRewardElement::AlphaContent() const {
    return settings.alphaContent;
}
// Null on a card without a description, so callers have to check. The reward trail skips such a
// card.
platform::RectTransform* ItemRewardElement::RectIcon() const {
    return settings.description ? settings.description->settings.rectIcon : nullptr;
}
platform::SpritePtr ItemRewardElement::CurrentIcon() const {
    return settings.description ? settings.description->CurrentIcon() : nullptr;
}

// Wires the tap and starts the description's own setup without waiting for it. The result is Ok
// even if the description fails later; that failure is only logged.
platform::Task<Quendar::Core::Result<>> ItemRewardElement::InitializeAsync(
    std::function<void(int32_t)> onClickItem, platform::CancellationToken token) {
    _onSelectItem = std::move(onClickItem);
    if (settings.btnSelect) {
        // Removing the listener first keeps a repeated initialization from reporting each tap
        // twice.
        settings.btnSelect->onClick.RemoveListener(this);
        settings.btnSelect->onClick.AddListener(this, [this] { OnClickItem(); });
    }
    if (settings.description) {
        // The linked token stops the work when the caller cancels or when this card is destroyed,
        // whichever comes first.
        auto linked = platform::CancellationTokenSource::CreateLinkedTokenSource(
            {token, GetDestroyCancellationToken()});
        platform::LogFailures(IgnoreResult(settings.description->InitializeAsync(linked.Token()))).Forget();
    }
    co_return Quendar::Core::Result<>::Ok();
}

// Binds the card to a token and puts it in its hidden starting pose: no frame, scale 0, alpha 0,
// not tappable. FlyIn brings it back from there.
platform::Task<> ItemRewardElement::SetupAsync(int32_t index, SelectionToken token,
                                               platform::CancellationToken ct) {
    _index = index;
    _selectionToken = token;
    if (auto* frame = settings.imageSelected) {
        // Running tweens are killed before the values are set, here and below. A tween left over
        // from the previous reward would write over the reset on its next step.
        platform::Tweens::Kill(frame);
        frame->SetColor({1, 1, 1, 0});
    }
    if (auto* rect = RectContent()) {
        platform::Tweens::Kill(rect);
        rect->SetLocalScale({0, 0, 0});
    }
    if (auto* group = AlphaContent()) {
        platform::Tweens::Kill(group);
        group->SetInteractable(false);
        group->SetAlpha(0);
    }
    if (settings.description) {
        auto linked =
            platform::CancellationTokenSource::CreateLinkedTokenSource({ct, GetDestroyCancellationToken()});
        // A token the tables do not know fails this card alone.
        auto* description = settings.description;
        auto cardToken = linked.Token();
        // Runs detached, so the card's setup does not wait for its icon and texts, and one bad
        // token does not stop the other cards.
        RunDetached([description, index, token = std::move(token), cardToken] {
            return description->SetupAsync(index, token, cardToken);
        });
    }
    co_return;
}

// Fades, grows and moves the content in together, all starting after the delay. The card becomes
// tappable only when the whole sequence has completed, so a tap during the flight does nothing.
void ItemRewardElement::FlyIn(float delay) {
    // A second call replaces the flight in progress, and the killed sequence does not go on
    // driving the same content.
    if (_flyIn) _flyIn->Kill();
    _flyIn = platform::Tweens::Sequence();
    _flyIn->SetLink(&gameObject());
    auto* group = AlphaContent();
    auto* rect = RectContent();
    if (group) _flyIn->Insert(delay, platform::Tweens::Fade(group, 1, kFlyInDuration));
    if (rect) {
        _flyIn->Insert(delay, platform::Tweens::Scale(rect, 1, kFlyInDuration));
        // The flight ends at the anchored origin of the content's own parent. Its start is the
        // place LayoutCardsAsync moved the content to, so the layout has to run first.
        auto move = platform::Tweens::AnchorPos(rect, {0, 0}, kFlyInDuration);
        move->SetEase(settings.itemAnimationCurve);
        _flyIn->Insert(delay, move);
    }
    // The callback runs later and captures a plain this, so it checks through the weak pointer
    // that the card still exists before using it.
    std::weak_ptr<platform::Component> alive = weak_from_this();
    _flyIn->OnComplete([this, alive] {
        if (auto self = alive.lock(); !self || !self->IsAlive()) return;
        if (auto* g = AlphaContent()) g->SetInteractable(true);
    });
}

// Plays the select or deselect motion and locks the card while it runs, so quick taps cannot
// toggle it halfway. It changes only the look; the popup owns the choice.
void ItemRewardElement::ShowMotionSelected(bool selected) {
    auto* group = AlphaContent();
    if (group) group->SetInteractable(false);
    // Killing the old sequence also drops its unlock step. The new sequence therefore has to end
    // with an unlock of its own, or the card would stay locked.
    if (_sequence) _sequence->Kill();
    _sequence = platform::Tweens::Sequence();
    _sequence->SetLink(&gameObject());
    if (auto* frame = settings.imageSelected)
        _sequence->Join(
            platform::Tweens::Fade(frame, selected ? 1.0f : 0.0f, selected ? kSelectFade : kDeselectFade));
    if (auto* rect = RectContent()) {
        auto scale = platform::Tweens::Scale(rect, selected ? kSelectedScale : 1.0f, kScaleDuration);
        // OutBack overshoots the larger size and settles; InBack pulls the other way first and
        // then shrinks.
        scale->SetEase(selected ? platform::Ease::OutBack : platform::Ease::InBack);
        _sequence->Join(scale);
    }
    // The frame fade and the scale are joined and run side by side. The pause is appended, so it
    // starts after the longer of the two, and the unlock follows it.
    _sequence->AppendInterval(kLockAfterMotion);
    std::weak_ptr<platform::Component> alive = weak_from_this();
    _sequence->AppendCallback([this, alive] {
        if (auto self = alive.lock(); !self || !self->IsAlive()) return;
        if (auto* g = AlphaContent()) g->SetInteractable(true);
    });
}

// Tokens that cannot be selected swallow the tap here, so the popup never gets them as a pending
// choice.
void ItemRewardElement::OnClickItem() {
    if (_selectionToken.isSelectable && _onSelectItem) _onSelectItem(_index);
}

// Copies the settings alone. Index, token and tap callback stay behind, so a copy needs
// InitializeAsync and SetupAsync before use, as LayoutCardsAsync does.
std::shared_ptr<platform::Component> ItemRewardElement::Clone() const {
    auto copy = std::make_shared<ItemRewardElement>();
    copy->settings = settings;
    return copy;
}

// After Clone the pointers still lead to the template's parts; this turns them to the matching
// parts of the copy. A new reference in the settings needs a line here, or the copies would all
// drive the template.
void ItemRewardElement::RemapReferences(const platform::CloneMap& map) {
    settings.description = map.MapComponent(settings.description);
    settings.rectContent = MapRect(map, settings.rectContent);
    settings.alphaContent = map.MapComponent(settings.alphaContent);
    settings.btnSelect = map.MapComponent(settings.btnSelect);
    settings.imageSelected = map.MapComponent(settings.imageSelected);
}

// ---- the popup ----

const char* ChooseRewardPopup::TitleKey(RewardType type) {
    if (type == RewardType::Item) return TITLE_TEXT_ITEM;
    if (type == RewardType::Perk) return TITLE_TEXT_PERK;
    // The fallback for every type other than Item and Perk, so a newly added reward type would get
    // the curse title until it has a branch.
    return TITLE_TEXT_CURSE;
}

platform::Task<Quendar::Core::Result<>> ChooseRewardPopup::InitializeAsync(
    platform::CancellationToken token) {
    if (settings.btnWatchAd)
        Quendar::Core::Utils::UIUtils::Inject(*settings.btnWatchAd, this, [this] { OnClickWatchAd(); });
    if (settings.btnSkip)
        Quendar::Core::Utils::UIUtils::Inject(*settings.btnSkip, this, [this] { OnClickSkip(); });
    if (settings.btnInventory)
        Quendar::Core::Utils::UIUtils::Inject(*settings.btnInventory, this, [this] { OnClickInventory(); });
    if (settings.btnClaim) settings.btnClaim->SetAction(this, [this] { OnClickClaim(); });
    // Covers the cards already in the list. Those made later get the same wiring in
    // LayoutCardsAsync, so a change here belongs there too. They take the popup's destroy token,
    // not the caller's, as their life is tied to the popup.
    for (auto* card : items)
        platform::LogFailures(IgnoreResult(card->InitializeAsync([this](int32_t i) { OnClickItem(i); },
                                                                 GetDestroyCancellationToken())))
            .Forget();
    co_return co_await BasePopup::InitializeAsync(token);
}

platform::Task<> ChooseRewardPopup::SetupAsync(std::shared_ptr<Navigation::Popup::IPopupState> state,
                                               platform::CancellationToken token) {
    auto& own = StateAs<State>(state);
    // Shares ownership with the incoming state while pointing at the concrete type, so the state
    // stays alive as long as the popup uses it.
    _state = std::shared_ptr<State>(state, &own);
    // Forgets the last choice and reopens the popup for one answer. Without this, a refreshed
    // popup would ignore every claim and skip.
    _currentIndex = -1;
    _answered = false;
    const auto count = _state->hasSelectionTokens ? _state->hasSelectionTokens->SelectionTokens().size() : 0;
    // Scrolling is enabled only above the limit; a count equal to it still stays fixed.
    if (settings.scrollRect) settings.scrollRect->settings().vertical = count > kTokensWithoutScrolling;
    co_await LayoutCardsAsync(token);
    SetupSkipButton(token);
    SetupRerollButton();
    // The title and the currencies do not depend on each other, so they load side by side and
    // setup ends when both are done. The card descriptions are not part of this wait.
    std::vector<platform::Task<>> both;
    both.push_back(SetupTitleAsync(token));
    both.push_back(SetupCurrenciesAsync(token));
    co_await platform::WhenAll(std::move(both));
}

// Matches cards to tokens by position: card i shows token i, and that index is what is later sent
// as the answer. Cards are reused between rewards.
platform::Task<> ChooseRewardPopup::LayoutCardsAsync(platform::CancellationToken token) {
    // Stands in for a missing token source, so the code below can treat that case as an empty
    // list.
    static const std::vector<SelectionToken> kNone;
    const auto& tokens = _state->hasSelectionTokens ? _state->hasSelectionTokens->SelectionTokens() : kNone;
    const size_t n = tokens.size();
    // New cards are made only when there are more tokens than cards: 5 tokens with 3 cards add 2.
    // The template and container are required only then, so a layout with enough cards works
    // without them.
    if (n > items.size()) {
        if (!platform::IsAlive(settings.itemPrefab) || !settings.itemContainer)
            platform::Throw(platform::ExceptionKind::NullReference,
                            "ChooseRewardPopup needs its card template and the cards' container");
        while (items.size() < n) {
            auto* made = platform::GameObject::Instantiate(&settings.itemPrefab->gameObject(),
                                                           &settings.itemContainer->gameObject());
            made->SetActive(true);
            auto* card = made->GetComponent<ItemRewardElement>();
            platform::LogFailures(IgnoreResult(card->InitializeAsync([this](int32_t i) { OnClickItem(i); },
                                                                     GetDestroyCancellationToken())))
                .Forget();
            items.push_back(card);
        }
    }
    // Starts as true and is cleared by the first selectable token. With no tokens at all it stays
    // true, and claim then sends an empty list.
    _isSelectAll = true;
    for (size_t i = 0; i < items.size(); ++i) {
        ItemRewardElement* card = items[i];
        // Surplus cards are switched off but kept in the list for a later, larger reward. Code
        // that walks the list has to expect inactive cards.
        if (i >= n) {
            card->gameObject().SetActive(false);
            continue;
        }
        // The content is made transparent before the object is switched on, so a card does not
        // flash up in its old pose.
        if (auto* group = card->AlphaContent()) {
            platform::Tweens::Kill(group);
            group->SetAlpha(0);
        }
        card->gameObject().SetActive(true);
        if (auto* rect = card->RectContent()) {
            // The common point all cards fly out from; FlyIn later moves each to its own place.
            if (settings.positionShowItem) rect->SetPosition(settings.positionShowItem->position());
            rect->SetLocalScale({0, 0, 0});
        }
        platform::LogFailures(card->SetupAsync(static_cast<int32_t>(i), tokens[i], token)).Forget();
        if (tokens[i].isSelectable) _isSelectAll = false;
    }
    if (auto* claim = settings.btnClaim) {
        // With nothing to select, claim is ready at once and takes everything. Otherwise it starts
        // grey until OnClickItem records a choice.
        claim->SetTitle(_isSelectAll ? kClaimAll : kClaim);
        claim->SetGrayscale(!_isSelectAll);
    }
    co_return;
}

// The button shows only when the state is skippable and names a reward for skipping. Without a
// reward the currency element is left untouched, as it has nothing to display.
void ChooseRewardPopup::SetupSkipButton(platform::CancellationToken token) {
    std::optional<Resource> reward;
    if (_state->skippable) reward = _state->skippable->SkipReward();
    if (settings.btnSkip) settings.btnSkip->gameObject().SetActive(reward.has_value());
    if (!reward || !settings.currencyElement) return;
    auto* element = settings.currencyElement;
    std::weak_ptr<platform::Component> alive = element->weak_from_this();
    Widgets::CurrencyElement::State state;
    state.resource = *reward;
    state.currencyState = GoodsState::CanBuy;
    RunDetached([element, alive, state = std::move(state), token] {
        return PrefixAfterSetup(element, alive, state, token);
    });
}

void ChooseRewardPopup::SetupRerollButton() {
    auto* rerollable = _state->rerollable;
    const bool shown = rerollable && rerollable->CanReroll();
    // The spacer changes width along with the advert button, so the row is laid out for the
    // buttons that are on show.
    if (settings.rectDivideBtnAd)
        settings.rectDivideBtnAd->SetSizeWithCurrentAnchors(platform::RectAxis::Horizontal,
                                                            shown ? kSpacerWithAdvert : kSpacerWithoutAdvert);
    if (settings.btnWatchAd) settings.btnWatchAd->gameObject().SetActive(shown);
    if (shown && settings.rerollAmountText)
        settings.rerollAmountText->SetText(FillCounter(
            settings.rerollAmountTextFormat, rerollable->MaxRerollTimes() - rerollable->CurrentRerollTimes(),
            rerollable->MaxRerollTimes()));
}

platform::Task<> ChooseRewardPopup::SetupTitleAsync(platform::CancellationToken token) {
    auto text = co_await LocalizeUtility::GetLocalizeStringAsync("RetentionUILocalize",
                                                                 TitleKey(_state->rewardType), token);
    if (settings.textTitle) settings.textTitle->SetText(std::move(text));
}

// Sets up a currency only if the state lists it and the layout has an element for it. Otherwise
// that element keeps what it showed before.
platform::Task<> ChooseRewardPopup::SetupCurrenciesAsync(platform::CancellationToken token) {
    std::vector<platform::Task<>> setups;
    const auto& currencies = _state->playerInventoryCurrencies;
    if (auto it = currencies.find(CurrencyType::Coin);
        it != currencies.end() && settings.coinInventoryElement)
        setups.push_back(
            SetupRunCurrencyAsync(*settings.coinInventoryElement, CurrencyType::Coin, it->second, token));
    if (auto it = currencies.find(CurrencyType::PerkGem);
        it != currencies.end() && settings.gemPerkInventoryElement)
        setups.push_back(SetupRunCurrencyAsync(*settings.gemPerkInventoryElement, CurrencyType::PerkGem,
                                               it->second, token));
    co_await platform::WhenAll(std::move(setups));
}

// Starts the staggered flights and returns at once. Completion does not mean that the cards can be
// tapped; each unlocks itself when its own flight ends.
platform::Task<> ChooseRewardPopup::ShowAsync(platform::CancellationToken) {
    for (size_t i = 0; i < items.size(); ++i) items[i]->FlyIn(FlyInDelay(i));
    co_return;
}

// Replaces the content of an open popup: setup hides and refills the cards, then show flies them
// in. The linked token also stops this if the popup is destroyed midway.
platform::Task<> ChooseRewardPopup::RefreshAsync(std::shared_ptr<Navigation::Popup::IPopupState> state,
                                                 platform::CancellationToken token) {
    auto linked =
        platform::CancellationTokenSource::CreateLinkedTokenSource({token, GetDestroyCancellationToken()});
    co_await SetupAsync(std::move(state), linked.Token());
    co_await ShowAsync(linked.Token());
}

platform::Task<> ChooseRewardPopup::RefreshAsync(std::shared_ptr<State> state,
                                                 platform::CancellationToken token) {
    // The cast selects the overload that takes the interface. Passing the concrete pointer on
    // would call this same function again without end.
    co_await RefreshAsync(std::static_pointer_cast<Navigation::Popup::IPopupState>(std::move(state)), token);
}

void ChooseRewardPopup::Send(std::vector<int32_t> options) {
    // A second tap before the controller answered would claim the next reward unseen.
    if (_answered || !_state || !_state->selectorAsync) return;
    // Set before the selector is started, so that even a tap or callback arriving during that call
    // finds the popup already answered.
    _answered = true;
    // The selector is taken out of the state first, because the answer may lead to a refresh that
    // replaces _state while the call is still running.
    auto* selector = _state->selectorAsync;
    RunDetached([selector, options = std::move(options)] { return SendTo(selector, options); });
}

void ChooseRewardPopup::OnClickClaim() {
    if (!_state) return;
    // Sends every position without needing a pick: three tokens give {0, 1, 2}.
    if (_isSelectAll) {
        std::vector<int32_t> all;
        const auto n = _state->hasSelectionTokens ? _state->hasSelectionTokens->SelectionTokens().size() : 0;
        for (size_t i = 0; i < n; ++i) all.push_back(static_cast<int32_t>(i));
        Send(std::move(all));
        return;
    }
    // The grey look is not relied on to block the tap, so the missing choice is caught here.
    // Returning before Send keeps the one answer available.
    if (_currentIndex == -1) {
        platform::Console::Log("The current index is out of range");
        return;
    }
    Send({_currentIndex});
}

// An empty list stands for "none taken". It goes through Send, so it uses up the same single
// answer as a claim.
void ChooseRewardPopup::OnClickSkip() {
    Send({});
}

void ChooseRewardPopup::OnClickWatchAd() {
    if (!_state || !_state->rerollable) return;
    auto* rerollable = _state->rerollable;
    // The reroll is cancelled when the popup is destroyed, not when the tap handler returns.
    auto token = GetDestroyCancellationToken();
    // A refused reroll shows nothing here.
    RunDetached([rerollable, token] { return IgnoreResult(rerollable->RerollAsync(token)); });
}

void ChooseRewardPopup::OnClickInventory() {
    if (_state && _state->onClickPlayerInventory) _state->onClickPlayerInventory();
}

// Keeps at most one card chosen. With card 1 chosen, a tap on card 2 shrinks 1, enlarges 2 and
// stores 2; another tap on 2 stores -1 and greys the claim button.
void ChooseRewardPopup::OnClickItem(int32_t index) {
    if (index < 0 || static_cast<size_t>(index) >= items.size()) return;
    if (settings.btnClaim) settings.btnClaim->gameObject().SetActive(true);
    if (_currentIndex == index) {
        _currentIndex = -1;
        if (settings.btnClaim) settings.btnClaim->SetGrayscale(true);
        items[static_cast<size_t>(index)]->ShowMotionSelected(false);
        return;
    }
    if (_currentIndex >= 0 && static_cast<size_t>(_currentIndex) < items.size())
        items[static_cast<size_t>(_currentIndex)]->ShowMotionSelected(false);
    _currentIndex = index;
    items[static_cast<size_t>(index)]->ShowMotionSelected(true);
    if (settings.btnClaim) settings.btnClaim->SetGrayscale(false);
}

// Finds the card for each option, using every card at most once, so equal tokens lead to different
// cards. For options A, A and cards A, B, A the result is 0 and 2. An option with no match is left
// out, so the result can be shorter than the input.
std::vector<int32_t> ChooseRewardPopup::CardsShowing(const std::vector<SelectionToken>& options) const {
    std::vector<int32_t> cards;
    std::vector<bool> taken(items.size(), false);
    for (const auto& option : options) {
        for (size_t i = 0; i < items.size(); ++i) {
            // Inactive cards still hold the token of an earlier reward and would match by mistake,
            // so they are passed over.
            if (taken[i] || !items[i]->gameObject().activeSelf() || !(items[i]->Token() == option)) continue;
            taken[i] = true;
            cards.push_back(static_cast<int32_t>(i));
            break;
        }
    }
    return cards;
}

// Flies the icons of the matching cards to the given position, all at once, and ends when the last
// flight is done. Cards without a sprite or an icon are left out.
platform::Task<> ChooseRewardPopup::ShowTrailRewardAsync(const std::vector<SelectionToken>& options,
                                                         platform::Vector3 position,
                                                         platform::CancellationToken token) {
    if (options.empty()) co_return;
    std::vector<platform::Task<>> trails;
    for (int32_t index : CardsShowing(options)) {
        ItemRewardElement* card = items[static_cast<size_t>(index)];
        auto sprite = card->CurrentIcon();
        auto* icon = card->RectIcon();
        if (!sprite || !icon) continue;
        trails.push_back(IgnoreFlown(FlyGoodsAsync(std::move(sprite), icon->position(), position, 0, token)));
    }
    co_await platform::WhenAll(std::move(trails));
}

// The same trail, aimed at the inventory button. The bounce waits for the flights, so the button
// reacts to icons that have arrived; it also runs when no card matched.
platform::Task<> ChooseRewardPopup::ShowTrailRewardAsync(const std::vector<SelectionToken>& options,
                                                         platform::CancellationToken token) {
    if (options.empty() || !settings.btnInventory) co_return;
    auto* button = &settings.btnInventory->transform();
    co_await ShowTrailRewardAsync(options, button->position(), token);
    co_await BounceInventoryAsync(*button, token);
}

platform::RectTransform* ChooseRewardPopup::GetRewardContainerRect() {
    return settings.scrollRect ? platform::AsRect(&settings.scrollRect->gameObject()) : nullptr;
}

platform::RectTransform* ChooseRewardPopup::GetFirstRewardIconRect() {
    return items.empty() ? nullptr : items.front()->RectIcon();
}

// Calls the description's icon handler directly, without a pointer event. Does nothing if there
// are no cards or the first has no description.
void ChooseRewardPopup::ClickFirstRewardIcon() {
    if (!items.empty() && items.front()->settings.description)
        items.front()->settings.description->OnClickItemIcon();
}

// Copies the settings and the card list but not the state, the choice or the answered flag. The
// copied list still points at the original's cards until RemapReferences has run.
std::shared_ptr<platform::Component> ChooseRewardPopup::Clone() const {
    auto copy = std::make_shared<ChooseRewardPopup>();
    copy->settings = settings;
    copy->items = items;
    return copy;
}

void ChooseRewardPopup::RemapReferences(const platform::CloneMap& map) {
    settings.textTitle = map.MapComponent(settings.textTitle);
    settings.scrollRect = map.MapComponent(settings.scrollRect);
    settings.itemPrefab = map.MapComponent(settings.itemPrefab);
    settings.itemContainer = MapRect(map, settings.itemContainer);
    settings.positionShowItem = MapRect(map, settings.positionShowItem);
    settings.currencyElement = map.MapComponent(settings.currencyElement);
    settings.coinInventoryElement = map.MapComponent(settings.coinInventoryElement);
    settings.gemPerkInventoryElement = map.MapComponent(settings.gemPerkInventoryElement);
    settings.btnSkip = map.MapComponent(settings.btnSkip);
    settings.btnInventory = map.MapComponent(settings.btnInventory);
    settings.btnClaim = map.MapComponent(settings.btnClaim);
    settings.btnWatchAd = map.MapComponent(settings.btnWatchAd);
    settings.rerollAmountText = map.MapComponent(settings.rerollAmountText);
    settings.rectDivideBtnAd = MapRect(map, settings.rectDivideBtnAd);
    // Taken by reference so that the list entries themselves are replaced, not a local copy of
    // each pointer.
    for (auto*& card : items) card = map.MapComponent(card);
}

}  // namespace Game::StageEventPopups
