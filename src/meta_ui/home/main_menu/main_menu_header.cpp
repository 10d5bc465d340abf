/*
 * Fills the main menu's top strip and keeps it current. MainMenuHeader starts its children in
 * InitializeAsync, binds currencies, energy and the player block in SetupAsync, and switches those
 * groups on and off by flags in ShowAsync. Changes in energy and experience arrive through
 * observable inventory counters, and each component holds a single subscription that it disposes
 * before taking a new one. Taps come back from the currency elements as tooltip callbacks and end
 * in a popup, a toast or the top-up shortcut.
 */
#include "meta_ui/home/main_menu/main_menu_header.h"

#include <utility>

#include "config/types/meta_resource_kinds.h"
#include "config/types/resource_type.h"
#include "meta/economy/inventories_api.h"
#include "meta/energy/stamina_api.h"
#include "meta/notification/noti_system.h"
#include "meta/progression/experiences_api.h"
#include "meta/progression/tutorials_api.h"
#include "meta_ui/home/main_menu/motion_elements.h"
#include "navigation/empty.h"
#include "platform/scene/game_object.h"
#include "platform/tasks/detached.h"
#include "platform/tasks/when_all.h"
#include "platform/tween/tween_manager.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "run/mode/ports/toast_notification.h"
#include "run/services/ports/popup_controller.h"
#include "run/services/ports/service_port.h"
#include "widgets/currency_element.h"
#include "widgets/observable_economy.h"
#include "widgets/ui_utils.h"

