#pragma once

#include <cmath>
#include <cstdint>

#include "config/converters/enum_name_converter.h"
#include "config/converters/resource_csv_converter.h"
#include "config/tables/meta/goods_state.h"
#include "config/values/resource.h"
#include "platform/json/fields.h"

namespace Game {

// An offer in a store: what, how many in stock, the undiscounted price, its state, the discount.
template <class T>
struct Goods {
    T item{};
    int32_t quantity = 0;
    Resource cost;
    GoodsState goodsState = GoodsState::CanBuy;
    float discount = 0;  // fraction of the cost taken off: 0 none, 1 free

    Goods() = default;
    Goods(T i, int32_t q, Resource c, GoodsState s, float d)
        : item(std::move(i)), quantity(q), cost(std::move(c)), goodsState(s), discount(d) {}

    // ceil((1 - discount) × amount) in single precision: 100 at 0.7 is 31, 10 at 0.1 is 9.
    Resource GetFinalCost() const {
        const float kept = 1.0f - discount;
        const float price = kept * static_cast<float>(cost.amount);
        return Resource(cost.type, cost.id, static_cast<int32_t>(std::ceil(price)));
    }

    Goods WithQuantity(int32_t n) const {
        Goods copy = *this;
        copy.quantity = n;
        return copy;
    }
    Goods WithState(GoodsState s) const {
        Goods copy = *this;
        copy.goodsState = s;
        return copy;
    }
    Goods WithDiscount(float d) const {
        Goods copy = *this;
        copy.discount = d;
        return copy;
    }

    // The cost by value, amount included (Resource equality alone looks at the kind).
    friend bool operator==(const Goods& a, const Goods& b) {
        return a.item == b.item && a.quantity == b.quantity && a.cost == b.cost &&
               a.cost.amount == b.cost.amount && a.goodsState == b.goodsState && a.discount == b.discount;
    }

    RECORD_FIELDS_FRIEND(Goods, FIELD(item), FIELD(quantity),
                         FIELD_WITH(cost, Configurations::Converter::ResourceCsvConverter),
                         FIELD_WITH(goodsState, Config::EnumNameConverter), FIELD(discount))
};

}  // namespace Game
