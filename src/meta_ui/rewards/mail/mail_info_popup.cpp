/*
 * Fills the popup that shows one mail, and the reward cells inside it. SetupAsync keeps a copy of
 * the state, writes the texts, chooses between the claim and close buttons and sizes the
 * description, then hands the goods to ContainerMailReward. That container turns each resource
 * into a MailRewardElementState, from which MailRewardElement sets its tick. A click on claim goes
 * out through the selector carried in the state, so the popup changes neither mail nor wallet
 * itself.
 */
#include "meta_ui/rewards/mail/mail_info_popup.h"

#include <utility>

#include "kit/ui/ui_utils.h"
#include "meta/time/timer.h"
#include "navigation/common/popup_tweening.h"
#include "platform/exception.h"
#include "platform/scene/game_object.h"
#include "platform/tasks/detached.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"
#include "widgets/ui_utils.h"

namespace Game::Frontend::UI::Popup {
namespace {

void ShowMailPart(platform::Component* part, bool on) {
    if (platform::IsAlive(part)) part->gameObject().SetActive(on);
}

// Server texts are shown as typed, never read as markup.
void SetDetailText(platform::Text* text, const std::string& value) {
    if (!platform::IsAlive(text)) return;
    text->SetRichText(false);
    text->SetText(value);
}

}  // namespace

platform::Task<> MailRewardElement::SetupAsync(Game::Widgets::EconomyElementStatePtr state,
                                               platform::CancellationToken token) {
    // The state is passed as a copy because it is read again after the await. The tick is set
    // last, on top of what the base set up; a state of another type leaves the tick untouched.
    co_await EconomyElement::SetupAsync(state, std::move(token));
    if (auto* reward = dynamic_cast<const MailRewardElementState*>(state.get()))
        ActiveTick(reward->isClaimed);
}

std::shared_ptr<platform::Component> MailRewardElement::Clone() const {
    auto copy = std::make_shared<MailRewardElement>();
    copy->settings = settings;
    return copy;
}

platform::Task<> ContainerMailReward::SetupMailAsync(MailState state, platform::CancellationToken token) {
    // The flag is stored before the base call, because the base takes a plain
    // ContainerEconomyState and the claimed flag is cut off in that conversion.
    // ReloadResourcesState receives that base state and can learn the flag from this field alone.
    _isClaimed = state.isClaimed;
    return ContainerEconomy::SetupAsync(std::move(state), std::move(token));
}

// Builds one cell state per resource, in order, with the resource's position as its index. A
// claimed mail with three resources gives indices 0, 1 and 2, all with isClaimed true. Without a
// stored flag the result is an empty list, not a null one.
void ContainerMailReward::ReloadResourcesState(const State& state) {
    auto states = std::make_shared<std::vector<Game::Widgets::EconomyElementStatePtr>>();
    if (_isClaimed) {
        const auto click = Game::Widgets::EconomyElementState::OnClickCallback::Bind(
            this, &ContainerEconomy::OnClickResource);
        for (size_t i = 0; i < state.Resources.size(); ++i)
            states->push_back(std::make_shared<const MailRewardElementState>(
                static_cast<int32_t>(i), state.Resources[i], click, state.hideTooltipResource, *_isClaimed));
    }
    _elementStates = std::move(states);
    // The flag serves one reload, so a later mail cannot inherit the claimed mark of an earlier
    // one; SetupMailAsync sets it again.
    _isClaimed.reset();
}

std::shared_ptr<platform::Component> ContainerMailReward::Clone() const {
    auto copy = std::make_shared<ContainerMailReward>();
    copy->settings = settings;
    return copy;
}

platform::Task<Quendar::Core::Result<>> MailInfoPopup::InitializeAsync(platform::CancellationToken token) {
    using Quendar::Core::Utils::UIUtils;
    UIUtils::Inject(*buttonHide, this, [this] { Close(); });
    UIUtils::Inject(*buttonClose, this, [this] { Close(); });
    UIUtils::Inject(*buttonClaimAll, this, [this] { OnClickClaimAll(); });
    (void)co_await containerMailReward->InitializeAsync(token);
    co_return co_await BasePopup::InitializeAsync(std::move(token));
}

platform::Task<> MailInfoPopup::SetupAsync(std::shared_ptr<Navigation::Popup::IPopupState> state,
                                           platform::CancellationToken token) {
    // A null state, a state of another type and a state without a mail all end in the same
    // exception, thrown before any widget is touched. The code below can then use the mail without
    // checks.
    auto* typed = dynamic_cast<State*>(state.get());
    if (!typed || !typed->Mail)
        platform::Throw(platform::ExceptionKind::InvalidCast, "The mail detail popup's state holds no mail");
    _state = *typed;
    popupTweening->Setup();
    const Mail& mail = *_state->Mail;
    // The clock is read once, so the sent and expiry texts are worked out from the same moment.
    const auto now = RetentionLayer::Timers::Timer::Instance().Now();
    SetDetailText(textTitle, mail.title);
    SetDetailText(textSender, mail.sender);
    textTimer->SetText(Game::Widgets::UIUtils::FormattedMailSent(now - mail.sentTime));
    textExpire->SetText(Game::Widgets::UIUtils::FormattedMailExpired(mail.GetRemainingTime(now)));
    // A mail without goods has nothing to claim: the close button takes the claim button's place
    // and the reward container is left out of the setup. The container must be switched off before
    // SetupDescription, which gives its height to the text.
    if (mail.resources.empty()) {
        ShowMailPart(buttonClaimAll, false);
        ShowMailPart(buttonClose, true);
        if (platform::IsAlive(containerRewards)) containerRewards->SetActive(false);
        SetupDescription();
        co_return;
    }
    const bool claimed = mail.Is(Mail::States::Claimed);
    ShowMailPart(buttonClaimAll, !claimed);
    ShowMailPart(buttonClose, claimed);
    if (platform::IsAlive(containerRewards)) containerRewards->SetActive(true);
    // Runs after the container is switched on, since the height depends on it, and before the
    // await, so the text does not wait for the reward cells.
    SetupDescription();
    co_await containerMailReward->SetupMailAsync(ContainerMailRewardState(claimed, true, mail.resources),
                                                 std::move(token));
}

// Sizes the text area to the room left by the rewards. With a reward container 200 high, the area
// is 516 while the container is active and 716 while it is not; a text that needs 600 scrolls in
// the first case and fits in the second.
void MailInfoPopup::SetupDescription() {
    if (!_state || !_state->Mail) return;
    const std::string& text = _state->Mail->description;
    SetDetailText(textDescription, text.empty() ? std::string(DEFAULT_EMPTY_STRING) : text);
    auto* scrollRect = platform::AsRect(&scrollRectDescription->gameObject());
    float height = CONTAINER_DESCRIPTION_HEIGHT;
    if (platform::IsAlive(containerRewards) && !containerRewards->activeSelf())
        height += platform::AsRect(containerRewards)->size().y;
    scrollRect->SetSizeWithCurrentAnchors(platform::RectAxis::Vertical, height);
    // Read after the new text is set, because the preferred height follows from the text.
    scrollRectDescription->settings().vertical = textDescription->preferredHeight() > height;
    // In scroll rects 1 is the top, so a reused popup does not open at the previous mail's scroll
    // position.
    scrollRectDescription->SetVerticalNormalizedPosition(1);
}

platform::Task<> MailInfoPopup::ShowAsync(platform::CancellationToken token) {
    co_await popupTweening->Show(token);
    co_await BasePopup::ShowAsync(std::move(token));
}

platform::Task<> MailInfoPopup::HideAsync(platform::CancellationToken token) {
    return BasePopup::HideAsync(std::move(token));
}

// Does nothing without a mail or a selector. The selector and the id are copied into the task, so
// the claim does not depend on the popup or its state while it runs.
void MailInfoPopup::OnClickClaimAll() {
    if (!_state || !_state->Mail || !_state->ClaimSelector) return;
    auto selector = _state->ClaimSelector;
    const int32_t id = _state->Mail->id;
    platform::StartLoggingFailures([selector, id] { return selector->SelectAsync({id}, {}); });
}

// The copied pointers still refer to the original's widgets until RemapReferences replaces them.
// The mail state is not copied, so a clone ignores claim clicks until its own SetupAsync. A new
// widget field belongs in both methods.
std::shared_ptr<platform::Component> MailInfoPopup::Clone() const {
    auto copy = std::make_shared<MailInfoPopup>();
    copy->popupTweening = popupTweening;
    copy->textTitle = textTitle;
    copy->textSender = textSender;
    copy->textTimer = textTimer;
    copy->textExpire = textExpire;
    copy->scrollRectDescription = scrollRectDescription;
    copy->textDescription = textDescription;
    copy->containerRewards = containerRewards;
    copy->containerMailReward = containerMailReward;
    copy->buttonClaimAll = buttonClaimAll;
    copy->buttonClose = buttonClose;
    copy->buttonHide = buttonHide;
    return copy;
}

void MailInfoPopup::RemapReferences(const platform::CloneMap& map) {
    popupTweening = map.MapComponent(popupTweening);
    textTitle = map.MapComponent(textTitle);
    textSender = map.MapComponent(textSender);
    textTimer = map.MapComponent(textTimer);
    textExpire = map.MapComponent(textExpire);
    scrollRectDescription = map.MapComponent(scrollRectDescription);
    textDescription = map.MapComponent(textDescription);
    containerRewards = map.Map(containerRewards);
    containerMailReward = map.MapComponent(containerMailReward);
    buttonClaimAll = map.MapComponent(buttonClaimAll);
    buttonClose = map.MapComponent(buttonClose);
    buttonHide = map.MapComponent(buttonHide);
}

}  // namespace Game::Frontend::UI::Popup
