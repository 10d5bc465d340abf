#pragma once

#include <memory>
#include <type_traits>
#include <utility>

#include "core/result.h"
#include "kit/ui/advance_button.h"
#include "kit/ui/ui_utils.h"
#include "platform/draw/sprite.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_effect.h"
#include "widgets/base/i_base_icon.h"
#include "widgets/base/i_ui_collection_element.h"

namespace Game::Widgets {

namespace detail {

// A value state is its own icon contract; a shared reference state points at it (null: none).
template <class T>
const IBaseIcon* IconStateOf(const T& state) {
    if constexpr (std::is_base_of_v<IBaseIcon, T>) {
        return &state;
    } else {
        static_assert(std::is_base_of_v<IBaseIcon, std::remove_cvref_t<decltype(*state)>>,
                      "an icon state implements IBaseIcon, by value or through a pointer");
        return state ? &*state : nullptr;
    }
}

}  // namespace detail

// The base of every clickable icon: it routes a click on its button to the callback inside its
// state and can show itself grey, dark, or both. Derived icons fill in the pictures in their
// own SetupAsync.
template <class T>
class BaseIcon : public platform::Component, public IUICollectionElement<T> {
public:
    // The icon's parts, set where the icon is laid out. The base never touches `_imageRarity`.
    struct Settings {
        platform::RectTransform* _content = nullptr;
        platform::CanvasGroup* _canvasGroup = nullptr;
        platform::UIEffect* _shadeEffect = nullptr;
        platform::Image* _imageRarity = nullptr;
        platform::Image* _imageIcon = nullptr;
        Quendar::Core::Utils::AdvanceButton* _btnOnClick = nullptr;
    };
    Settings settings;

    // Binds the click once however often it is called; the handler is the actual icon's override.
    platform::Task<Quendar::Core::Result<>> InitializeAsync(
        platform::CancellationToken cancellationToken) override {
        (void)cancellationToken;
        if (settings._btnOnClick)
            Quendar::Core::Utils::UIUtils::Inject(*settings._btnOnClick, this, [this] { OnClickIcon(); });
        co_return Quendar::Core::Result<>::Ok();
    }

    // Keeps the state and changes no visual; the switches stay as they are.
    platform::Task<> SetupAsync(T state, platform::CancellationToken cancellationToken) override {
        (void)cancellationToken;
        _state = std::move(state);
        co_return;
    }

    virtual void OnClickIcon() {
        const IBaseIcon* state = detail::IconStateOf(_state);
        if (!state || !state->OnClickIcon()) return;
        // Copied first: the callback may set the icon up with another state.
        auto callback = state->OnClickIcon();
        auto configId = state->ConfigId();
        callback(state->Index(), std::move(configId), state->Rank());
    }

    void SetGrayScale(bool isGrayScale) {
        if (settings._shadeEffect) settings._shadeEffect->SetToneIntensity(isGrayScale ? 1.0f : 0.0f);
    }
    void SetDarken(bool isDarken) {
        if (settings._shadeEffect) settings._shadeEffect->SetColorIntensity(isDarken ? 0.5f : 0.0f);
    }
    void SetHoldingProcessor(Quendar::Core::Utils::IAdvanceButtonHoldingProcessor* processor) {
        if (settings._btnOnClick) settings._btnOnClick->SetHoldingProcessor(processor);
    }

    platform::RectTransform* RectContent() const noexcept { return settings._content; }
    platform::CanvasGroup* AlphaContent() const noexcept { return settings._canvasGroup; }
    platform::UIEffect* ShadeEffect() const noexcept { return settings._shadeEffect; }
    platform::SpritePtr SpriteIcon() const {
        return settings._imageIcon ? settings._imageIcon->sprite() : platform::SpritePtr{};
    }
    const T& state() const noexcept { return _state; }

    void RemapReferences(const platform::CloneMap& map) override {
        if (settings._content)
            settings._content = platform::AsRect(map.Map(&settings._content->gameObject()));
        settings._canvasGroup = map.MapComponent(settings._canvasGroup);
        settings._shadeEffect = map.MapComponent(settings._shadeEffect);
        settings._imageRarity = map.MapComponent(settings._imageRarity);
        settings._imageIcon = map.MapComponent(settings._imageIcon);
        settings._btnOnClick = map.MapComponent(settings._btnOnClick);
    }

protected:
    // For a derived icon's Clone: the parts travel with the copy, the state does not.
    void CopyBaseIconTo(BaseIcon& copy) const { copy.settings = settings; }

    T _state{};
};

}  // namespace Game::Widgets
