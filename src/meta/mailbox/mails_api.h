#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/data/i_data.h"
#include "core/result.h"
#include "meta/feature_facade.h"
#include "meta/links/mails.h"
#include "platform/reactive_property.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"

namespace Game::RetentionLayer::Mails {

using MailPtr = std::shared_ptr<Mail>;

// "MailData": the mails in arrival order. Each is held by a handle that stays the same object
// while other mails come and go, so a screen's row can keep it.
struct Data : Quendar::Core::IData {
    std::vector<MailPtr> mails;

    Data() { Version = 1; }
    // One welcome mail, sent now.
    void SetDefaultValue() override;
};
RECORD_FIELDS(Data, FIELD_AS(Version, "<Version>k__BackingField"), FIELD(mails))

// The player's mailbox: the welcome mail from the first start, the mails the grants and the
// purchases post, the server's mails, and the red dot over them all. Main thread only.
class API : public Game::Api::FeatureFacade<Data, 1> {
public:
    static constexpr const char* kName = "Mails.API";

    // The record, then a new red dot from it.
    static void Initialize();
    // On while some mail is unread, or has goods not yet claimed. A new one each start-up.
    static platform::ReactiveProperty<bool>& HasNotiProperty();
    static bool HasNotiMail();

    static bool TryGetMail(int32_t mailId, MailPtr& mail);
    static const std::vector<MailPtr>& GetAllMails();
    // Appends, saves, and turns the red dot on.
    static void AddMail(Mail mail);
    // The first mail with the id; none: nothing, no save.
    static void RemoveMail(int32_t mailId);
    // That very mail object, not one with equal fields.
    static void RemoveMail(const MailPtr& mail);
    static void ClearMails();
    // The first unread mail with the id becomes read.
    static void ReadMail(int32_t mailId);
    // The first unclaimed mail with the id becomes claimed, its goods handed back (the caller
    // adds them to the wallet); neither reading nor expiry is asked. None: false, nothing.
    static bool TryClaimMail(int32_t mailId, std::vector<Resource>& resources);
    // Highest id + 1 (ids below 0 count as 0); 1 for an empty list.
    static int32_t GetNextId();

    // The game server's mails for the signed-in account, appended in order. Each takes the next
    // local id (a server id could collide with a local one, and read, claim and removal act on
    // the first mail of an id) and is sent at its receipt. On every error the mailbox is as it was.
    static platform::Task<Quendar::Core::Result<>> FetchMailsAsync(platform::CancellationToken token);

    // Null: a new default record with a new welcome mail.
    static void OverwriteData(std::shared_ptr<Data> data);
    static void Dispose();

#ifndef CLAWRUN_RELEASE
    static void ResetForTesting();
#endif
};

// The mail port over the mailbox, installed by the start-up's adapters.
class MailboxLinks final : public IMails {
public:
    int32_t GetNextId() const override { return API::GetNextId(); }
    void AddMail(Mail mail) override { API::AddMail(std::move(mail)); }
};

}  // namespace Game::RetentionLayer::Mails
