/*
 * Plays the motion of a bought card: it flies from a given place to the centre, turns edge-on in a
 * flash of light and rises again with a particle burst. SetupAsync has to run first, as it stops
 * old tweens and puts each part in its starting pose; ShowAsync then plays the steps in order,
 * skipping parts that are not there. Both raise _showRun, so an earlier showing that is still
 * waiting sees a newer number and stops.
 */
#include "meta_ui/rewards/privilege_cards/privilege_card_purchase_motion_popup.h"

#include <utility>

#include "kit/ui/ui_utils.h"
#include "meta_ui/rewards/announcements/popup_state_cast.h"
#include "meta_ui/rewards/privilege_cards/card_remap.h"
#include "platform/particles/ui_particle.h"
#include "platform/scene/game_object.h"
#include "platform/tween/tween_manager.h"
#include "platform/tween/ui_tweens.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_effect.h"

namespace Game::Frontend::UI::Popup {
namespace {

using Quendar::Core::Result;

// The null check comes first because the rect is dereferenced to reach its game object.
bool MotionRectAlive(const platform::RectTransform* rect) {
    return rect && platform::IsAlive(&rect->gameObject());
}

// Only the alpha is cleared, so a later fade to white changes opacity and not hue.
platform::Color ClearColour(platform::Color colour) {
    colour.a = 0;
    return colour;
}

}  // namespace

platform::Task<Result<>> PrivilegeCardPurchaseMotionPopup::InitializeAsync(
    platform::CancellationToken token) {
    if (btnClose) Quendar::Core::Utils::UIUtils::Inject(*btnClose, this, [this] { Close(); });
    co_return co_await BasePopup::InitializeAsync(std::move(token));
}

platform::Task<> PrivilegeCardPurchaseMotionPopup::SetupAsync(
    std::shared_ptr<Navigation::Popup::IPopupState> state, platform::CancellationToken) {
    const auto& start = StateAs<State>(state);
    ++_showRun;
    if (MotionRectAlive(rectCard)) {
        // Tweens are stopped before the values are set; one still running would overwrite the
        // starting pose on its next step.
        platform::Tweens::Kill(rectCard);
        rectCard->SetPosition(start.position);
        // The rotation is the card's in the world: what the parent turns is taken off.
        const platform::Transform* parent = rectCard->parent();
        // For a card at 30 degrees under a parent at 10, the local angle becomes 20 and the world
        // angle is 30 again. Without a parent nothing is taken off.
        const float parentZ = parent ? parent->worldRotationZ() : 0;
        rectCard->SetLocalEulerAngles({start.rotation.x, start.rotation.y, start.rotation.z - parentZ});
        rectCard->SetLocalScale(start.scale);
        rectCard->SetSizeDelta(start.size);
    }
    if (platform::IsAlive(uiEffectCard)) {
        platform::Tweens::Kill(uiEffectCard);
        uiEffectCard->SetDetailIntensity(0);
        uiEffectCard->SetSamplingIntensity(0);
    }
    if (platform::IsAlive(imageGlow)) {
        platform::Tweens::Kill(imageGlow);
        // The glow's colour and scale are tweened on different targets, the image and its
        // transform, so each needs its own Kill.
        platform::Tweens::Kill(&imageGlow->transform());
        imageGlow->SetColor(ClearColour(platform::Color::white()));
        imageGlow->transform().SetLocalScale({0, 0, 0});
        imageGlow->gameObject().SetActive(true);
    }
    if (platform::IsAlive(imageLine)) {
        platform::Tweens::Kill(imageLine);
        imageLine->SetColor(ClearColour(platform::Color::white()));
        imageLine->transform().SetLocalEulerAngles(start.rotation);
        imageLine->gameObject().SetActive(true);
        auto* lineRect = platform::AsRect(&imageLine->gameObject());
        platform::Tweens::Kill(lineRect);
        lineRect->SetSizeDelta(kLineStartSize);
    }
    // The burst stays off until the last step of ShowAsync switches it on.
    if (platform::IsAlive(particleExplosion)) particleExplosion->gameObject().SetActive(false);
    co_return;
}

platform::Task<> PrivilegeCardPurchaseMotionPopup::ShowAsync(platform::CancellationToken) {
    using platform::Ease;
    namespace Tweens = platform::Tweens;
    // A wait also ends when its motion is stopped (a new set-up, the end of the loop): the motion
    // goes on only when the awaited part ran to its end and this showing is still the latest.
    const auto alive = GetDestroyCancellationToken();
    const int run = ++_showRun;
    // Capturing by reference works across the waits because the captured locals live in this
    // coroutine's frame, as the lambda does.
    const auto current = [&](const platform::Tween& awaited) {
        return awaited.IsComplete() && !alive.IsCancellationRequested() && run == _showRun;
    };
    // 1. To the centre, at full size.
    if (MotionRectAlive(rectCard)) {
        // The move takes 0.25 s and the growth 0.3 s, so waiting for the growth alone covers both.
        Tweens::AnchorPos(rectCard, {0, 0}, 0.25f)->SetEase(Ease::InSine);
        auto grow = Tweens::Scale(rectCard, platform::Vector3{1, 1, 1}, 0.3f);
        grow->SetEase(Ease::OutQuad);
        co_await grow->AwaitCompletion(alive);
        if (!current(*grow)) co_return;
    }
    // 2. The card's shader lights up.
    if (platform::IsAlive(uiEffectCard)) {
        uiEffectCard->SetSamplingIntensity(0);
        uiEffectCard->SetDetailIntensity(0);
        // Neither is awaited: the light keeps rising while the card turns. With every part
        // present, step 6 comes about 0.25 s later (0.15 turn + 0.1 glow) and cuts the 0.4 s tween
        // short.
        Tweens::SamplingIntensity(uiEffectCard, 1, 0.2f);
        Tweens::DetailIntensity(uiEffectCard, 1, 0.4f);
    }
    // 3. Edge-on.
    if (MotionRectAlive(rectCard)) {
        auto turn = Tweens::Scale(rectCard, platform::Vector3{0, 1, 0}, 0.15f);
        turn->SetEase(Ease::InOutQuart);
        co_await turn->AwaitCompletion(alive);
        if (!current(*turn)) co_return;
    }
    // 4. The light line flashes up.
    if (platform::IsAlive(imageLine)) {
        Tweens::ColorTo(imageLine, platform::Color::white(), 0.15f);
        Tweens::SizeDelta(platform::AsRect(&imageLine->gameObject()), kLineEndSize, 0.15f)
            ->SetEase(Ease::InFlash);
    }
    // 5. The glow behind it.
    if (platform::IsAlive(imageGlow)) {
        Tweens::Kill(imageGlow);
        // Only the 0.1 s scaling is awaited, so the 0.2 s fade is about half done when step 6
        // stops it.
        Tweens::ColorTo(imageGlow, platform::Color::white(), 0.2f);
        auto glow = Tweens::Scale(&imageGlow->transform(), platform::Vector3{1.2f, 1.2f, 1.2f}, 0.1f);
        glow->SetEase(Ease::Linear);
        co_await glow->AwaitCompletion(alive);
        if (!current(*glow)) co_return;
    }
    // 6. Everything goes out and the card rises back with the burst; the show ends here.
    const platform::Color none{0, 0, 0, 0};
    if (platform::IsAlive(imageGlow)) {
        Tweens::Kill(imageGlow);
        imageGlow->SetColor(none);
    }
    if (platform::IsAlive(uiEffectCard)) {
        Tweens::Kill(uiEffectCard);
        uiEffectCard->SetSamplingIntensity(0);
        // Set to full by hand because the tween to 1 may have been cut off; the fade-out then
        // starts from the same value each time.
        uiEffectCard->SetDetailIntensity(1);
        Tweens::DetailIntensity(uiEffectCard, 0, 0.5f);
    }
    if (platform::IsAlive(imageLine)) {
        Tweens::Kill(imageLine);
        Tweens::ColorTo(imageLine, none, 0.1f);
    }
    if (MotionRectAlive(rectCard)) {
        Tweens::Kill(rectCard);
        // Undoes the edge-on scale of step 3, without which the card would rise with no width.
        rectCard->SetLocalScale({1, 1, 1});
        rectCard->SetAnchoredPosition(kRiseStart);
        rectCard->SetLocalEulerAngles({0, 0, 0});
        // Not awaited, like the other tweens of this step: ShowAsync returns while the card is
        // still rising for half a second.
        Tweens::AnchorPos(rectCard, {0, 0}, 0.5f)->SetEase(Ease::OutBack);
    }
    if (platform::IsAlive(particleExplosion)) {
        // Switched on before Play, since SetupAsync left the object inactive.
        particleExplosion->gameObject().SetActive(true);
        particleExplosion->Play();
    }
}

// The references still point at the source's parts until RemapReferences is run. The run counter
// is not carried over, so a copy counts its own showings.
std::shared_ptr<platform::Component> PrivilegeCardPurchaseMotionPopup::Clone() const {
    auto copy = std::make_shared<PrivilegeCardPurchaseMotionPopup>();
    copy->rectCard = rectCard;
    copy->imageIconCard = imageIconCard;
    copy->uiEffectCard = uiEffectCard;
    copy->imageGlow = imageGlow;
    copy->imageLine = imageLine;
    copy->particleExplosion = particleExplosion;
    copy->btnClose = btnClose;
    return copy;
}

// Has to name the same references as Clone; one left out would keep the copy animating the
// source's part.
void PrivilegeCardPurchaseMotionPopup::RemapReferences(const platform::CloneMap& map) {
    using PrivilegeCardParts::CardRemap;
    CardRemap(map, rectCard);
    CardRemap(map, imageIconCard);
    CardRemap(map, uiEffectCard);
    CardRemap(map, imageGlow);
    CardRemap(map, imageLine);
    CardRemap(map, particleExplosion);
    CardRemap(map, btnClose);
}

}  // namespace Game::Frontend::UI::Popup
