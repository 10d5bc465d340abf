/*
 * Keeps the mails of one process in a plain list and writes each to the console as it arrives; ids
 * are worked out from that same list, so the next id rises once a mail is added.
 */
#include "meta/links/mails.h"

#include <algorithm>

#include "platform/console.h"

namespace Game::RetentionLayer::Mails {

int32_t RecordingMails::GetNextId() const {
    int32_t highest = 0;
    for (const auto& mail : mails_) highest = std::max(highest, mail.id);
    return highest + 1;
}

void RecordingMails::AddMail(Mail mail) {
    std::string goods;
    for (const auto& r : mail.resources) {
        if (!goods.empty()) goods += ", ";
        goods += platform::EnumName(r.type) + "~" + r.id.ToString() + " " + std::to_string(r.amount);
    }
    platform::Console::Log("mail " + std::to_string(mail.id) + " from " + mail.sender + ": " + mail.title +
                           (goods.empty() ? std::string() : " (" + goods + ")"));
    // Stored last: the move empties the mail, and the log line above still reads its fields.
    mails_.push_back(std::move(mail));
}

}  // namespace Game::RetentionLayer::Mails
