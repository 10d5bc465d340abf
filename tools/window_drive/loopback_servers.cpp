// The tests' loopback account and game servers as a process of their own, for driving the window
// against them: it makes the accounts named on its command line ("email:password"), writes a
// server configuration pointing the game at both servers into a data folder the game can read
// through CLAWRUN_DATA_DIR, prints the two addresses and serves until its standard input closes.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "online/testing/loopback_account_server.h"
#include "online/testing/loopback_game_server.h"

namespace {

namespace fs = std::filesystem;

int Usage() {
    std::cerr << "usage: loopback_servers DATA_OUT [email:password ...]\n"
                 "  DATA_OUT (replaced) gets a copy of the data folder with a server configuration\n"
                 "  for the two servers; serves until standard input closes\n";
    return 2;
}

// The shipped data folder copied whole (the asset store reads nothing through a link that leaves
// its root), its server configuration to be replaced.
void CopyData(const fs::path& from, const fs::path& to) {
    fs::remove_all(to);
    fs::create_directories(to.parent_path().empty() ? fs::path(".") : to.parent_path());
    fs::copy(from, to, fs::copy_options::recursive);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return Usage();
    const fs::path out = argv[1];
    Quendar::Online::Testing::LoopbackAccountServer accounts;
    Quendar::Online::Testing::LoopbackGameServer game("clawrun-local", &accounts);
    for (int i = 2; i < argc; ++i) {
        const std::string account = argv[i];
        const auto colon = account.find(':');
        if (colon == std::string::npos) return Usage();
        accounts.AddAccount(account.substr(0, colon), account.substr(colon + 1));
    }
    CopyData(fs::path(CLAWRUN_SOURCE_DIR) / "data", out);
    std::ofstream(out / "Configuration" / "ServerConfiguration.json")
        << "{\n  \"IsUsingDummyGameServer\": false,\n  \"ClientEnvironment\": \"Local\",\n"
        << "  \"LocalConfig\": {\n    \"CasUrl\": \"" << accounts.BaseUrl() << "\",\n    \"GameUrl\": \""
        << game.BaseUrl() << "\",\n    \"ClientId\": \"clawrun-local\"\n  }\n}\n";
    std::cout << "CasUrl " << accounts.BaseUrl() << "\nGameUrl " << game.BaseUrl() << std::endl;
    // The servers answer on their own threads.
    std::string line;
    while (std::getline(std::cin, line)) {
    }
    return 0;
}
