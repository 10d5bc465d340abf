/*
 * Picks one key at random per conversion, from a list and a source checked once at construction.
 */
#include "run/services/random_key_resolver.h"

#include <span>
#include <utility>

#include "core/utilities/collection_utility.h"
#include "platform/exception.h"

namespace Game::GameSystem::Localizations {

RandomKeyResolver::RandomKeyResolver(std::vector<std::string> keys)
    : RandomKeyResolver(std::make_shared<platform::SystemRandom>(), std::move(keys)) {}

RandomKeyResolver::RandomKeyResolver(std::shared_ptr<platform::SystemRandom> random,
                                     std::vector<std::string> keys)
    : _random(std::move(random)), _keys(std::move(keys)) {
    // Tests the members, since the parameters were already moved from; with both wrong, the empty
    // list is reported first.
    if (_keys.empty())
        platform::Throw(platform::ExceptionKind::Argument, "A key resolver needs at least one key");
    if (!_random)
        platform::Throw(platform::ExceptionKind::ArgumentNull, "A key resolver needs a random source");
}

std::string RandomKeyResolver::ToString() const {
    // Samples a single key, so at(0) is the whole result; resolvers given the same source share
    // its sequence.
    return Quendar::Core::CollectionUtility::TakeRandom(std::span<const std::string>(_keys), *_random, 1)
        .at(0);
}

}  // namespace Game::GameSystem::Localizations
