/*
 * Watches a running battle and writes down what happened, as trace entries and one text line per
 * turn. The battle's owner calls Frame after each step; it compares the state chain, the crane
 * phase and the played clips with what it remembered from the last call, and so finds where turns
 * and claws begin. Item ids arrive between those looks through a subscription and wait in a list
 * until their claw is closed. EndTurn gathers all of this into the turn's line and may be called
 * twice without writing a second one.
 */
#include "app/headless/battle_recorder.h"

#include <utility>

#include "app/headless/harness_support.h"
#include "claw_machine/machine/crane.h"
#include "core/class_name.h"
#include "platform/physics/rigidbody_2d.h"
#include "run/entities/enemy_entity.h"
#include "run/mode/ports/fake_states.h"

namespace Game::App::Headless {

std::string StateName(const Machine& state) {
    if (const auto* fake = dynamic_cast<const FakeStateBase*>(&state)) return fake->SlotName();
    return state.ShortName();
}

// Runs from the outermost substate to the deepest, without the root itself; empty when no substate
// is active.
std::vector<const Machine*> Chain(const Machine& root) {
    std::vector<const Machine*> chain;
    for (const Machine* state = root.CurrentSubState(); state; state = state->CurrentSubState())
        chain.push_back(state);
    return chain;
}

void BattleRecorder::TakeClips() {
    const auto& played = played_;
    // The cursor outlives the call, so each clip is taken once however often Frame and EndTurn
    // ask.
    for (; clipCursor_ < played.size(); ++clipCursor_) {
        const AnimationClip& clip = *played[clipCursor_].clip;
        // An Append clip opens a new group and other modes join the current one; the very first
        // clip opens group 1 in either case. Append, other, Append gives groups 1, 1, 2.
        if (clip.queueMode == AnimationClip::QueueMode::Append || group_ == 0) ++group_;
        report_.trace.AddClip(group_, clip);
        if (clip.type() == AnimationClip::Type::EnemyIntent) NoteIntent(clip);
        if (clip.type() == AnimationClip::Type::ActiveWarningEnemy) report_.warningShown = true;
    }
}

void BattleRecorder::Frame(const Machine& mode) {
    TakeClips();
    // Every player turn grabs (for at least a frame): entering the grabbing state starts one. Looked
    // at before the claw, whose first phase may come in the same frame.
    const auto chain = Chain(mode);
    const bool grabbing = !chain.empty() && StateName(*chain.back()) == "GrabbingItemState";
    if (grabbing && !inGrabbing_) {
        // Must come before the count goes up, because EndTurn prints report_.turns as the number
        // of the turn it closes.
        if (turnOpen_) EndTurn();  // a turn that reached no new round
        ++report_.turns;
        turnOpen_ = true;
    }
    inGrabbing_ = grabbing;
    for (const auto& [id, view] : machine_.Pool()) {
        ++report_.poolItemFrames;
        const auto* body = view->gameObject().GetComponent<platform::Rigidbody2D>();
        if (body && body->IsAwake()) ++report_.awakeItemFrames;
    }
    const auto phase = machine_.GetCrane().LastPhase();
    // Only the change into MovingDown counts, so a descent lasting many frames opens one claw.
    if (phase != lastPhase_ && phase == GrabbingState::MovingDown) {
        CloseClaw();
        clawOpen_ = true;
    }
    // The collected stream is renewed with each battle start.
    auto* collected = &machine_.CollectedItems();
    if (collected != collectedSource_ || collectedEnded_) {
        collectedSource_ = collected;
        collectedEnded_ = false;
        skipCurrent_ = true;  // a subscription is told the current value first
        collectedSub_ = collected->Subscribe(
            [this](const std::shared_ptr<ItemEntity>& item) {
                if (std::exchange(skipCurrent_, false) || !item) return;
                clawItems_.push_back(item->guid.value);
            },
            [this] { collectedEnded_ = true; });
        // If Subscribe delivered no current value, the flag is still set here and would swallow
        // the first real item.
        skipCurrent_ = false;
    }
    lastPhase_ = phase;
    if (run_.combatData) {
        wave_ = run_.combatData->waveIndex;
        report_.battleDifficulty = static_cast<int32_t>(run_.combatData->battleDifficulty);
        // Filled once: later changes to the multipliers during the battle are not picked up.
        if (report_.enemyStatMultipliers.empty())
            for (const auto& [stat, value] : run_.combatData->enemyStatMultipliers)
                report_.enemyStatMultipliers[static_cast<int32_t>(stat)] = value;
    }
}

void BattleRecorder::CloseClaw() {
    if (!clawOpen_) return;
    report_.trace.AddGrab(++claws_, clawItems_);
    turnClaws_.push_back(std::move(clawItems_));
    // A moved-from vector has no promised contents, so it is emptied explicitly before the next
    // claw.
    clawItems_.clear();
    clawOpen_ = false;
}

void BattleRecorder::EndTurn() {
    if (!turnOpen_) return;
    turnOpen_ = false;
    // Clips played since the last Frame may still hold intents of this turn, so they are taken
    // before the line is built.
    TakeClips();
    CloseClaw();
    const int32_t wave = run_.combatData ? run_.combatData->waveIndex : wave_;
    std::string line = "turn " + std::to_string(report_.turns) + " wave " + std::to_string(wave + 1);
    if (run_.player) {
        auto& stats = run_.player->StatManager();
        line += " hero " + Number("%.9g", stats.GetStatValue(StatType::CurrentHealth));
        line += " block " + Number("%.9g", stats.GetStatValue(StatType::Block));
    }
    for (const auto& ids : turnClaws_) {
        line += " claw [";
        for (size_t i = 0; i < ids.size(); ++i) line += (i ? " " : "") + std::to_string(ids[i]);
        line += "]";
    }
    if (run_.combatData) {
        for (const auto& enemy : run_.combatData->enemyFormation.entities) {
            if (!enemy) continue;
            line += " enemy " + std::to_string(enemy->guid.value) + " (" + enemy->configId.ToString() + ") " +
                    Number("%.9g", enemy->StatManager().GetStatValue(StatType::CurrentHealth)) + " intents [";
            // An enemy with no noted intent gets an empty list here and prints "intents []".
            const auto& done = intents_[enemy->guid.value];
            for (size_t i = 0; i < done.size(); ++i) line += (i ? " " : "") + done[i];
            line += "]";
        }
    }
    report_.trace.AddLine(line);
    report_.turnLines.push_back(std::move(line));
    turnClaws_.clear();
    intents_.clear();
}

// The clip's first integer indexes the enemy's current intents at the moment the clip is taken.
// With two intents, index 2 is noted as "none", while a negative index is dropped.
void BattleRecorder::NoteIntent(const AnimationClip& clip) {
    if (!clip.data || !clip.data->entities || clip.data->entities->empty() || !clip.data->integers ||
        clip.data->integers->empty())
        return;
    const int32_t index = clip.data->integers->front();
    const auto enemy = std::dynamic_pointer_cast<EnemyEntity>(clip.data->entities->front());
    if (!enemy || index < 0) return;
    const auto intents = enemy->intentManager.GetCurrentIntents();
    const auto at = static_cast<size_t>(index);
    std::string name("none");
    if (at < intents.size() && intents[at].Intent) {
        const auto& logic = *intents[at].Intent;
        name = Quendar::Core::ShortClassName(typeid(logic));
    }
    intents_[enemy->guid.value].push_back(std::move(name));
}

std::string BattleRecorder::CranePhase() const {
    const auto phase = machine_.GetCrane().LastPhase();
    return phase ? std::to_string(static_cast<int32_t>(*phase)) : std::string("none");
}

}  // namespace Game::App::Headless
