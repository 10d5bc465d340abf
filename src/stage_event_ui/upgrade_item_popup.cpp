/*
 * Runs the dialog for one item upgrade and the panel that announces a refund. SetupAsync stores
 * the new state, puts the frame, cards and arrow into their hidden start pose and loads their
 * content; ShowAsync animates from that pose, so setup has to come first. A press on the upgrade
 * button passes the stored index to the state's controller and does not wait for the outcome.
 * Answers come back through the failed panel, the refund panel and the cost update, with the
 * panels taken from two pools that keep them for reuse. Linked components may be null, in which
 * case their part is skipped.
 */
#include "stage_event_ui/upgrade_item_popup.h"

#include <charconv>
#include <utility>

#include "kit/addresses/icon_size.h"
#include "kit/addresses/resource_utils.h"
#include "kit/localization/localize_utility.h"
#include "kit/ui/ui_utils.h"
#include "platform/console.h"
#include "platform/scene/game_object.h"
#include "platform/tasks/detached.h"
#include "platform/tasks/when_all.h"
#include "platform/tween/tween_manager.h"
#include "platform/tween/ui_tweens.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"
#include "run/entities/item_entity.h"
#include "stage_event_ui/popup_frame.h"
#include "stage_event_ui/popup_state_cast.h"
#include "widgets/currency_element.h"
#include "widgets/item_description_element.h"
#include "widgets/item_icon_element.h"
#include "widgets/perk_icon_element.h"

