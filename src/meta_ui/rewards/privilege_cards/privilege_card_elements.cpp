/*
 * Fills and animates the cards of the privilege popup: a free one, a premium one and a monthly one
 * built on the premium. A card is initialised once to bind its button, set up with a state
 * whenever its goods change, and then either slid in by ShowAsync or put in place by CompleteShow.
 * The base keeps the state and writes the price on the button, so the derived cards put "Claim"
 * there only after the base has run. Parts are checked for being alive before use, which lets a
 * layout leave some out.
 */
#include "meta_ui/rewards/privilege_cards/privilege_card_elements.h"

#include <utility>

#include "kit/localization/g_localizer.h"
#include "kit/localization/localize_utility.h"
#include "meta/time/timer.h"
#include "meta/time/timer_countdown.h"
#include "meta_ui/rewards/privilege_cards/card_remap.h"
#include "platform/scene/game_object.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/when_all.h"
#include "platform/tween/tween_manager.h"
#include "platform/tween/ui_tweens.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "widgets/base_lock_element.h"
#include "widgets/button_general.h"
#include "widgets/economy_element.h"

namespace Game::Frontend::UI::Popup {
namespace {

using Quendar::Core::Result;

// Being no template, this overload wins for a GameObject pointer; the template below serves
// components, which are switched through their object.
void ShowCardPart(platform::GameObject* object, bool on) {
    if (platform::IsAlive(object)) object->SetActive(on);
}

bool CardRectAlive(const platform::RectTransform* rect) {
    return rect && platform::IsAlive(&rect->gameObject());
}

template <class T>
void ShowCardPart(T* component, bool on) {
    if (platform::IsAlive(component)) component->gameObject().SetActive(on);
}

// A missing icon completes at once, so callers can await every slot without checking.
platform::Task<> InitializeCardIcon(Widgets::EconomyElement* icon, platform::CancellationToken token) {
    if (platform::IsAlive(icon)) (void)co_await icon->InitializeAsync(std::move(token));
}

// Expects a live icon, which both callers check first. The resource is taken by value, so it stays
// valid while the setup is suspended.
platform::Task<> SetupCardIcon(Widgets::EconomyElement* icon, int32_t index, Resource resource,
                               platform::CancellationToken token) {
    auto state = std::make_shared<const Widgets::EconomyElementState>(index, std::move(resource));
    co_await icon->SetupAsync(std::move(state), std::move(token));
}

}  // namespace

// ---- PrivilegeText ----

platform::Task<> PrivilegeText::SetupAsync(State state, platform::CancellationToken token) {
    _state = std::move(state);
    if (platform::IsAlive(claimedElement))
        claimedElement->ActiveObjects(HasStyle(_state.style, Style::Claimed));
    if (platform::IsAlive(goldElement)) goldElement->ActiveObjects(HasStyle(_state.style, Style::Gold));
    // A copy, so a later setup that replaces _state cannot change the key during the wait. The
    // claimed and gold marks are already set by then and do not depend on the text arriving.
    const std::string key = _state.description;
    std::string localized =
        co_await Quendar::Core::GLocalizer::GetAsync(LocalizeUtility::RETENTION_UI, key, std::move(token));
    // Checked only here, after the wait, as the text may have been destroyed during it.
    if (platform::IsAlive(text)) text->SetText(std::move(localized));
}

// ---- BasePrivilegeCardElement ----

platform::Task<Result<>> BasePrivilegeCardElement::InitializeAsync(platform::CancellationToken) {
    // The action reads _state at the click, so binding it once is enough: each later setup changes
    // what the button buys.
    if (platform::IsAlive(btnBuy)) btnBuy->SetAction(this, [this] { OnClickBuy(); });
    co_return Result<>::Ok();
}

// With isShowMotion the card is left transparent at its start position until ShowAsync or
// CompleteShow brings it in; otherwise it stands at rest at once.
void BasePrivilegeCardElement::SetupBase(State state) {
    _state = std::move(state);
    if (isShowMotion) {
        // The old motion is ended before the pose is written, or its next frame would move the
        // card away from it again.
        if (_sequence) _sequence->Kill();
        _sequence.reset();
        if (CardRectAlive(rectContent)) {
            platform::Tweens::Kill(rectContent);
            rectContent->SetAnchoredPosition(kStartPosition);
        }
        if (platform::IsAlive(alphaContent)) {
            platform::Tweens::Kill(alphaContent);
            alphaContent->SetAlpha(0);
        }
    } else {
        CompleteShow();
    }
    if (platform::IsAlive(btnBuy)) btnBuy->SetTitle(_state.price);
}

// Not a coroutine: the work is done by the time the call returns, and the task is already
// complete.
platform::Task<> BasePrivilegeCardElement::SetupAsync(State state, platform::CancellationToken) {
    SetupBase(std::move(state));
    return platform::CompletedTask();
}

// Moves the card from wherever it stands, so the slide is seen only if SetupBase has put it at the
// start position first. A motion still running is replaced.
platform::Task<> BasePrivilegeCardElement::ShowAsync(float delay, platform::CancellationToken token) {
    if (_sequence) _sequence->Kill();
    _sequence = platform::Tweens::Sequence();
    if (CardRectAlive(rectContent)) {
        auto move = platform::Tweens::AnchorPos(rectContent, {0, 0}, kMoveDuration);
        move->SetEase(platform::Ease::OutBack);
        _sequence->Join(move);
    }
    if (platform::IsAlive(alphaContent))
        _sequence->Join(platform::Tweens::Fade(alphaContent, 1, kFadeDuration));
    // Set on the sequence and not on its parts, so slide and fade wait together.
    _sequence->SetDelay(delay);
    _sequence->SetLink(&gameObject());
    // A local reference keeps the awaited sequence alive if SetupBase or CompleteShow resets the
    // member in the meantime.
    auto sequence = _sequence;
    co_await sequence->AwaitCompletion(std::move(token));
}

// Jumps to the same end that ShowAsync moves to, position 0 and alpha 1. It may be called with or
// without a motion running.
void BasePrivilegeCardElement::CompleteShow() {
    if (_sequence) _sequence->Kill();
    _sequence.reset();
    if (CardRectAlive(rectContent)) {
        platform::Tweens::Kill(rectContent);
        rectContent->SetAnchoredPosition({0, 0});
    }
    if (platform::IsAlive(alphaContent)) {
        platform::Tweens::Kill(alphaContent);
        alphaContent->SetAlpha(1);
    }
}

// Buying and claiming both come through here: the handler receives the pack's id alone, and
// without a handler a click does nothing.
void BasePrivilegeCardElement::OnClickBuy() {
    if (_state.onBuyPack) _state.onBuyPack(_state.packId);
}

bool BasePrivilegeCardElement::IsProductAvailable() const {
    return _state.instantGoods.goodsState == GoodsState::CanBuy;
}

bool BasePrivilegeCardElement::IsDailyRewardAvailable() const {
    return _state.dailyGoods.goodsState == GoodsState::CanBuy;
}

// ---- FreeCardElement ----

platform::Task<Result<>> FreeCardElement::InitializeAsync(platform::CancellationToken token) {
    auto icon = InitializeCardIcon(economyElement, token);
    auto base = BasePrivilegeCardElement::InitializeAsync(token);
    co_await std::move(icon);
    (void)co_await std::move(base);
    co_return Result<>::Ok();
}

platform::Task<> FreeCardElement::SetupAsync(State state, platform::CancellationToken token) {
    // Stopped in either case, since the claimable branch below only hides the timer and a
    // countdown from an earlier setup would run on.
    if (platform::IsAlive(timerCountdown)) timerCountdown->StopTime();
    // Read before SetupBase, which moves the state away; from there on only _state may be used.
    const bool claimable = state.dailyGoods.goodsState == GoodsState::CanBuy;
    if (!claimable) {
        if (platform::IsAlive(btnBuy)) btnBuy->SetGrayscale(true);
        ShowCardPart(noti, false);
        if (platform::IsAlive(timerCountdown)) {
            ShowCardPart(timerCountdown, true);
            const auto left = RetentionLayer::Timers::Timer::GetToEndOfTheDayTimeSpan();
            // The time left in the day in seconds: 6 h 30 min gives 23400.
            const float seconds = static_cast<float>(std::chrono::duration<double>(left).count());
            timerCountdown->StartTime(seconds, seconds);
        }
    } else {
        if (platform::IsAlive(btnBuy)) btnBuy->SetGrayscale(false);
        ShowCardPart(noti, true);
        ShowCardPart(timerCountdown, false);
    }
    SetupBase(std::move(state));
    if (platform::IsAlive(economyElement)) {
        economyElement->ActiveTick(!claimable);
        // The table's check keeps a free card from having no daily reward.
        if (!_state.dailyGoods.item.empty())
            co_await SetupCardIcon(economyElement, 0, _state.dailyGoods.item.front(), token);
    }
    // Has to follow SetupBase, which has written the price on the button.
    if (claimable && platform::IsAlive(btnBuy)) btnBuy->SetTitle("Claim");
}

// ---- PremiumCardElement ----

platform::Task<Result<>> PremiumCardElement::InitializeAsync(platform::CancellationToken token) {
    // The icons' work is cancelled by the caller's token or by the card's own destruction,
    // whichever comes first.
    auto linked =
        platform::CancellationTokenSource::CreateLinkedTokenSource({token, GetDestroyCancellationToken()});
    std::vector<platform::Task<>> icons;
    for (auto* icon : instantRewards) icons.push_back(InitializeCardIcon(icon, linked.Token()));
    for (auto* icon : dailyRewards) icons.push_back(InitializeCardIcon(icon, linked.Token()));
    co_await platform::WhenAll(std::move(icons));
    co_return co_await BasePrivilegeCardElement::InitializeAsync(token);
}

// The x of icon k in a row of n centred on 0, measured to the icon's middle. With E for the size
// and S for the spacing, n = 3 starts at -(3E + 2S) / 2 + E / 2 = -(E + S), so the icons stand at
// -(E + S), 0 and E + S; a single icon stands at 0. Callers keep k below n.
float PremiumCardElement::RowX(size_t n, size_t k) {
    const float count = static_cast<float>(n);
    const float x0 = -(count * ELEMENT_SIZE + (count - 1) * SPACING) / 2 + ELEMENT_SIZE / 2;
    return x0 + (ELEMENT_SIZE + SPACING) * static_cast<float>(k);
}

platform::Task<> PremiumCardElement::SetupAsync(State state, platform::CancellationToken token) {
    co_await BasePrivilegeCardElement::SetupAsync(std::move(state), token);
    // The two flags give three looks. Not owned: the price, marked inactive. Owned with a reward
    // waiting: "Claim", without the sold-out cover. Owned with nothing to claim: the sold-out
    // cover.
    const bool owned = _state.instantGoods.goodsState == GoodsState::OutOfStock;
    const bool claimable = _state.dailyGoods.goodsState == GoodsState::CanBuy;
    if (!owned) {
        ShowCardPart(goSoldout, false);
        if (platform::IsAlive(textActive)) textActive->SetText(kInactive);
    } else {
        ShowCardPart(goSoldout, !claimable);
        if (platform::IsAlive(textActive)) textActive->SetText(kActive);
        if (claimable && platform::IsAlive(btnBuy)) btnBuy->SetTitle("Claim");
    }

    auto linked =
        platform::CancellationTokenSource::CreateLinkedTokenSource({token, GetDestroyCancellationToken()});
    std::vector<platform::Task<>> setups;
    const size_t g = _state.goldPrivilege.size();
    const size_t n = _state.normalPrivilege.size();
    for (size_t i = 0; i < privilegeTexts.size(); ++i) {
        PrivilegeText* line = privilegeTexts[i];
        if (!platform::IsAlive(line)) continue;
        if (i >= g + n) {
            line->gameObject().SetActive(false);
            continue;
        }
        PrivilegeText::State text;
        if (i < g) {
            text.description = _state.goldPrivilege[i];
            // Styles are flags: an owned gold line carries both, and PrivilegeText tests each on
            // its own.
            text.style = owned ? PrivilegeText::Style::Gold | PrivilegeText::Style::Claimed
                               : PrivilegeText::Style::Gold;
        } else {
            text.description = _state.normalPrivilege[i - g];
            text.style = owned ? PrivilegeText::Style::Claimed : PrivilegeText::Style::None;
        }
        line->gameObject().SetActive(true);
        setups.push_back(line->SetupAsync(std::move(text), linked.Token()));
    }
    // The rows are ticked by different rules: the instant rewards once the card is owned, the
    // daily ones whenever there is none to claim.
    setups.push_back(SetupElementsAsync(_state.instantGoods.item, instantRewards, owned, linked.Token()));
    setups.push_back(SetupElementsAsync(_state.dailyGoods.item, dailyRewards, !claimable, linked.Token()));
    co_await platform::WhenAll(std::move(setups));
}

// The lists are taken by value, so this coroutine has its own copies even if _state is replaced
// while it waits.
platform::Task<> PremiumCardElement::SetupElementsAsync(std::vector<Resource> resources,
                                                        std::vector<Widgets::EconomyElement*> icons,
                                                        bool isTick, platform::CancellationToken token) {
    auto linked =
        platform::CancellationTokenSource::CreateLinkedTokenSource({token, GetDestroyCancellationToken()});
    const size_t n = resources.size();
    std::vector<platform::Task<>> setups;
    for (size_t k = 0; k < icons.size(); ++k) {
        Widgets::EconomyElement* icon = icons[k];
        if (!platform::IsAlive(icon)) continue;
        if (k >= n) {
            icon->gameObject().SetActive(false);
            continue;
        }
        icon->gameObject().SetActive(true);
        icon->ActiveTick(isTick);
        setups.push_back(SetupCardIcon(icon, static_cast<int32_t>(k), resources[k], linked.Token()));
        // The row is centred for the n resources, so hidden icons leave no gap. Positions are set
        // before the wait below and do not depend on the icons' setups finishing.
        platform::AsRect(&icon->gameObject())->SetAnchoredPosition({RowX(n, k), 0});
    }
    co_await platform::WhenAll(std::move(setups));
}

// ---- MonthlyCardElement ----

platform::Task<> MonthlyCardElement::SetupAsync(State state, platform::CancellationToken token) {
    // The timer's parts are filled before the base setup because the state is moved into it.
    const bool bought = state.instantGoods.goodsState != GoodsState::CanBuy;
    if (platform::IsAlive(timerElement)) timerElement->ActiveObjects(!bought);
    if (platform::IsAlive(textTimer)) textTimer->SetText(std::to_string(state.daysRemaining));
    co_await PremiumCardElement::SetupAsync(std::move(state), std::move(token));
}

// ---- Copies ----

using PrivilegeCardParts::CardRemap;

// The copy still points at the original's parts until RemapReferences turns them to its own.
// _state is not copied, so a copy needs its own setup.
std::shared_ptr<platform::Component> PrivilegeText::Clone() const {
    auto copy = std::make_shared<PrivilegeText>();
    copy->text = text;
    copy->claimedElement = claimedElement;
    copy->goldElement = goldElement;
    return copy;
}

void PrivilegeText::RemapReferences(const platform::CloneMap& map) {
    CardRemap(map, text);
    CardRemap(map, claimedElement);
    CardRemap(map, goldElement);
}

// Carries over the references set by the layout; the state and any running motion stay with the
// original. A new reference has to be added both here and in RemapReferences, or the copy would
// lack it or go on driving the original's part.
void BasePrivilegeCardElement::CopyTo(BasePrivilegeCardElement& copy) const {
    copy.rectContent = rectContent;
    copy.alphaContent = alphaContent;
    copy.btnBuy = btnBuy;
}

void BasePrivilegeCardElement::RemapReferences(const platform::CloneMap& map) {
    CardRemap(map, rectContent);
    CardRemap(map, alphaContent);
    CardRemap(map, btnBuy);
}

std::shared_ptr<platform::Component> FreeCardElement::Clone() const {
    auto copy = std::make_shared<FreeCardElement>();
    CopyTo(*copy);
    copy->economyElement = economyElement;
    copy->noti = noti;
    copy->timerCountdown = timerCountdown;
    return copy;
}

void FreeCardElement::RemapReferences(const platform::CloneMap& map) {
    BasePrivilegeCardElement::RemapReferences(map);
    CardRemap(map, economyElement);
    CardRemap(map, noti);
    CardRemap(map, timerCountdown);
}

// Shared by the premium and monthly Clone, so a premium reference added here reaches both kinds.
void PremiumCardElement::CopyPremiumTo(PremiumCardElement& copy) const {
    CopyTo(copy);
    copy.privilegeTexts = privilegeTexts;
    copy.instantRewards = instantRewards;
    copy.dailyRewards = dailyRewards;
    copy.goSoldout = goSoldout;
    copy.textActive = textActive;
    copy.recrIconCard = recrIconCard;
}

std::shared_ptr<platform::Component> PremiumCardElement::Clone() const {
    auto copy = std::make_shared<PremiumCardElement>();
    CopyPremiumTo(*copy);
    return copy;
}

// Each level remaps its own references after its base's. The three lists are remapped element by
// element, keeping their order, which matters because lines and icons are matched to data by
// index.
void PremiumCardElement::RemapReferences(const platform::CloneMap& map) {
    BasePrivilegeCardElement::RemapReferences(map);
    CardRemap(map, privilegeTexts);
    CardRemap(map, instantRewards);
    CardRemap(map, dailyRewards);
    CardRemap(map, goSoldout);
    CardRemap(map, textActive);
    CardRemap(map, recrIconCard);
}

// Without an override of its own, a monthly card would be copied as a plain premium one and lose
// its timer.
std::shared_ptr<platform::Component> MonthlyCardElement::Clone() const {
    auto copy = std::make_shared<MonthlyCardElement>();
    CopyPremiumTo(*copy);
    copy->timerElement = timerElement;
    copy->textTimer = textTimer;
    return copy;
}

void MonthlyCardElement::RemapReferences(const platform::CloneMap& map) {
    PremiumCardElement::RemapReferences(map);
    CardRemap(map, timerElement);
    CardRemap(map, textTimer);
}

}  // namespace Game::Frontend::UI::Popup
