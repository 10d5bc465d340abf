#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "config/types/meta_resource_kinds.h"
#include "core/time/date_time.h"
#include "meta/time/timer.h"
#include "platform/event.h"
#include "platform/reactive_property.h"
#include "run/entities/stat.h"

namespace Game::RetentionLayer {

using Quendar::Core::TickSpan;

// The registry of the regenerating stamina kinds: each refills its wallet amount up to its
// capacity on the meta clock, also for the time the game was closed or paused, and publishes
// the time until the next unit and until the bar is full.
class StaminaAPI {
public:
    using TimeProperty = platform::ReactiveProperty<TickSpan>;

    class IStamina {
    public:
        virtual ~IStamina() = default;
        virtual void Setup() = 0;
        virtual const std::string& Key() const = 0;
        virtual const std::string& LastTimeWithdrawnKey() const = 0;
        virtual TimeProperty& DurationPerUnit() = 0;
        virtual TimeProperty& TimeUntilNext() = 0;
        virtual TimeProperty& TimeUntilFull() = 0;
        virtual void Tick() = 0;
        virtual void WithdrawUnclaimedStamina(TickSpan timeSpan) = 0;
        virtual int32_t Withdraw() = 0;
        virtual float GetCapacity() = 0;
        virtual void AddCapacityModifier(const StatModifier& modifier) = 0;
        virtual void AddDuration(TickSpan timeSpan) = 0;
    };

    StaminaAPI() = delete;

    // Builds the registry from the stamina table: a Regenerating row makes a kind, a
    // ScheduledRefill row nothing. An unknown regenerate type is the argument-out-of-range error;
    // a regenerating row with an increment below 1 or a duration of 0 or less fails naming it.
    static void Initialize();
    // Catches every kind up, puts its task on the meta clock and (once, however often it runs)
    // listens to the clock's resume.
    static void Setup();
    static void Dispose();
    static void Timer_OnResume(TickSpan delta);

    static float GetStaminaCapacity(StaminaType staminaType);
    static void AddStaminaCapacity(StaminaType staminaType, const std::string& key, float newCapacity);
    static void AddRecoveryDuration(StaminaType staminaType, TickSpan timeSpan);
    // The key-not-found error "Stamina type {0} not found in the collection." for an
    // unregistered kind.
    static IStamina& GetStamina(StaminaType staminaType);

    static std::map<StaminaType, std::shared_ptr<IStamina>>& StaminaCollection() { return collection_; }

#ifndef CLAWRUN_RELEASE
    static void ResetForTesting();
#endif

private:
    inline static std::map<StaminaType, std::shared_ptr<IStamina>> collection_;
    inline static platform::Subscription resume_;
};

class RegeneratingStamina final : public StaminaAPI::IStamina,
                                  public std::enable_shared_from_this<RegeneratingStamina> {
public:
    RegeneratingStamina(StaminaType staminaType, TickSpan duration, int32_t capacity, int32_t increment);

    // Held by the registry's shared pointer: the task it builds reaches it weakly, so a task the
    // clock still holds after a new registry was built does nothing.
    void Setup() override;
    const std::string& Key() const override { return key_; }
    const std::string& LastTimeWithdrawnKey() const override { return lastTimeWithdrawnKey_; }
    StaminaAPI::TimeProperty& DurationPerUnit() override { return durationPerUnit_; }
    StaminaAPI::TimeProperty& TimeUntilNext() override { return timeUntilNext_; }
    StaminaAPI::TimeProperty& TimeUntilFull() override { return timeUntilFull_; }
    void Tick() override;
    void WithdrawUnclaimedStamina(TickSpan delta) override;
    int32_t Withdraw() override;
    float GetCapacity() override { return capacity.Value(); }
    void AddCapacityModifier(const StatModifier& modifier) override { capacity.TryAddModifier(modifier); }
    void AddDuration(TickSpan timeSpan) override { duration += timeSpan; }

    void OnTimerUpdate(TickSpan delta);
    void UpdateStaminaFromLastTime(TickSpan& timeUntilNext);
    void UpdateTimeRefillFull();
    int32_t WithdrawAutoGenerateStamina();

    StaminaType staminaType;
    TickSpan duration;
    Stat capacity;
    Stat increment;
    std::shared_ptr<Timers::IntervalTask> task;
    platform::ReactiveProperty<int32_t> currentValue{0};

private:
    int32_t Amount() const;
    void SetAmount(int32_t amount);
    // The stored last-withdraw time; none: Now is stored (and saved when asked).
    Quendar::Core::DateTime LastTime(Quendar::Core::DateTime now, bool save);
    void StoreLastTime(Quendar::Core::DateTime time);
    TickSpan D() const { return durationPerUnit_.Value(); }
    // (capacity - amount - 1) units and the time until the next one.
    TickSpan FullSpan(float cap, int32_t amount, TickSpan next) const;

    std::string key_;
    std::string lastTimeWithdrawnKey_;
    StaminaAPI::TimeProperty durationPerUnit_;
    StaminaAPI::TimeProperty timeUntilNext_{TickSpan::zero()};
    StaminaAPI::TimeProperty timeUntilFull_{TickSpan::zero()};
};

}  // namespace Game::RetentionLayer