namespace Game::StageEventPopups {

namespace {

std::string GeneralNumber(float value) {
    // The shortest text that reads back as the same float: 62.5 stays 62.5, 70 is 70.
    char buffer[32];
    // Without a format or precision, to_chars picks the shortest exact form and ignores the
    // locale. It writes no terminator, so the string is cut at the returned end. Where scientific
    // form is shorter it wins: 100 stays "100", but 100000 becomes "1e+05".
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    return std::string(buffer, end);
}

// The address and the weak pointer are taken by value because the coroutine still needs its
// parameters after the caller's have gone.
platform::Task<> LoadIconInto(platform::Image* image, std::string address,
                              std::weak_ptr<platform::Component> alive) {
    auto sprite = co_await Widgets::LoadSpriteByAddress(address);
    // The owner may have been destroyed while the sprite loaded, so it is locked again before the
    // raw image pointer is used. A load that yields no sprite leaves the current picture in place.
    if (auto self = alive.lock(); self && self->IsAlive() && image && sprite)
        image->SetSprite(std::move(sprite));
}

}  // namespace

// ---- the refund panel ----

platform::Task<> ReturnPanel::SetupAsync(State state, platform::CancellationToken token) {
    // "Return" is the panel's own word; the colour runs to the end of the line.
    if (currencyText) currencyText->SetText("Return <#99E357>" + std::to_string(state.returnCurrency.amount));
    // The loads are gathered first and awaited together, so the two icons do not wait for one
    // another. A missing icon component just adds no task.
    std::vector<platform::Task<>> both;
    if (perkIcon)
        both.push_back(perkIcon->SetupAsync(Widgets::PerkIconElement::State(1, state.perkId, -1), token));
    if (currencyIcon) {
        std::string address;
        // A currency without an icon is logged and leaves the address empty, so the amount and the
        // perk icon still appear.
        try {
            address = ResourceUtils::Economy::GetIconEconomy(state.returnCurrency, Size::X256);
        } catch (const std::exception& e) {
            platform::Console::Error(std::string("The refund has no icon: ") + e.what());
        }
        // This load takes no cancellation token; the weak pointer to the panel is what stops a
        // late sprite from being applied.
        if (!address.empty()) both.push_back(LoadIconInto(currencyIcon, address, weak_from_this()));
    }
    co_await platform::WhenAll(std::move(both));
}

// The copied pointers still refer to the source panel's children. The clone is ready for use only
// after RemapReferences has run on it.
std::shared_ptr<platform::Component> ReturnPanel::Clone() const {
    auto copy = std::make_shared<ReturnPanel>();
    CopyBaseTo(*copy);
    copy->currencyText = currencyText;
    copy->currencyIcon = currencyIcon;
    copy->perkIcon = perkIcon;
    return copy;
}

// Base references are remapped along with the panel's own three. A pointer left out here would
// keep the clone writing into the source's objects.
void ReturnPanel::RemapReferences(const platform::CloneMap& map) {
    RemapBase(map);
    currencyText = map.MapComponent(currencyText);
    currencyIcon = map.MapComponent(currencyIcon);
    perkIcon = map.MapComponent(perkIcon);
}

// ---- the popup ----

std::string UpgradeItemPopup::SuccessRateLine(const std::string& label, float rate) {
    // The rate is already a percentage and is not scaled: 62.5 gives "62.5%". The upgrade store's
    // test cuts the fixed text before the number by its length, 9 characters for the colour tag
    // and 10 for the colon, closing tag and space, so a change of markup must be carried over
    // there.
    return "<#FFD490>" + label + ":</color> " + GeneralNumber(rate) + "%";
}

platform::Task<Quendar::Core::Result<>> UpgradeItemPopup::InitializeAsync(platform::CancellationToken token) {
    // The cards' initialisation stops on the caller's token or on the popup's destruction,
    // whichever comes first.
    auto linked =
        platform::CancellationTokenSource::CreateLinkedTokenSource({token, GetDestroyCancellationToken()});
    // Card initialisation runs detached with its failures logged, so a slow or failing card
    // neither delays the popup nor changes the result returned below, which is the base class's.
    for (auto* card : {settings.fromItem, settings.toItem})
        if (card) platform::LogFailures(IgnoreResult(card->InitializeAsync(linked.Token()))).Forget();
    if (settings.btnHide) Quendar::Core::Utils::UIUtils::Inject(*settings.btnHide, this, [this] { Close(); });
    if (settings.btnUpgrade)
        Quendar::Core::Utils::UIUtils::Inject(*settings.btnUpgrade, this, [this] { OnClickUpgrade(); });
    co_return co_await BasePopup::InitializeAsync(token);
}

platform::Task<> UpgradeItemPopup::SetupAsync(std::shared_ptr<Navigation::Popup::IPopupState> state,
                                              platform::CancellationToken token) {
    if (auto* group = settings.alphaPopup) {
        // A fade still running from an earlier show or hide would overwrite the alpha set next, so
        // it is killed first.
        platform::Tweens::Kill(group);
        group->SetAlpha(0);
    }
    auto& own = StateAs<State>(state);
    // The aliasing constructor shares ownership with the incoming pointer while pointing at the
    // derived state, so no second owner count is created.
    _popupState = std::shared_ptr<State>(state, &own);
    // The rate is read when the label arrives, from the state current then.
    std::weak_ptr<platform::Component> alive = weak_from_this();
    // The request is not tied to the token and its callback holds a raw this, so the weak pointer
    // guards against a label that arrives after the popup is gone.
    LocalizeUtility::GetLocalizeStringAsync(
        LocalizeUtility::RETENTION_UI, "success_rate", [this, alive](const std::string& label) {
            if (auto self = alive.lock(); !self || !self->IsAlive()) return;
            if (settings.textDes && _popupState)
                settings.textDes->SetText(SuccessRateLine(label, _popupState->upgradableItem.SuccessRate));
        });
    const auto& item = _popupState->upgradableItem.ItemEntity;
    if (!item)
        platform::Throw(platform::ExceptionKind::InvalidOperation, "The upgrade popup's offer holds no item");
    // The next rank is shown as it is; the services never offer an item at its highest rank.
    auto current = SelectionToken::FromItemConfigId(item->configId, item->rank, -1, false);
    // An item at rank 2 is shown as 2 on the left card and 3 on the right.
    auto upgraded = SelectionToken::FromItemConfigId(item->configId, item->rank + 1, -1, false);
    // The start pose is set before the loads are awaited, so the cards are already hidden while
    // their content arrives.
    SetupMotion();
    std::vector<platform::Task<>> all;
    if (settings.fromItem) all.push_back(settings.fromItem->SetupAsync(0, current, token));
    if (settings.toItem) all.push_back(settings.toItem->SetupAsync(0, upgraded, token));
    all.push_back(UpdateCostAsync(_popupState->cost, _popupState->upgradeState, token));
    co_await platform::WhenAll(std::move(all));
}

void UpgradeItemPopup::SetupMotion() {
    // Both cards shrink to nothing at the upgrade button's place, from where ShowAsync flies them
    // to their anchors. The button's world position is used because an anchored position would
    // depend on the parent. Old tweens are killed before each value is written, or they would go
    // on moving the card away from its start.
    for (auto* card : {settings.fromItem, settings.toItem}) {
        if (!card) continue;
        if (auto* rect = card->settings.rectContent) {
            platform::Tweens::Kill(rect);
            rect->SetLocalScale({0, 0, 0});
            if (settings.btnUpgrade) rect->SetPosition(settings.btnUpgrade->transform().position());
        }
        if (auto* group = card->settings.alphaContent) {
            platform::Tweens::Kill(group);
            group->SetAlpha(0);
        }
    }
    if (auto* arrow = settings.imageArrow) {
        platform::Tweens::Kill(arrow);
        arrow->SetColor({0, 0, 0, 0});
    }
}

platform::Task<> UpgradeItemPopup::ShowAsync(platform::CancellationToken) {
    if (auto* group = settings.alphaPopup) platform::Tweens::Fade(group, 1, kFade);
    // Showing twice without this would leave two sequences driving the same cards and arrow.
    if (_show) _show->Kill();
    _show = platform::Tweens::Sequence();
    _show->SetLink(&gameObject());
    if (auto* arrow = settings.imageArrow)
        _show->Insert(kArrowDelay, platform::Tweens::ColorTo(arrow, {1, 1, 1, 1}, kArrowDuration));
    // With the constants, the first card moves from 0 to 0.5 s, the second from 0.15 to 0.65 s,
    // and the arrow fades in from 0.45 to 0.95 s. The delay grows even when a card is null, so the
    // remaining card keeps its own time slot.
    float delay = 0;
    for (auto* card : {settings.fromItem, settings.toItem}) {
        if (card) {
            if (auto* group = card->settings.alphaContent)
                _show->Insert(delay, platform::Tweens::Fade(group, 1, kCardDuration));
            if (auto* rect = card->settings.rectContent) {
                _show->Insert(delay, platform::Tweens::Scale(rect, 1, kCardDuration));
                auto move = platform::Tweens::AnchorPos(rect, {0, 0}, kCardDuration);
                move->SetEase(settings.itemAnimationCurve);
                _show->Insert(delay, move);
            }
        }
        delay += kUpgradedCardDelay;
    }
    // The task completes as soon as the tweens are started; callers that need the final pose have
    // to wait for it themselves.
    co_return;
}

platform::Task<> UpgradeItemPopup::HideAsync(platform::CancellationToken token) {
    // The fade is awaited before the base class hides the popup, otherwise it would vanish at
    // once. Destroying the popup also cancels the wait. Without a canvas group the base hide
    // follows directly.
    if (auto* group = settings.alphaPopup) {
        platform::Tweens::Kill(group);
        auto linked = platform::CancellationTokenSource::CreateLinkedTokenSource(
            {token, GetDestroyCancellationToken()});
        co_await platform::Tweens::Fade(group, 0, kFade)->AwaitCompletion(linked.Token());
    }
    co_await BasePopup::HideAsync(token);
}

template <class Panel>
Panel* UpgradeItemPopup::TakePanel(std::vector<Panel*>& pool, Panel* prefab) {
    // A valid panel is one that is free again after its last showing. The first such panel is
    // reused and moved to the end of its siblings, so it is drawn above panels that are still
    // visible.
    for (auto* panel : pool)
        if (panel && panel->IsValid()) {
            panel->gameObject().SetAsLastSibling();
            return panel;
        }
    // Null tells the caller that no panel can be made; both callers then return an empty sequence,
    // so the service gets a sequence in either case.
    if (!prefab || !settings.rectPanel) return nullptr;
    auto* made = platform::GameObject::Instantiate(&prefab->gameObject(), &settings.rectPanel->gameObject());
    auto* panel = made->template GetComponent<Panel>();
    // The pool grows when all its panels are busy and never shrinks, so its size is the largest
    // overlap seen so far.
    pool.push_back(panel);
    made->SetAsLastSibling();
    return panel;
}

platform::SequencePtr UpgradeItemPopup::ShowFailedPanel() {
    auto* panel = TakePanel(_failedPanels, settings.failedPanelPrefab);
    return panel ? panel->Show() : platform::Tweens::Sequence();
}

platform::SequencePtr UpgradeItemPopup::OnShowReturnPanel(const StageEvents::ReturnPanelState& state) {
    auto* panel = TakePanel(_returnPanels, settings.returnPanelPrefab);
    if (!panel) return platform::Tweens::Sequence();
    auto token = GetDestroyCancellationToken();
    // The state is captured by value, since the caller's reference may not outlast the icon loads.
    // Setup is not awaited: the panel starts showing at once and its icons may arrive during the
    // animation.
    RunDetached([panel, state, token] { return panel->SetupAsync(state, token); });
    return panel->Show();
}

// Serves both the first setup and later updates from the service. Cost and goods state travel
// together, so the element gets the price and its availability in one step.
platform::Task<> UpgradeItemPopup::UpdateCostAsync(const Resource& cost, GoodsState state,
                                                   platform::CancellationToken token) {
    if (!settings.currencyElement) co_return;
    Widgets::CurrencyElement::State shown;
    shown.resource = cost;
    shown.currencyState = state;
    co_await settings.currencyElement->SetupAsync(std::move(shown), token);
}

void UpgradeItemPopup::OnClickUpgrade() {
    if (!_popupState || !_popupState->controller) return;
    // Controller and index are copied out of the state, so a running attempt keeps its target even
    // if the popup is set up again with another offer.
    auto* controller = _popupState->controller;
    const int32_t index = _popupState->selectionIndex;
    // The service reports the outcome itself; a second press starts a second attempt, which it
    // refuses while the first runs. The attempt ends with the popup: a run torn down mid-attempt
    // takes the service with it.
    RunDetached([controller, index, token = GetDestroyCancellationToken()] {
        return IgnoreResult(controller->ExchangeAsync(index, token));
    });
}

// Settings alone are copied. The clone starts without a state, a running sequence or pooled
// panels, so it cannot reuse panels that belong to the source.
std::shared_ptr<platform::Component> UpgradeItemPopup::Clone() const {
    auto copy = std::make_shared<UpgradeItemPopup>();
    copy->settings = settings;
    return copy;
}

// A component pointer added to the settings needs a line here too, or the clone would keep driving
// the source's object. The animation curve is a plain value and needs none.
void UpgradeItemPopup::RemapReferences(const platform::CloneMap& map) {
    settings.alphaPopup = map.MapComponent(settings.alphaPopup);
    settings.fromItem = map.MapComponent(settings.fromItem);
    settings.toItem = map.MapComponent(settings.toItem);
    settings.currencyElement = map.MapComponent(settings.currencyElement);
    settings.imageArrow = map.MapComponent(settings.imageArrow);
    settings.textDes = map.MapComponent(settings.textDes);
    settings.rectPanel = MapRect(map, settings.rectPanel);
    settings.failedPanelPrefab = map.MapComponent(settings.failedPanelPrefab);
    settings.returnPanelPrefab = map.MapComponent(settings.returnPanelPrefab);
    settings.btnHide = map.MapComponent(settings.btnHide);
    settings.btnUpgrade = map.MapComponent(settings.btnUpgrade);
}

}  // namespace Game::StageEventPopups
