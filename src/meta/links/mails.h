#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "config/values/resource.h"
#include "core/time/date_time.h"
#include "platform/enums/enum.h"

namespace Game::RetentionLayer::Mails {

// A mail with goods (none for `NoReward`), expiring `expiredDays` after it is sent.
struct Mail {
    enum class States : uint8_t { None = 0, Read = 1, Claimed = 2 };

    int32_t id = 0;
    std::string title;
    std::string description;
    std::string sender;
    std::vector<Resource> resources;
    int32_t expiredDays = 0;
    States state = States::None;
    // The meta clock's time when it was sent: the sender stamps it, as the clock sits above this
    // port.
    Quendar::Core::DateTime sentTime;

    Mail() = default;
    Mail(int32_t id_, std::string title_, std::string description_, std::string sender_,
         std::vector<Resource> resources_, int32_t expiredDays_, States state_)
        : id(id_),
          title(std::move(title_)),
          description(std::move(description_)),
          sender(std::move(sender_)),
          resources(std::move(resources_)),
          expiredDays(expiredDays_),
          state(state_) {}

    static Mail NoReward(int32_t id, std::string title, std::string description, std::string sender,
                         int32_t expiredDays, States state) {
        return Mail(id, std::move(title), std::move(description), std::move(sender), {}, expiredDays, state);
    }
};
ENUM_NAMES(Mail::States, None, Read, Claimed)

// The mailbox as the meta layer sends to it.
class IMails {
public:
    virtual ~IMails() = default;
    // One more than the highest id of the stored mails; 1 when there are none.
    virtual int32_t GetNextId() const = 0;
    virtual void AddMail(Mail mail) = 0;
};

// Until the mailbox lands: the mails of this process, in order, each logged on an info line.
class RecordingMails final : public IMails {
public:
    int32_t GetNextId() const override;
    void AddMail(Mail mail) override;
    const std::vector<Mail>& Mails() const { return mails_; }

private:
    std::vector<Mail> mails_;
};

// Where the meta features send mail. With nothing installed, mails are recorded for the process.
class API {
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
