/*
 * Lays out a centred row of reward cards, reveals them one after another and lets a tap skip the
 * reveal before a second tap closes the popup. The popup passes each state to the card at the same
 * index, and the card shows either its equipment or its economy element. Initialisation comes
 * first, then setup, which hides the content, then the show, which plays a tween sequence on each
 * card. CompleteShow jumps to the pose in which that sequence ends, so the two must be changed
 * together.
 */
#include "meta_ui/rewards/announcements/daily_reward_popup.h"

#include <algorithm>
#include <utility>

#include "kit/addresses/resource_utils.h"
#include "kit/resources/resources_context.h"
#include "kit/ui/ui_utils.h"
#include "meta_ui/rewards/announcements/popup_state_cast.h"
#include "meta_ui/widgets/equipment_element.h"
#include "platform/assets/assets.h"
#include "platform/console.h"
#include "platform/scene/game_object.h"
#include "platform/tasks/detached.h"
#include "platform/tasks/when_all.h"
#include "platform/tween/ui_tweens.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/sprite_loader.h"
#include "run/mode/ports/toast_notification.h"
#include "widgets/base/ui_operations.h"
#include "widgets/economy_element.h"

namespace Game::Frontend::UI::Popup {

namespace {

// Running tweens are killed first, or they would write their own angle over this one on the next
// frame. At 0 a face is seen in full, at 90 or -90 it is edge-on and invisible. A null rect is
// accepted.
void Turn(platform::RectTransform* rect, float y) {
    if (!rect) return;
    platform::Tweens::Kill(rect);
    rect->SetLocalEulerAngles({0, y, 0});
}

}  // namespace

// ---- DailyRewardElement ----

platform::Task<Quendar::Core::Result<>> DailyRewardElement::InitializeAsync(
    platform::CancellationToken token) {
    // The work stops when the caller cancels or when the card is destroyed, whichever comes first.
    auto linked =
        platform::CancellationTokenSource::CreateLinkedTokenSource({token, GetDestroyCancellationToken()});
    std::vector<platform::Task<>> inits;
    if (platform::IsAlive(settings.economyElement))
        inits.push_back(::Game::Widgets::UIOperations::DropResult(
            settings.economyElement->InitializeAsync(linked.Token())));
    if (platform::IsAlive(settings.equipmentElement))
        inits.push_back(::Game::Widgets::UIOperations::DropResult(
            settings.equipmentElement->InitializeAsync(linked.Token())));
    co_await platform::WhenAll(std::move(inits));
    co_return Quendar::Core::Result<>::Ok();
}

platform::Task<> DailyRewardElement::SetupAsync(State state, platform::CancellationToken token) {
    _state = std::move(state);
    // A reveal left from an earlier showing must stop before the reset, or it would go on moving
    // and fading the content.
    if (_sequence && _sequence->IsActive()) _sequence->Kill();
    if (auto* rect = settings.rectContent) {
        platform::Tweens::Kill(rect);
        // The content waits 600 below its place with alpha 0 until ShowAsync raises it. The angles
        // of the two faces are not touched here; ShowAsync sets them.
        rect->SetAnchoredPosition({0, kRiseFromY});
    }
    if (auto* group = settings.alphaContent) {
        platform::Tweens::Kill(group);
        group->SetAlpha(0);
    }
    std::vector<platform::Task<>> steps;
    // The resource type decides which of the two elements is active, and only that one is set up.
    const bool equipment = _state.resource.type == ResourceType::Equipment;
    if (platform::IsAlive(settings.economyElement))
        settings.economyElement->gameObject().SetActive(!equipment);
    if (platform::IsAlive(settings.equipmentElement))
        settings.equipmentElement->gameObject().SetActive(equipment);
    if (equipment) {
        if (platform::IsAlive(settings.equipmentElement)) {
            MetaUI::Widgets::EquipmentElementState card(
                0, _state.resource, MetaUI::Widgets::EquipmentFlag::None,
                [this](int32_t index, int32_t configId, platform::RectTransform* rect) {
                    OnClickEquipment(index, configId, rect);
                },
                {});
            steps.push_back(settings.equipmentElement->SetupAsync(std::move(card), token));
        }
    } else if (platform::IsAlive(settings.economyElement)) {
        steps.push_back(settings.economyElement->SetupAsync(
            std::make_shared<Widgets::EconomyElementState>(0, _state.resource), token));
    }
    if (settings.frontCard)
        steps.push_back(Quendar::ResourceManagement::ResourcesContext::SetSpriteAsync(
            settings.frontCard, ResourceUtils::GetPrivilegeCardFrontAddress(_state.cardVisualId), token));
    steps.push_back(SetBackAsync(_state.cardVisualId));
    co_await platform::WhenAll(std::move(steps));
}

// The handle stays in _back so that the sprite remains loaded while the images use it; the next
// setup replaces it. Images are tested after the wait because they may have been destroyed
// meanwhile. A failed load is logged and not passed on, so the card still appears with its reward.
platform::Task<> DailyRewardElement::SetBackAsync(int32_t cardVisualId) {
    const std::string address = ResourceUtils::GetPrivilegeCardBackAddress(cardVisualId);
    try {
        _back = platform::Assets::Main().Load<platform::Sprite>(address);
        auto sprite = co_await _back;
        for (auto* image : settings.backCards)
            if (platform::IsAlive(image)) image->SetSprite(sprite);
    } catch (const std::exception&) {
        platform::Console::Error("Error loading key " + address);
    }
}

// Timeline without the delay: the content rises from 0 to 0.65 s and fades in by 0.3 s, rests
// until 0.85 s, the front turns away by 1.00 s and the back turns in by 1.15 s.
platform::Task<> DailyRewardElement::ShowAsync(float delay, platform::CancellationToken token) {
    Turn(settings.rectFrontCard, 0);
    Turn(settings.rectBackCard, -90);
    if (_sequence && _sequence->IsActive()) _sequence->Kill();
    _sequence = platform::Tweens::Sequence();
    _sequence->SetLink(&gameObject());
    float at = 0;
    if (auto* rect = settings.rectContent) {
        auto rise = platform::Tweens::AnchorPos(rect, {0, 0}, 0.65f);
        rise->SetEase(platform::Ease::OutBack);
        _sequence->Insert(0, rise);
    }
    if (auto* group = settings.alphaContent) _sequence->Insert(0, platform::Tweens::Fade(group, 1, 0.3f));
    at = 0.65f + 0.2f;
    if (auto* rect = settings.rectFrontCard) {
        auto turn = platform::Tweens::LocalEulerAngles(rect, {0, 90, 0}, 0.15f);
        turn->SetEase(platform::Ease::Linear);
        _sequence->Insert(at, turn);
    }
    // The back starts at the moment the front is edge-on, so the two faces are never seen together
    // and read as one turning card.
    at += 0.15f;
    if (auto* rect = settings.rectBackCard) {
        auto turn = platform::Tweens::LocalEulerAngles(rect, {0, 0, 0}, 0.15f);
        turn->SetEase(platform::Ease::Linear);
        _sequence->Insert(at, turn);
    }
    // The whole motion lasts 1.15 s whatever parts the card has.
    _sequence->InsertCallback(kRevealDuration, [] {});
    // Delays the sequence as a whole; the starting angles above are set at once, so a waiting card
    // already shows its front.
    _sequence->SetDelay(delay);
    // The local copy keeps this sequence alive during the wait, as a new setup or show may replace
    // _sequence.
    auto sequence = _sequence;
    co_await sequence->AwaitCompletion(token);
}

// Stops the sequence where it is, then writes the end pose by hand: content at 0 with alpha 1,
// front at 90, back at 0. The kill has to come first, or the sequence could overwrite these
// values.
void DailyRewardElement::CompleteShow() {
    if (_sequence && _sequence->IsActive()) _sequence->Kill(false);
    if (auto* rect = settings.rectContent) {
        platform::Tweens::Kill(rect);
        rect->SetAnchoredPosition({0, 0});
    }
    if (auto* group = settings.alphaContent) {
        platform::Tweens::Kill(group);
        group->SetAlpha(1);
    }
    Turn(settings.rectFrontCard, 90);
    Turn(settings.rectBackCard, 0);
}

// The arguments are ignored: a tap on an equipment reward shows the same short message whatever
// the piece.
void DailyRewardElement::OnClickEquipment(int32_t, int32_t, platform::RectTransform*) {
    ToastNotification::Show(IToastNotification::State(kComingSoon, 0.5f, ToastStyle::Box));
}

// Only the settings are copied; state, sequence and back sprite start empty. The copied pointers
// still lead to the source card until RemapReferences has run.
std::shared_ptr<platform::Component> DailyRewardElement::Clone() const {
    auto copy = std::make_shared<DailyRewardElement>();
    copy->settings = settings;
    return copy;
}

// Every pointer in Settings needs a line here, or a cloned card would animate parts of its source.
// Rects are mapped through their game object, the others as components.
void DailyRewardElement::RemapReferences(const platform::CloneMap& map) {
    auto rect = [&](platform::RectTransform*& r) {
        if (r) r = platform::AsRect(map.Map(&r->gameObject()));
    };
    rect(settings.rectFrontCard);
    rect(settings.rectBackCard);
    settings.frontCard = map.MapComponent(settings.frontCard);
    for (auto*& image : settings.backCards) image = map.MapComponent(image);
    rect(settings.rectContent);
    settings.alphaContent = map.MapComponent(settings.alphaContent);
    settings.economyElement = map.MapComponent(settings.economyElement);
    settings.equipmentElement = map.MapComponent(settings.equipmentElement);
}

// ---- DailyRewardPopup ----

platform::Task<Quendar::Core::Result<>> DailyRewardPopup::InitializeAsync(platform::CancellationToken token) {
    if (settings.btnHide)
        Quendar::Core::Utils::UIUtils::Inject(*settings.btnHide, this, [this] { OnClickHide(); });
    if (!_cardsInitialized) {
        // Set before the wait, so a second call that arrives while the cards are still
        // initialising does not bind their taps twice.
        _cardsInitialized = true;
        std::vector<platform::Task<>> inits;
        for (auto* card : settings.elements)
            if (platform::IsAlive(card))
                inits.push_back(::Game::Widgets::UIOperations::DropResult(card->InitializeAsync(token)));
        co_await platform::WhenAll(std::move(inits));
    }
    co_return co_await BasePopup::InitializeAsync(token);
}

platform::Task<> DailyRewardPopup::SetupAsync(std::shared_ptr<Navigation::Popup::IPopupState> state,
                                              platform::CancellationToken token) {
    _state = StateAs<State>(state);
    co_await SetupElementsAsync(token);
}

// Bounds the loops over both lists: seven states on five cards give 5, two states on five cards
// give 2.
size_t DailyRewardPopup::ShownCount() const {
    return std::min(_state.elementStates.size(), settings.elements.size());
}

platform::Task<> DailyRewardPopup::SetupElementsAsync(platform::CancellationToken token) {
    auto linked =
        platform::CancellationTokenSource::CreateLinkedTokenSource({token, GetDestroyCancellationToken()});
    const auto n = static_cast<float>(_state.elementStates.size());
    // Centre of the first card. Three rewards are 3 * 360 + 2 * 24 = 1128 wide, so the centres are
    // -384, 0 and 384; a single reward sits at 0. The count is a float, so n - 1 does not wrap
    // round when there are no rewards.
    float x = -(n * ELEMENT_SIZE + (n - 1) * SPACING) / 2 + ELEMENT_SIZE / 2;
    std::vector<platform::Task<>> setups;
    for (size_t i = 0; i < settings.elements.size(); ++i) {
        DailyRewardElement* card = settings.elements[i];
        if (!platform::IsAlive(card)) continue;
        if (i >= _state.elementStates.size()) {
            // Cards beyond the number of rewards are switched off, and a later setup with more
            // rewards switches them on again.
            card->gameObject().SetActive(false);
            continue;
        }
        card->gameObject().SetActive(true);
        setups.push_back(card->SetupAsync(_state.elementStates[i], linked.Token()));
        platform::AsRect(&card->gameObject())->SetAnchoredPosition({x, 0});
        x += ELEMENT_SIZE + SPACING;
    }
    co_await platform::WhenAll(std::move(setups));
}

// Card i starts i * 0.2 s late, so three cards finish at 0.4 + 1.15 = 1.55 s. The flag covers that
// whole time and tells OnClickHide whether a tap skips or closes.
platform::Task<> DailyRewardPopup::ShowAsync(platform::CancellationToken token) {
    _isShowMotion = true;
    std::vector<platform::Task<>> reveals;
    for (size_t i = 0; i < ShownCount(); ++i)
        reveals.push_back(settings.elements[i]->ShowAsync(static_cast<float>(i) * kStagger, token));
    co_await platform::WhenAll(std::move(reveals));
    _isShowMotion = false;
}

void DailyRewardPopup::OnClickHide() {
    if (_isShowMotion) {
        // Cleared here at once, so that the very next tap closes the popup.
        _isShowMotion = false;
        for (size_t i = 0; i < ShownCount(); ++i) settings.elements[i]->CompleteShow();
        return;
    }
    Close();
}

// The copy's _cardsInitialized is false again, so the clone initialises its own cards.
std::shared_ptr<platform::Component> DailyRewardPopup::Clone() const {
    auto copy = std::make_shared<DailyRewardPopup>();
    copy->settings = settings;
    return copy;
}

// Only the popup's own pointers are mapped here; the pointers inside a card are mapped by the
// card's own method.
void DailyRewardPopup::RemapReferences(const platform::CloneMap& map) {
    for (auto*& card : settings.elements) card = map.MapComponent(card);
    settings.btnHide = map.MapComponent(settings.btnHide);
}

}  // namespace Game::Frontend::UI::Popup
