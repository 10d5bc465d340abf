/*
 * Shows short messages either in a single box or in pooled strips, chosen by the style of the
 * state passed to Show. The box is one panel driven by one sequence that appears, holds, fades and
 * switches the panel off; the strips are clones of a template, kept in a list and reused. The
 * component can install itself as the toast port and withdraws from it when destroyed.
 */
#include "navigation/common/toast_notification.h"

#include <algorithm>

#include "platform/scene/game_object.h"
#include "platform/tween/tween_manager.h"
#include "platform/tween/ui_tweens.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace Game::Navigation::Common {

void ToastNotification::Initialize() {
    // The box starts switched off, so the panel must already be set in the settings when this
    // runs.
    if (settings.rectContent) settings.rectContent->gameObject().SetActive(false);
    MonoSingleton::Initialize();
}

void ToastNotification::Show(const State& state) {
    if (state.Style == ToastStyle::Box)
        ShowBox(state);
    else
        ShowStrip(state);
}

// Restarts the panel from transparent and half size. The earlier sequence is killed before the new
// one is built, because its closing callback would switch off the same panel. With a Duration of 2
// the box has appeared at 0.2 s, starts to fade at 2.2 s and is switched off at 2.35 s; without a
// canvas group it goes at 2.2 s.
void ToastNotification::ShowBox(const State& state) {
    using platform::Ease;
    auto* rect = settings.rectContent;
    auto* alpha = settings.alphaContent;
    if (!rect) return;
    rect->gameObject().SetActive(true);
    if (alpha) {
        platform::Tweens::Kill(alpha);
        alpha->SetAlpha(0);
    }
    platform::Tweens::Kill(rect);
    rect->SetLocalScale({0.5f, 0.5f, 0.5f});

    float height = kMinBoxHeight;
    if (auto* text = settings.textDescription) {
        text->SetText(state.Description);
        // Measured after the new text is set. A preferred height of 80 gives a box of 120, and one
        // of 200 is kept.
        height = std::max(text->preferredHeight(), kMinBoxHeight);
    }
    rect->SetSizeWithCurrentAnchors(platform::RectAxis::Vertical, height);

    // A new box replaces the one on screen at once.
    if (_sequence && _sequence->IsActive()) _sequence->Kill();
    auto sequence = platform::Tweens::Sequence();
    if (alpha) sequence->Join(platform::Tweens::Fade(alpha, 1, kBoxAppear));
    auto grow = platform::Tweens::Scale(rect, platform::Vector3{1, 1, 1}, kBoxAppear);
    grow->SetEase(Ease::OutBack);
    sequence->Join(grow);
    sequence->AppendInterval(state.Duration);
    if (alpha) sequence->Append(platform::Tweens::Fade(alpha, 0, kBoxFade));
    platform::GameObject* panel = &rect->gameObject();
    sequence->AppendCallback([panel] { panel->SetActive(false); });
    sequence->SetEase(Ease::Linear);
    sequence->SetLink(&gameObject());
    _sequence = sequence;
}

void ToastNotification::ShowStrip(const State& state) {
    ToastElement* strip = nullptr;
    // The first free strip is taken. A new one is made only when all are busy, so the list grows
    // to the largest number shown at once.
    for (ToastElement* element : _elements)
        if (element->IsValid()) {
            strip = element;
            break;
        }
    if (!strip) {
        if (!settings.stripTemplate) return;
        platform::GameObject* made =
            platform::GameObject::Instantiate(&settings.stripTemplate->gameObject(), &gameObject());
        // Left inactive here; putting the strip on screen is left to its OnShow, which gets the
        // text but not the state's Duration.
        made->SetActive(false);
        strip = made->GetComponent<ToastElement>();
        if (!strip) return;
        _elements.push_back(strip);
    }
    // Drawn above the strips already shown.
    strip->gameObject().SetAsLastSibling();
    (void)strip->OnShow(state.Description);
}

void ToastNotification::InstallAsPort() {
    // The pointer shares ownership with this component while pointing at its port interface.
    Game::ToastNotification::Install(
        std::shared_ptr<IToastNotification>(shared_from_this(), static_cast<IToastNotification*>(this)));
}

// Clears the port only if it still holds this very object, so a toast installed later stays in
// place.
void ToastNotification::OnDestroy() {
    // The port must not reach a toast that is gone.
    if (Game::ToastNotification::IsInstalled() &&
        &Game::ToastNotification::Get("ToastNotification") == static_cast<IToastNotification*>(this))
        Game::ToastNotification::Install(nullptr);
    MonoSingleton::OnDestroy();
}

std::shared_ptr<platform::Component> ToastNotification::Clone() const {
    auto copy = std::make_shared<ToastNotification>();
    // The strip list and the running sequence are not copied: they belong to the source, and the
    // copy builds its own.
    copy->settings = settings;
    return copy;
}

void ToastNotification::RemapReferences(const platform::CloneMap& map) {
    if (settings.rectContent)
        settings.rectContent = platform::AsRect(map.Map(&settings.rectContent->gameObject()));
    settings.alphaContent = map.MapComponent(settings.alphaContent);
    settings.textDescription = map.MapComponent(settings.textDescription);
    settings.stripTemplate = map.MapComponent(settings.stripTemplate);
}

}  // namespace Game::Navigation::Common
