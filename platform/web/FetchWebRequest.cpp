// fetch() behind the WebRequest port. The JavaScript side keeps each request's outcome in
// Module.unbrokenFetches until the C++ request has copied it out.
#include "platform/web/FetchWebRequest.h"

#include <emscripten.h>

#include "platform/services/LocalWebRequests.h"

namespace {

// clang-format off
EM_JS(int, unbroken_fetch_start, (const char* url, int timeoutMs, int maxBytes), {
    var all = Module.unbrokenFetches || (Module.unbrokenFetches = {next: 1});
    var id = all.next++;
    var request = all[id] = {done: false, status: 0, text: "", error: ""};
    var finish = function(status, text, error) {
        // The first outcome wins. After a timeout the aborted fetch still rejects and reaches the
        // catch handler, whose call would otherwise replace "Request timed out" with the browser's
        // abort message.
        if (request.done) return;
        request.done = true;
        request.status = status;
        request.text = text.length > maxBytes ? text.substring(0, maxBytes) : text;
        request.error = error;
    };
    var address;
    try {
        address = new URL(UTF8ToString(url), location.href);
    } catch (e) {
        // An unusable address is finished before the function returns, so the first IsDone() call
        // already finds the error.
        finish(0, "", "Bad address: " + UTF8ToString(url));
        return id;
    }
    var controller = typeof AbortController !== "undefined" ? new AbortController() : null;
    var timer = setTimeout(function() {
        // Where the browser has no AbortController the fetch runs on, but finish() still settles
        // the request at the time limit.
        if (controller) controller.abort();
        finish(0, "", "Request timed out");
    }, timeoutMs);
    var sameOrigin = address.origin === location.origin;
    fetch(address.href, {mode: sameOrigin ? "same-origin" : "no-cors", cache: "no-store",
                         signal: controller ? controller.signal : undefined})
        .then(function(response) {
            if (response.type === "opaque") return {status: 0, text: ""};
            return response.text().then(function(text) { return {status: response.status, text: text}; });
        })
        .then(function(answer) {
            // A 404 gives the error "HTTP 404" and keeps the page's text; an opaque answer arrives
            // with status 0 and so gets no error.
            finish(answer.status, answer.text, answer.status >= 400 ? "HTTP " + answer.status : "");
        })
        .catch(function(e) { finish(0, "", String(e && e.message ? e.message : e)); })
        .finally(function() { clearTimeout(timer); });
    return id;
});

// This and the lookups below need an id whose entry still exists; after unbroken_fetch_forget they
// would read a property of undefined and throw.
EM_JS(int, unbroken_fetch_done, (int id), {
    return Module.unbrokenFetches[id].done ? 1 : 0;
});

EM_JS(int, unbroken_fetch_status, (int id), {
    return Module.unbrokenFetches[id].status;
});

// Which 0: the text, 1: the error. The length includes the terminating zero.
EM_JS(int, unbroken_fetch_length, (int id, int which), {
    var request = Module.unbrokenFetches[id];
    return lengthBytesUTF8(which ? request.error : request.text) + 1;
});

EM_JS(void, unbroken_fetch_copy, (int id, int which, char* out, int size), {
    var request = Module.unbrokenFetches[id];
    stringToUTF8(which ? request.error : request.text, out, size);
});

EM_JS(void, unbroken_fetch_forget, (int id), {
    delete Module.unbrokenFetches[id];
});
// clang-format on

std::string CopyOut(int id, int which) {
    // The buffer has room for the zero that stringToUTF8 writes, and pop_back drops it again:
    // "abc" gives a length of 4 and leaves 3 characters, an empty text gives 1 and leaves none.
    std::string out(static_cast<size_t>(unbroken_fetch_length(id, which)), '\0');
    unbroken_fetch_copy(id, which, out.data(), static_cast<int>(out.size()));
    out.pop_back();
    return out;
}

class FetchWebRequestFactory : public unbroken::WebRequestFactory {
  public:
    explicit FetchWebRequestFactory(std::chrono::milliseconds timeout) : _timeout(timeout) {}
    std::unique_ptr<unbroken::WebRequest> Get(const std::string& url) override {
        return std::make_unique<unbroken::FetchWebRequest>(url, _timeout);
    }

  private:
    std::chrono::milliseconds _timeout;
};

}  // namespace

namespace unbroken {

// The fetch starts here, not at the first poll. The address only has to live through this call,
// because the JavaScript side makes its own string of it before returning.
FetchWebRequest::FetchWebRequest(const std::string& url, std::chrono::milliseconds timeout)
    : _id(unbroken_fetch_start(url.c_str(), static_cast<int>(timeout.count()), MaxResponseBytes)) {}

FetchWebRequest::~FetchWebRequest() {
    // This does not cancel a running fetch. Its callbacks hold the entry's object themselves, so a
    // late answer goes into an object that no id leads to any more.
    unbroken_fetch_forget(_id);
}

bool FetchWebRequest::IsDone() {
    if (_done) return true;
    if (!unbroken_fetch_done(_id)) return false;
    _done = true;
    _status = unbroken_fetch_status(_id);
    _text = CopyOut(_id, 0);
    _error = CopyOut(_id, 1);
    return true;
}

std::unique_ptr<WebRequestFactory> MakeLocalWebRequests(std::chrono::milliseconds timeout) {
    return std::make_unique<FetchWebRequestFactory>(timeout);
}

}  // namespace unbroken
