/*
 * Computes hash codes and one-line text for an event context and the damage, upgrade and currency
 * records it holds. The outer context calls the same method on each nested record and folds in the
 * result, so a change to a nested hash or text also shows in the context's own. Shared objects are
 * hashed by address but printed through their own ToString.
 */
#include "run/entities/event_context.h"

#include <cstring>
#include <functional>

#include <fmt/format.h>

#include "run/entities/entity.h"
#include "run/entities/item_entity.h"
#include "run/entities/passive.h"

namespace Game {
namespace {

template <class P>
int32_t PointerHash(const std::shared_ptr<P>& p) {
    // Identity, not content: two equal entities at different addresses normally hash apart, and
    // the value can differ between runs, so it must not be saved. Null gives 0.
    return p ? static_cast<int32_t>(std::hash<const void*>{}(p.get())) : 0;
}
int32_t FloatHash(float f) {
    int32_t bits = 0;
    // Copies the exact bits, since a numeric cast would make 0.25f and 0.75f both 0; 1.0f gives
    // 0x3F800000.
    std::memcpy(&bits, &f, sizeof bits);
    return bits;
}
template <class E>
std::string Name(E e) {
    return platform::EnumName(e);
}
template <class P>
std::string Text(const std::shared_ptr<P>& p) {
    // A null pointer prints as nothing, leaving for example "Owner = , Attacker = ".
    return p ? p->ToString() : std::string();
}

}  // namespace

int32_t Damage::GetHashCode() const {
    int32_t h = PointerHash(Owner);
    h = CombineHash(h, PointerHash(Attacker));
    h = CombineHash(h, PointerHash(Receiver));
    h = CombineHash(h, FloatHash(Strength));
    h = CombineHash(h, static_cast<int32_t>(TargetType));
    h = CombineHash(h, static_cast<int32_t>(Type));
    return CombineHash(h, static_cast<int32_t>(DamageSource));
}

std::string Damage::ToString() const {
    // Doubled braces are fmt's escape for one literal brace.
    return fmt::format(
        "Damage {{ Owner = {}, Attacker = {}, Receiver = {}, Strength = {}, TargetType = {}, Type = {}, "
        "DamageSource = {} }}",
        Text(Owner), Text(Attacker), Text(Receiver), Strength, Name(TargetType),
        Type == DamageType::None ? std::string("None") : Name(Type), Name(DamageSource));
}

int32_t ItemUpgradingContext::GetHashCode() const {
    int32_t h = FloatHash(SuccessRate);
    h = CombineHash(h, IsSuccess ? 1 : 0);
    return CombineHash(h, static_cast<int32_t>(EventType));
}

std::string ItemUpgradingContext::ToString() const {
    // The bool is spelled out because fmt would print it in lower case.
    return fmt::format("ItemUpgradingContext {{ SuccessRate = {}, IsSuccess = {}, EventType = {} }}",
                       SuccessRate, IsSuccess ? "True" : "False", Name(EventType));
}

int32_t CurrencyChangedContext::GetHashCode() const {
    return CombineHash(static_cast<int32_t>(CurrencyType), Amount);
}

std::string CurrencyChangedContext::ToString() const {
    return fmt::format("CurrencyChangedContext {{ CurrencyType = {}, Amount = {} }}", Name(CurrencyType),
                       Amount);
}

int32_t EventContext::GetHashCode() const {
    int32_t h = static_cast<int32_t>(EventType);
    h = CombineHash(h, PointerHash(Source));
    h = CombineHash(h, PointerHash(Item));
    h = CombineHash(h, PointerHash(Target));
    // Hashed through its fields, unlike the pointers around it; an absent damage adds 0.
    h = CombineHash(h, Damage ? Damage->GetHashCode() : 0);
    // Key and modifier are first folded into one value, so the pair takes a single step in the
    // chain.
    h = CombineHash(h, StatModifier ? CombineHash(static_cast<int32_t>(StatModifier->first),
                                                  static_cast<int32_t>(StatModifier->second.Hash()))
                                    : 0);
    h = CombineHash(h, PointerHash(Passive));
    h = CombineHash(h, ItemUpgrading.GetHashCode());
    return CombineHash(h, CurrencyChanged.GetHashCode());
}

std::string EventContext::ToString() const {
    std::string text = "EventContext { EventType = " + Name(EventType);
    text += ", Source = " + Text(Source);
    text += ", Item = " + Text(Item);
    text += ", Target = " + Text(Target);
    text += ", Damage = " + (Damage ? Damage->ToString() : std::string());
    // Prints as "[name, modifier]", or as nothing when unset.
    text += ", StatModifier = " +
            (StatModifier ? "[" + Name(StatModifier->first) + ", " + StatModifier->second.ToString() + "]"
                          : std::string());
    text += ", Passive = " + Text(Passive);
    text += ", ItemUpgrading = " + ItemUpgrading.ToString();
    text += ", CurrencyChanged = " + CurrencyChanged.ToString();
    return text + " }";
}

}  // namespace Game
