/*
 * Plays a chest opening and then reveals its results as a grid of cells with effects. The popup
 * works out how many cells fit a row when it is initialized, and each setup passes the same row
 * layout to the result cells and both effect grids so that they line up. Showing starts the chest,
 * which then runs on taps and reports back through two callbacks: one per opened item, one when it
 * is left. Leaving it closes the popup for a single result and starts the timed reveal for more. A
 * static flag lets later shows go straight to the reveal.
 */
#include "meta_ui/shop/popups/gacha_result_popup.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>
#include <utility>

#include "kit/ui/ui_operation_helper.h"
#include "kit/ui/ui_utils.h"
#include "meta/rewards/resource_operations.h"
#include "meta_ui/shop/popups/popup_state_of.h"
#include "platform/console.h"
#include "platform/enums/enum.h"
#include "platform/frame_loop.h"
#include "platform/scene/game_object.h"
#include "platform/skeleton/animation_state.h"
#include "platform/skeleton/skeleton_data.h"
#include "platform/skeleton/skeleton_graphic.h"
#include "platform/tasks/detached.h"
#include "platform/tasks/scheduler.h"
#include "platform/tasks/when_all.h"
#include "platform/tween/tween.h"
#include "platform/tween/tween_manager.h"
#include "platform/tween/ui_tweens.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"
#include "widgets/base/ui_operations.h"
#include "widgets/economy_element.h"
#include "widgets/skeleton_animation_utils.h"

