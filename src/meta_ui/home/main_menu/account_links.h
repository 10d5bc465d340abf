#pragma once

#include <functional>
#include <string>

namespace platform {
class SaveQueue;
}

namespace Game::MetaUI::Home {

// The account the home screens show: the header's and the drawer's player block, the drawer's UID.
struct AccountInfo {
    std::string displayName;
    // The game server's player id; empty when the record holds none.
    std::string id;
    std::string email;
    // Linked to an account of the account server (a guest's is not).
    bool isLinked = false;
    friend bool operator==(const AccountInfo&, const AccountInfo&) = default;
};

// The game account's record as the home screens reach it (Accounts::API::HasData and GetData),
// filled by the game account's start-up. Until the game account lands, `ReadFrom` reads the
// record "AccountData" straight from the save file. Empty links: no record.
struct AccountLinks {
    inline static std::function<bool()> hasData;
    inline static std::function<AccountInfo()> getData;

    static bool HasData() { return hasData && hasData(); }
    // The stored record; an empty one without a record.
    static AccountInfo GetData() { return getData ? getData() : AccountInfo{}; }

    // Both links over the record "AccountData" of `queue` ({"id", "displayName", ...}); a record
    // that does not read as an object counts as none, a field that is not a text as empty.
    static void ReadFrom(platform::SaveQueue& queue);
    static void Clear() {
        hasData = nullptr;
        getData = nullptr;
    }
};

}  // namespace Game::MetaUI::Home
