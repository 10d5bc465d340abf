/*
 * Points the two account links at a save queue. Each call looks the record up and parses it again,
 * so a later save shows without another ReadFrom.
 */
#include "meta_ui/home/main_menu/account_links.h"

#include <nlohmann/json.hpp>
#include <optional>

#include "platform/storage/save_queue.h"

namespace Game::MetaUI::Home {
namespace {

constexpr const char* kAccountKey = "AccountData";

std::optional<nlohmann::json> Record(platform::SaveQueue& queue) {
    if (!queue.Has(kAccountKey)) return std::nullopt;
    const auto text = queue.Read(kAccountKey);
    if (!text) return std::nullopt;
    // With exceptions off, broken text such as "{" comes back discarded; valid JSON that is no
    // object, such as "[1]", is turned away by the second check.
    auto record = nlohmann::json::parse(*text, nullptr, false);
    if (record.is_discarded() || !record.is_object()) return std::nullopt;
    return record;
}

std::string TextOf(const nlohmann::json& record, const char* key) {
    const auto found = record.find(key);
    return found != record.end() && found->is_string() ? found->get<std::string>() : std::string();
}

}  // namespace

void AccountLinks::ReadFrom(platform::SaveQueue& queue) {
    // Both lambdas hold the queue by reference, so it must outlive them or Clear must run first.
    hasData = [&queue] { return Record(queue).has_value(); };
    getData = [&queue] {
        const auto record = Record(queue);
        if (!record) return AccountInfo{};
        const auto linked = record->find("isLinked");
        return AccountInfo{TextOf(*record, "displayName"), TextOf(*record, "id"), TextOf(*record, "email"),
                           linked != record->end() && linked->is_boolean() && linked->get<bool>()};
    };
}

}  // namespace Game::MetaUI::Home
