/*
 * Builds keyword texts and popup buttons from localised strings, and hashes the value types of the
 * item popup and its tooltips. The keyword functions read the localisation and the loader's link
 * table on each call, while the button factories look their keys up once and store the resulting
 * text in the state. The hash functions share one order-dependent mixing step and cover the same
 * fields that equality compares, so equal values hash equal.
 */
#include "run/services/ports/item_information_popup_state.h"

#include <string>

#include "config/loader/loader.h"
#include "config/tables/battle/link_keyword_config.h"
#include "kit/localization/localize_utility.h"

namespace Game::GameSystem {

namespace {
template <class T>
void HashCombine(size_t& seed, const T& value) {
    // The old seed is shifted into the new one, so the order of calls counts: title "A" with
    // description "B" mixes differently from the reverse.
    seed ^= std::hash<T>{}(value) + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
}
}  // namespace

KeywordData KeywordData::ToData(int32_t id) {
    return ToData(Game::Id(id));
}

KeywordData KeywordData::ToData(const Game::Id& id) {
    // Only the main part goes into the keys: Id(9912, 3) asks for "keyword_9912_name" and
    // "keyword_9912_des", the same texts as Id(9912).
    const std::string main = std::to_string(id.MainId());
    return KeywordData(
        id, LocalizeUtility::GetLocalizeString(LocalizeUtility::KEYWORD, "keyword_" + main + "_name"),
        LocalizeUtility::GetLocalizeString(LocalizeUtility::KEYWORD, "keyword_" + main + "_des"));
}

bool KeywordData::IsHasSubKeyword(int32_t id) {
    return IsHasSubKeyword(Game::Id(id));
}

bool KeywordData::IsHasSubKeyword(const Game::Id& id) {
    const auto table = Config::Loader::GeneralLinkKeywordConfig();
    if (!table) return false;
    // The lookup takes the whole id, unlike the texts above: when the only row is Id(12, 3),
    // Id(12) finds nothing. A missing row gives a null record, which is tested before its links
    // are read.
    const auto* record = table->Records().Find(id);
    return record && !record->linkedKeys.empty();
}

namespace ItemInformation {

namespace {
std::string Retention(const std::string& key) {
    return LocalizeUtility::GetLocalizeString(LocalizeUtility::RETENTION_UI, key);
}
}  // namespace

ContainerButtonState ContainerButtonState::OfferWithDescription(platform::Delegate<> onClick,
                                                                const std::string& titleKey,
                                                                const std::string& descriptionKey) {
    return {InfoTag::OfferButtonWithDescription,
            std::move(onClick),
            Resource::Free,
            GoodsState::CanBuy,
            Retention(titleKey),
            Retention(descriptionKey)};
}

ContainerButtonState ContainerButtonState::OfferWithoutDescription(platform::Delegate<> onClick,
                                                                   const std::string& titleKey) {
    return {InfoTag::OfferButtonWithoutDescription,
            std::move(onClick),
            Resource::Free,
            GoodsState::CanBuy,
            Retention(titleKey),
            {}};
}

// Takes no keys, so the title and description stay empty and no text is looked up.
ContainerButtonState ContainerButtonState::LocateItem(platform::Delegate<> onClick) {
    return {InfoTag::LocateItem, std::move(onClick), Resource::Free, GoodsState::CanBuy, {}, {}};
}

ContainerButtonState ContainerButtonState::Purchase(platform::Delegate<> onClick, Resource cost,
                                                    GoodsState costState, const std::string& titleKey) {
    // The cost state is stored as the caller judged it; it is not checked against the cost here.
    return {InfoTag::PurchaseButton, std::move(onClick), std::move(cost), costState, Retention(titleKey), {}};
}

}  // namespace ItemInformation

}  // namespace Game::GameSystem

size_t std::hash<Game::GameSystem::EnhancementData>::operator()(
    const Game::GameSystem::EnhancementData& data) const noexcept {
    size_t seed = 0;
    Game::GameSystem::HashCombine(seed, data.ID);
    Game::GameSystem::HashCombine(seed, data.Description);
    Game::GameSystem::HashCombine(seed, static_cast<int>(data.Type));
    return seed;
}

size_t std::hash<Game::GameSystem::KeywordData>::operator()(
    const Game::GameSystem::KeywordData& data) const noexcept {
    size_t seed = 0;
    Game::GameSystem::HashCombine(seed, data.Id);
    Game::GameSystem::HashCombine(seed, data.Title);
    Game::GameSystem::HashCombine(seed, data.Description);
    return seed;
}

size_t std::hash<Game::GameSystem::KeywordTooltipState>::operator()(
    const Game::GameSystem::KeywordTooltipState& state) const noexcept {
    size_t seed = std::hash<Game::GameSystem::KeywordData>{}(state.KeywordData);
    Game::GameSystem::HashCombine(seed, state.WorldPositionSelectionKeyword.x);
    Game::GameSystem::HashCombine(seed, state.WorldPositionSelectionKeyword.y);
    Game::GameSystem::HashCombine(seed, state.SizeDeltaSelectionKeyword.x);
    Game::GameSystem::HashCombine(seed, state.SizeDeltaSelectionKeyword.y);
    // Hashes the address, not the passive's contents, because equality compares the pointers; a
    // null passive can be hashed too.
    Game::GameSystem::HashCombine(seed, static_cast<const void*>(state.Passive.get()));
    return seed;
}

size_t std::hash<Game::GameSystem::EnemyIntentTooltipState>::operator()(
    const Game::GameSystem::EnemyIntentTooltipState& state) const noexcept {
    size_t seed = std::hash<Game::GameSystem::KeywordData>{}(state.CurrentKeyword);
    Game::GameSystem::HashCombine(seed, state.CurrentIntentWorldPosition.x);
    Game::GameSystem::HashCombine(seed, state.CurrentIntentWorldPosition.y);
    return seed;
}
