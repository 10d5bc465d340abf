/*
 * Regenerates stamina from one stored time per kind, the moment up to which units have been
 * granted. Initialize builds the kinds from the table; Setup then grants what is due since the
 * stored time and hands the clock a repeating task. While the game runs, OnTimerUpdate refreshes
 * the countdowns and Tick grants at the end of a cycle; after a pause, the clock's resume leads to
 * WithdrawUnclaimedStamina. Amounts and times live in the inventory record, so a change of the
 * stored time is followed by a save of that record.
 */
#include "meta/energy/stamina_api.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "config/loader/loader.h"
#include "config/tables/meta/stamina_config.h"
#include "core/singletons/static_disposer.h"
#include "meta/economy/inventories_api.h"
#include "platform/enums/enum.h"
#include "platform/exception.h"

namespace Game::RetentionLayer {
namespace {

using Quendar::Core::DateTime;
using Timers::Timer;
using Inventories = Economy::Inventories::API;

DateTime Now() {
    return Timer::Instance().Now();
}

// The quotient of two spans as a real number, floored as a float; NaN or infinite stays so.
float FloorQuotient(TickSpan a, TickSpan b) {
    // Tick counts are 64-bit integers, so the division is done in double and narrowed to float
    // just before flooring.
    const double q = static_cast<double>(a.count()) / static_cast<double>(b.count());
    return std::floor(static_cast<float>(q));
}

// The cast drops any fraction of a tick.
TickSpan Times(TickSpan span, double factor) {
    return TickSpan(static_cast<int64_t>(static_cast<double>(span.count()) * factor));
}

const std::function<void(bool)>& QuitDisposal() {
    static const std::function<void(bool)> disposal = [](bool) { StaminaAPI::Dispose(); };
    return disposal;
}

std::string RowName(StaminaType type) {
    return std::string(platform::EnumName(type));
}

}  // namespace

void StaminaAPI::Initialize() {
    auto table = Config::Loader::StaminaConfig();
    if (!table)
        platform::Throw(platform::ExceptionKind::InvalidOperation,
                        "The energy needs the stamina table (Configuration/Stamina), which is not loaded");
    // Built aside and moved in at the end, so a row that throws leaves the former registry as it
    // was.
    std::map<StaminaType, std::shared_ptr<IStamina>> built;
    for (const auto& row : table->Records().Values()) {
        switch (row.regenerateType) {
            case RegenerateType::Regenerating: {
                // The unit span is duration / increment: 0 or endless otherwise.
                if (row.increment < 1)
                    platform::Throw(platform::ExceptionKind::ArgumentOutOfRange,
                                    "Stamina row " + RowName(row.staminaType) + ": increment " +
                                        std::to_string(row.increment) + " is below 1");
                if (row.duration <= TimeSpan::zero())
                    platform::Throw(platform::ExceptionKind::ArgumentOutOfRange,
                                    "Stamina row " + RowName(row.staminaType) + ": duration " +
                                        std::to_string(row.duration.count()) + " s is not positive");
                built[row.staminaType] = std::make_shared<RegeneratingStamina>(
                    row.staminaType, std::chrono::duration_cast<TickSpan>(row.duration), row.capacity,
                    row.increment);
                break;
            }
            // Such a kind gets no entry, so GetStamina throws for it and the Add functions ignore
            // it.
            case RegenerateType::ScheduledRefill:
                break;
            default:
                platform::Throw(platform::ExceptionKind::ArgumentOutOfRange,
                                "regenerateType " + std::to_string(static_cast<int>(row.regenerateType)) +
                                    " of stamina row " + RowName(row.staminaType) + " is out of range");
        }
    }
    collection_ = std::move(built);
}

void StaminaAPI::Setup() {
    auto& timer = Timer::Instance();
    for (auto& [type, stamina] : collection_) {
        // Must run before the registration, because it creates the task that is registered.
        stamina->Setup();
        // The task is a member of RegeneratingStamina and not of the interface, hence the cast.
        if (auto* regenerating = dynamic_cast<RegeneratingStamina*>(stamina.get()))
            timer.RegisterIntervalTask(stamina->Key(), regenerating->task);
    }
    // Dropping the earlier subscription keeps a repeated Setup from granting each pause twice.
    resume_.Dispose();
    resume_ = timer.OnResume().Subscribe([](TickSpan delta) { Timer_OnResume(delta); });
    Quendar::Core::StaticDisposer::Register(QuitDisposal());
}

void StaminaAPI::Dispose() {
    // Ends the resume handling alone; the registry and the tasks held by the clock stay.
    resume_.Dispose();
}

void StaminaAPI::Timer_OnResume(TickSpan delta) {
    for (auto& [type, stamina] : collection_) stamina->WithdrawUnclaimedStamina(delta);
}

float StaminaAPI::GetStaminaCapacity(StaminaType staminaType) {
    return GetStamina(staminaType).GetCapacity();
}

void StaminaAPI::AddStaminaCapacity(StaminaType staminaType, const std::string& key, float newCapacity) {
    auto it = collection_.find(staminaType);
    if (it == collection_.end()) return;
    // The value is added to the base capacity and does not replace it: 20 on a base of 30 gives
    // 50.
    it->second->AddCapacityModifier(
        StatModifier(newCapacity, StatModifierType::BaseAdditive, LifeTimeType::None, key));
}

void StaminaAPI::AddRecoveryDuration(StaminaType staminaType, TickSpan timeSpan) {
    auto it = collection_.find(staminaType);
    if (it == collection_.end()) return;
    it->second->AddDuration(timeSpan);
}

StaminaAPI::IStamina& StaminaAPI::GetStamina(StaminaType staminaType) {
    auto it = collection_.find(staminaType);
    if (it == collection_.end())
        platform::Throw(platform::ExceptionKind::KeyNotFound,
                        "Stamina type " + RowName(staminaType) + " not found in the collection.");
    return *it->second;
}

#ifndef CLAWRUN_RELEASE
void StaminaAPI::ResetForTesting() {
    resume_.Dispose();
    collection_.clear();
}
#endif

// The unit span is fixed here: 360 s with increment 1 gives 360 s, with increment 2 it gives 180
// s. A later AddDuration changes `duration`, which Setup uses for the task's cycle, but not this
// span. The check on increment avoids a division by zero.
RegeneratingStamina::RegeneratingStamina(StaminaType type, TickSpan duration, int32_t capacity,
                                         int32_t increment)
    : staminaType(type),
      duration(duration),
      capacity(static_cast<float>(capacity)),
      increment(static_cast<float>(increment)),
      key_(RowName(type)),
      lastTimeWithdrawnKey_("LastTimeWithdraw" + RowName(type)),
      durationPerUnit_(increment > 0 ? duration / increment : duration) {}

int32_t RegeneratingStamina::Amount() const {
    return Inventories::GetResource(ResourceType::Stamina, Id(static_cast<int32_t>(staminaType)));
}

void RegeneratingStamina::SetAmount(int32_t amount) {
    Inventories::SetResource(Resource::Stamina(staminaType, amount));
}

void RegeneratingStamina::StoreLastTime(DateTime time) {
    // Changes the record in memory; the callers save after it.
    Inventories::GetData()->timeTrackers[lastTimeWithdrawnKey_] = time;
}

DateTime RegeneratingStamina::LastTime(DateTime now, bool save) {
    auto& trackers = Inventories::GetData()->timeTrackers;
    if (auto it = trackers.find(lastTimeWithdrawnKey_); it != trackers.end()) return it->second;
    trackers[lastTimeWithdrawnKey_] = now;
    if (save) Inventories::Slot::Save();
    return now;
}

TickSpan RegeneratingStamina::FullSpan(float cap, int32_t amount, TickSpan next) const {
    // The unit in progress is covered by `next`, hence the -1: capacity 30, amount 23, unit 6 min
    // and next 4 min give 6 * 6 + 4 = 40 min.
    return Times(D(), static_cast<double>(cap) - amount - 1) + next;
}

void RegeneratingStamina::Setup() {
    TickSpan t{};
    // Sets t to the time left of the current unit. D() - t, passed to the task below, is the part
    // already run: 4 min left of 6 starts the first cycle 2 min in. A full bar gives t = 0, so its
    // first cycle starts at its end.
    UpdateStaminaFromLastTime(t);
    // This object owns the task, so a shared pointer captured in the callbacks would form a cycle
    // and neither would be freed.
    std::weak_ptr<RegeneratingStamina> self = weak_from_this();
    task = std::make_shared<Timers::IntervalTask>(
        lastTimeWithdrawnKey_, duration,
        [self](TickSpan delta) {
            if (auto stamina = self.lock()) stamina->OnTimerUpdate(delta);
        },
        [self] {
            if (auto stamina = self.lock()) stamina->Tick();
        },
        D() - t);
}

void RegeneratingStamina::UpdateStaminaFromLastTime(TickSpan& t) {
    const DateTime n = Now();
    // `last` keeps the old time even when the branch below stores now, so after 3 of 6 minutes t
    // is still 3 min.
    DateTime last = LastTime(n, true);
    float g = FloorQuotient(n - last, D());
    const int32_t c = Amount();
    // Written as a negation so that NaN, which fails every comparison, also lands here.
    if (!(g >= 1) || !std::isfinite(g)) {
        // Too soon for a unit, or a stored time in the future: counting starts again from now.
        StoreLastTime(n);
        Inventories::Slot::Save();
        g = 0;
    }
    const float cap = GetCapacity();
    // Returns before the clamping below, which would otherwise cut an amount above the capacity
    // down to it.
    if (cap <= static_cast<float>(c)) {
        t = TickSpan::zero();
        timeUntilNext_.SetValue(TickSpan::zero());
        timeUntilFull_.SetValue(TickSpan::zero());
        return;
    }
    // The minimum is taken in double before the cast, so a very long absence cannot overflow
    // int32. With 20 held, 20 min away and a 6 min unit, g is 3 and a is 23.
    const int32_t a =
        static_cast<int32_t>(std::min(static_cast<double>(std::trunc(cap)), static_cast<double>(c) + g));
    const int32_t k = a - c;
    if (k > 0) {
        // Moves by the granted units and not to now, which keeps the remainder: 3 units move it 18
        // of the 20 minutes, leaving 2 min run and 4 min to go.
        last = last + D() * k;
        StoreLastTime(last);
        Inventories::Slot::Save();
    }
    if (cap > static_cast<float>(a)) {
        t = D() - (n - last);
        timeUntilNext_.SetValue(t);
        timeUntilFull_.SetValue(FullSpan(cap, a, timeUntilNext_.Value()));
    } else {
        t = TickSpan::zero();
        timeUntilNext_.SetValue(TickSpan::zero());
        timeUntilFull_.SetValue(TickSpan::zero());
    }
    SetAmount(std::min(a, static_cast<int32_t>(std::nearbyint(cap))));
}

// Refreshes the countdowns and grants nothing. The time comes from the stored time and not from
// the callback's span, so it follows each change of that time.
void RegeneratingStamina::OnTimerUpdate(TickSpan) {
    const int32_t c = Amount();
    if (GetCapacity() <= static_cast<float>(c)) return;
    const DateTime n = Now();
    const DateTime last = LastTime(n, false);
    timeUntilNext_.SetValue(D() - (n - last));
    // Reads TimeUntilNext, so it has to come after the line that sets it.
    UpdateTimeRefillFull();
}

void RegeneratingStamina::UpdateTimeRefillFull() {
    const int32_t c = Amount();
    const float cap = GetCapacity();
    timeUntilFull_.SetValue(cap > static_cast<float>(c) ? FullSpan(cap, c, timeUntilNext_.Value())
                                                        : TickSpan::zero());
}

void RegeneratingStamina::Tick() {
    const int32_t c = Amount();
    const DateTime n = Now();
    if (GetCapacity() <= static_cast<float>(c)) {
        // A full bar refreshes the time once a cycle, so a spend counts from the running cycle.
        StoreLastTime(n);
        Inventories::Slot::Save();
        return;
    }
    const DateTime last = LastTime(n, false);
    // Has to use the old stored time, since the withdrawal on the next line replaces it with now.
    // While the bar stays below its capacity, that call then publishes a whole unit instead.
    timeUntilNext_.SetValue(D() - (n - last));
    currentValue.SetValue(WithdrawAutoGenerateStamina());
}

int32_t RegeneratingStamina::WithdrawAutoGenerateStamina() {
    StoreLastTime(Now());
    Inventories::Slot::Save();
    const int32_t c = Amount();
    const float cap = GetCapacity();
    if (cap <= static_cast<float>(c)) {
        timeUntilNext_.SetValue(TickSpan::zero());
        timeUntilFull_.SetValue(TickSpan::zero());
        return c;
    }
    // A task cycle lasts `duration` and grants `increment`, whereas catching up counts spans of
    // duration / increment. Without an AddDuration the rate is the same: 12 min with increment 2
    // is 2 per cycle or 1 per 6 min.
    const int32_t a =
        static_cast<int32_t>(std::nearbyint(std::min(cap, static_cast<float>(c) + increment.Value())));
    if (cap > static_cast<float>(a)) {
        timeUntilNext_.SetValue(D());
        timeUntilFull_.SetValue(FullSpan(cap, a, timeUntilNext_.Value()));
    }
    SetAmount(a);
    return a;
}

// Grants the whole units of a given span, such as a pause: 25 min at 10 min a unit is 2 units.
void RegeneratingStamina::WithdrawUnclaimedStamina(TickSpan delta) {
    const float g = FloorQuotient(delta, D());
    if (!(g >= 1)) {
        timeUntilNext_.SetValue(TickSpan::zero());
        return;
    }
    const int32_t c = Amount();
    const float cap = GetCapacity();
    if (cap <= static_cast<float>(c)) {
        timeUntilNext_.SetValue(TickSpan::zero());
        return;
    }
    const int32_t a = static_cast<int32_t>(std::min(static_cast<double>(cap), static_cast<double>(c) + g));
    const DateTime n = Now();
    // Advances by the units that fitted under the capacity, a - c, rather than by g. In the 25 min
    // example the time moves 20 min and the next unit is 5 min away.
    const DateTime last = LastTime(n, false) + D() * (a - c);
    StoreLastTime(last);
    Inventories::Slot::Save();
    timeUntilNext_.SetValue(cap > static_cast<float>(a) ? D() - (n - last) : TickSpan::zero());
    SetAmount(a);
}

int32_t RegeneratingStamina::Withdraw() {
    const int32_t c = Amount();
    // A countdown still above zero grants nothing. Otherwise the span since the stored time is
    // withdrawn, and the value returned is the amount read before that.
    if (timeUntilNext_.Value() <= TickSpan::zero()) {
        const DateTime n = Now();
        WithdrawUnclaimedStamina(n - LastTime(n, false));
    }
    return c;
}

}  // namespace Game::RetentionLayer
