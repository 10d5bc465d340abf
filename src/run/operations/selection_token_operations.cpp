/*
 * Edits token lists in place. Adding and reducing share one linear search for the first equal
 * token, so a list built through them keeps one entry per equal token, while sorting rebuilds the
 * list from an order of indices.
 */
#include "run/operations/selection_token_operations.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <numeric>

#include "config/loader/loader.h"
#include "config/loader/table_set.h"
#include "config/tables/battle/item_config.h"

namespace Game::Gameplay::Operations {
namespace {

std::vector<SelectionToken>::iterator FindEqual(std::vector<SelectionToken>& list,
                                                const SelectionToken& token) {
    return std::find(list.begin(), list.end(), token);
}

}  // namespace

void SelectionTokenOperations::AddOrMerge(std::vector<SelectionToken>& list, const SelectionToken& token) {
    if (auto it = FindEqual(list, token); it != list.end())
        *it = *it + token;
    else
        list.push_back(token);
}

void SelectionTokenOperations::Reduce(std::vector<SelectionToken>& list, const SelectionToken& token) {
    auto it = FindEqual(list, token);
    if (it == list.end()) return;
    *it = *it - token;
    // A stack of 3 reduced by 3 is erased; reduced by 5 it stays in the list at -2.
    if (it->stack == 0) list.erase(it);
}

void SelectionTokenOperations::Sorting(std::vector<SelectionToken>& list) {
    // Every record is looked up once, before anything moves: the comparison then reads keys
    // only, which makes it a strict weak order (selectable first, rarity, then the id for the
    // selectable ones).
    struct Key {
        bool selectable;
        int32_t rarity;
        // Borrowed from the item record or from the token itself, so the list must not move while
        // keys are compared.
        const Id* id;
    };
    const auto set = Config::Loader::Current();
    const Config::ItemConfig* items = set ? set->ItemConfig.get() : nullptr;
    std::vector<Key> keys;
    keys.reserve(list.size());
    for (const auto& token : list) {
        const Config::ItemRecord* record = items ? (*items)[token.configId] : nullptr;
        const Rarity rarity = record ? record->rarity : Rarity::Common;
        keys.push_back(
            {token.isSelectable, static_cast<int32_t>(rarity), record ? &record->id : &token.configId});
    }
    // Sorts positions instead of tokens: the tokens stay put and the borrowed ids stay valid.
    std::vector<size_t> order(list.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::sort(order.begin(), order.end(), [&keys](size_t left, size_t right) {
        const Key& a = keys[left];
        const Key& b = keys[right];
        if (a.selectable != b.selectable) return a.selectable;
        if (a.rarity != b.rarity) return a.rarity < b.rarity;
        // Two tokens that are not selectable and share a rarity give false both ways, so they
        // count as equal, and std::sort promises no order between them.
        return a.selectable && a.id->CompareTo(*b.id) < 0;
    });
    std::vector<SelectionToken> sorted;
    sorted.reserve(list.size());
    // The keys are no longer read from here on, so the tokens may be moved out.
    for (size_t index : order) sorted.push_back(std::move(list[index]));
    list = std::move(sorted);
}

}  // namespace Game::Gameplay::Operations
