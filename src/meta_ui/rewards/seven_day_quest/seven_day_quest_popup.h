#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "meta/rewards/resource_operations.h"
#include "meta/seven_days/seven_day_quest_popup.h"
#include "navigation/popup/base_popup.h"
#include "platform/event.h"
#include "platform/math/color.h"
#include "widgets/base/generic_toggle.h"

namespace platform {
class Button;
class FontMaterial;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace platform

namespace Game::Navigation::Common {
class PopupTweening;
}

namespace Game::Widgets {
class ButtonGeneral;
}

namespace Game::RetentionLayer::Timers {
class TimerCountdown;
}

namespace Game::Frontend::UI::Popup::SevenDays {

class ContainerDays;
class ContainerMissions;
class ContainerRewards;

enum class ToggleType : int8_t { None = -1, Rewards = 0, Missions = 1 };

// One tab of the event popup: its marker fades in while chosen, its title takes the chosen or
// the plain colour and outline; the red dot says something waits there.
class SevenQuestToggle final : public Widgets::GenericToggle<ToggleType> {
public:
    static constexpr const char* kMaterialPrefix = "NotoSans-Bold - Style_";
    static constexpr float kFadeDuration = 0.15f;

    platform::Text* textTitle = nullptr;
    platform::Color textOnColor = platform::Color::white();
    platform::Color textOffColor = platform::Color::white();
    platform::Image* imageSelection = nullptr;
    platform::GameObject* objectNoti = nullptr;

    void Initialize(ToggleType value) override;
    // Loads the two outlines once for every tab of the process.
    static platform::Task<> LoadMaterialAsync(platform::CancellationToken token);
    void SetupGraphic(bool isOn);
    void SetNoti(bool isOn);

    static const std::shared_ptr<const platform::FontMaterial>& onStrokeMaterial() {
        return _onStrokeMaterial;
    }
    static const std::shared_ptr<const platform::FontMaterial>& offStrokeMaterial() {
        return _offStrokeMaterial;
    }
#ifndef CLAWRUN_RELEASE
    static void ResetForTesting() {
        _onStrokeMaterial.reset();
        _offStrokeMaterial.reset();
    }
#endif

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;

private:
    inline static std::shared_ptr<const platform::FontMaterial> _onStrokeMaterial;
    inline static std::shared_ptr<const platform::FontMaterial> _offStrokeMaterial;
};

struct ContainerTogglesState {
    std::function<void(ToggleType)> onChangeTab;
};

// The two tabs (element 0 Rewards, element 1 Missions) and the marker that slides under the
// chosen one. The last notification of a switch decides the tab.
class ContainerToggles final : public platform::Component {
public:
    using State = ContainerTogglesState;
    static constexpr float kSlideDuration = 0.45f;

    std::vector<SevenQuestToggle*> toggles;
    platform::RectTransform* rectSelection = nullptr;

    platform::Task<Quendar::Core::Result<>> InitializeAsync(platform::CancellationToken token);
    platform::Task<> SetupAsync(State state, platform::CancellationToken token);
    // Chooses the Missions tab, telling the popup even when it already is.
    void Show();
    void OnTypeChanged(ToggleType type, bool isOn);
    void UpdateNoti(ToggleType toggleType, bool isOn);

