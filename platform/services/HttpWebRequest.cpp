// The desktop's web requests through libcurl.
#include "platform/services/HttpWebRequest.h"

#include <curl/curl.h>

#include <algorithm>
#include <memory>

#include "platform/services/LocalWebRequests.h"

namespace unbroken {
namespace {

// Runs one web request through a curl easy handle driven by its own multi handle, so that the
// caller polls instead of waiting. The constructor checks the address and sets the transfer up,
// each IsDone call moves it forward, Receive gathers the body, and Finish turns curl's result into
// a status, a body or an error text. A request that cannot start carries its error from
// construction and never reaches the network. The handles are held as untyped pointers and cast
// back here.
CURLM* Multi(void* handle) {
    return static_cast<CURLM*>(handle);
}
CURL* Easy(void* handle) {
    return static_cast<CURL*>(handle);
}

// The static local runs curl's global setup once, on first use, and remembers a failure for later
// requests.
bool LibraryReady() {
    static const bool ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    return ready;
}

// Why an address cannot be requested, or empty when it can: an http or https address with a
// host, read by curl's own parser.
std::string Refusal(const std::string& url) {
    std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> parsed(curl_url(), curl_url_cleanup);
    if (!parsed) return "out of memory";
    // With no flags curl does not guess a scheme, so "example.com/a" is refused here rather than
    // taken as http.
    const CURLUcode code = curl_url_set(parsed.get(), CURLUPART_URL, url.c_str(), 0);
    if (code == CURLUE_BAD_PORT_NUMBER) return "not a valid port";
    if (code != CURLUE_OK) return "not an http address: " + std::string(curl_url_strerror(code));
    char* scheme = nullptr;
    if (curl_url_get(parsed.get(), CURLUPART_SCHEME, &scheme, 0) != CURLUE_OK) return "no scheme";
    // The scheme string belongs to curl, so it is copied before being freed.
    const std::string name = scheme;
    curl_free(scheme);
    if (name != "http" && name != "https") return "only http and https addresses are requested";
    return {};
}

}  // namespace

HttpWebRequest::HttpWebRequest(const std::string& url, std::chrono::milliseconds timeout) {
    if (const std::string refusal = Refusal(url); !refusal.empty()) {
        _error = refusal;
        return;
    }
    if (!LibraryReady()) {
        _error = "the web library cannot start";
        return;
    }
    _easy = curl_easy_init();
    _multi = curl_multi_init();
    if (!_easy || !_multi) {
        _error = "the web library cannot start";
        return;
    }
    CURL* easy = Easy(_easy);
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // Curl reads a timeout of 0 as no limit at all, so zero or negative values become 1 ms.
    curl_easy_setopt(
        easy, CURLOPT_TIMEOUT_MS,
        static_cast<long>(std::max<long long>(1, static_cast<long long>(timeout.count()))));
    // Keeps curl from using signals for its timeouts, as they would affect the whole process.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    // A request dropped while its name lookup still runs leaves the lookup's thread to finish on
    // its own; without this, dropping it (a scene change, the game closing) waits for the lookup,
    // seconds when the name server does not answer.
    curl_easy_setopt(easy, CURLOPT_QUICK_EXIT, 1L);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &HttpWebRequest::Receive);
    // Curl keeps this pointer for the callback, so the object must stay at the same address while
    // the transfer runs.
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
    curl_multi_add_handle(Multi(_multi), easy);
    // Reached only when the transfer is set up; the early returns above leave the flag at its
    // initial value.
    _done = false;
}

// The easy handle must leave the multi handle before either is cleaned up. Either may be null when
// construction stopped early.
HttpWebRequest::~HttpWebRequest() {
    if (_multi && _easy) curl_multi_remove_handle(Multi(_multi), Easy(_easy));
    if (_easy) curl_easy_cleanup(Easy(_easy));
    if (_multi) curl_multi_cleanup(Multi(_multi));
}

size_t HttpWebRequest::Receive(char* data, size_t size, size_t count, void* self) {
    auto* request = static_cast<HttpWebRequest*>(self);
    const size_t bytes = size * count;
    // The body never grows past the limit, so this cannot wrap below zero. With 10 bytes of room
    // and 16 arriving, 10 are kept and the transfer stops.
    const size_t room = MaxResponseBytes - request->_body.size();
    request->_body.append(data, std::min(bytes, room));
    if (bytes <= room) return bytes;
    request->_full = true;
    return 0;  // stops the transfer: the answer so far is kept
}

// Does whatever work is ready and returns without waiting, so the transfer advances only while
// this is called. Once finished, later calls leave curl alone.
bool HttpWebRequest::IsDone() {
    if (_done) return true;
    int running = 0;
    curl_multi_perform(Multi(_multi), &running);
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(Multi(_multi), &left))
        if (message->msg == CURLMSG_DONE && message->easy_handle == _easy)
            Finish(message->data.result);
    return _done;
}

void HttpWebRequest::Finish(int result) {
    _done = true;
    long status = 0;
    curl_easy_getinfo(Easy(_easy), CURLINFO_RESPONSE_CODE, &status);
    const auto code = static_cast<CURLcode>(result);
    // Receive stops an oversized answer by returning 0, which curl reports as a write error; the
    // flag tells that apart from a real failure.
    if (code == CURLE_OK || (code == CURLE_WRITE_ERROR && _full)) {
        _status = static_cast<int>(status);
        // An error status keeps its body beside the message. Redirects are not followed, so a 302
        // arrives here as an ordinary answer without an error.
        if (_status >= 400) _error = "HTTP " + std::to_string(_status);
        return;
    }
    // A transfer that broke off leaves no partial body, and the status is not set.
    _body.clear();
    switch (code) {
        case CURLE_OPERATION_TIMEDOUT:
            _error = "timed out";
            break;
        case CURLE_COULDNT_CONNECT:
            _error = "cannot connect: " + std::string(curl_easy_strerror(code));
            break;
        case CURLE_COULDNT_RESOLVE_HOST:
            _error = "cannot resolve the host";
            break;
        case CURLE_WEIRD_SERVER_REPLY:
        case CURLE_UNSUPPORTED_PROTOCOL:
            _error = "not an HTTP answer";
            break;
        default:
            _error = curl_easy_strerror(code);
    }
}

std::unique_ptr<WebRequestFactory> MakeLocalWebRequests(std::chrono::milliseconds timeout) {
    return std::make_unique<HttpWebRequestFactory>(timeout);
}

}  // namespace unbroken
