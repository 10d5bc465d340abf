/*
 * Fills and shows the tooltip of one enemy intent. SetupAsync looks the keyword up in the intent
 * link table, places the copy, then passes the record's linked keys to SetupLinkIntent, which
 * reads the copy's place and size to stack the linked rows below it. The rows are pooled: they
 * stay in _keywordElements between openings and are refilled by position. A row with further links
 * calls OnClickSubKeyword, which asks the shared TooltipSystem for the keyword tooltip.
 */
#include "run_ui/popups/tooltips/enemy_intent_tooltip.h"

#include <string>

#include "config/loader/loader.h"
#include "config/tables/battle/link_keyword_config.h"
#include "kit/ui/tooltip_system.h"
#include "platform/scene/game_object.h"
#include "platform/tasks/detached.h"
#include "platform/ui/rect_transform.h"
#include "run_ui/popups/rows/keyword_element.h"

namespace Game::RunUI {

using GameSystem::KeywordData;

platform::Task<> EnemyIntentTooltip::SetupAsync(
    std::shared_ptr<const Quendar::Core::Utils::ITooltipPopupState> popupState, platform::CancellationToken) {
    auto state = std::dynamic_pointer_cast<const State>(popupState);
    const auto table = Config::Loader::IntentLinkKeywordConfig();
    // A state of another type, an absent table and an unknown id all end as a null record, so one
    // check covers them.
    const auto* record = state && table ? table->Records().Find(state->CurrentKeyword.Id) : nullptr;
    if (!record) {
        // Leaves before InsertMask, so a failed lookup adds no mask that would need a tap to go
        // away.
        if (rectContainer) rectContainer->SetActive(false);
        co_return;
    }
    gameObject().SetActive(true);
    if (rectContainer) rectContainer->SetActive(true);
    InsertMask(rectContainer ? rectContainer : &gameObject(), [this] { OnHide(); });
    if (auto* intent = settings.currentIntent) {
        intent->gameObject().SetName("Keyword: " + state->CurrentKeyword.Id.ToString() + "_Base");
        // Detached: the steps below do not wait for the row to finish, and the row's own token
        // ends its setup with the row.
        platform::LogFailures(intent->SetupAsync(std::make_shared<const KeywordElement::State>(
                                                     state->CurrentKeyword, GameSystem::SubKeywordClick()),
                                                 intent->GetDestroyCancellationToken()))
            .Forget();
        // Must precede SetupLinkIntent, which reads the anchored position that results from this
        // world position.
        platform::AsRect(&intent->gameObject())
            ->SetPosition({state->CurrentIntentWorldPosition.x, state->CurrentIntentWorldPosition.y, 0});
        intent->gameObject().SetAsLastSibling();
    }
    SetupLinkIntent(record->linkedKeys);
}

void EnemyIntentTooltip::SetupLinkIntent(const std::vector<int32_t>& keys) {
    const auto n = keys.size();
    // The pool grows but never shrinks. Without a prefab it keeps its length, and keys beyond it
    // get no row.
    while (_keywordElements.size() < n && settings.keywordPrefab) {
        platform::GameObject* made = platform::GameObject::Instantiate(
            &settings.keywordPrefab->gameObject(), rectContainer ? rectContainer : &gameObject());
        auto* row = made->GetComponent<KeywordElement>();
        // The row is a parameter, not a capture: the coroutine keeps its own copy of parameters,
        // while captures would die with this temporary lambda.
        platform::LogFailures([](KeywordElement* r) -> platform::Task<> {
            (void)co_await r->InitializeAsync(r->GetDestroyCancellationToken());
        }(row))
            .Forget();
        made->SetActive(false);
        _keywordElements.push_back(row);
    }
    platform::Vector2 b{};
    float copySize = 0;
    if (settings.currentIntent) {
        b = platform::AsRect(&settings.currentIntent->gameObject())->anchoredPosition();
        copySize = settings.currentIntent->Size;
    }
    // With the copy at y -200 and Size 100 the first row lands at -330; if that row's Size is 80,
    // the next lands at -430.
    float y = b.y - (copySize + 30);
    for (size_t i = 0; i < _keywordElements.size(); ++i) {
        KeywordElement* row = _keywordElements[i];
        // Rows left from an intent with more links are hidden, not destroyed.
        if (i >= n) {
            row->gameObject().SetActive(false);
            continue;
        }
        const int32_t key = keys[i];
        row->gameObject().SetActive(true);
        row->gameObject().SetAsLastSibling();
        const KeywordData data = KeywordData::ToData(key);
        row->gameObject().SetName("Keyword: " + std::to_string(key) + "_Sub");
        GameSystem::SubKeywordClick callback;
        if (KeywordData::IsHasSubKeyword(key))
            callback = GameSystem::SubKeywordClick::Bind(this, &EnemyIntentTooltip::OnClickSubKeyword);
        platform::LogFailures(
            row->SetupAsync(std::make_shared<const KeywordElement::State>(data, std::move(callback)),
                            row->GetDestroyCancellationToken()))
            .Forget();
        platform::AsRect(&row->gameObject())->SetAnchoredPosition({b.x, y});
        y -= row->Size + 20;
    }
}

// The mask goes first because LayerMarkIndex is read after it; the objects are switched off once
// that index is zero.
void EnemyIntentTooltip::OnHide() {
    RemoveMask();
    if (LayerMarkIndex() == 0) {
        if (rectContainer) rectContainer->SetActive(false);
        gameObject().SetActive(false);
    }
}

void EnemyIntentTooltip::OnClickSubKeyword(const KeywordData& keywordData, platform::Vector3 worldPosition,
                                           platform::Vector2 sizeDelta) {
    auto state = std::make_shared<const GameSystem::KeywordTooltipState>(
        keywordData, platform::Vector2{worldPosition.x, worldPosition.y}, sizeDelta, nullptr);
    const auto token = GetDestroyCancellationToken();
    // State and token are captured by value, as the task may outlast this call.
    platform::StartLoggingFailures([state, token] {
        return Quendar::Core::Utils::TooltipSystem::Instance()->ShowTooltipKeywordAsync(state, token);
    });
}

// The row pool is not carried over, so a clone builds its own rows; the copied settings still
// point at the source's parts until RemapReferences runs.
std::shared_ptr<platform::Component> EnemyIntentTooltip::Clone() const {
    auto copy = std::make_shared<EnemyIntentTooltip>();
    CopyPopupTo(*copy);
    copy->settings = settings;
    return copy;
}

void EnemyIntentTooltip::RemapReferences(const platform::CloneMap& map) {
    BaseTooltipPopup::RemapReferences(map);
    settings.currentIntent = map.MapComponent(settings.currentIntent);
    settings.keywordPrefab = map.MapComponent(settings.keywordPrefab);
}

}  // namespace Game::RunUI
