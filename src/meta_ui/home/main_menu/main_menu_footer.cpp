/*
 * Runs the row of home tabs: which one is current, which are locked, how they widen and narrow,
 * and which show a notification dot. TryOn selects a tab and reports it through the callback,
 * while SwitchMotionToType moves the highlight for a caller that opens the view itself.
 * InitializeAsync must come first, since it stores the lock test, sets up the toggles and starts
 * the notification watch. The dots are recomputed from subscriptions that begin once the talent
 * tree is active and last until Dispose.
 */
#include "meta_ui/home/main_menu/main_menu_footer.h"

#include <string>
#include <utility>

#include "config/types/meta_resource_kinds.h"
#include "meta/economy/inventories_api.h"
#include "meta/equipment/equipments_api.h"
#include "meta/notification/noti_system.h"
#include "meta/progression/features_api.h"
#include "meta_ui/home/main_menu/motion_elements.h"
#include "platform/enums/enum.h"
#include "platform/exception.h"
#include "platform/scene/game_object.h"
#include "platform/tween/tween_manager.h"
#include "platform/tween/ui_tweens.h"
#include "platform/ui/image.h"
#include "platform/ui/layout_element.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_effect.h"
#include "run/mode/ports/toast_notification.h"
#include "widgets/color_utils.h"

