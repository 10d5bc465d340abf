#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "config/types/rarity.h"
#include "config/types/stat_type.h"
#include "config/values/lock_state.h"
#include "core/singletons/async_initializable.h"
#include "meta/equipment/equipments_api.h"
#include "platform/math/color.h"
#include "platform/scene/component.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"

namespace platform {
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace platform

namespace Game::Frontend::UI::Popup::SelectionEquipment::BasicStat {

using ::Game::StatModel;

struct BasicStatElementState {
    int32_t ElementIndex = 0;
    StatType Type = StatType::None;
    float Value = 0;
};

// One stat row: the stat's declared name and its value in the invariant shortest form, on the
// background of its index's parity.
class BasicStatElement final : public platform::Component,
                               public Quendar::Core::IAsyncSetup<BasicStatElementState> {
public:
    using State = BasicStatElementState;
    static constexpr platform::Color EvenBackgroundColor{0.95f, 0.89f, 0.72f, 1};
    static constexpr platform::Color OddBackgroundColor{0.94f, 0.84f, 0.68f, 1};
    static platform::Color BackgroundOf(int32_t index) {
        return index % 2 != 0 ? OddBackgroundColor : EvenBackgroundColor;
    }
    // "0.15", "12": a point, no grouping, whatever the device's language.
    static std::string FormatValue(float value);

    platform::Image* imageBackground = nullptr;
    platform::Text* textStatTitle = nullptr;
    platform::Text* textStatValue = nullptr;

    platform::Task<> SetupAsync(State state, platform::CancellationToken token) override;

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;
};

struct ContainerBasicStatState {
    std::vector<StatModel> Stats;
    friend bool operator==(const ContainerBasicStatState&, const ContainerBasicStatState&) = default;
};

// The item's basic stats below an 80-unit band, a row of 80 each; rows and dividers are made
// when first needed and only hidden afterwards.
class ContainerBasicStat final : public platform::Component,
                                 public Quendar::Core::IAsyncSetup<ContainerBasicStatState> {
public:
    using State = ContainerBasicStatState;
    static constexpr float ELEMENT_SIZE = 80;

    platform::RectTransform* rectContent = nullptr;
    platform::RectTransform* statContent = nullptr;
    BasicStatElement* elementPrefab = nullptr;
    platform::GameObject* dividePrefab = nullptr;

    // Completes at once; the rows' set-ups are not awaited.
    platform::Task<> SetupAsync(State state, platform::CancellationToken token) override;
    // Places the rows and dividers of the current state; after set-up.
    void RefreshSize();
    float Height() const noexcept { return _height; }

    const std::vector<BasicStatElement*>& statElements() const noexcept { return _statElements; }
    const std::vector<platform::GameObject*>& divideElements() const noexcept { return _divideElements; }

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;

private:
    State _state;
    float _height = 0;
    std::vector<BasicStatElement*> _statElements;
    std::vector<platform::GameObject*> _divideElements;
};

}  // namespace Game::Frontend::UI::Popup::SelectionEquipment::BasicStat

namespace Game::Frontend::UI::Popup::SelectionEquipment::EquipmentSkills {

using RetentionLayer::Progressions::Equipments::EquipmentModel;

struct EquipmentSkillsElementState {
    int32_t index = 0;
    Rarity rarity = Rarity::None;
    std::string description;
    LockState lockState = LockState::Unlocked;
};

// One skill: its text in the rarity's symbol colour (grey when locked) beside the rarity icon or
// the lock of the skill's rarity; at least 125 high, taller for a longer text.
class EquipmentSkillsElement final : public platform::Component,
                                     public Quendar::Core::IAsyncSetup<EquipmentSkillsElementState> {
public:
    using State = EquipmentSkillsElementState;
    static constexpr const char* PREFIX = "<{0}>{1}";
    static constexpr const char* kLockedColor = "#787776";
    static constexpr float kMinHeight = 125;

    platform::Image* imageBackground = nullptr;
    platform::Image* imageRarityIcon = nullptr;
    platform::Image* imageLockIcon = nullptr;
    platform::Text* textDescription = nullptr;

    // The texts at once; the task is the icon's load.
    platform::Task<> SetupAsync(State state, platform::CancellationToken token) override;
    void RefreshSize();
    float Height() const noexcept { return _height; }

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;

private:
    float _height = kMinHeight;
};

struct ContainerEquipmentSkillsState {
    EquipmentModel equipmentModel;
    friend bool operator==(const ContainerEquipmentSkillsState&,
                           const ContainerEquipmentSkillsState&) = default;
};

// Every skill of the item's record, the five lists in order (common to legendary), below an
// 80-unit band; a skill above the item's tier is shown locked.
class ContainerEquipmentSkills final : public platform::Component,
                                       public Quendar::Core::IAsyncSetup<ContainerEquipmentSkillsState> {
public:
    using State = ContainerEquipmentSkillsState;

    platform::RectTransform* rectContent = nullptr;
    platform::RectTransform* skillContent = nullptr;
    EquipmentSkillsElement* elementPrefab = nullptr;
    platform::GameObject* dividePrefab = nullptr;

    // A skill id without a row of the skill table is left out with one warning naming it.
    static std::vector<EquipmentSkillsElementState> GetStates(const EquipmentModel& model);
    static std::vector<EquipmentSkillsElementState> GetStates(int32_t startIndex,
                                                              const std::vector<int32_t>& skills,
                                                              Rarity currentRarity);

    platform::Task<> SetupAsync(State state, platform::CancellationToken token) override;
    platform::Task<> SetupSkillsAsync(const std::vector<EquipmentSkillsElementState>& states,
                                      platform::CancellationToken token);
    void RefreshSize();
    float Height() const noexcept { return _height; }

    const std::vector<EquipmentSkillsElementState>& states() const noexcept { return _states; }
    const std::vector<EquipmentSkillsElement*>& skillsElements() const noexcept { return _skillsElements; }
    const std::vector<platform::GameObject*>& divideElements() const noexcept { return _divideElements; }

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;

private:
    float _height = 0;
    std::vector<EquipmentSkillsElement*> _skillsElements;
    std::vector<platform::GameObject*> _divideElements;
    std::vector<EquipmentSkillsElementState> _states;
};

}  // namespace Game::Frontend::UI::Popup::SelectionEquipment::EquipmentSkills