namespace Game::MetaUI::Home {
namespace {

using Noti = RetentionLayer::Notification::NotiSystem;
using Key = RetentionLayer::Economy::Inventories::ObservableKey;

// Gives null when the inventory has no entry under this type and id. Both callers test for that
// and then stay unsubscribed until their next setup.
std::shared_ptr<Noti::Counter> CounterOf(ResourceType type, int32_t id) {
    auto& resources = Noti::Inventories::ObservableResources();
    auto it = resources.find(Key(type, Id(id)));
    return it == resources.end() ? nullptr : it->second;
}

void ShowRect(platform::RectTransform* rect, bool on) {
    if (rect) rect->gameObject().SetActive(on);
}

}  // namespace

// ---- PlayerInfoElement

platform::Task<> PlayerInfoElement::SetupAsync(State state, platform::CancellationToken) {
    if (textPlayerName) textPlayerName->SetText(state.data.displayName);
    UpdatePlayerLevel(RetentionLayer::Experiences::API::GetAccountLevelInfo());
    // The old subscription goes before the lookup, so a repeated setup never leaves two callbacks
    // on the bar, and a missing counter leaves IsSubscribed false. OnDisable drops the
    // subscription as well, and only this method takes it again, so the block needs another setup
    // after it has been hidden.
    _disposable.Dispose();
    if (auto counter = CounterOf(ResourceType::Experience, 0))
        _disposable = counter->Subscribe([this](int32_t value) { OnChangeEXP(value); });
    co_return;
}

// Sets the bar at once, without a tween, which suits a first fill; OnChangeEXP animates later
// changes. The range is fixed at 0 to 1 because GetExpGap is used as the filled fraction of the
// bar.
void PlayerInfoElement::UpdatePlayerLevel(const GameSystem::LevelInfo& levelInfo) {
    if (textPlayerLevel)
        textPlayerLevel->SetText(
            Widgets::UIUtils::FormattedLevelNumberWithPrefix(static_cast<float>(levelInfo.level)));
    if (sliderPlayerLevel) {
        sliderPlayerLevel->SetMinValue(0);
        sliderPlayerLevel->SetMaxValue(1);
        sliderPlayerLevel->SetValue(levelInfo.GetExpGap());
    }
}

void PlayerInfoElement::OnChangeEXP(int32_t) {
    const auto info = RetentionLayer::Experiences::API::GetAccountLevelInfo();
    if (sliderPlayerLevel) {
        auto* slider = sliderPlayerLevel;
        // A tween still running from an earlier gain is stopped first, otherwise two tweens would
        // write the same slider. The new one starts from wherever the bar stands, so quick gains
        // join up without a jump.
        platform::Tweens::Kill(slider);
        auto bar = platform::Tweens::To([slider] { return slider->value(); },
                                        [slider](float v) { slider->SetValue(v); }, info.GetExpGap(),
                                        kBarTweenDuration);
        // The target is what the next Kill(slider) finds this tween by. The link ties the tween to
        // the slider's object, which matters because both lambdas hold a raw pointer to the
        // slider.
        bar->SetTarget(slider);
        bar->SetLink(&slider->gameObject());
    }
    // The level text changes at once and does not wait for the bar.
    if (textPlayerLevel)
        textPlayerLevel->SetText(
            Widgets::UIUtils::FormattedLevelNumberWithPrefix(static_cast<float>(info.level)));
}

// Copies the references but not the subscription, so a clone follows nothing until its own
// SetupAsync. Until RemapReferences has run, the copied pointers still name the source's children.
std::shared_ptr<platform::Component> PlayerInfoElement::Clone() const {
    auto copy = std::make_shared<PlayerInfoElement>();
    copy->textPlayerName = textPlayerName;
    copy->textPlayerLevel = textPlayerLevel;
    copy->sliderPlayerLevel = sliderPlayerLevel;
    return copy;
}

void PlayerInfoElement::RemapReferences(const platform::CloneMap& map) {
    textPlayerName = map.MapComponent(textPlayerName);
    textPlayerLevel = map.MapComponent(textPlayerLevel);
    sliderPlayerLevel = map.MapComponent(sliderPlayerLevel);
}

// ---- ContainerHeaderNotis

platform::Task<Quendar::Core::Result<>> ContainerHeaderNotis::InitializeAsync(platform::CancellationToken) {
    // Initialising again replaces the subscription instead of adding a second one.
    _disposable.Dispose();
    _disposable =
        Noti::EnergyRecharge::HasDailyPackProperty().Subscribe([this](bool on) { UpdateNotiEnergy(on); });
    co_return Quendar::Core::Result<>::Ok();
}

void ContainerHeaderNotis::UpdateNotiEnergy(bool value) {
    if (imageNotiEnergy) imageNotiEnergy->SetActive(value);
}

std::shared_ptr<platform::Component> ContainerHeaderNotis::Clone() const {
    auto copy = std::make_shared<ContainerHeaderNotis>();
    copy->imageNotiEnergy = imageNotiEnergy;
    return copy;
}

void ContainerHeaderNotis::RemapReferences(const platform::CloneMap& map) {
    // This field is a game object and not a component, hence Map where the other references use
    // MapComponent.
    imageNotiEnergy = map.Map(imageNotiEnergy);
}

// ---- MainMenuHeader

std::string MainMenuHeader::StaminaText(int32_t amount) {
    // The capacity is read on every call, so a changed capacity shows with the next text written.
    // With a capacity of 30, an amount of 35 gives "35/30".
    const float capacity =
        RetentionLayer::StaminaAPI::GetStaminaCapacity(RetentionLayer::StaminaType::Energy);
    return Widgets::UIUtils::FormattedStaminaNumber(static_cast<float>(amount), capacity);
}

platform::Task<> MainMenuHeader::InitializeAsync(platform::CancellationToken token) {
    std::vector<platform::Task<>> started;
    // Turns a task with a Result into a plain one so that all of them fit one list. The Result is
    // dropped: an element that reports failure does not stop the header's initialisation. The task
    // is taken by value so that the coroutine's frame owns it.
    auto ignore = [](platform::Task<Quendar::Core::Result<>> t) -> platform::Task<> {
        (void)co_await std::move(t);
    };
    if (staminaElement) started.push_back(ignore(staminaElement->InitializeAsync(token)));
    for (auto* element : economyElements)
        if (element) started.push_back(ignore(element->InitializeAsync(token)));
    if (containerHeaderNotis) started.push_back(ignore(containerHeaderNotis->InitializeAsync(token)));
    co_await platform::WhenAll(std::move(started));
}

platform::Task<> MainMenuHeader::SetupAsync(platform::CancellationToken token) {
    // Cancelled by the caller's token or by the destruction of this header, whichever comes first.
    // The source is a local that lives until WhenAll has finished.
    auto linked =
        platform::CancellationTokenSource::CreateLinkedTokenSource({token, GetDestroyCancellationToken()});
    std::vector<platform::Task<>> started;
    const RetentionLayer::CurrencyType currencies[] = {RetentionLayer::CurrencyType::Gold,
                                                       RetentionLayer::CurrencyType::Diamond};
    // The position in the list decides the currency. The size test keeps a list with fewer than
    // two elements from being read past its end.
    for (size_t i = 0; i < 2 && i < economyElements.size(); ++i) {
        auto* element = economyElements[i];
        if (!element) continue;
        element->gameObject().SetActive(true);
        Widgets::CurrencyElement::State state;
        // The currency's enum value serves as the resource id here, and OnClickShop casts that id
        // back to the enum, so the two must stay in step.
        state.resource = Resource::Currency(
            currencies[i], RetentionLayer::Economy::Inventories::API::GetResource(
                               ResourceType::Currency, Id(static_cast<int32_t>(currencies[i]))));
        state.currencyState = GoodsState::CanBuy;
        state.onClickTooltip =
            Widgets::CurrencyElement::State::OnClickTooltip::Bind(this, &MainMenuHeader::OnClickShop);
        started.push_back(element->SetupAsync(std::move(state), linked.Token()));
    }
    started.push_back(SetupStaminaAsync(linked.Token()));
    _disposable.Dispose();
    // Later energy changes rewrite only the text; the element's state and tap callback stay as
    // SetupStaminaAsync left them.
    if (auto counter = CounterOf(ResourceType::Stamina, 0))
        _disposable = counter->Subscribe([this](int32_t value) {
            if (staminaElement) staminaElement->SetTextValue(StaminaText(value));
        });
    started.push_back(SetupPlayerInfoAsync(linked.Token()));
    co_await platform::WhenAll(std::move(started));
}

platform::Task<> MainMenuHeader::SetupPlayerInfoAsync(platform::CancellationToken token) {
    if (!playerInfoElement) co_return;
    PlayerInfoElement::State state{accountData ? accountData() : AccountLinks::GetData()};
    co_await playerInfoElement->SetupAsync(std::move(state), token);
}

platform::Task<> MainMenuHeader::SetupStaminaAsync(platform::CancellationToken token) {
    if (!staminaElement) co_return;
    const int32_t amount =
        RetentionLayer::Economy::Inventories::API::GetResource(ResourceType::Stamina, Id(0));
    Widgets::CurrencyElement::State state;
    state.resource = Resource::Stamina(RetentionLayer::StaminaType::Energy, amount);
    state.currencyState = GoodsState::CanBuy;
    state.onClickTooltip =
        Widgets::CurrencyElement::State::OnClickTooltip::Bind(this, &MainMenuHeader::OnClickStamina);
    co_await staminaElement->SetupAsync(std::move(state), token);
    // Written after the element's own setup has finished, so that the text with the capacity is
    // the one that remains.
    staminaElement->SetTextValue(StaminaText(amount));
}

// Each flag is tested as a bit. With Money alone the currencies show while the energy and the
// portrait group go off; hiding the player block disables it, which ends its experience
// subscription.
platform::Task<> MainMenuHeader::ShowAsync(MainMenuFlags flags, platform::CancellationToken) {
    const auto has = [flags](MainMenuFlags f) {
        return (static_cast<uint8_t>(flags) & static_cast<uint8_t>(f)) != 0;
    };
    if (has(MainMenuFlags::Money)) {
        ShowRect(currencyContent, true);
        // Showing also activates each element, including those beyond the two that SetupAsync
        // activates. Hiding switches only the container and leaves the elements' own flags alone.
        for (auto* element : economyElements)
            if (element) element->gameObject().SetActive(true);
    } else {
        ShowRect(currencyContent, false);
    }
    if (staminaElement) staminaElement->gameObject().SetActive(has(MainMenuFlags::Stamina));
    ShowRect(portraitContent, has(MainMenuFlags::Portrait));
    co_return;
}

void MainMenuHeader::OnClickStamina(Resource, Quendar::Core::Utils::ITooltipProcessor*,
                                    Quendar::Core::Utils::ITooltipPointerProcessor*) {
    if (showEnergyRechargePopup) {
        showEnergyRechargePopup();
        return;
    }
    // A click handler cannot await, so the popup runs detached and its failures go to the log. It
    // gets an empty token and is therefore not cancelled along with the header.
    platform::StartLoggingFailures([] {
        return GameSystem::Port<GameSystem::IPopupController>::Get().ShowPopupAsync(
            GameSystem::PopupIndex::EnergyRecharge, Quendar::Navigation::Empty::Instance(), {});
    });
}

void MainMenuHeader::OnClickShop(Resource resource, Quendar::Core::Utils::ITooltipProcessor*,
                                 Quendar::Core::Utils::ITooltipPointerProcessor*) {
    // The tutorial test comes before the shortcut test, so a locked tap shows its toast even when
    // no shortcut is set. Once the tutorial is done, a missing shortcut makes the tap do nothing.
    if (!RetentionLayer::Tutorials::API::IsFinishTutorial(RetentionLayer::TutorialsType::EquipEquipment)) {
        ToastNotification::Show({kUnlockingRequirement, 0.5f, ToastStyle::Box});
        return;
    }
    if (!goToTopUpShop) return;
    const auto currency = static_cast<RetentionLayer::CurrencyType>(resource.id.MainId());
    // The lambda takes a copy of the shortcut and so does not reach back into this header.
    auto go = goToTopUpShop;
    platform::StartLoggingFailures([go, currency] { return go(currency, {}); });
}

// Neither the subscription nor goToTopUpShop is copied. A clone needs its own setup, and the
// shortcut assigned, before a currency tap can open the shop.
std::shared_ptr<platform::Component> MainMenuHeader::Clone() const {
    auto copy = std::make_shared<MainMenuHeader>();
    copy->portraitContent = portraitContent;
    copy->playerInfoElement = playerInfoElement;
    copy->currencyContent = currencyContent;
    copy->staminaElement = staminaElement;
    copy->economyElements = economyElements;
    copy->containerHeaderNotis = containerHeaderNotis;
    return copy;
}

void MainMenuHeader::RemapReferences(const platform::CloneMap& map) {
    portraitContent = MapRect(map, portraitContent);
    playerInfoElement = map.MapComponent(playerInfoElement);
    currencyContent = MapRect(map, currencyContent);
    staminaElement = map.MapComponent(staminaElement);
    // The loop variable is a reference to the pointer, so the entries of the list themselves are
    // replaced.
    for (auto*& element : economyElements) element = map.MapComponent(element);
    containerHeaderNotis = map.MapComponent(containerHeaderNotis);
}

}  // namespace Game::MetaUI::Home
