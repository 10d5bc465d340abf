/*
 * Turns the JSON lists of a login-methods reply into typed objects. Read deals with the list as a
 * whole and hands each element to ReadItem, which picks the class to build from the element's own
 * "type" text. An element that cannot be read raises, and that ends the whole list.
 */
#include "online/cas/login_methods.h"

#include "platform/exception.h"

namespace Quendar::Online {

void LoginMethodSerializationBinder::Read(const platform::json::Json& j, std::optional<LoginMethodList>& list,
                                          platform::json::ReadContext& ctx) {
    // JSON null empties the optional, while an empty array gives a list with no items, so callers
    // can tell the two apart.
    if (j.is_null()) {
        list.reset();
        return;
    }
    if (!j.is_array())
        platform::json::FailRead(ctx, std::string("Cannot read ") + j.type_name() +
                                          " into a list of login methods: an array is expected.");
    // Filled aside and moved over last, so an element that raises leaves `list` as it was.
    LoginMethodList items;
    for (const auto& element : j) items.push_back(ReadItem(element, ctx));
    list = std::move(items);
}

std::shared_ptr<ILoginMethod> LoginMethodSerializationBinder::ReadItem(const platform::json::Json& j,
                                                                       platform::json::ReadContext& ctx) {
    if (!j.is_object())
        platform::json::FailRead(ctx, std::string("Cannot read ") + j.type_name() +
                                          " into a login method: an object is expected.");
    const auto type = j.find("type");
    // Points into `j` without copying; a missing or non-text "type", such as 5, gives null and
    // ends at the throw below.
    const std::string* kind =
        type != j.end() && type->is_string() ? &type->get_ref<const std::string&>() : nullptr;
    if (kind && *kind == "oauth") {
        auto item = std::make_shared<OAuthLoginMethod>();
        platform::json::ReadValue(j, *item, ctx);
        return item;
    }
    if (kind && *kind == "password") {
        auto item = std::make_shared<PasswordMethod>();
        platform::json::ReadValue(j, *item, ctx);
        return item;
    }
    // The bare text, so the reply's reader reports it as it stands.
    throw platform::Exception(kUnknownType, platform::ExceptionKind::Format);
}

}  // namespace Quendar::Online
