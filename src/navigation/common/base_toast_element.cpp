/*
 * Plays a toast strip's appearance and disappearance with tweens and marks the strip free at the
 * end. Show resets the strip and returns the appearance sequence; completing it starts the drift
 * and the fade as separate tweens, and the end of the fade frees and deactivates the object. A
 * clone first holds pointers to the source's nodes, so RemapReferences has to follow Clone before
 * the copy is shown.
 */
#include "navigation/common/base_toast_element.h"

#include "platform/scene/game_object.h"
#include "platform/tween/tween_manager.h"
#include "platform/tween/ui_tweens.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace Game::Navigation::Common {

platform::SequencePtr BaseToastElement::Show() {
    using platform::Ease;
    using platform::Tweens::Kill;
    isValid_ = false;
    auto* alpha = settings.alphaContent;
    auto* rect = settings.rectContent;
    if (alpha) {
        // A tween left from an earlier run would go on writing over the start values set here.
        Kill(alpha);
        alpha->SetAlpha(0);
    }
    if (rect) {
        Kill(rect);
        rect->SetAnchoredPosition(settings.initPos);
        rect->SetLocalScale({0, 0, 0});
        rect->SetSizeWithCurrentAnchors(platform::RectAxis::Horizontal, settings.initSize.x);
    }
    gameObject().SetActive(true);

    auto sequence = platform::Tweens::Sequence();
    if (alpha) sequence->Join(platform::Tweens::Fade(alpha, 1, kAppear));
    if (rect) {
        sequence->Join(platform::Tweens::Scale(rect, platform::Vector3{1, 1, 1}, kAppear)
                           ->SetEase(Ease::OutBack)
                           .shared_from_this());
        sequence->Join(platform::Tweens::SizeDelta(rect, settings.targetSize, kAppear)
                           ->SetEase(Ease::OutBack)
                           .shared_from_this());
    }
    // The joined tweens take 0.25 s together and the hold adds 0.25 s, so the completion below
    // runs at 0.5 s; the 0.3 s fade then ends at 0.8 s.
    sequence->AppendInterval(kHold);
    sequence->SetEase(Ease::Linear);
    sequence->SetLink(&gameObject());
    sequence->OnComplete([this] {
        if (auto* r = settings.rectContent) {
            platform::Tweens::Kill(r);
            // The drift lasts 0.35 s against the fade's 0.3 s, so the strip is deactivated just
            // before the drift would end; the next Show kills whatever is left of it.
            platform::Tweens::AnchorPos(r, settings.targetPos, kDrift)->SetLink(&gameObject());
        }
        auto* a = settings.alphaContent;
        // With no group there is no fade to wait for, so the strip is freed as soon as the hold
        // ends.
        if (!a) {
            isValid_ = true;
            gameObject().SetActive(false);
            return;
        }
        platform::Tweens::Kill(a);
        platform::Tweens::Fade(a, 0, kFadeOut)
            ->SetEase(Ease::OutQuad)
            .OnComplete([this] {
                isValid_ = true;
                gameObject().SetActive(false);
            })
            .SetLink(&gameObject());
    });
    return sequence;
}

std::shared_ptr<platform::Component> BaseToastElement::Clone() const {
    auto copy = std::make_shared<BaseToastElement>();
    CopyBaseTo(*copy);
    return copy;
}

void BaseToastElement::RemapBase(const platform::CloneMap& map) {
    if (settings.rectContent)
        settings.rectContent = platform::AsRect(map.Map(&settings.rectContent->gameObject()));
    settings.alphaContent = map.MapComponent(settings.alphaContent);
}

void BaseToastElement::RemapReferences(const platform::CloneMap& map) {
    RemapBase(map);
}

platform::SequencePtr ToastElement::OnShow(const std::string& description) {
    if (text) text->SetText(description);
    return Show();
}

std::shared_ptr<platform::Component> ToastElement::Clone() const {
    auto copy = std::make_shared<ToastElement>();
    CopyBaseTo(*copy);
    copy->text = text;
    return copy;
}

void ToastElement::RemapReferences(const platform::CloneMap& map) {
    RemapBase(map);
    text = map.MapComponent(text);
}

}  // namespace Game::Navigation::Common
