/*
 * Fills, lays out and animates the card for one spell. SetupAsync registers the panel as the open
 * tooltip, stores the state, has FillAsync write the texts, measures them in SetupPosition and
 * then starts the opening motion without waiting for it. Closing comes through Hide, which fades
 * the card but keeps the stored state. Tweens and loads can outlive the call that started them, so
 * reopening kills the old tweens and OnDestroy stops both.
 */
#include "combat_presentation/hud/cast_spell_panel.h"

#include <cmath>
#include <string>
#include <utility>

#include "combat_presentation/hud/cooldown_element.h"
#include "config/loader/loader.h"
#include "config/loader/table_set.h"
#include "config/tables/battle/spell_config.h"
#include "kit/addresses/resource_utils.h"
#include "kit/ui/global_tooltip_controller.h"
#include "platform/scene/game_object.h"
#include "platform/tasks/detached.h"
#include "platform/tasks/when_all.h"
#include "platform/tween/ease.h"
#include "platform/tween/tween_manager.h"
#include "platform/tween/ui_tweens.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "widgets/button_general.h"

namespace Game::Hud {

using Quendar::Core::Utils::GlobalTooltipController;

namespace {

// A rect is mapped through its game object and fetched again from the mapped one; null stays null.
platform::RectTransform* MapRect(const platform::CloneMap& map, platform::RectTransform* rect) {
    return rect ? platform::AsRect(map.Map(&rect->gameObject())) : nullptr;
}

void SetActive(platform::GameObject* object, bool active) {
    if (object) object->SetActive(active);
}

}  // namespace

platform::Task<Quendar::Core::Result<>> CastSpellPanel::InitializeAsync(platform::CancellationToken) {
    if (settings.btnActivate) settings.btnActivate->SetAction(this, [this] { OnClickActivate(); });
    if (settings.rectContent) settings.rectContent->gameObject().SetActive(false);
    if (settings.rectSelection) settings.rectSelection->gameObject().SetActive(false);
    co_return Quendar::Core::Result<>::Ok();
}

platform::Task<> CastSpellPanel::SetupAsync(State state, platform::CancellationToken token) {
    // The stored state outlives Hide, so an equal id does not prove that the card is open. The
    // controller decides: an error means this panel is already the open tooltip, while success
    // means it was closed and the opening goes on.
    if (_state && _state->spellId == state.spellId) {
        // Still the open tooltip: the second press on the same spell leaves the card as it is.
        if (GlobalTooltipController::SetTooltipProcessor(this).IsErr()) co_return;
    } else {
        // Open for another spell: refilled in place, without closing first.
        (void)GlobalTooltipController::SetTooltipProcessor(this);
    }
    // Stored before the fill because the activate button reads its callback and spell id from
    // here.
    _state = state;

    if (settings.alphaContent) {
        // A closing fade may still be running. Left alive, it would pull the alpha down and its
        // completion would hide the card that is just opening.
        platform::Tweens::Kill(settings.alphaContent);
        settings.alphaContent->SetAlpha(0);
    }
    if (settings.rectContent) {
        platform::Tweens::Kill(settings.rectContent);
        settings.rectContent->SetLocalScale({kStartScale, kStartScale, kStartScale});
        settings.rectContent->gameObject().SetActive(true);
    }

    // Sets every text before its first wait, so the layout below measures this spell.
    platform::LogFailures(FillAsync(std::move(state), token)).Forget();
    SetupPosition();

    if (settings.alphaContent)
        platform::Tweens::Fade(settings.alphaContent, 1, kFadeInDuration)->SetEase(platform::Ease::OutQuad);
    // OutBack overshoots full size before settling at 1. The scale takes 0.33 s against 0.2 s for
    // the fade, so the card is opaque before it stops moving.
    if (settings.rectContent)
        platform::Tweens::Scale(settings.rectContent, 1.0f, kScaleInDuration)
            ->SetEase(platform::Ease::OutBack);
    co_return;
}

platform::Task<> CastSpellPanel::FillAsync(State state, platform::CancellationToken token) {
    // Either the caller or the destruction of this panel can cancel the loads. The linked source
    // is a local of the coroutine, so it lives until the final wait is over.
    auto linked = platform::CancellationTokenSource::CreateLinkedTokenSource({token, lifetime_.Token()});
    if (settings.rectSelection) {
        settings.rectSelection->SetPosition(state.worldClickPosition);
        settings.rectSelection->gameObject().SetActive(true);
    }
    SetActive(settings.bgAdventureObject, state.scope == UsageScope::Stage);

    // Turn shares the second colour with Stage, but only Stage shows the adventure background
    // above.
    const bool battle = state.scope == UsageScope::Battle;
    if (settings.textTitle)
        settings.textTitle->SetText(std::string("<") + (battle ? "#FFCD8C" : "#B2F8FE") + ">" + kTitle);
    const std::string material = std::string("NotoSans-Bold - Style_") + (battle ? "06" : "03");

    std::string initialLine, cooldownLine, description;
    // The shared pointer keeps the table alive for as long as the record pointer into it is used,
    // even if another table set is installed meanwhile.
    std::shared_ptr<const Config::SpellConfig> spells = Config::Loader::SpellConfig();
    // Null both when no table is loaded and when the id has no row, so the two cases share the
    // fallback texts.
    const Config::SpellRecord* record = spells ? (*spells)[state.spellId] : nullptr;
    if (record) {
        SetActive(settings.autoActivateObject, record->triggerType == TriggerType::Auto);
        if (settings.btnActivate) {
            settings.btnActivate->SetGrayscale(!state.canActivate);
            settings.btnActivate->gameObject().SetActive(record->triggerType == TriggerType::Manual);
        }
        // Only the number is coloured: an initial cooldown of 2 gives "Initial CD: " followed by a
        // tinted "2s".
        initialLine = "Initial CD: <#427F11>" + std::to_string(record->initialCooldown) + "s";
        cooldownLine = "CD: <#427F11>" + std::to_string(record->cooldown) + "s";
        description = GetDescription(state.spellId);
    } else {
        SetActive(settings.autoActivateObject, false);
        initialLine = "Initial CD: <#FF5752>Xs";
        cooldownLine = "CD: <#FF5752>Xs";
        description = kNotFoundDescription;
    }
    if (settings.textSpellDescription) settings.textSpellDescription->SetText(std::move(description));

    std::vector<platform::Task<>> work;
    if (settings.initialCooldown)
        work.push_back(
            settings.initialCooldown->SetupAsync(CooldownElement::State(initialLine), linked.Token()));
    if (settings.cooldown)
        work.push_back(settings.cooldown->SetupAsync(CooldownElement::State(cooldownLine), linked.Token()));
    if (settings.textTitle)
        work.push_back(ResourceUtils::SetMaterialAsync(settings.textTitle, material, linked.Token()));
    co_await platform::WhenAll(std::move(work));
}

// Stacks title, cooldown box, description and button from the top, where a negative y points down.
// Needs both cooldown lines, their rects and the box; otherwise the layout stays as it was.
// Positions are worked out from the first line each time, so repeated calls do not add up.
void CastSpellPanel::SetupPosition() {
    if (!settings.initialCooldown || !settings.cooldown) return;
    platform::RectTransform* a = settings.initialCooldown->settings.rectContent;
    platform::RectTransform* b = settings.cooldown->settings.rectContent;
    if (!a || !b || !settings.rectCooldown) return;
    const auto ra = a->rect();
    const auto rb = b->rect();
    platform::Vector2 position = a->anchoredPosition();
    // The first line's own offset counts towards the box: height 40 at y -12 with the gap of 24
    // gives 76.
    float box = ra.height + std::abs(position.y) + kGap;
    if (settings.rectCooldown->rect().width < ra.width + rb.width + kGap) {
        position.y -= ra.height + kGap;
        box += rb.height + kGap;
    } else {
        position.x += ra.width + kGap;
    }
    b->SetAnchoredPosition(position);
    settings.rectCooldown->SetSizeWithCurrentAnchors(platform::RectAxis::Vertical, box);

    const float title = settings.rectTitle ? std::abs(settings.rectTitle->rect().height) : 0;
    settings.rectCooldown->SetAnchoredPosition({0, -title});
    float description = 0;
    if (settings.textSpellDescription) {
        platform::AsRect(&settings.textSpellDescription->gameObject())
            ->SetAnchoredPosition({0, -title - box});
        // The height the text asks for, not the height of its rect, so a longer description makes
        // a taller card.
        description = settings.textSpellDescription->preferredHeight();
    }
    const float button = settings.rectContainerButton ? settings.rectContainerButton->rect().height : 0;
    // A title of 60, a box of 76 and a button area of 90 make 226 plus the description. The width
    // is left alone.
    if (settings.rectContent)
        settings.rectContent->SetSizeWithCurrentAnchors(platform::RectAxis::Vertical,
                                                        title + box + description + button);
}

void CastSpellPanel::Hide() {
    if (settings.rectSelection) settings.rectSelection->gameObject().SetActive(false);
    // With nothing to fade, the card disappears at once.
    if (!settings.alphaContent) {
        if (settings.rectContent) settings.rectContent->gameObject().SetActive(false);
        return;
    }
    platform::Tweens::Kill(settings.alphaContent);
    auto fade = platform::Tweens::Fade(settings.alphaContent, 0, kFadeOutDuration);
    fade->SetEase(platform::Ease::OutQuad);
    // The card stays active until the fade ends. The callback captures this panel, which is why
    // OnDestroy kills the tween.
    fade->OnComplete([this] {
        if (settings.rectContent) settings.rectContent->gameObject().SetActive(false);
    });
}

void CastSpellPanel::OnClickActivate() {
    // Before the first SetupAsync there is no state and a press does nothing; afterwards the
    // callback gets the id of the spell last set up.
    if (_state) _state->OnActivateAction();
}

// The texts are keyed by id alone, apart from the config table. A spell with a row but no case
// here still gets the default text.
std::string CastSpellPanel::GetDescription(int32_t spellId) {
    switch (spellId) {
        case 1:
            return "Shrink 5 items in the machine this turn.";
        case 2:
            return "Shuffle all items in your machine.";
        case 3:
            return "If you finish your grab without using any item, gain 1 <Normal Claw>.";
        case 4:
            return "Turn your Bad Day into a Lucky Day.";
        case 5:
            return "Change your current claw into <Magnet Claw>.";
        case 6:
            return "Reroll all items in your machine.";
        case 7:
            return "Meet the Blacksmith on the next day. (Cannot be used if the next day is a Boss Battle.)";
        case 8:
            return "Meet the Merchant on the next day. (Cannot be used if the next day is a Boss Battle.)";
        default:
            return "<#427F11>Spell not found!!";
    }
}

void CastSpellPanel::OnDestroy() {
    // Cancels the loads that FillAsync started with the linked token.
    lifetime_.Cancel();
    // A closing fade must not finish on a card that is gone.
    if (settings.alphaContent) platform::Tweens::Kill(settings.alphaContent);
    if (settings.rectContent) platform::Tweens::Kill(settings.rectContent);
    // The controller must not close a card that is gone.
    if (GlobalTooltipController::tooltipProcessor() == this) GlobalTooltipController::ClearProcessor();
}

std::shared_ptr<platform::Component> CastSpellPanel::Clone() const {
    auto copy = std::make_shared<CastSpellPanel>();
    // The shown state is not copied, so a clone starts without a spell. Its pointers name the
    // original's parts until they are remapped.
    copy->settings = settings;
    return copy;
}

void CastSpellPanel::RemapReferences(const platform::CloneMap& map) {
    auto& s = settings;
    s.alphaContent = map.MapComponent(s.alphaContent);
    s.rectContent = MapRect(map, s.rectContent);
    s.rectTitle = MapRect(map, s.rectTitle);
    s.rectCooldown = MapRect(map, s.rectCooldown);
    s.rectContainerButton = MapRect(map, s.rectContainerButton);
    s.rectSelection = MapRect(map, s.rectSelection);
    s.textTitle = map.MapComponent(s.textTitle);
    s.textSpellDescription = map.MapComponent(s.textSpellDescription);
    s.initialCooldown = map.MapComponent(s.initialCooldown);
    s.cooldown = map.MapComponent(s.cooldown);
    s.btnActivate = map.MapComponent(s.btnActivate);
    // Plain game objects are mapped directly, and null ones are skipped.
    if (s.bgAdventureObject) s.bgAdventureObject = map.Map(s.bgAdventureObject);
    if (s.autoActivateObject) s.autoActivateObject = map.Map(s.autoActivateObject);
}

}  // namespace Game::Hud
