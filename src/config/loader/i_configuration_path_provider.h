#pragma once

namespace Game::Config {

// Marks a class that holds configuration asset paths as constants.
class IConfigurationPathProvider {
public:
    virtual ~IConfigurationPathProvider() = default;
};

}  // namespace Game::Config
