#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/singletons/async_initializable.h"
#include "meta/equipment/equipments_api.h"
#include "meta_ui/widgets/equipment_element.h"
#include "platform/scene/component.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"
#include "platform/tween/tween.h"

namespace platform {
class Button;
class CanvasGroup;
class GameObject;
class Image;
class RectTransform;
class UIParticle;
}  // namespace platform

namespace Game::Frontend::UI::View::AscendEquipment {

namespace Meta = RetentionLayer::Progressions::Equipments;
using Meta::EquipmentFlag;
using Meta::EquipmentModel;
using Meta::Material;
using MetaUI::Widgets::EquipmentElement;
using MetaUI::Widgets::EquipmentElementState;

// What one element of the row shows: the list position of the cell whose item fills it (−1 for
// templates and the two ends), whether it is an open slot, the material drawn, the card's tags and
// the tap's callback.
struct MaterialElementState {
    using Callback = EquipmentElementState::ItemClickedCallback;

    int32_t index = -1;
    bool isNotUsed = false;
    Material material = Material::Empty();
    EquipmentFlag uiTag = EquipmentFlag::None;
    Callback _onClicked;

    MaterialElementState() = default;
    MaterialElementState(int32_t index_, bool isNotUsed_, Material material_, EquipmentFlag uiTag_,
                         Callback onClicked = {})
        : index(index_),
          isNotUsed(isNotUsed_),
          material(material_),
          uiTag(uiTag_),
          _onClicked(std::move(onClicked)) {}
    static MaterialElementState Empty() { return {}; }

    bool IsEmpty() const { return material.equipmentModel == EquipmentModel::Empty(); }
    bool HasCallback() const { return static_cast<bool>(_onClicked); }
    void OnEquipmentClicked(platform::RectTransform* rect) const;

    friend bool operator==(const MaterialElementState& a, const MaterialElementState& b) {
        return a.index == b.index && a.isNotUsed == b.isNotUsed && a.material == b.material &&
               a.uiTag == b.uiTag && a._onClicked == b._onClicked && a.IsEmpty() == b.IsEmpty();
    }
};

// One element of the materials row: a card, or a glow standing for nothing.
class MaterialElement final : public platform::Component,
                              public Quendar::Core::IAsyncInitializable,
                              public Quendar::Core::IAsyncSetup<MaterialElementState> {
public:
    using State = MaterialElementState;

    EquipmentElement* equipment = nullptr;
    platform::GameObject* glowObject = nullptr;
    platform::Button* btnOnClick = nullptr;
    platform::RectTransform* rectContent = nullptr;
    platform::CanvasGroup* alphaContent = nullptr;

    platform::Task<Quendar::Core::Result<>> InitializeAsync(platform::CancellationToken token) override;
    platform::Task<> SetupAsync(State state, platform::CancellationToken token) override;
    void Show();
    void Hide();
    void ActiveGlow(bool active);
    void SetDarkenEquipment(bool darken);
    void OnClickElement();

    bool IsShowing() const noexcept { return _isShowing; }
    const State& ElementState() const noexcept { return _state; }

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;

private:
    State _state;
    bool _isShowing = false;
};

// The whole row: the item, its preview, one state per slot, and whether every slot is filled.
// Equal by both ends, the same slot list object, and the flag.
struct ContainerMaterialsState {
    using Materials = std::shared_ptr<const std::vector<MaterialElementState>>;

    MaterialElementState fromEquipment;
    MaterialElementState toEquipment;
    Materials materials = std::make_shared<const std::vector<MaterialElementState>>();
    bool isAscendable = false;

    ContainerMaterialsState() = default;
    ContainerMaterialsState(MaterialElementState from, MaterialElementState to, Materials list,
                            bool ascendable)
        : fromEquipment(std::move(from)), toEquipment(std::move(to)), isAscendable(ascendable) {
        if (list) materials = std::move(list);
    }
    static ContainerMaterialsState Empty() { return {}; }
    const std::vector<MaterialElementState>& Items() const { return *materials; }

    friend bool operator==(const ContainerMaterialsState& a, const ContainerMaterialsState& b) {
        return a.fromEquipment == b.fromEquipment && a.toEquipment == b.toEquipment &&
               a.materials == b.materials && a.isAscendable == b.isAscendable;
    }
};

// The ascension view's materials row: the item being ascended, its preview at the next rarity and
// one slot per required material, with the prepare decor while an item is chosen, the can-ascend
// glow once every slot is filled, and a flying card from a tapped cell to the element receiving
// it. It decides nothing: the view passes every state in.
class ContainerMaterials final : public platform::Component, public Quendar::Core::IAsyncInitializable {
public:
    using State = ContainerMaterialsState;
    static constexpr float kNarrowWidth = 725;
    static constexpr float kWideWidth = 900;
    static constexpr int32_t kWideFrom = 3;

    MaterialElement* fromEquipment = nullptr;
    MaterialElement* toEquipment = nullptr;
    std::vector<MaterialElement*> materialElements;
    platform::RectTransform* rectMaterials = nullptr;
    platform::GameObject* rectIconDecor = nullptr;
    platform::CanvasGroup* alphaEffectAscentable = nullptr;
    platform::RectTransform* rectEffectAscendable = nullptr;
    platform::UIParticle* particleAscendable = nullptr;
    platform::RectTransform* rectDecorAscendable = nullptr;
    platform::CanvasGroup* alphaDecordAscentable = nullptr;
    platform::RectTransform* rectArrowPrepareAscendable = nullptr;
    platform::Image* imageArrowPrepareAscendable = nullptr;
    EquipmentElement* trailElement = nullptr;
    platform::GameObject* raycastTrail = nullptr;

    platform::Task<Quendar::Core::Result<>> InitializeAsync(platform::CancellationToken token) override;
    platform::Task<> SetupMainMaterialAsync(State state, platform::CancellationToken token);
    void SetupSubMaterial(int32_t slot, const MaterialElementState& state, bool isAscendable);
    // Ends when the card has landed on the from element.
    platform::Task<> ShowTrailMainMaterial(platform::RectTransform* source,
                                           platform::CancellationToken token);
    void ShowTrailSubMaterial(int32_t slot, platform::RectTransform* source);
    void HideTrail();

    const std::vector<MaterialElementState>& CurrentStates() const noexcept { return _currentStates; }
    bool IsCanAscendEffectOn() const noexcept { return _canAscendOn; }
    bool IsPrepareEffectOn() const noexcept { return _prepareOn; }

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;

protected:
    void OnDestroy() override;

private:
    platform::Task<> LoadMaterials(const std::vector<MaterialElementState>& states,
                                   platform::CancellationToken token);
    void ShowEffectCanAscendable(bool on);
    void ShowEffectPrepareAscendable(bool on);
    void SetupArrowMotion();
    // Starts the card flying from `source` onto `target`'s place.
    platform::TweenPtr FlyTrail(MaterialElement& target, platform::RectTransform* source, bool worldScale);

    // Un-darkens the element a card is still flying to, when a new flight takes the card over.
    void ReleaseLanding();

    std::vector<MaterialElementState> _currentStates;
    platform::SequencePtr _arrowSequence;
    MaterialElement* _landing = nullptr;
    bool _canAscendOn = false;
    bool _prepareOn = false;
};

}  // namespace Game::Frontend::UI::View::AscendEquipment
