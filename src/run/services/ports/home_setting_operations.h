#pragma once

#include <string_view>

namespace Game::GameSystem {

// The settings popup's services (HomeSettingOperations).
class IHomeSettingOperations {
public:
    static constexpr std::string_view kPortName = "HomeSettingOperations";
    virtual ~IHomeSettingOperations() = default;

    virtual void Initialize() = 0;
};

}  // namespace Game::GameSystem
