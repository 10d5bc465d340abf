/*
 * Runs the short-lived battle effects: item animations, particles, flying trails, stat icons and
 * floating texts. A play puts the parts into their starting state, starts waits and tweens, and
 * the object later gives itself back to its pool, so the caller does not have to. Waits watch the
 * destroy token and tweens are linked to the game object, which keeps raw `this` pointers from
 * being used after destruction. Clone copies settings with their pointers still aimed at the
 * source, so RemapReferences must follow it to aim them at the copy's own parts. Particles need
 * Prewarm before Play, and trails need Setup as well.
 */
#include "combat_presentation/effects/indicators.h"

#include <exception>

#include "core/screen/cam.h"
#include "kit/ui/ui_utils.h"
#include "platform/assets/assets.h"
#include "platform/console.h"
#include "platform/enums/enum.h"
#include "platform/frame_loop.h"
#include "platform/particles/particle_system.h"
#include "platform/random/shared_random.h"
#include "platform/scene/animator.h"
#include "platform/scene/camera.h"
#include "platform/scene/camera_shake.h"
#include "platform/scene/game_object.h"
#include "platform/scene/sprite_renderer.h"
#include "platform/tasks/detached.h"
#include "platform/tasks/scheduler.h"
#include "platform/tween/tween_manager.h"
#include "platform/tween/ui_tweens.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/sprite_loader.h"
#include "platform/ui/text.h"
#include "widgets/base/ui_operations.h"