namespace Game::MetaUI::Home {
namespace {

namespace Tweens = platform::Tweens;
using Noti = RetentionLayer::Notification::NotiSystem;

constexpr const char* kUnlockingRequirement = "Unlocking Requirement";

// Tweens are killed under both the RectTransform and its Transform base, so neither the scale nor
// the position tween of an earlier change keeps pulling against the new one.
void StopIconTweens(platform::RectTransform* rect) {
    Tweens::Kill(rect);
    Tweens::Kill(static_cast<platform::Transform*>(rect));
}

}  // namespace

// ---- MainMenuFooterToggle

void MainMenuFooterToggle::Init(Quendar::Core::Utils::IToggleGroupAsync<MainMenuFooterType>* group,
                                MainMenuFooterType data) {
    // Read before the base Init runs, so a repeated Init can be told from the first. A repeat
    // binds the group again but leaves the tab's width and selection as they are.
    const bool first = !IsInitialized;
    ButtonToggleAsync::Init(group, data);
    if (!first) return;
    // Starts narrow with a zero duration, so width and icon do not visibly animate on first show.
    Shrink(0);
    SetSelection(false);
}

void MainMenuFooterToggle::SetupState(bool isOn) {
    if (isOn) {
        // The dot is drawn at 0.8 on the selected tab and returns to full size when the tab is
        // left.
        if (notiObject) notiObject->transform().SetLocalScale({0.8f, 0.8f, 0.8f});
        Expand(kSwitchDuration);
        SetSelection(true);
    } else {
        if (notiObject) notiObject->transform().SetLocalScale({1, 1, 1});
        SetSelection(false);
        Shrink(kSwitchDuration);
    }
}

void MainMenuFooterToggle::Expand(float duration) {
    if (textTitle) {
        Tweens::Kill(textTitle);
        auto colour = Tweens::ColorTo(textTitle, Widgets::ColorUtils::ColorToggleByActive().at(true), 0.3f);
        // Delay plus fade end 0.4 s after the call, whatever duration the caller passes for the
        // icon and width.
        colour->SetDelay(0.1f);
    }
    if (rectIcon) {
        StopIconTweens(rectIcon);
        Tweens::Scale(rectIcon, kExpandedIconScale, duration);
        Tweens::AnchorPosY(rectIcon, kExpandedIconY, duration);
    }
    TweenWidth(kExpandedWidth, duration);
}

void MainMenuFooterToggle::Shrink(float duration) {
    if (textTitle) {
        Tweens::Kill(textTitle);
        // The title always fades out quickly, however long the tab takes to narrow.
        Tweens::ColorTo(textTitle, platform::Color::clear(), 0.1f);
    }
    if (rectIcon) {
        StopIconTweens(rectIcon);
        Tweens::Scale(rectIcon, 1, duration);
        Tweens::AnchorPosY(rectIcon, kShrunkIconY, duration);
    }
    TweenWidth(0, duration);
}

void MainMenuFooterToggle::TweenWidth(float to, float duration) {
    if (!layoutElement) return;
    Tweens::Kill(layoutElement);
    auto* element = layoutElement;
    // A negative preferred width means unset, so the tween starts from 0 instead of, say, -1.
    // Otherwise it starts from the present width, so a tab interrupted half-way through widening
    // narrows from there without a jump.
    const float from = element->preferredWidth() < 0 ? 0 : element->preferredWidth();
    auto width = Tweens::Value(from, to, duration, [element](float w) { element->SetPreferredWidth(w); });
    // A plain value tween has no target of its own; setting one is what lets the Kill above find
    // it next time.
    width->SetTarget(element);
    // The setter holds a raw pointer to the element, so the tween is tied to the life of its game
    // object.
    width->SetLink(&element->gameObject());
}

// Changes the look alone. A locked tab is refused in the footer's TryOn, not here.
void MainMenuFooterToggle::SetLock(bool value) {
    if (uiLockEffect) {
        uiLockEffect->SetColorIntensity(value ? kLockIntensity : 0);
        uiLockEffect->SetEffectEnabled(value);
    }
    if (imageLock) imageLock->gameObject().SetActive(value);
}

void MainMenuFooterToggle::SetSelection(bool value) {
    if (rectSelection) rectSelection->gameObject().SetActive(value);
}

void MainMenuFooterToggle::SetNoti(bool value) {
    if (notiObject) notiObject->SetActive(value);
}

// Built on the first call and then kept, so the sprite and world position are those of that
// moment. The returned reference lasts as long as the toggle keeps its cache.
const GameSystem::Features::Provider& MainMenuFooterToggle::Provider() {
    if (!_provider) {
        GameSystem::Features::Provider provider;
        provider.name = platform::EnumName(Data);
        provider.endIconSize = {140, 140};
        // With no image the provider still has its name and end size; icon, start size and
        // position keep their defaults.
        if (imageIcon) {
            provider.icon = imageIcon->sprite();
            if (provider.icon) provider.startIconSize = provider.icon->size();
            provider.targetWorldPosition = imageIcon->gameObject().transform().position();
        }
        _provider = std::move(provider);
    }
    return *_provider;
}

// The cached provider is not copied, so a clone builds one from its own icon and position. The
// pointers refer to the source's objects until RemapReferences replaces them.
std::shared_ptr<platform::Component> MainMenuFooterToggle::Clone() const {
    auto copy = std::make_shared<MainMenuFooterToggle>();
    copy->layoutElement = layoutElement;
    copy->rectSelection = rectSelection;
    copy->rectIcon = rectIcon;
    copy->textTitle = textTitle;
    copy->imageIcon = imageIcon;
    copy->uiLockEffect = uiLockEffect;
    copy->imageLock = imageLock;
    copy->notiObject = notiObject;
    return copy;
}

void MainMenuFooterToggle::RemapReferences(const platform::CloneMap& map) {
    layoutElement = map.MapComponent(layoutElement);
    rectSelection = MapRect(map, rectSelection);
    rectIcon = MapRect(map, rectIcon);
    textTitle = map.MapComponent(textTitle);
    imageIcon = map.MapComponent(imageIcon);
    uiLockEffect = map.MapComponent(uiLockEffect);
    imageLock = map.MapComponent(imageLock);
    notiObject = map.Map(notiObject);
}

// ---- MainMenuFooter

MainMenuFooter::~MainMenuFooter() = default;

// Accepts 0 to kTabCount - 1 and throws otherwise, naming the caller. Some methods call it just
// for that check, so the error names them and not Toggle.
int MainMenuFooter::IndexOf(MainMenuFooterType type, const char* caller) {
    const int index = static_cast<int>(type);
    if (index < 0 || index >= kTabCount)
        platform::Throw(platform::ExceptionKind::Argument,
                        std::string("MainMenuFooter.") + caller + ": " + platform::EnumName(type) + " (" +
                            std::to_string(index) + ") is not a footer tab");
    return index;
}

// Two different failures: a value that is no tab throws Argument, while a valid tab whose slot is
// null or beyond the list throws InvalidOperation.
MainMenuFooterToggle& MainMenuFooter::Toggle(MainMenuFooterType type) {
    const int index = IndexOf(type, "Toggle");
    if (index >= static_cast<int>(footerToggles.size()) || !footerToggles[static_cast<size_t>(index)])
        platform::Throw(platform::ExceptionKind::InvalidOperation,
                        "MainMenuFooter has no toggle for " + platform::EnumName(type));
    return *footerToggles[static_cast<size_t>(index)];
}

platform::Task<> MainMenuFooter::InitializeAsync(std::function<void(MainMenuFooterType)> onClickToggle,
                                                 std::function<bool(MainMenuFooterType)> isLockedToggle,
                                                 platform::CancellationToken) {
    // Stored ahead of the toggles' set-up, because InitToggles asks IsLocked for each tab.
    _isLockedToggle = std::move(isLockedToggle);
    toggles.assign(footerToggles.begin(), footerToggles.end());
    Initialize(std::move(onClickToggle));
    InitializeNotification();
    // No tab is current after set-up, so the first SwitchMotionToType has no old toggle to turn
    // off.
    CurrentType = MainMenuFooterType::None;
    co_return;
}

void MainMenuFooter::InitToggles() {
    for (int i = 0; i < static_cast<int>(footerToggles.size()); ++i) {
        auto* toggle = footerToggles[static_cast<size_t>(i)];
        // A null slot is skipped but still counts, so a gap does not shift the tabs after it.
        if (!toggle) continue;
        const auto tab = ToToggleType(i);
        toggle->Init(this, tab);
        toggle->SetLock(IsLocked(tab));
    }
}

platform::Task<> MainMenuFooter::RefreshAsync(platform::CancellationToken) {
    for (int i = 0; i < static_cast<int>(footerToggles.size()); ++i)
        if (auto* toggle = footerToggles[static_cast<size_t>(i)]) toggle->SetLock(IsLocked(ToToggleType(i)));
    co_return;
}

// Refreshes one tab's lock from the current feature state; it neither selects the tab nor forces
// it open.
void MainMenuFooter::ActiveFooter(MainMenuFooterType type) {
    if (type == MainMenuFooterType::None) return;
    Toggle(type).SetLock(IsLocked(type));
}

platform::Task<> MainMenuFooter::TryOn(MainMenuFooterType flag, platform::CancellationToken) {
    // A locked tab leaves CurrentType and the callback untouched.
    if (IsLocked(flag)) {
        ToastNotification::Show({kUnlockingRequirement, 0.5f, ToastStyle::Box});
        co_return;
    }
    (void)IndexOf(flag, "TryOn");
    // Updated before the callback, so code reached through _onTab already sees the new tab as
    // current.
    CurrentType = flag;
    SetTab(flag);
    // The callback returns nothing to wait for, so the motion below plays without waiting for the
    // view.
    if (_onTab) _onTab(flag);
    PlayMotion(flag);
}

void MainMenuFooter::SwitchMotionToType(MainMenuFooterType type) {
    const int index = IndexOf(type, "SwitchMotionToType");
    if (CurrentType != MainMenuFooterType::None) {
        // Asking for the current tab again does nothing, so its motion is not replayed.
        if (type == CurrentType) return;
        Toggle(CurrentType).SetOn(false);
    }
    // This path does not use SetTab, so the index and CurrentType are updated here by hand and
    // must stay in agreement.
    _currentToggleIndex = index;
    CurrentType = type;
    Toggle(type).SetOn(true);
    PlayMotion(type);
}

void MainMenuFooter::PlayMotion(MainMenuFooterType type) {
    const auto index = static_cast<size_t>(IndexOf(type, "PlayMotion"));
    // Motions are optional: a short list or a null entry means no animation, whereas a missing
    // toggle throws.
    if (index >= footerMotions.size() || !footerMotions[index]) return;
    footerMotions[index]->Setup();
    (void)footerMotions[index]->Show(false);
}

platform::RectTransform* MainMenuFooter::GetToggle(MainMenuFooterType type) {
    (void)IndexOf(type, "GetToggle");
    // This is the icon's rectangle, not that of the whole tab.
    return Toggle(type).RectIcon();
}

const GameSystem::Features::Provider& MainMenuFooter::GetProvider(MainMenuFooterType type) {
    (void)IndexOf(type, "GetProvider");
    return Toggle(type).Provider();
}

void MainMenuFooter::InitializeNotification() {
    // Drops earlier subscriptions first, so a forced second set-up does not leave two sets
    // updating the dots.
    Dispose();
    ResetNotification();
    // The dots wait for the talent tree: before it opens no tab shows one.
    bool started = false;
    _whenTalentActive = RetentionLayer::Features::API::WhenActive(
        RetentionLayer::FeaturesType::UnlockTalent, [this, started]() mutable {
            // Should the callback run again, the flag keeps it from subscribing a second time.
            if (started) return;
            started = true;
            auto& resources = Noti::Inventories::ObservableResources();
            const auto gold = resources.find(RetentionLayer::Economy::Inventories::ObservableKey::Currency(
                RetentionLayer::CurrencyType::Gold));
            // Without an entry for gold that one trigger is left out; the cost subscriptions below
            // still work.
            if (gold != resources.end() && gold->second)
                _notiDisposable.push_back(
                    gold->second->Subscribe([this](int32_t) { UpdateNotiTalentTree(); }));
            _notiDisposable.push_back(Noti::Talents::LatestCoreTalentCostProperty().Subscribe(
                [this](const Resource&) { UpdateNotiTalentTree(); }));
            _notiDisposable.push_back(Noti::Talents::LatestPerkTalentCostProperty().Subscribe(
                [this](const Resource&) { UpdateNotiTalentTree(); }));
            // Ignores the value it is handed, since each property knows just its own half. If
            // slots turn false while a class level-up is true, the dot stays on.
            auto equipment = [this](bool) {
                UpdateNotiEquipment(
                    RetentionLayer::Progressions::Equipments::API::HasAvailableSlotsProperty().Value() ||
                    Noti::Classes::HasClassLevelUpProperty().Value());
            };
            _notiDisposable.push_back(
                RetentionLayer::Progressions::Equipments::API::HasAvailableSlotsProperty().Subscribe(
                    equipment));
            _notiDisposable.push_back(Noti::Classes::HasClassLevelUpProperty().Subscribe(equipment));
        });
}

void MainMenuFooter::ResetNotification() {
    for (auto* toggle : footerToggles)
        if (toggle) toggle->SetNoti(false);
}

void MainMenuFooter::UpdateNotiTalentTree() {
    auto affordable = [](const Resource& cost) {
        // A Free cost is not counted, so it cannot light the dot by itself. Core Free with an
        // affordable perk gives on; both Free gives off.
        return !(cost == Resource::Free) && RetentionLayer::Economy::Inventories::API::CanAfford(cost);
    };
    const Resource& core = Noti::Talents::LatestCoreTalentCostProperty().Value();
    const bool on = affordable(core) || affordable(Noti::Talents::LatestPerkTalentCostProperty().Value());
    Toggle(MainMenuFooterType::TalentTree).SetNoti(on);
}

void MainMenuFooter::UpdateNotiEquipment(bool value) {
    Toggle(MainMenuFooterType::Equipment).SetNoti(value);
}

void MainMenuFooter::Dispose() {
    // The watch goes first, so it cannot add subscriptions after the list is cleared. Calling this
    // again is harmless.
    _whenTalentActive.Dispose();
    _notiDisposable.clear();
}

void MainMenuFooter::OnDestroy() {
    Dispose();
}

// The callbacks, current tab and subscriptions stay with the source, so a clone has to go through
// InitializeAsync before use.
std::shared_ptr<platform::Component> MainMenuFooter::Clone() const {
    auto copy = std::make_shared<MainMenuFooter>();
    copy->fill = fill;
    copy->canvasGroup = canvasGroup;
    copy->footerToggles = footerToggles;
    copy->footerMotions = footerMotions;
    return copy;
}

void MainMenuFooter::RemapReferences(const platform::CloneMap& map) {
    fill = MapRect(map, fill);
    canvasGroup = map.MapComponent(canvasGroup);
    // Iterates by reference to the pointers, so each slot is replaced in place and keeps its tab
    // index.
    for (auto*& toggle : footerToggles) toggle = map.MapComponent(toggle);
    for (auto*& motion : footerMotions) motion = map.MapComponent(motion);
}

}  // namespace Game::MetaUI::Home
