/*
 * Shows a trade of one offered item for one received item, or a choosing layout when no item is
 * offered yet. InitializeAsync wires the buttons that keep the same action; SetupAsync takes the
 * state, resets the visuals and picks the layout; ShowAsync animates from that reset pose, so it
 * has to follow SetupAsync. The popup does not trade by itself: clicks are passed to the callbacks
 * held in the state. Clone and RemapReferences together make a copy that works on its own parts.
 */
#include "stage_event_ui/trading_item_popup.h"

#include <utility>
#include <vector>

#include "kit/localization/localize_utility.h"
#include "kit/ui/ui_utils.h"
#include "platform/scene/game_object.h"
#include "platform/tasks/detached.h"
#include "platform/tasks/when_all.h"
#include "platform/tween/tween_manager.h"
#include "platform/tween/ui_tweens.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "run/entities/item_entity.h"
#include "stage_event_ui/popup_frame.h"
#include "stage_event_ui/popup_state_cast.h"
#include "widgets/button_general.h"
#include "widgets/item_description_element.h"

namespace Game::StageEventPopups {

namespace {

// The trade button's two handlers, each bound under its own key so one can replace the other.
constexpr char kAddKey = 0;
// Only the addresses matter. Both constants hold 0, but two separate objects have different
// addresses, so the keys stay distinct.
constexpr char kTradeKey = 0;

}  // namespace

// The comparison is strict: giving rarity 3 for 2 is a loss, 3 for 3 is not. If either record is
// missing the answer is false and no warning shows.
bool TradingItemPopup::LosesRarity(const SelectionToken& from, const SelectionToken& to) {
    const auto given = FindItemRecord(from.configId);
    const auto received = FindItemRecord(to.configId);
    if (!given || !received) return false;
    return static_cast<int>(received->rarity) < static_cast<int>(given->rarity);
}

platform::Task<Quendar::Core::Result<>> TradingItemPopup::InitializeAsync(platform::CancellationToken token) {
    using Quendar::Core::Utils::UIUtils;
    // Ends the cards' initialisation when the caller cancels or the popup is destroyed, whichever
    // comes first.
    auto linked =
        platform::CancellationTokenSource::CreateLinkedTokenSource({token, GetDestroyCancellationToken()});
    // The cards are not awaited, so this method can finish before they do, and a failing card is
    // logged instead of failing the popup.
    for (auto* card : {settings.fromItem, settings.toItem})
        if (card) platform::LogFailures(IgnoreResult(card->InitializeAsync(linked.Token()))).Forget();
    if (settings.btnHide) UIUtils::Inject(*settings.btnHide, this, [this] { Close(); });
    // The trade button is missing here because its action depends on the state; SetupAsync binds
    // it.
    for (auto* button : {settings.btnChange, settings.btnAdd})
        if (button) UIUtils::Inject(*button, this, [this] { OnClickAddItem(); });
    co_return co_await BasePopup::InitializeAsync(token);
}

// Puts the popup into the pose ShowAsync starts from. Each target's tweens are killed before its
// value is set, since a running tween would overwrite that value on a later frame.
void TradingItemPopup::SetupMotion() {
    for (auto* group : {settings.alphaPopup, settings.alphaFromItem}) {
        if (!group) continue;
        platform::Tweens::Kill(group);
        group->SetAlpha(0);
    }
    auto* toRect = settings.toItem ? settings.toItem->settings.rectContent : nullptr;
    for (auto* rect : {settings.rectFromItem, toRect}) {
        if (!rect) continue;
        platform::Tweens::Kill(rect);
        rect->SetLocalScale({0, 0, 0});
        // Both sides start at the trade button, and ShowAsync moves them to anchored (0, 0), so
        // they seem to fly out of it.
        if (settings.btnTrade) rect->SetPosition(settings.btnTrade->transform().position());
    }
    if (auto* group = settings.toItem ? settings.toItem->settings.alphaContent : nullptr) {
        platform::Tweens::Kill(group);
        group->SetAlpha(0);
    }
    if (auto* arrow = settings.imageArrow) {
        platform::Tweens::Kill(arrow);
        arrow->SetColor({0, 0, 0, 0});
    }
}

platform::Task<> TradingItemPopup::SetupAsync(std::shared_ptr<Navigation::Popup::IPopupState> state,
                                              platform::CancellationToken token) {
    auto& own = StateAs<State>(state);
    // This pointer shares ownership with the incoming state but has the concrete type, which keeps
    // the state alive for later clicks.
    _popupState = std::shared_ptr<State>(state, &own);
    SetupMotion();
    if (settings.perkCollection) settings.perkCollection->SetActive(false);
    // An empty offered token selects the choosing layout: the offered card, Change button and
    // warning are hidden, and the Add button is shown.
    const bool choosing = own.fromItem == SelectionToken::Empty;
    if (settings.warningObject)
        settings.warningObject->SetActive(!choosing && LosesRarity(own.fromItem, own.toItem));
    if (settings.fromItem) settings.fromItem->gameObject().SetActive(!choosing);
    if (settings.btnChange) settings.btnChange->gameObject().SetActive(!choosing);
    if (settings.btnAdd) settings.btnAdd->gameObject().SetActive(choosing);
    if (auto* trade = settings.btnTrade) {
        if (auto* rect = dynamic_cast<platform::RectTransform*>(&trade->transform()))
            rect->SetAnchoredPosition({choosing ? kChoosingButtonX : kTradeButtonX, kButtonY});
        if (choosing) {
            // The popup can be set up again in the other layout, so the previous handler is
            // removed first; otherwise one click could run both.
            trade->RemoveAction(&kTradeKey).SetAction(&kAddKey, [this] { OnClickAddItem(); });
        } else {
            trade->RemoveAction(&kAddKey).SetAction(&kTradeKey, [this] { OnClickTradeItem(); });
        }
        // The title may arrive after the popup is gone. The raw button pointer is used only if the
        // popup can still be locked and is alive.
        std::weak_ptr<platform::Component> alive = weak_from_this();
        LocalizeUtility::GetLocalizeStringAsync(LocalizeUtility::RETENTION_UI,
                                                choosing ? "add_item" : "trade_item",
                                                [trade, alive](const std::string& title) {
                                                    if (auto self = alive.lock(); self && self->IsAlive())
                                                        trade->SetTitle(title);
                                                });
    }
    // Holds two tasks for a trade but one when choosing, as there is no offered item to show.
    std::vector<platform::Task<>> cards;
    if (!choosing && settings.fromItem)
        cards.push_back(settings.fromItem->SetupAsync(-1, own.fromItem, token));
    if (settings.toItem) cards.push_back(settings.toItem->SetupAsync(-1, own.toItem, token));
    co_await platform::WhenAll(std::move(cards));
}

// Starts the animations and returns without waiting for them, so the popup counts as shown while
// they still run.
platform::Task<> TradingItemPopup::ShowAsync(platform::CancellationToken) {
    if (auto* group = settings.alphaPopup)
        platform::Tweens::Fade(group, 1, kShowFade)->SetEase(platform::Ease::OutQuad);
    // An earlier sequence would drive the same cards as the new one.
    if (_show) _show->Kill();
    _show = platform::Tweens::Sequence();
    _show->SetLink(&gameObject());
    if (auto* arrow = settings.imageArrow)
        _show->Insert(kArrowDelay, platform::Tweens::ColorTo(arrow, {1, 1, 1, 1}, kArrowDuration));
    // The offered side moves also in the choosing layout, its card hidden.
    struct Side {
        platform::RectTransform* rect;
        platform::CanvasGroup* alpha;
        float delay;
    };
    const Side sides[] = {
        {settings.rectFromItem, settings.alphaFromItem, 0},
        {settings.toItem ? settings.toItem->settings.rectContent : nullptr,
         settings.toItem ? settings.toItem->settings.alphaContent : nullptr, kReceivedSideDelay},
    };
    // Fade, scale and move are inserted at the same delay and run side by side; the item curve
    // shapes only the move. A missing part is skipped.
    for (const auto& side : sides) {
        if (side.alpha) _show->Insert(side.delay, platform::Tweens::Fade(side.alpha, 1, kSideDuration));
        if (side.rect) {
            _show->Insert(side.delay, platform::Tweens::Scale(side.rect, 1, kSideDuration));
            auto move = platform::Tweens::AnchorPos(side.rect, {0, 0}, kSideDuration);
            move->SetEase(settings.itemAnimationCurve);
            _show->Insert(side.delay, move);
        }
    }
    co_return;
}

platform::Task<> TradingItemPopup::HideAsync(platform::CancellationToken token) {
    if (auto* group = settings.alphaPopup) {
        // The show fade may still be running on this group and would pull the alpha back towards
        // 1.
        platform::Tweens::Kill(group);
        auto fade = platform::Tweens::Fade(group, 0, kHideFade);
        fade->SetEase(platform::Ease::OutQuad);
        // The fade is not cut short: only the popup's destruction ends the wait early.
        co_await fade->AwaitCompletion(GetDestroyCancellationToken());
    }
    co_await BasePopup::HideAsync(token);
}

void TradingItemPopup::OnClickAddItem() {
    // Buttons are wired before any state arrives, so a click without a state or callback does
    // nothing.
    if (_popupState && _popupState->requestFromItem) _popupState->requestFromItem();
}

void TradingItemPopup::OnClickTradeItem() {
    // The flag is worked out at the click, from the state as it is then: true when an item is
    // offered.
    if (_popupState && _popupState->process)
        _popupState->process(_popupState->fromItem != SelectionToken::Empty);
}

std::shared_ptr<platform::Component> TradingItemPopup::Clone() const {
    auto copy = std::make_shared<TradingItemPopup>();
    // The copied pointers still lead to the original's parts until RemapReferences runs. The state
    // and the running sequence are not carried over.
    copy->settings = settings;
    return copy;
}

// A new object or component reference in settings needs a line here, or a copy would move and hide
// the original's part.
void TradingItemPopup::RemapReferences(const platform::CloneMap& map) {
    settings.alphaPopup = map.MapComponent(settings.alphaPopup);
    settings.rectFromItem = MapRect(map, settings.rectFromItem);
    settings.alphaFromItem = map.MapComponent(settings.alphaFromItem);
    settings.fromItem = map.MapComponent(settings.fromItem);
    settings.toItem = map.MapComponent(settings.toItem);
    settings.perkCollection = map.Map(settings.perkCollection);
    settings.warningObject = map.Map(settings.warningObject);
    settings.imageArrow = map.MapComponent(settings.imageArrow);
    settings.btnAdd = map.MapComponent(settings.btnAdd);
    settings.btnHide = map.MapComponent(settings.btnHide);
    settings.btnChange = map.MapComponent(settings.btnChange);
    settings.btnTrade = map.MapComponent(settings.btnTrade);
}

}  // namespace Game::StageEventPopups