namespace Game::Effects {

namespace {

// Damage types are compared as bit masks: 6 and 2 share bit 2 and match, 4 and 2 do not, and 0
// matches nothing.
bool SharesBit(DamageType a, DamageType b) {
    return (static_cast<uint32_t>(a) & static_cast<uint32_t>(b)) != 0;
}

// Indicators hold only plain pointers to themselves in their waits and tweens, which are all
// ended by the indicator's destruction; one destroyed with its target (a view that goes) is never
// handed back.
void ReturnIfAlive(PoolableObject* effect) {
    // The node goes before its components do: a tween linked to it is killed in between.
    if (platform::IsAlive(effect) && effect->gameObject().IsAlive()) ReturnToPool(effect);
}

// The scale-and-fade that ends both stat icons; `onKilled` gives the icon back.
void StartHide(platform::GameObject* link, platform::Transform* image, float startScale, float scaleFactor,
               float wait, float hideTime, std::function<void(float)> setAlpha,
               std::function<float()> getAlpha, std::function<void()> onKilled) {
    auto sequence = platform::Tweens::Sequence();
    // Without an image only the fade runs, and it alone then decides when the icon goes back.
    if (image) {
        auto grow = platform::Tweens::Scale(image, startScale * scaleFactor, hideTime);
        grow->SetDelay(wait).SetEase(platform::Ease::InCubic);
        sequence->Join(grow);
    }
    // The fade takes the second half of the growth, so both end together. With a wait of 0.2 and a
    // hide time of 0.5, growth runs from 0.2 to 0.7 and the fade from 0.45 to 0.7.
    auto fade = platform::Tweens::To(std::move(getAlpha), std::move(setAlpha), 0.0f, hideTime / 2);
    fade->SetDelay(wait + hideTime / 2).SetEase(platform::Ease::OutCubic);
    sequence->Join(fade);
    sequence->SetAutoKill(true);
    sequence->SetLink(link);
    // Auto-kill brings a finished sequence here, and the link brings one whose object is
    // destroyed. The callback therefore has to cope with a dying object, which is why callers pass
    // ReturnIfAlive.
    sequence->OnKill(std::move(onKilled));
}

}  // namespace

// One shared bit with one entry is enough; an empty list answers nothing.
bool DamageFeedback::Answers(DamageType type) const {
    for (DamageType entry : settings.DamageTypes)
        if (SharesBit(entry, type)) return true;
    return false;
}

std::shared_ptr<platform::Component> DamageFeedback::Clone() const {
    auto copy = std::make_shared<DamageFeedback>();
    copy->settings = settings;
    return copy;
}

// Until this runs, a clone still points at the source's feedback player and would play that one.
void DamageFeedback::RemapReferences(const platform::CloneMap& map) {
    settings.Feedbacks = map.MapComponent(settings.Feedbacks);
}

// Gathered once, so a feedback added or activated later is not considered. Clone leaves this list
// out because the pointers belong to one object's own tree.
void ItemAnimEffectIndicator::OnCreate() {
    damageFeedbacks = gameObject().GetComponentsInChildren<DamageFeedback>(false);
}

// With matching priorities 1, 3 and 3 the second is chosen, since an equal priority does not
// replace it. Returns null when nothing matches.
DamageFeedback* ItemAnimEffectIndicator::ChooseFeedback(DamageType type) const {
    DamageFeedback* chosen = nullptr;
    for (DamageFeedback* feedback : damageFeedbacks) {
        if (!feedback || !feedback->Answers(type)) continue;
        if (!chosen || feedback->settings.Priority > chosen->settings.Priority) chosen = feedback;
    }
    return chosen;
}

platform::Task<> ItemAnimEffectIndicator::ReleaseAfter(float seconds) {
    // Only the indicator's destruction cancels this wait, and a destroyed one is not handed back.
    const bool destroyed = co_await platform::SuppressCancellationThrow(
        platform::DelayTask(seconds, GetDestroyCancellationToken()));
    if (!destroyed) ReturnToPool(this);
}

// Two clocks start together: with the default settings the impact comes at 0.16 s and the release
// at 0.5 s. The duration has to be longer than the impact delay, or the object is back in its pool
// before its impact plays.
platform::Task<> ItemAnimEffectIndicator::PlayAsync(ItemAnimEffectData data,
                                                    platform::CancellationToken token) {
    auto linked =
        platform::CancellationTokenSource::CreateLinkedTokenSource({token, GetDestroyCancellationToken()});
    // A pooled animator still holds the pose its last play ended on. Rebinding resets it, and the
    // zero-length update applies the first pose at once instead of a frame later.
    if (settings.effectAnim) {
        settings.effectAnim->Rebind();
        settings.effectAnim->Update(0);
    }
    // The release runs out even when the play is cancelled, so the animation always goes back.
    platform::LogFailures(ReleaseAfter(settings.duration)).Forget();
    // Cancellation leaves the method here, skipping both the feedback and the particle.
    co_await platform::Delay(settings.impactDuration, linked.Token());
    if (DamageFeedback* feedback = ChooseFeedback(data.attackClip.damageType)) {
        // Only over the claw machine: the camera is back at x 0 there.
        platform::Camera* camera = Quendar::Core::Cam::Main();
        // The comparison is exact: a camera at x 0.01 gets no feedback, though the particle below
        // still plays.
        if (camera && camera->transform().position().x == 0 && feedback->settings.Feedbacks)
            feedback->settings.Feedbacks->Play();
    }
    if (settings.effectParticle) settings.effectParticle->Play();
}

std::shared_ptr<platform::Component> ItemAnimEffectIndicator::Clone() const {
    auto copy = std::make_shared<ItemAnimEffectIndicator>();
    copy->settings = settings;
    return copy;
}

void ItemAnimEffectIndicator::RemapReferences(const platform::CloneMap& map) {
    settings.effectImage = map.MapComponent(settings.effectImage);
    settings.effectAnim = map.MapComponent(settings.effectAnim);
    settings.effectParticle = map.MapComponent(settings.effectParticle);
}

// Stores the duration that Play waits for. If this is skipped on a new indicator the duration is
// 0, and Play hands it back with no time for the particle to show.
void ParticleIndicator::Prewarm() {
    if (!settings.particle) return;
    settings.particle->Clear();
    duration = settings.particle->duration();
}

void ParticleIndicator::Play() {
    if (settings.particle) settings.particle->Play();
    // The coroutine takes its values as parameters because those are copied into its frame.
    // Captures would live in the temporary lambda, which is gone by the time the wait resumes.
    platform::IgnoreCancellation([](ParticleIndicator* self, float seconds,
                                    platform::CancellationToken destroyed) -> platform::Task<> {
        // Destruction makes this throw, so the return below is never reached with a dead `self`.
        co_await platform::Delay(seconds, destroyed);
        ReturnToPool(self);
    }(this, duration, GetDestroyCancellationToken()))
        .Forget();
}

std::shared_ptr<platform::Component> ParticleIndicator::Clone() const {
    auto copy = std::make_shared<ParticleIndicator>();
    copy->settings = settings;
    return copy;
}

void ParticleIndicator::RemapReferences(const platform::CloneMap& map) {
    settings.particle = map.MapComponent(settings.particle);
}

platform::Vector3 TrailIndicator::RandomMiddlePoint(platform::Vector3 startPos, platform::Vector3 endPos) {
    // The draws come from a shared random sequence, so adding, dropping or reordering one changes
    // what later callers get.
    const platform::Vector3 mid{(startPos.x + endPos.x) / 2, (startPos.y + endPos.y) / 2,
                                (startPos.z + endPos.z) / 2};
    // Drawn in this order, the first with its bounds given high then low.
    const float a = platform::SharedRandom::Range(1.0f, -1.0f);
    const float b = platform::SharedRandom::Range(-5.0f, 5.0f);
    const float c = platform::SharedRandom::Range(1.0f, 3.0f);
    // For a midpoint of (100, 50) with a = 0.5, b = 2 and c = 2, the result is x = 100 + 100 = 200
    // and y = 50 + 20 = 70. As a product of two draws, the sideways swing is more often small than
    // large.
    return {mid.x + a * 10 * b * 10, mid.y + c * 10, mid.z};
}

// Must come before Play, which flies the path only when exactly three points are stored.
void TrailIndicator::Setup(platform::Vector3 startPos, platform::Vector3 endPos) {
    if (trail.rectTransform) trail.rectTransform->SetAnchoredPosition({startPos.x, startPos.y});
    points = {startPos, RandomMiddlePoint(startPos, endPos), endPos};
}

// Undoes what the last flight left behind: a particle shrunk to zero and switched off. The base
// version is not called, as a trail's return is timed by its impact particle and not by
// `duration`.
void TrailIndicator::Prewarm() {
    if (settings.particle) {
        settings.particle->Clear();
        settings.particle->transform().SetLocalScale({1, 1, 1});
        settings.particle->gameObject().SetActive(true);
    }
    if (trail.impactParticle) trail.impactParticle->Clear();
}

void TrailIndicator::Play() {
    if (settings.particle) settings.particle->Play();
    const double timeScale = platform::FrameLoop::Main().TimeScale();
    // At time scale 2 a fly duration of 0.5 becomes 0.25. A scale of 0 keeps the plain duration,
    // avoiding a division by zero.
    const float flight =
        timeScale > 0 ? static_cast<float>(trail.flyDuration / timeScale) : trail.flyDuration;
    auto sequence = platform::Tweens::Sequence();
    // With no rect or no stored points there is no movement, but the shrink, the impact and the
    // return to the pool still happen.
    if (trail.rectTransform && points.size() == 3) {
        auto path = Widgets::UIOperations::TweenAlongPath(
            *trail.rectTransform, points, flight, Widgets::UIOperations::PathType::CatmullRom,
            Widgets::UIOperations::PathMode::Full3D, 10, platform::Color::white());
        path->SetEase(platform::Ease::OutSine);
        sequence->Join(path);
    }
    if (settings.particle) {
        auto shrink = platform::Tweens::Scale(&settings.particle->transform(), 0.0f, flight);
        shrink->SetEase(platform::Ease::InQuad);
        sequence->Join(shrink);
    }
    // The impact gets a sequence of its own, started with the flight but not part of it. It fires
    // 0.1 s before arrival: a flight of 0.5 bursts at 0.4, and one of 0.1 or less bursts at once.
    // `flight` is captured by value because Play has returned by then.
    sequence->InsertCallback(0, [this, flight] {
        auto impact = platform::Tweens::Sequence();
        impact->SetLink(&gameObject());
        impact->AppendInterval(flight - 0.1f > 0 ? flight - 0.1f : 0);
        impact->AppendCallback([this] { PlayImpact(); });
    });
    sequence->SetAutoKill(true);
    sequence->SetLink(&gameObject());
    // Only the particle's object is switched off here; the trail itself goes back through
    // PlayImpact.
    sequence->OnComplete([this] {
        if (settings.particle) settings.particle->gameObject().SetActive(false);
    });
}

// The one place a trail is handed back: at once when there is no impact particle, otherwise after
// that particle's duration.
void TrailIndicator::PlayImpact() {
    if (!trail.impactParticle) {
        ReturnIfAlive(this);
        return;
    }
    trail.impactParticle->Play();
    platform::IgnoreCancellation(
        [](TrailIndicator* self, float seconds, platform::CancellationToken token) -> platform::Task<> {
            co_await platform::Delay(seconds, token);
            ReturnToPool(self);
        }(this, trail.impactParticle->duration(), GetDestroyCancellationToken()))
        .Forget();
}

// The points are not copied, so a clone needs its own Setup before it can fly.
std::shared_ptr<platform::Component> TrailIndicator::Clone() const {
    auto copy = std::make_shared<TrailIndicator>();
    copy->settings = settings;
    copy->trail = trail;
    return copy;
}

// The base call handles the flying particle. The rect is reached through its game object, hence
// the null check before it is dereferenced.
void TrailIndicator::RemapReferences(const platform::CloneMap& map) {
    ParticleIndicator::RemapReferences(map);
    if (trail.rectTransform)
        trail.rectTransform = platform::AsRect(map.Map(&trail.rectTransform->gameObject()));
    trail.impactParticle = map.MapComponent(trail.impactParticle);
}

// Resets the icon, loads its sprite, fades it in, then leaves the hiding to a tween that outlives
// this call. With the default times the fade-in takes 0.2 s and the hide 0.7 s, so the icon goes
// back about 0.9 s after its sprite has loaded.
platform::Task<> StatIndicator::PlayAsync(StatIndicatorData data, platform::CancellationToken token) {
    auto linked =
        platform::CancellationTokenSource::CreateLinkedTokenSource({token, GetDestroyCancellationToken()});
    platform::SpriteRenderer* renderer = settings.spriteRenderer;
    // A reused icon may still have tweens from an earlier play, which would fight the new values
    // if not killed first.
    if (settings.imageObjectTransform) {
        platform::Tweens::Kill(settings.imageObjectTransform);
        settings.imageObjectTransform->SetLocalScale(
            {settings.startScale, settings.startScale, settings.startScale});
    }
    if (renderer) {
        platform::Tweens::Kill(renderer);
        // Keeps the previous sprite hidden while the new one loads.
        renderer->SetAlpha(0);
    }
    // With nothing to show, the icon goes straight back without a load or a tween.
    if (data.imageKey.empty()) {
        ReturnToPool(this);
        co_return;
    }
    // The world icon's load does not watch the token.
    std::shared_ptr<const platform::Sprite> sprite;
    try {
        sprite = co_await platform::Assets::LoadAsync<platform::Sprite>(data.imageKey);
    } catch (const platform::OperationCanceled&) {
        // Cancellation is passed on to the caller and not logged as a failed load.
        throw;
    } catch (const std::exception& e) {
        // A failed load does not end the play: the sprite stays null and the tweens still run, so
        // the icon reaches its pool the usual way.
        platform::Console::Error("Stat icon " + data.imageKey + " did not load: " + e.what());
    }
    if (renderer) renderer->SetSprite(std::const_pointer_cast<platform::Sprite>(sprite));
    // Both lambdas capture the pointer by value, since the hide tween calls them after this
    // coroutine's frame is gone.
    auto getAlpha = [renderer] { return renderer ? renderer->alpha() : 0.0f; };
    auto setAlpha = [renderer](float a) {
        if (renderer) renderer->SetAlpha(a);
    };
    auto fadeIn = platform::Tweens::To(getAlpha, setAlpha, settings.startAlpha, settings.showTime);
    // A tween built from a getter and setter names no object, so the target is set by hand; the
    // Kill on the renderer above finds it by that.
    fadeIn->SetTarget(renderer);
    fadeIn->SetLink(&gameObject());
    co_await fadeIn->AwaitCompletion(linked.Token());
    StartHide(&gameObject(), settings.imageObjectTransform, settings.startScale, settings.scaleFactor,
              settings.waitTimeAfterIconShow, settings.hideTime, setAlpha, getAlpha,
              [this] { ReturnIfAlive(this); });
}

std::shared_ptr<platform::Component> StatIndicator::Clone() const {
    auto copy = std::make_shared<StatIndicator>();
    copy->settings = settings;
    return copy;
}

void StatIndicator::RemapReferences(const platform::CloneMap& map) {
    if (settings.imageObjectTransform)
        settings.imageObjectTransform = &map.Map(&settings.imageObjectTransform->gameObject())->transform();
    settings.spriteRenderer = map.MapComponent(settings.spriteRenderer);
}

// Follows the same steps as the world icon, but checks for cancellation after the load and fades
// in to full opacity, having no start alpha setting.
platform::Task<> StatUIIndicator::PlayAsync(StatIndicatorData data, platform::CancellationToken token) {
    auto linked =
        platform::CancellationTokenSource::CreateLinkedTokenSource({token, GetDestroyCancellationToken()});
    platform::Image* image = settings.statImage;
    if (settings.imageObjectTransform) {
        platform::Tweens::Kill(settings.imageObjectTransform);
        settings.imageObjectTransform->SetLocalScale(
            {settings.startScale, settings.startScale, settings.startScale});
    }
    if (image) {
        platform::Tweens::Kill(image);
        image->SetAlpha(0);
    }
    if (data.imageKey.empty()) {
        ReturnToPool(this);
        co_return;
    }
    std::shared_ptr<const platform::Sprite> sprite;
    try {
        sprite = co_await platform::Assets::LoadAsync<platform::Sprite>(data.imageKey);
    } catch (const platform::OperationCanceled&) {
        throw;
    } catch (const std::exception& e) {
        platform::Console::Error("Stat icon " + data.imageKey + " did not load: " + e.what());
    }
    // The load is not given the token, so a cancel or destruction during it is noticed here,
    // before the image is touched.
    linked.Token().ThrowIfCancellationRequested();
    if (image) image->SetSprite(std::const_pointer_cast<platform::Sprite>(sprite));
    auto getAlpha = [image] { return image ? image->color().a : 0.0f; };
    auto setAlpha = [image](float a) {
        if (image) image->SetAlpha(a);
    };
    auto fadeIn = platform::Tweens::To(getAlpha, setAlpha, 1.0f, settings.showTime);
    fadeIn->SetTarget(image);
    fadeIn->SetLink(&gameObject());
    co_await fadeIn->AwaitCompletion(linked.Token());
    // Not awaited: the caller resumes once the icon is fully visible, while growth, fade and
    // return carry on by themselves.
    StartHide(&gameObject(), settings.imageObjectTransform, settings.startScale, settings.scaleFactor,
              settings.waitTimeAfterIconShow, settings.hideTime, setAlpha, getAlpha,
              [this] { ReturnIfAlive(this); });
}

std::shared_ptr<platform::Component> StatUIIndicator::Clone() const {
    auto copy = std::make_shared<StatUIIndicator>();
    copy->settings = settings;
    return copy;
}

void StatUIIndicator::RemapReferences(const platform::CloneMap& map) {
    if (settings.imageObjectTransform)
        settings.imageObjectTransform =
            platform::AsRect(map.Map(&settings.imageObjectTransform->gameObject()));
    settings.statImage = map.MapComponent(settings.statImage);
}

// Each text built here gets a fresh wrapper list, so only copies of it share wrappers.
TextUIData::TextUIData(std::string t, TextType type)
    : text(std::move(t)),
      textWrappers(std::make_shared<std::vector<std::pair<std::string, std::string>>>()),
      textType(type) {}

// Giving a size also marks the text as an enemy's, which selects the enemy fly height in
// PlayAsync. The other constructor keeps size 100 and the player's height.
TextUIData::TextUIData(std::string t, TextType type, float size) : TextUIData(std::move(t), type) {
    fontSize = size;
    entityType = EntityType::Enemy;
}

// Wrappers are kept in call order, and that order decides the nesting in Compose.
void TextUIData::AddColor(const std::string& colorHex) {
    textWrappers->emplace_back("color", colorHex);
}
void TextUIData::AddGradient(const std::string& presetName) {
    textWrappers->emplace_back("gradient", presetName);
}

// For "5" with a color added and then a gradient, the color tag encloses the 5 and the gradient
// tag encloses both. A null list gives the bare text.
std::string TextUIIndicator::Compose(const TextUIData& data) {
    std::string text = data.text;
    if (data.textWrappers)
        for (const auto& [tag, value] : *data.textWrappers)
            text = Quendar::Core::Utils::UIUtils::WrapInTagWithValue(text, tag, value);
    return text;
}

// Unlike the stat icons, this awaits the whole animation, so the caller resumes when the text has
// finished.
platform::Task<> TextUIIndicator::PlayAsync(TextUIData data, platform::CancellationToken token) {
    auto linked =
        platform::CancellationTokenSource::CreateLinkedTokenSource({token, GetDestroyCancellationToken()});
    if (platform::Text* text = settings.text) {
        text->SetFontSize(data.fontSize);
        // The first entry for the text type wins; without one the font stays as it was.
        for (const FontData& font : settings.fontDatas)
            if (font.textType == data.textType) {
                text->SetFont(font.fontAsset);
                break;
            }
        text->SetText(Compose(data));
    }
    // Any entity type other than Enemy uses the player's height.
    const float flyHeight = data.entityType == EntityType::Enemy ? settings.enemyStaticData.textFlyHeight
                                                                 : settings.playerStaticData.textFlyHeight;
    platform::RectTransform* rect = settings.objectTransform;
    platform::CanvasGroup* group = settings.canvasGroup;
    if (rect) {
        platform::Tweens::Kill(rect);
        rect->SetLocalScale({0.8f, 0.8f, 0.8f});
    }
    if (group) group->SetAlpha(0);
    auto sequence = platform::Tweens::Sequence();
    if (rect) {
        sequence->Join(platform::Tweens::Scale(rect, 1.0f, 0.3f));
        // The rise starts from the current anchored position, which is not reset here, so the text
        // must be placed before it is played. From y 50 with a fly height of 120 it ends at 170.
        auto rise = platform::Tweens::AnchorPosY(rect, rect->anchoredPosition().y + flyHeight, 1.0f);
        rise->SetEase(platform::Ease::InSine);
        sequence->Join(rise);
    }
    // The text appears over the first 0.1 s, holds, and fades from 0.3 to 0.7 s, so it is already
    // invisible when the rise ends at 1 s.
    if (group) {
        sequence->Join(platform::Tweens::Fade(group, 1, 0.1f));
        auto fadeOut = platform::Tweens::Fade(group, 0, 0.4f);
        fadeOut->SetDelay(0.3f).SetEase(platform::Ease::InSine);
        sequence->Join(fadeOut);
    } else {
        // Gives the sequence a length even when there is no rect, so the text stays readable
        // before it is returned. Being appended, it follows any tweens joined above.
        sequence->AppendInterval(1.0f);
    }
    sequence->SetAutoKill(true);
    sequence->SetLink(&gameObject());
    // Set before the await so that a finished or killed sequence gives the text back, whatever
    // becomes of the waiting coroutine.
    sequence->OnKill([this] { ReturnIfAlive(this); });
    co_await sequence->AwaitCompletion(linked.Token());
}

std::shared_ptr<platform::Component> TextUIIndicator::Clone() const {
    auto copy = std::make_shared<TextUIIndicator>();
    copy->settings = settings;
    return copy;
}

void TextUIIndicator::RemapReferences(const platform::CloneMap& map) {
    if (settings.objectTransform)
        settings.objectTransform = platform::AsRect(map.Map(&settings.objectTransform->gameObject()));
    settings.canvasGroup = map.MapComponent(settings.canvasGroup);
    settings.text = map.MapComponent(settings.text);
}

}  // namespace Game::Effects