namespace Game::MetaUI::Shop {
namespace {

using Rewards = RetentionLayer::Economy::GResources::Operations::ResourceOperations;
using Quendar::Core::Utils::UIUtils;

// A missing or destroyed part is passed over, so callers need no check of their own for optional
// parts of the layout.
void Activate(platform::Component* part, bool on) {
    if (platform::IsAlive(part)) part->gameObject().SetActive(on);
}

// Also turns the system's object off, which is why Play has to turn it on again first.
void Stop(platform::ParticleSystem* system) {
    if (!platform::IsAlive(system)) return;
    system->Stop();
    system->gameObject().SetActive(false);
}

void Play(platform::ParticleSystem* system) {
    if (!platform::IsAlive(system)) return;
    system->gameObject().SetActive(true);
    system->Play();
}

// Gives 0 when the skeleton, its data or the named animation is missing, so a wait built on it
// shrinks instead of failing.
float Duration(const platform::SkeletonGraphic* skeleton, const char* animation) {
    const auto* data = skeleton ? skeleton->skeletonData().get() : nullptr;
    const auto* found = data ? data->FindAnimation(animation) : nullptr;
    return found ? found->duration : 0;
}

}  // namespace

// ---- effect cells ----

void BaseEffectElement::Initialize() {
    gameObject().SetActive(false);
}

// Leaves the cell hidden whatever it showed before; only a later Show brings it up.
void BaseEffectElement::Setup(ColorUI color) {
    _color = color;
    gameObject().SetActive(false);
}

void BaseEffectElement::Show() {
    gameObject().SetActive(true);
}

void BaseEffectElement::Hide() {
    gameObject().SetActive(false);
}

// Resets the cell for another run. The old tween is killed before the scale is set to 0.8,
// otherwise a tween still running from the last show would overwrite that start value.
void FireEffectElement::Setup(ColorUI color) {
    platform::Tweens::Kill(&transform());
    transform().SetLocalScale({0.8f, 0.8f, 0.8f});
    BaseEffectElement::Setup(color);
    const bool violet = color == ColorUI::Violet;
    if (platform::IsAlive(particleFire))
        particleFire->SetColorOverLifetime(violet ? colorFireOverLifeTimeViolet : colorFireOverLifeTimeBlue);
    if (platform::IsAlive(particleSparks)) {
        particleSparks->SetColorOverLifetime(violet ? colorSparksOverLifeTimeViolet
                                                    : colorSparksOverLifeTimeBlue);
        particleSparks->SetStartColor(violet ? colorStartSparksViolet : colorStartSparksBlue);
    }
    if (platform::IsAlive(particleGlow))
        particleGlow->SetStartColor(violet ? colorStartGlowViolet : colorStartGlowBlue);
}

// Grows the cell from the 0.8 left by Setup to 1 in 0.3 seconds, with OutBack passing the target
// slightly before it settles. Sparks and glow only take colours in this class; particleFire is the
// one that is played.
void FireEffectElement::Show() {
    platform::Tweens::Scale(&transform(), 1, 0.3f)->SetEase(platform::Ease::OutBack).SetLink(&gameObject());
    Play(particleFire);
    BaseEffectElement::Show();
}

// Stop turns off particleFire's own object as well as the cell, and the Play in Show undoes that.
void FireEffectElement::Hide() {
    BaseEffectElement::Hide();
    Stop(particleFire);
}

// The copied pointers still name the source's particle systems until RemapReferences swaps them
// for the clone's own. The colours are plain settings and need no mapping. The current colour is
// left out because Setup chooses it.
std::shared_ptr<platform::Component> FireEffectElement::Clone() const {
    auto copy = std::make_shared<FireEffectElement>();
    copy->particleFire = particleFire;
    copy->particleSparks = particleSparks;
    copy->particleGlow = particleGlow;
    copy->colorFireOverLifeTimeViolet = colorFireOverLifeTimeViolet;
    copy->colorFireOverLifeTimeBlue = colorFireOverLifeTimeBlue;
    copy->colorSparksOverLifeTimeViolet = colorSparksOverLifeTimeViolet;
    copy->colorSparksOverLifeTimeBlue = colorSparksOverLifeTimeBlue;
    copy->colorStartSparksViolet = colorStartSparksViolet;
    copy->colorStartSparksBlue = colorStartSparksBlue;
    copy->colorStartGlowViolet = colorStartGlowViolet;
    copy->colorStartGlowBlue = colorStartGlowBlue;
    return copy;
}

void FireEffectElement::RemapReferences(const platform::CloneMap& map) {
    particleFire = map.MapComponent(particleFire);
    particleSparks = map.MapComponent(particleSparks);
    particleGlow = map.MapComponent(particleGlow);
}

// Explosion and sphere share one colour over lifetime, so they change together; the other systems
// have a pair of their own. Any colour but Violet takes the blue set.
void ExplosionEffectElement::Setup(ColorUI color) {
    BaseEffectElement::Setup(color);
    const bool violet = color == ColorUI::Violet;
    const auto& expl = violet ? colorExplOverLifeTimeViolet : colorExplOverLifeTimeBlue;
    if (platform::IsAlive(particleExplosion)) particleExplosion->SetColorOverLifetime(expl);
    if (platform::IsAlive(particleSphere)) particleSphere->SetColorOverLifetime(expl);
    if (platform::IsAlive(particleNova))
        particleNova->SetStartColor(violet ? colorStartNovaViolet : colorStartNovaBlue);
    if (platform::IsAlive(particleGlow))
        particleGlow->SetStartColor(violet ? colorStartGlowViolet : colorStartGlowBlue);
    if (platform::IsAlive(particleTrail))
        particleTrail->SetStartColor(violet ? colorStartTrailViolet : colorStartTrailBlue);
    if (platform::IsAlive(particleStar))
        particleStar->SetColorOverLifetime(violet ? colorStarOverLifeTimeViolet : colorStarOverLifeTimeBlue);
}

// Unlike the fire cell there is no scaling here, so a repeated show has no tween to clear.
void ExplosionEffectElement::Show() {
    Play(particleExplosion);
    BaseEffectElement::Show();
}

void ExplosionEffectElement::Hide() {
    BaseEffectElement::Hide();
    Stop(particleExplosion);
}

// As with the fire cell, the particle pointers belong to the source until they are remapped. A new
// particle or colour field has to be added here, or clones made from the template lose it.
std::shared_ptr<platform::Component> ExplosionEffectElement::Clone() const {
    auto copy = std::make_shared<ExplosionEffectElement>();
    copy->particleExplosion = particleExplosion;
    copy->particleSphere = particleSphere;
    copy->particleNova = particleNova;
    copy->particleGlow = particleGlow;
    copy->particleStar = particleStar;
    copy->particleTrail = particleTrail;
    copy->colorExplOverLifeTimeViolet = colorExplOverLifeTimeViolet;
    copy->colorExplOverLifeTimeBlue = colorExplOverLifeTimeBlue;
    copy->colorStarOverLifeTimeViolet = colorStarOverLifeTimeViolet;
    copy->colorStarOverLifeTimeBlue = colorStarOverLifeTimeBlue;
    copy->colorStartNovaViolet = colorStartNovaViolet;
    copy->colorStartNovaBlue = colorStartNovaBlue;
    copy->colorStartGlowViolet = colorStartGlowViolet;
    copy->colorStartGlowBlue = colorStartGlowBlue;
    copy->colorStartTrailViolet = colorStartTrailViolet;
    copy->colorStartTrailBlue = colorStartTrailBlue;
    return copy;
}

void ExplosionEffectElement::RemapReferences(const platform::CloneMap& map) {
    particleExplosion = map.MapComponent(particleExplosion);
    particleSphere = map.MapComponent(particleSphere);
    particleNova = map.MapComponent(particleNova);
    particleGlow = map.MapComponent(particleGlow);
    particleStar = map.MapComponent(particleStar);
    particleTrail = map.MapComponent(particleTrail);
}

// ---- an effect grid ----

platform::Task<Quendar::Core::Result<>> ContainerEffects::InitializeAsync(platform::CancellationToken) {
    // Hides the cells that exist and finishes without waiting; empty slots in the list are
    // allowed.
    for (auto* effect : effects)
        if (platform::IsAlive(effect)) effect->Initialize();
    co_return Quendar::Core::Result<>::Ok();
}

// Places one effect per result, row by row and centred on the container. With 7 results, 5 per row
// and 2 rows, the first row runs from -2 to 2 SPACING at half a SPACING up, and the second has two
// cells at -0.5 and 0.5 SPACING, half a SPACING down.
void ContainerEffects::Setup(int32_t rows, int32_t cellPerRow, const std::vector<Resource>& resources) {
    const auto results = static_cast<int32_t>(resources.size());
    const auto cells = static_cast<int32_t>(effects.size());
    if (results > cells)
        platform::Console::Warning(gameObject().name() + ": " + std::to_string(results) + " results, " +
                                   std::to_string(cells) + " effect cells; the rest get no effect");
    // Show walks exactly this many cells, so the count must never pass the end of the list.
    _count = std::min(results, cells);
    // Epic cells are gathered here and raised after the loop. Raising them changes only the
    // sibling order; the list keeps its order, so cell k still belongs to result k.
    std::vector<BaseEffectElement*> epic;
    int32_t k = 0;
    for (int32_t r = 0; k < _count; ++r) {
        // The row length comes from the results, not from the cells at hand, so a row cut short
        // keeps its places: with 10 results, 8 cells and 5 per row, the second row fills the first
        // three of five positions. The floor of 1 matters because a row length of 0 would never
        // advance k and the loop would not end.
        const int32_t n = std::min(results - k, std::max(cellPerRow, 1));
        for (int32_t i = 0; i < n && k < _count; ++i, ++k) {
            auto* cell = effects[static_cast<size_t>(k)];
            // The loop still advances both counters, so a missing cell leaves a gap and the later
            // ones keep their places.
            if (!platform::IsAlive(cell)) continue;
            cell->transform().SetLocalPosition(
                {static_cast<float>(i) * SPACING - static_cast<float>(n - 1) * SPACING * 0.5f,
                 static_cast<float>(rows - 1) * SPACING * 0.5f - static_cast<float>(r) * SPACING, 0});
            const bool isEpic = Rewards::GetRarity(resources[static_cast<size_t>(k)]) == Rarity::Epic;
            cell->Setup(isEpic ? BaseEffectElement::ColorUI::Violet : BaseEffectElement::ColorUI::Blue);
            if (isEpic) epic.push_back(cell);
        }
    }
    // Epic cells draw above their neighbours.
    for (auto* cell : epic) cell->gameObject().SetAsLastSibling();
    // Cells beyond the count may still be on from a larger result set.
    for (int32_t i = _count; i < cells; ++i)
        if (platform::IsAlive(effects[static_cast<size_t>(i)]))
            effects[static_cast<size_t>(i)]->gameObject().SetActive(false);
}

// Depends on the count from Setup. The cells are switched on first and the container last.
void ContainerEffects::Show() {
    for (int32_t i = 0; i < _count; ++i) {
        auto* cell = effects[static_cast<size_t>(i)];
        if (!platform::IsAlive(cell)) continue;
        cell->gameObject().SetActive(true);
        cell->Show();
    }
    gameObject().SetActive(true);
}

// Turns off only the container. The cells keep their own active state and their particles are not
// stopped one by one, which is what the cells' own Hide does.
void ContainerEffects::Hide() {
    gameObject().SetActive(false);
}

// The count is not copied, so a clone needs its own Setup before it is shown.
std::shared_ptr<platform::Component> ContainerEffects::Clone() const {
    auto copy = std::make_shared<ContainerEffects>();
    copy->effects = effects;
    return copy;
}

// The loop variable is a reference to the pointer, so the mapped cell is written back into the
// list.
void ContainerEffects::RemapReferences(const platform::CloneMap& map) {
    for (auto*& effect : effects) effect = map.MapComponent(effect);
}

// ---- the chest ----

platform::Task<Quendar::Core::Result<>> ContainerChest::InitializeAsync(platform::CancellationToken token) {
    // The prompt starts white but fully transparent, so that later fades only have to raise its
    // alpha.
    if (platform::IsAlive(textContinue)) {
        platform::Tweens::Kill(textContinue);
        textContinue->SetColor({1, 1, 1, 0});
    }
    if (btnSkip) UIUtils::Inject(*btnSkip, this, [this] { OnClickSkip(); });
    // The item cell is initialized without being waited for. Its failure is logged and does not
    // fail the chest, which reports Ok either way.
    if (platform::IsAlive(itemElement))
        platform::LogFailures(
            ::Game::Widgets::UIOperations::DropResult(itemElement->InitializeAsync(std::move(token))))
            .Forget();
    co_return Quendar::Core::Result<>::Ok();
}

// Readies the chest for a new set of results: both counters go back to 0 and the chest, item and
// particles start out of sight. The work is done before the first suspension, so the returned task
// has nothing left to wait for.
platform::Task<> ContainerChest::SetupAsync(State state, platform::CancellationToken) {
    _state = std::move(state);
    _currentOpenIndex = 0;
    _currentResourceIndex = 0;
    // With fewer than two results there is nothing to skip past, so the button stays hidden.
    Activate(btnSkip, Results() >= 2);
    if (btnOpen) {
        // The last opening of an earlier run replaced this listener with the skip, so it has to be
        // put back for the chest to open again.
        btnOpen->onClick.RemoveAllListeners();
        btnOpen->onClick.AddListener([this] { OnClickOpen(); });
        btnOpen->SetInteractable(true);
    }
    _noSkin = false;
    if (platform::IsAlive(skeletonChest)) {
        // The skin is picked by the name of the chest type, and a failure here is caught so that
        // missing art cannot keep the player from the results. The flag makes Show pass over the
        // chest.
        try {
            ::Game::Widgets::SkeletonAnimationUtils::Initialize(*skeletonChest);
            skeletonChest->SetSkin(platform::EnumName(_state.chestType));
        } catch (const std::exception&) {
            // No chest to open: the request goes on to its results.
            platform::Console::Exception(std::current_exception());
            _noSkin = true;
        }
        platform::Tweens::Kill(skeletonChest);
        // Fully transparent, so that Show can fade the chest in to white.
        skeletonChest->SetColor({0, 0, 0, 0});
    }
    Stop(particleItem);
    Activate(itemElement, false);
    co_return;
}

// Brings in the chest and then waits for taps. Without a usable skeleton it acts as if the player
// had skipped: two or more results go to the grid, a single one closes the popup.
void ContainerChest::Show() {
    gameObject().SetActive(true);
    if (_noSkin || !platform::IsAlive(skeletonChest) || !skeletonChest->animationState()) {
        OnClickSkip();
        return;
    }
    skeletonChest->gameObject().SetActive(true);
    auto* animation = skeletonChest->animationState();
    animation->SetAnimation(0, "Apear", false);
    // Idle is queued after the length of "Apear" plus 0.2 seconds: an entrance of 1 second gives a
    // delay of 1.2. If the entrance is missing its length counts as 0.
    animation->AddAnimation(0, "Idle", true, Duration(skeletonChest, "Apear") + 0.2f);
    platform::Tweens::ColorTo(skeletonChest, platform::Color::white(), 0.3f)->SetLink(&gameObject());
    if (platform::IsAlive(textContinue)) {
        // An earlier fade is ended first so that two tweens do not drive the same colour. The new
        // one waits 0.2 seconds and takes 0.25, so the prompt is fully visible after 0.45.
        platform::Tweens::Kill(textContinue);
        platform::Tweens::ColorTo(textContinue, platform::Color::white(), 0.25f)
            ->SetDelay(0.2f)
            .SetLink(&gameObject());
    }
}

// Hides without calling onSkip, so the popup can put the chest away without starting the reveal.
void ContainerChest::Hide() {
    gameObject().SetActive(false);
}

// Counts the tap before the opening starts, so the count passed on is 1 for the first item. With 3
// results, taps one to three open items, the third also swaps the listener, and the fourth leaves
// the chest.
void ContainerChest::OnClickOpen() {
    ++_currentOpenIndex;
    // The next tap leaves the chest.
    if (_currentOpenIndex >= Results() && btnOpen) {
        btnOpen->onClick.RemoveAllListeners();
        btnOpen->onClick.AddListener([this] { OnClickSkip(); });
    }
    // A click handler cannot wait, so the opening runs on its own and its failures go to the log.
    platform::LogFailures(ShowChestAsync()).Forget();
}

// One opening: "TouchOpen" starts, the item appears after kItemDelay, and "Open" loops once the
// rest of the animation has nearly run out. After each wait the weak pointer is tested before a
// member is touched.
platform::Task<> ContainerChest::ShowChestAsync() {
    // The chest's waits take no token: the chest may be gone when they end.
    const std::weak_ptr<platform::Component> alive = weak_from_this();
    if (platform::IsAlive(textContinue)) {
        platform::Tweens::Kill(textContinue);
        textContinue->SetColor({1, 1, 1, 0});
    }
    // Taps are refused until the end of this method, so the button cannot start a second opening
    // over a running one and upset the counters.
    if (btnOpen) btnOpen->SetInteractable(false);
    Activate(itemElement, false);
    Stop(particleItem);
    auto* animation = platform::IsAlive(skeletonChest) ? skeletonChest->animationState() : nullptr;
    if (animation) animation->SetAnimation(0, "TouchOpen", false);
    co_await platform::Delay(kItemDelay);
    if (alive.expired()) co_return;
    // The index is checked against the results before it is used, so an opening past the last item
    // shows none.
    if (platform::IsAlive(itemElement) && _currentResourceIndex < Results()) {
        Activate(itemElement, true);
        auto shown = std::make_shared<const ::Game::Widgets::EconomyElement::State>(
            0, _state.resources[static_cast<size_t>(_currentResourceIndex)]);
        // The cell fills in while the opening goes on. The token is the chest's own destroy token,
        // which ends the setup with the chest.
        platform::LogFailures(itemElement->SetupAsync(std::move(shown), GetDestroyCancellationToken()))
            .Forget();
    }
    // Moves on even when there is no item cell to show, so from here on the index equals the
    // number of items opened.
    ++_currentResourceIndex;
    Play(particleItem);
    // Lets the popup know how many openings have been made; on the last one it shows its closing
    // tip.
    if (_state.onOpenChest) _state.onOpenChest(_currentOpenIndex);
    // The prompt returns only while another item is waiting. After the last opening it stays
    // transparent.
    if (_currentOpenIndex < Results() && platform::IsAlive(textContinue))
        platform::Tweens::ColorTo(textContinue, ColorTextContinue, 0.3f)->SetLink(&gameObject());
    // A "TouchOpen" shorter than the lead waits nothing.
    co_await platform::Delay(std::max(0.0f, Duration(skeletonChest, "TouchOpen") - kOpenLead));
    if (alive.expired()) co_return;
    if (platform::IsAlive(skeletonChest) && skeletonChest->animationState()) {
        ::Game::Widgets::SkeletonAnimationUtils::Initialize(*skeletonChest);
        if (!_noSkin) skeletonChest->SetSkin(platform::EnumName(_state.chestType));
        skeletonChest->animationState()->SetAnimation(0, "Open", true);
    }
    // Skipping is offered only while items remain: with 3 results it is on after the first and
    // second opening and off after the third.
    Activate(btnSkip, _currentResourceIndex < Results() && Results() >= 2);
    if (btnOpen) btnOpen->SetInteractable(true);
}

// Reached from the skip button, from the tap after the last item, and from Show when there is no
// chest to open. The chest is hidden before the callback, so the reveal or the close never starts
// over a visible chest.
void ContainerChest::OnClickSkip() {
    gameObject().SetActive(false);
    if (_state.onSkip) _state.onSkip();
}

// Only the layout's parts are copied. The results, callbacks and counters come from SetupAsync,
// and the callbacks must not be shared since they point at the source's popup.
std::shared_ptr<platform::Component> ContainerChest::Clone() const {
    auto copy = std::make_shared<ContainerChest>();
    copy->skeletonChest = skeletonChest;
    copy->itemElement = itemElement;
    copy->particleItem = particleItem;
    copy->btnOpen = btnOpen;
    copy->btnSkip = btnSkip;
    copy->textContinue = textContinue;
    return copy;
}

void ContainerChest::RemapReferences(const platform::CloneMap& map) {
    skeletonChest = map.MapComponent(skeletonChest);
    itemElement = map.MapComponent(itemElement);
    particleItem = map.MapComponent(particleItem);
    btnOpen = map.MapComponent(btnOpen);
    btnSkip = map.MapComponent(btnSkip);
    textContinue = map.MapComponent(textContinue);
}

// ---- the popup ----

platform::Task<Quendar::Core::Result<>> GachaResultPopup::InitializeAsync(platform::CancellationToken token) {
    // Later handlers run through this button only once ShowEffects has made it interactable;
    // SetupAsync locks it for the time before that.
    if (btnHide) UIUtils::Inject(*btnHide, this, [this] { OnClickClose(); });
    // The skip choice lasts for the run of the game only.
    _quit = platform::FrameLoop::Main().OnApplicationQuit().Subscribe([] { _isSkipAnimation = false; });
    Stop(explosionEffect);
    // The three containers are started without waiting, with their failures logged, so one that
    // breaks does not stop the popup from initializing. Each gets a copy of the token, which is
    // moved only into the base call at the end.
    if (platform::IsAlive(containerChest))
        platform::LogFailures(
            ::Game::Widgets::UIOperations::DropResult(containerChest->InitializeAsync(token)))
            .Forget();
    if (platform::IsAlive(containerFireEffects))
        platform::LogFailures(
            ::Game::Widgets::UIOperations::DropResult(containerFireEffects->InitializeAsync(token)))
            .Forget();
    if (platform::IsAlive(containerExplosionEffects))
        platform::LogFailures(
            ::Game::Widgets::UIOperations::DropResult(containerExplosionEffects->InitializeAsync(token)))
            .Forget();
    auto* canvas = platform::CanvasOf(gameObject());
    // Without a canvas the width counts as 0, which ends in the warning and the single column
    // below.
    const float canvasWidth = canvas ? platform::AsRect(&canvas->gameObject())->rect().width : 0;
    const float offset = std::fabs(platform::AsRect(&gameObject())->sizeDelta().x);
    // A row of n cells needs n sizes and n + 1 spacings, one on either side and one between
    // neighbours. Taking one spacing off first and dividing by size plus spacing gives the largest
    // n that fits.
    const auto cells = static_cast<int32_t>(
        std::floor((canvasWidth - offset - ELEMENT_SPACING) / (ELEMENT_SIZE + ELEMENT_SPACING)));
    if (cells < 1)
        platform::Console::Warning("GachaResultPopup: a canvas " + std::to_string(canvasWidth) +
                                   " wide holds no result cell; one per row");
    // SetupAsync divides by this value and the grid loop advances by it, so it must be at least 1.
    _cellPerRow = std::max(cells, 1);
    co_return co_await BasePopup::InitializeAsync(std::move(token));
}

// Prepares a whole new run before anything is visible: grid, effects and chest take the new
// results, and the controls of the last run are reset.
platform::Task<> GachaResultPopup::SetupAsync(std::shared_ptr<Navigation::Popup::IPopupState> state,
                                              platform::CancellationToken token) {
    _state = PopupStateOf<State>(state);
    const int32_t results = Results();
    // Rounds up: 7 results at 5 per row give (7 + 4) / 5 = 2 rows, 5 give 1, and none gives 0.
    const int32_t rows = (results + _cellPerRow - 1) / _cellPerRow;
    for (auto* effects : {containerFireEffects, containerExplosionEffects})
        if (platform::IsAlive(effects)) effects->Setup(rows, _cellPerRow, _state->results);
    // The explosion grid waits for its moment in ShowEffects. The fire grid needs no such call,
    // because its Setup has already hidden the cells.
    if (platform::IsAlive(containerExplosionEffects)) containerExplosionEffects->Hide();
    Activate(containerChest, false);
    // Closing stays locked until the reveal has ended. A single result never needs this button,
    // since leaving the chest closes the popup.
    if (btnHide) btnHide->SetInteractable(false);
    if (platform::IsAlive(tipCloseObject)) tipCloseObject->SetActive(false);
    if (toggleSkipAnim) {
        // Cleared without notifying, so resetting the toggle does not look like a choice by the
        // player.
        toggleSkipAnim->SetIsOnWithoutNotify(false);
        toggleSkipAnim->gameObject().SetActive(false);
    }
    std::vector<platform::Task<>> setups;
    // Cells and chest are set up together, and the popup is ready when both are done. The two
    // callbacks hold a plain pointer to this popup, so the chest must not outlive it.
    setups.push_back(SetupResourcesAsync(rows, _cellPerRow, _state->results));
    if (platform::IsAlive(containerChest))
        setups.push_back(containerChest->SetupAsync(
            ContainerChest::State{_state->chestType, _state->results,
                                  [this](int32_t count) { OnClickOpenChest(count); },
                                  [this] { OnClickSkip(); }},
            token));
    co_await platform::WhenAll(std::move(setups));
}

// Takes the results by value because the coroutine reads them again after its first wait, when a
// reference to the caller's list might no longer hold.
platform::Task<> GachaResultPopup::SetupResourcesAsync(int32_t rows, int32_t cellPerRow,
                                                       std::vector<Resource> resources) {
    const auto results = static_cast<int32_t>(resources.size());
    // Creates only the cells that are lacking and keeps them for later: after a run of 10, a run
    // of 3 makes none. Without a template or parent, the grid works with the cells it has.
    if (results > static_cast<int32_t>(_economyElements.size()) && platform::IsAlive(cellTemplate) &&
        containerResources) {
        auto made = co_await Quendar::Core::Utils::UIOperationHelper::InstantiateElementsAsync(
            platform::TextAnchor::MiddleCenter, *cellTemplate, *containerResources,
            results - static_cast<int32_t>(_economyElements.size()), GetDestroyCancellationToken());
        for (auto* cell : made)
            if (cell) _economyElements.push_back(cell);
    }
    std::vector<platform::Task<>> setups;
    int32_t k = 0;
    // Stops at whichever ends first, results or cells, as fewer cells than asked for may have been
    // made.
    for (int32_t r = 0; k < results && k < static_cast<int32_t>(_economyElements.size()); ++r) {
        const int32_t n = std::min(results - k, cellPerRow);
        for (int32_t i = 0; i < n && k < static_cast<int32_t>(_economyElements.size()); ++i, ++k) {
            auto* cell = _economyElements[static_cast<size_t>(k)];
            cell->gameObject().SetActive(false);
            platform::Tweens::Kill(&cell->transform());
            // Cells are 200 apart and each row is centred. With 7 results at 5 per row, the first
            // row runs from x -400 to 400 at y 124, and the second has cells at -100 and 100 at y
            // -76. The extra 24 lifts the whole grid.
            platform::AsRect(&cell->gameObject())
                ->SetAnchoredPosition(
                    {100.0f - static_cast<float>(n) * 100.0f + static_cast<float>(i) * 200.0f,
                     static_cast<float>(rows - 1) * 100.0f - static_cast<float>(r) * 200.0f + 24.0f});
            // A scale of 0 is the start of the growth in ShowEffects. The old tween was killed
            // above so that it cannot raise the scale again.
            cell->transform().SetLocalScale({0, 0, 0});
            auto shown = std::make_shared<const ::Game::Widgets::EconomyElement::State>(
                k, resources[static_cast<size_t>(k)]);
            setups.push_back(cell->SetupAsync(std::move(shown), GetDestroyCancellationToken()));
        }
    }
    // Cells left from a larger run are hidden, not destroyed.
    for (size_t i = static_cast<size_t>(results); i < _economyElements.size(); ++i)
        _economyElements[i]->gameObject().SetActive(false);
    co_await platform::WhenAll(std::move(setups));
}

// Goes straight to the reveal only when the player chose to skip and there are at least two
// results; a single result still needs the chest, as it is shown nowhere else. On the chest's path
// the task ends once the chest is up, and the taps drive the rest.
platform::Task<> GachaResultPopup::ShowAsync(platform::CancellationToken token) {
    if (_isSkipAnimation && Results() >= 2) {
        co_await ShowEffects(std::move(token));
        co_return;
    }
    if (platform::IsAlive(containerChest)) containerChest->Show();
}

// Takes down the chest and both effect grids before the base hide is awaited, so they are gone
// while it runs.
platform::Task<> GachaResultPopup::HideAsync(platform::CancellationToken token) {
    Activate(containerChest, false);
    if (platform::IsAlive(containerFireEffects)) containerFireEffects->Hide();
    if (platform::IsAlive(containerExplosionEffects)) containerExplosionEffects->Hide();
    co_await BasePopup::HideAsync(std::move(token));
}

// Ends the quit subscription taken in InitializeAsync.
void GachaResultPopup::OnDestroy() {
    _quit.Dispose();
}

// The toggle can only turn skipping on. Once on, the toggle is no longer shown, and the flag is
// cleared when the application quits.
void GachaResultPopup::OnClickClose() {
    Close();
    if (toggleSkipAnim && toggleSkipAnim->isOn()) _isSkipAnimation = true;
}

// The chest's exit. A single result has already been seen there, so the popup closes; with more,
// the grid is revealed. No caller passes a token here, so the popup's destroy token bounds the
// run.
void GachaResultPopup::OnClickSkip() {
    if (Results() < 2) {
        Close();
        return;
    }
    platform::LogFailures(ShowEffects(GetDestroyCancellationToken())).Forget();
}

// With 3 results the tip appears at the third opening. A tip that is already on is left alone.
void GachaResultPopup::OnClickOpenChest(int32_t count) {
    if (count >= Results() && platform::IsAlive(tipCloseObject) && !tipCloseObject->activeSelf())
        tipCloseObject->SetActive(true);
}

// The timed reveal: fire at once, then after 1 second the explosions and the growing result cells,
// and after another half second the close button. Both waits take the token.
platform::Task<> GachaResultPopup::ShowEffects(platform::CancellationToken token) {
    Play(explosionEffect);
    if (platform::IsAlive(containerFireEffects)) containerFireEffects->Show();
    co_await platform::Delay(1, token);
    if (platform::IsAlive(containerExplosionEffects)) containerExplosionEffects->Show();
    // There may be fewer cells than results when some could not be made, so the loop keeps to the
    // smaller number.
    const auto shown = std::min(static_cast<size_t>(Results()), _economyElements.size());
    for (size_t k = 0; k < shown; ++k) {
        auto* cell = _economyElements[k];
        cell->gameObject().SetActive(true);
        // Cells grow from 0 to 0.9 in half a second, the same time as the last wait, so closing is
        // allowed about when they have settled.
        platform::Tweens::Scale(&cell->transform(), 0.9f, 0.5f)
            ->SetEase(platform::Ease::OutBack)
            .SetLink(&gameObject());
    }
    // The fire cells are hidden one at a time because their own Hide also stops the particles,
    // which hiding the container would not do.
    if (platform::IsAlive(containerFireEffects))
        for (auto* effect : containerFireEffects->effects)
            if (platform::IsAlive(effect)) effect->Hide();
    // Offered only while skipping is off; a player who already skips has nothing to choose.
    if (toggleSkipAnim && !_isSkipAnimation) toggleSkipAnim->gameObject().SetActive(true);
    if (platform::IsAlive(tipCloseObject)) tipCloseObject->SetActive(true);
    Stop(explosionEffect);
    co_await platform::Delay(0.5, token);
    if (btnHide) btnHide->SetInteractable(true);
}

// The row size, the made cells, the state and the quit subscription stay with the source. A clone
// gets its own by going through InitializeAsync and SetupAsync.
std::shared_ptr<platform::Component> GachaResultPopup::Clone() const {
    auto copy = std::make_shared<GachaResultPopup>();
    copy->containerFireEffects = containerFireEffects;
    copy->containerExplosionEffects = containerExplosionEffects;
    copy->containerResources = containerResources;
    copy->containerChest = containerChest;
    copy->cellTemplate = cellTemplate;
    copy->explosionEffect = explosionEffect;
    copy->tipCloseObject = tipCloseObject;
    copy->btnHide = btnHide;
    copy->toggleSkipAnim = toggleSkipAnim;
    return copy;
}

void GachaResultPopup::RemapReferences(const platform::CloneMap& map) {
    containerFireEffects = map.MapComponent(containerFireEffects);
    containerExplosionEffects = map.MapComponent(containerExplosionEffects);
    // The rect is mapped by way of its game object, and the tip below is itself a game object, so
    // these two are checked for null here and do not go through MapComponent.
    if (containerResources) containerResources = platform::AsRect(map.Map(&containerResources->gameObject()));
    containerChest = map.MapComponent(containerChest);
    cellTemplate = map.MapComponent(cellTemplate);
    explosionEffect = map.MapComponent(explosionEffect);
    tipCloseObject = tipCloseObject ? map.Map(tipCloseObject) : nullptr;
    btnHide = map.MapComponent(btnHide);
    toggleSkipAnim = map.MapComponent(toggleSkipAnim);
}

}  // namespace Game::MetaUI::Shop
