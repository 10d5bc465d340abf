#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "core/utilities/collection_utility.h"
#include "core/utilities/index_error.h"
#include "platform/random/random_stream.h"

namespace Game::GameSystem::CardGames {

// A draw pile and a discard pile drawn from a random stream of the deck's own; the discard
// pile becomes the draw pile again (at most once per draw call) when the draw pile runs out.
template <class T>
class Deck {
public:
    // The number of cards swapped in and a copy of them (absent after a failed swap).
    using SwapData = std::pair<int32_t, std::optional<std::vector<T>>>;

    Deck(const std::vector<T>& cards, const platform::RandomStream& random)
        : _drawPile(cards), _random(random) {}
    virtual ~Deck() = default;

    void ClearDiscardPile() { _discardPile.clear(); }
    void ClearDrawPile() { _drawPile.clear(); }
    void AddCardToDiscardPile(T card) { _discardPile.push_back(std::move(card)); }
    void AddCardToDrawPile(T card) { _drawPile.push_back(std::move(card)); }
    void AddCardsToDrawPile(const std::vector<T>& cards) {
        _drawPile.insert(_drawPile.end(), cards.begin(), cards.end());
    }
    bool RemoveCardFromDiscardPile(const T& card) { return RemoveFirst(_discardPile, card); }
    bool RemoveCardFromDrawPile(const T& card) { return RemoveFirst(_drawPile, card); }

    std::vector<T> BlindDraw(int32_t quantity, int32_t& swapPileIndex, SwapData& swapData) {
        std::vector<T> result;
        swapPileIndex = -1;
        swapData = {0, std::vector<T>{}};
        bool swapped = false;
        for (int32_t i = 0; i < quantity; ++i) {
            if (_drawPile.empty()) {
                if (swapped || !TrySwapPile(swapData)) break;
                swapPileIndex = i;
                swapped = true;
            }
            result.push_back(DrawCard(_drawPile));
        }
        return result;
    }

    bool TrySwapPile(SwapData& dataSwap) {
        dataSwap = {0, std::nullopt};
        const auto n = static_cast<int32_t>(_discardPile.size());
        if (n == 0) return false;
        dataSwap = {n, _discardPile};
        _drawPile.insert(_drawPile.end(), _discardPile.begin(), _discardPile.end());
        _discardPile.clear();
        return true;
    }

    // One random card out of `drawPile`: a single card takes no draw, n cards are shuffled with
    // n steps and the first is taken. An empty pile raises IndexOutOfRange.
    T DrawCard(std::vector<T>& drawPile) {
        if (drawPile.empty()) Quendar::Core::ThrowIndexOutOfRange(0, 0);
        auto taken = Quendar::Core::CollectionUtility::TakeRandom(drawPile, _random, 1);
        T card = taken.front();
        RemoveFirst(drawPile, card);
        return card;
    }

    const std::vector<T>& DrawPile() const noexcept { return _drawPile; }
    const std::vector<T>& DiscardPile() const noexcept { return _discardPile; }
    std::vector<T>& MutableDrawPile() noexcept { return _drawPile; }
    std::vector<T>& MutableDiscardPile() noexcept { return _discardPile; }
    const platform::RandomStream& Random() const noexcept { return _random; }

protected:
    static bool RemoveFirst(std::vector<T>& pile, const T& card) {
        auto it = std::find(pile.begin(), pile.end(), card);
        if (it == pile.end()) return false;
        pile.erase(it);
        return true;
    }

    std::vector<T> _discardPile;
    std::vector<T> _drawPile;
    platform::RandomStream _random;
};

}  // namespace Game::GameSystem::CardGames