    ToggleType currentType() const noexcept { return _currentType; }
    SevenQuestToggle* ToggleOf(ToggleType type) const;

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;

private:
    State _state;
    ToggleType _currentType = ToggleType::None;
};

// The fifteen-day event (SevenDayQuest, 37): the Missions tab with its day strip and the chosen
// day's missions, the Rewards tab with the standard and premium tracks, the event XP, the time
// left, claim all on the current tab and the premium purchase. Every claim, grant and save is the
// event's services'; the popup shows them and forwards taps. Each opening builds new services.
class SevenDayQuestPopup final
    : public Navigation::Popup::BasePopup,
      public RetentionLayer::SevenDaysQuestSystems::ISevenDayQuestPopup,
      public RetentionLayer::Economy::GResources::Operations::ResourceOperations::IGainingResourceListener {
public:
    using Operations = RetentionLayer::SevenDaysQuestSystems::Operations;
    using MissionsService = RetentionLayer::SevenDaysQuestSystems::MissionsService;
    using DayService = RetentionLayer::SevenDaysQuestSystems::DayService;
    using RewardsService = RetentionLayer::SevenDaysQuestSystems::RewardsService;
    static constexpr const char* kPremiumKey = "battle_pass_7d_event";

    // Raised by every premium purchase that reaches an open popup; the locked premium cells
    // listen to it.
    inline static platform::Event<> OnPurchasePremium;

    Navigation::Common::PopupTweening* popupTweening = nullptr;
    ContainerToggles* containerToggles = nullptr;
    ContainerMissions* containerMissions = nullptr;
    ContainerRewards* containerRewards = nullptr;
    ContainerDays* containerDays = nullptr;
    platform::Text* textCurrentXp = nullptr;
    RetentionLayer::Timers::TimerCountdown* timerCountdown = nullptr;
    platform::Button* btnInfo = nullptr;
    platform::Button* btnHide = nullptr;
    Widgets::ButtonGeneral* btnClaimAll = nullptr;
    Widgets::ButtonGeneral* btnPurchasePremium = nullptr;
    platform::Text* textPurchasePremium = nullptr;

    ~SevenDayQuestPopup() override;

    Navigation::Popup::PopupIndex PopupIndex() const override {
        return Navigation::Popup::PopupIndex::SevenDayQuest;
    }
    platform::Task<Quendar::Core::Result<>> InitializeAsync(platform::CancellationToken token) override;
    platform::Task<> SetupAsync(std::shared_ptr<Navigation::Popup::IPopupState> state,
                                platform::CancellationToken token) override;
    platform::Task<> RefreshAsync(std::shared_ptr<Navigation::Popup::IPopupState> state,
                                  platform::CancellationToken token) override;
    platform::Task<> ShowAsync(platform::CancellationToken token) override;
    platform::Task<> HideAsync(platform::CancellationToken token) override;

    void UpdateQuest(DayService& dayService) override;
    void UpdateRewards(RewardsService& rewardsService) override;
    void UpdateUIWhenPurchasePremium(bool isBuyPremium) override;

    bool CanClaimProfitsImmediately(const std::string& key) override;
    void OnGainingResources(const std::string& key, const std::vector<Resource>& resources) override;

    void OnTabChange(ToggleType type);
    void OnClickDay(int32_t dayIndex);
    void OnClickQuest(int32_t questIndex);
    void OnClickClaimAll();
    void OnClickInfo();
    static void OnClickPurchasePremium();
    void UpdatePurchaseButton(bool isPurchasePremium);

    ToggleType currentToggle() const noexcept { return _currentToggle; }
    Operations* operations() const noexcept { return _operations.get(); }
    DayService* dayService() const noexcept { return _dayService.get(); }
    // Whether claim all looks available (not grey) now.
    bool claimAllAvailable() const noexcept { return _claimAllAvailable; }
    // How many times the event's services have pushed a day.
    int questUpdates() const noexcept { return _questUpdates; }

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;

private:
    void SetClaimAllByMissions();
    void SetClaimAllByRewards();
    void SetClaimAllLook(bool available);
    void UpdateNotiMission(MissionsService& service);
    void UpdateNotiReward(RewardsService& service);
    void ReleaseOperations();

    ToggleType _currentToggle = ToggleType::None;
    MissionsService* _missionsService = nullptr;
    std::shared_ptr<DayService> _dayService;
    std::unique_ptr<Operations> _operations;
    // The services of the set-up before: released, and kept until the next one so that work they
    // started is not left pointing at freed services.
    std::unique_ptr<Operations> _released;
    bool _listening = false;
    bool _claimAllAvailable = false;
    int _questUpdates = 0;
};

// Fills the campaign view's seven-day opener with the event's own opening.
void RegisterSevenDayQuestLinks();

}  // namespace Game::Frontend::UI::Popup::SevenDays
