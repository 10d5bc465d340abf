#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "config/tables/meta/goods.h"
#include "config/values/resource.h"
#include "core/time/date_time.h"
#include "run/services/ports/popup_controller.h"

namespace Game::MetaUI::Shop {

// One chapter pack card (the popup's and the pack tab's). Equal over everything it shows; the buy
// callback does not enter.
struct ChapterPackElementState {
    // The duration that means "no countdown on this card".
    static constexpr Quendar::Core::TickSpan kNoCountdown = Quendar::Core::TickSpan::min();

    ChapterPackElementState() = default;
    ChapterPackElementState(std::string id_, int32_t chapterId_, Quendar::Core::TickSpan duration_,
                            Goods<std::vector<Resource>> goods_, int32_t remainingPack_,
                            std::string productPrice_, std::string textSale_,
                            std::function<void(const std::string&)> onBuyPack_)
        : id(std::move(id_)),
          chapterId(chapterId_),
          duration(duration_),
          goods(std::move(goods_)),
          remainingPack(remainingPack_),
          productPrice(std::move(productPrice_)),
          textSale(std::move(textSale_)),
          onBuyPack(std::move(onBuyPack_)) {}

    std::string id;  // the pack's product key
    int32_t chapterId = 0;
    Quendar::Core::TickSpan duration{};  // offer time left
    // The rewards, the purchase limit as quantity, a free cost, CanBuy or OutOfStock.
    Goods<std::vector<Resource>> goods;
    int32_t remainingPack = 0;
    std::string productPrice;
    std::string textSale;
    std::function<void(const std::string&)> onBuyPack;

    friend bool operator==(const ChapterPackElementState& a, const ChapterPackElementState& b) {
        return a.id == b.id && a.chapterId == b.chapterId && a.duration == b.duration && a.goods == b.goods &&
               a.remainingPack == b.remainingPack && a.productPrice == b.productPrice &&
               a.textSale == b.textSale;
    }
};

// The popup's list of cards (the last state is the top card) and the least height of its content.
struct ChapterPackCollectionState {
    std::vector<ChapterPackElementState> elementStates;
    float minContentSize = 0;
    friend bool operator==(const ChapterPackCollectionState&, const ChapterPackCollectionState&) = default;
};

// What the chapter pack popup opens with.
struct ChapterPackPopupState final : GameSystem::IPopupState {
    ChapterPackPopupState() = default;
    explicit ChapterPackPopupState(ChapterPackCollectionState collectionState_)
        : collectionState(std::move(collectionState_)) {}
    ChapterPackCollectionState collectionState;
    friend bool operator==(const ChapterPackPopupState& a, const ChapterPackPopupState& b) {
        return a.collectionState == b.collectionState;
    }
};

}  // namespace Game::MetaUI::Shop
