#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "config/converters/resource_csv_converter.h"
#include "config/values/resource.h"
#include "core/time/date_time.h"
#include "platform/enums/enum.h"
#include "platform/json/fields.h"

namespace Game::RetentionLayer::Mails {

// A mail with goods (none for `NoReward`), expiring `expiredDays` after it is sent. Only the
// state changes once it is made.
struct Mail {
    enum class States : int32_t { None = 0, Read = 1, Claimed = 2, All = 3 };

    int32_t id = 0;
    std::string title;
    std::string description;
    std::string sender;
    std::vector<Resource> resources;
    int32_t expiredDays = 0;
    // The meta clock's time when it was sent: the sender stamps it, as the clock sits above this
    // port.
    Quendar::Core::DateTime sentTime;
    States State = States::None;

    Mail() = default;
    Mail(int32_t id_, std::string title_, std::string description_, std::string sender_,
         std::vector<Resource> resources_, int32_t expiredDays_, States state_)
        : id(id_),
          title(std::move(title_)),
          description(std::move(description_)),
          sender(std::move(sender_)),
          resources(std::move(resources_)),
          expiredDays(expiredDays_),
          State(state_) {}

    static Mail NoReward(int32_t id, std::string title, std::string description, std::string sender,
                         int32_t expiredDays, States state) {
        return Mail(id, std::move(title), std::move(description), std::move(sender), {}, expiredDays, state);
    }

    // Whether `state` shares a bit with `flag`.
    static bool HasFlag(States state, States flag) noexcept {
        return (static_cast<int32_t>(state) & static_cast<int32_t>(flag)) != 0;
    }
    bool Is(States flag) const noexcept { return HasFlag(State, flag); }
    void Read() noexcept { State = static_cast<States>(static_cast<int32_t>(State) | 1); }
    void Claim() noexcept { State = static_cast<States>(static_cast<int32_t>(State) | 2); }
    bool CanClaim() const noexcept { return !Is(States::Claimed) && !resources.empty(); }
    // (sent + expiry days) - now; negative once expired (which is only shown).
    Quendar::Core::TickSpan GetRemainingTime(Quendar::Core::DateTime now) const {
        using Quendar::Core::DateTime;
        const Quendar::Core::TickSpan life = std::chrono::hours(24) * static_cast<int64_t>(expiredDays);
        // At the end of the clock's range the expiry is its last moment.
        if (life.count() > 0 && DateTime::MaxValue - sentTime < life) return DateTime::MaxValue - now;
        if (life.count() < 0 && sentTime - DateTime::MinValue < -life) return DateTime::MinValue - now;
        return (sentTime + life) - now;
    }
};
ENUM_FLAGS(Mail::States, None, Read, Claimed, All)
RECORD_FIELDS(Mail, FIELD(id), FIELD(title), FIELD(description), FIELD(sender),
              FIELD_WITH(resources, Configurations::Converter::ResourceListCsvConverter), FIELD(expiredDays),
              FIELD(sentTime), FIELD(State))

// The mailbox as the meta layer sends to it.
class IMails {
public:
    virtual ~IMails() = default;
    // One more than the highest id of the stored mails; 1 when there are none.
    virtual int32_t GetNextId() const = 0;
    virtual void AddMail(Mail mail) = 0;
};

// The mails of this process, in order, each logged on an info line (tests).
class RecordingMails final : public IMails {
public:
    int32_t GetNextId() const override;
    void AddMail(Mail mail) override;
    const std::vector<Mail>& Mails() const { return mails_; }

private:
    std::vector<Mail> mails_;
};

// Where the meta features send mail: the mailbox once the start-up's adapters install it. With
// nothing installed, mails are recorded for the process.
class Links {
public:
    static int32_t GetNextId() { return Installed().GetNextId(); }
    static void AddMail(Mail mail) { Installed().AddMail(std::move(mail)); }
    static void Install(std::shared_ptr<IMails> mails) { mails_ = std::move(mails); }
    static bool IsInstalled() { return mails_ != nullptr; }
#ifndef CLAWRUN_RELEASE
    static void ResetForTesting() {
        mails_.reset();
    }
#endif

private:
    static IMails& Installed() {
        if (!mails_) mails_ = std::make_shared<RecordingMails>();
        return *mails_;
    }
    inline static std::shared_ptr<IMails> mails_;
};

}  // namespace Game::RetentionLayer::Mails
