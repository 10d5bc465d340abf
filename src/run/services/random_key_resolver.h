#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/random/system_random.h"

namespace Game::GameSystem::Localizations {

// One of several equivalent keys, drawn anew at every conversion, so a storytelling line varies
// between visits. Callers convert once and keep the text.
class RandomKeyResolver {
public:
    // A new default-seeded source. No keys is an argument error.
    explicit RandomKeyResolver(std::vector<std::string> keys);
    RandomKeyResolver(std::shared_ptr<platform::SystemRandom> random, std::vector<std::string> keys);

    // One draw below the key count; none for a single key.
    std::string ToString() const;
    operator std::string() const { return ToString(); }

private:
    std::shared_ptr<platform::SystemRandom> _random;
    std::vector<std::string> _keys;
};

}  // namespace Game::GameSystem::Localizations
