/*
 * Parses an address with curl's URL API, copies the parts into a Uri and raises UriFormatError for
 * whatever it refuses. The curl handle lives only as long as the Parse call.
 */
#include "platform/net/uri.h"

#include <curl/curl.h>

#include <cctype>
#include <memory>

namespace platform::net {
namespace {

struct UrlDeleter {
    void operator()(CURLU* u) const { curl_url_cleanup(u); }
};

// A part that is absent gives an empty text. curl allocates the value, so it is copied and then
// released with curl_free.
std::string Part(CURLU* url, CURLUPart part, unsigned flags = 0) {
    char* value = nullptr;
    if (curl_url_get(url, part, &value, flags) != CURLUE_OK || value == nullptr) return {};
    std::string text(value);
    curl_free(value);
    return text;
}

std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

Uri Uri::Parse(std::string_view text) {
    const std::string given(text);
    std::unique_ptr<CURLU, UrlDeleter> url(curl_url());
    if (!url) throw UriFormatError("Invalid URI: out of memory.");
    // Lets curl accept schemes it does not support, so that the http check below refuses them with
    // its own message.
    const CURLUcode code = curl_url_set(url.get(), CURLUPART_URL, given.c_str(), CURLU_NON_SUPPORT_SCHEME);
    if (code != CURLUE_OK) throw UriFormatError("Invalid URI: '" + given + "': " + curl_url_strerror(code));
    Uri uri;
    uri.scheme_ = Lower(Part(url.get(), CURLUPART_SCHEME));
    if (uri.scheme_ != "http" && uri.scheme_ != "https")
        throw UriFormatError("Invalid URI: '" + given + "' is not an absolute http or https address.");
    uri.host_ = Part(url.get(), CURLUPART_HOST);
    // "[::1]" becomes "::1".
    if (uri.host_.size() > 1 && uri.host_.front() == '[' && uri.host_.back() == ']')
        uri.host_ = uri.host_.substr(1, uri.host_.size() - 2);
    if (uri.host_.empty()) throw UriFormatError("Invalid URI: '" + given + "' has no host.");
    // Without a port in the text, curl supplies the scheme's default: 443 for https.
    const std::string port = Part(url.get(), CURLUPART_PORT, CURLU_DEFAULT_PORT);
    uri.port_ = port.empty() ? 0 : std::stoi(port);
    uri.path_ = Part(url.get(), CURLUPART_PATH);
    uri.query_ = Part(url.get(), CURLUPART_QUERY);
    uri.text_ = given;
    return uri;
}

// Takes an IPv6 host with or without brackets.
bool IsLoopbackHost(std::string_view host) {
    if (host.size() > 1 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
    return host == "127.0.0.1" || host == "::1" || Lower(host) == "localhost";
}

}  // namespace platform::net
