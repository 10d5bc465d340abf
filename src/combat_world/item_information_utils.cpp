/*
 * Gathers the keyword list and the selection token of an item, perk or curse and starts the
 * information popup with them through the popup controller port. The openings that take an id look
 * its record up first and end with an error line when there is none; the one that takes an entity
 * goes straight on. All of them then pass through Open, which also wires a tap on a keyword to the
 * tooltip. No state is kept between calls.
 */
#include "combat_world/item_information_utils.h"

#include <memory>
#include <string>

#include "config/loader/loader.h"
#include "config/tables/battle/item_config.h"
#include "config/tables/battle/link_keyword_config.h"
#include "config/tables/battle/passive_config.h"
#include "kit/ui/tooltip_system.h"
#include "platform/console.h"
#include "platform/tasks/detached.h"
#include "run/entities/item_entity.h"
#include "run/services/ports/popup_controller.h"
#include "run/services/ports/service_port.h"

namespace Game {

namespace {

using GameSystem::ContainerItemState;
using GameSystem::ContainerKeywordState;
using GameSystem::ItemInformationPopupState;
using GameSystem::KeywordData;

void Open(const SelectionToken& token, std::vector<KeywordData> keywords) {
    ContainerKeywordState keyword;
    keyword.KeywordList = std::move(keywords);
    keyword.OnClickSubKeyword = &ItemInformationUtils::OnClickSubKeyword;
    auto state = std::make_shared<ItemInformationPopupState>(
        ItemInformationPopupState::ItemInformation(ContainerItemState(token), std::move(keyword)));
    // The lambda holds its own reference to the state, because Open returns without waiting for
    // the popup. The empty token means no caller can cancel it.
    platform::StartLoggingFailures([state] {
        return GameSystem::Port<GameSystem::IPopupController>::Get().ShowPopupAsync(
            GameSystem::PopupIndex::ItemInformation, state, {});
    });
}

// Returns void so that an opening can log and leave in one return statement.
void NoRecord(const char* table, const std::string& id) {
    platform::Console::Error("Item information: " + std::string(table) + " has no record of id " + id);
}

}  // namespace

// For item 1004, which is consumed and links 207 and 208, the result is 501, 207, 208.
std::vector<KeywordData> ItemInformationUtils::GetKeywords(const Id& id, SelectionToken::Type type) {
    std::vector<KeywordData> keywords;
    std::shared_ptr<const Config::LinkKeywordConfig> table;
    switch (type) {
        case SelectionToken::Type::Item:
            table = Config::Loader::ItemLinkKeywordConfig();
            break;
        case SelectionToken::Type::Perk:
            table = Config::Loader::PerkLinkKeywordConfig();
            break;
        case SelectionToken::Type::Curse:
            table = Config::Loader::CurseLinkKeywordConfig();
            break;
        default:
            platform::Console::Log("Type not supported");
            return keywords;
    }
    // Without this check a perk or curse whose id equals that of a consumed item would get the
    // consumable keyword too.
    if (type == SelectionToken::Type::Item) {
        if (const auto items = Config::Loader::ItemConfig())
            if (const auto* record = items->Records().Find(id);
                record && record->consumeType != ItemEntityConsumeType::None)
                keywords.push_back(KeywordData::ToData(kConsumableKeywordId));
    }
    // A missing table or link record adds nothing and logs nothing. A key linked twice is listed
    // twice.
    if (table && table->HasRecord(id))
        for (int32_t key : (*table)[id]->linkedKeys) keywords.push_back(KeywordData::ToData(key));
    return keywords;
}

void ItemInformationUtils::OnClickSubKeyword(const KeywordData& data, platform::Vector3 position,
                                             platform::Vector2 size) {
    auto state = std::make_shared<const GameSystem::KeywordTooltipState>(
        data, platform::Vector2(position.x, position.y), size, nullptr);
    platform::StartLoggingFailures([state] {
        return Quendar::Core::Utils::TooltipSystem::Instance()->ShowTooltipKeywordAsync(state, {});
    });
}

void ItemInformationUtils::ShowItem(const Id& id, int32_t rank) {
    const auto items = Config::Loader::ItemConfig();
    // A table that is not loaded is reported like an unknown id.
    if (!items || !items->HasRecord(id)) return NoRecord("ItemConfig", id.ToString());
    Open(SelectionToken::FromItemConfigId(id, rank, 1, false), GetKeywords(id, SelectionToken::Type::Item));
}

void ItemInformationUtils::ShowItem(const ItemEntity& item) {
    Open(SelectionToken::FromItemEntity(item, false), GetKeywords(item.configId, SelectionToken::Type::Item));
}

void ItemInformationUtils::ShowPerk(int32_t id) {
    const auto perks = Config::Loader::Passive::PerkConfig();
    // The record belongs to the table, so perks has to stay in scope until the token is built.
    const Config::PassiveRecord* record = perks ? perks->Records().Find(id) : nullptr;
    if (!record) return NoRecord("PerkConfig", std::to_string(id));
    Open(SelectionToken::FromPerk(*record, -1, -1, false), GetKeywords(Id(id), SelectionToken::Type::Perk));
}

void ItemInformationUtils::ShowCurse(int32_t id) {
    const auto curses = Config::Loader::Passive::CurseConfig();
    const Config::PassiveRecord* record = curses ? curses->Records().Find(id) : nullptr;
    if (!record) return NoRecord("CurseConfig", std::to_string(id));
    Open(SelectionToken::FromCurse(*record, -1, false), GetKeywords(Id(id), SelectionToken::Type::Curse));
}

}  // namespace Game
