#include <string_view>
#include <vector>

#include "app/clawrun_options.h"

// The modes and their options are in clawrun_options.cpp; each mode runs from its own file.
int main(int argc, char** argv) {
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    return Game::App::RunClawrun(args);
}
