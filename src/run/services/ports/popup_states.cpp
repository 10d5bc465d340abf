/*
 * Compares and hashes popup states, and runs the run result's way back to the main menu. Each Hash
 * starts a local seed at 0 and folds fields in through MixHash. Objects held by pointer are hashed
 * by address, so two with the same contents still count as different. A field that is hashed must
 * also be compared, or equal states could hash apart.
 */
#include <string>

#include "run/services/ports/character_status_popup_state.h"
#include "run/services/ports/enemy_intent_popup_state.h"
#include "run/services/ports/inventory_popup_state.h"
#include "run/services/ports/run_result_popup_state.h"

namespace Game::GameSystem {

namespace {
template <class T>
void MixHash(size_t& seed, const T& value) {
    // The shifted seed makes order matter, so A then B generally differs from B then A. The
    // constant keeps small hashes from leaving the seed near zero: seed 0 and hash 5 give
    // 0x9e3779b97f4a7c1a.
    seed ^= std::hash<T>{}(value) + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
}
}  // namespace

// Callbacks take no part in the hashes: equal states still hash alike.

size_t InventoryPopupState::Hash() const noexcept {
    size_t seed = 0;
    MixHash(seed, popupTitle);
    for (const auto& item : items) MixHash(seed, item.get());
    MixHash(seed, isShowIconMachine);
    return seed;
}

size_t EnemyIntentPopupState::Hash() const noexcept {
    size_t seed = 0;
    MixHash(seed, SelectionIndex);
    for (const auto& enemy : Enemies) MixHash(seed, enemy.get());
    return seed;
}

bool operator==(const CharacterStatusPopupState& a, const CharacterStatusPopupState& b) {
    // Sizes must match first: the loop below checks only the right iterator against its end, so
    // left could otherwise run past its own.
    if (!(a.EntityConfigId == b.EntityConfigId) || a.Passives.size() != b.Passives.size()) return false;
    auto left = a.Passives.begin();
    for (auto right = b.Passives.begin(); right != b.Passives.end(); ++left, ++right)
        if (left->first != right->first || left->second != right->second) return false;
    return true;
}

size_t CharacterStatusPopupState::Hash() const noexcept {
    size_t seed = 0;
    MixHash(seed, EntityConfigId);
    for (const auto& [id, passive] : Passives) {
        MixHash(seed, id);
        MixHash(seed, passive.get());
    }
    return seed;
}

platform::Task<> RunResultPopupState::BackToMainMenuAsync(platform::CancellationToken token) const {
    // Either the holder or the callable inside it may be empty; the caller then gets a finished
    // task and can await it as usual.
    if (!backToMainMenuAsync || !*backToMainMenuAsync) return platform::CompletedTask();
    return (*backToMainMenuAsync)(std::move(token));
}

bool operator==(const RunResultPopupState& a, const RunResultPopupState& b) {
    if (a.outcome != b.outcome || a.chapterIndex != b.chapterIndex || a.stage != b.stage ||
        a.maxStage != b.maxStage || a.resources.size() != b.resources.size())
        return false;
    // Entries are matched by position, so the same resources in another order are unequal, and the
    // amount is checked beside Resource's own ==.
    for (size_t i = 0; i < a.resources.size(); ++i)
        if (!(a.resources[i] == b.resources[i]) || a.resources[i].amount != b.resources[i].amount)
            return false;
    return a.classLevelInfos == b.classLevelInfos && a.accountLevelInfos == b.accountLevelInfos &&
           a.backToMainMenuAsync == b.backToMainMenuAsync && a.recordController == b.recordController;
}

size_t RunResultPopupState::Hash() const noexcept {
    size_t seed = 0;
    MixHash(seed, static_cast<int>(outcome));
    MixHash(seed, chapterIndex);
    MixHash(seed, stage);
    MixHash(seed, maxStage);
    for (const auto& resource : resources) {
        MixHash(seed, static_cast<int>(resource.type));
        MixHash(seed, resource.id);
        MixHash(seed, resource.amount);
    }
    MixHash(seed, classLevelInfos.get());
    MixHash(seed, accountLevelInfos.get());
    MixHash(seed, backToMainMenuAsync.get());
    MixHash(seed, recordController.get());
    return seed;
}

}  // namespace Game::GameSystem
