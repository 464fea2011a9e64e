// A GET request through libcurl's multi interface, moved on by each IsDone() call without
// waiting: every call lets curl do what it can on its sockets and returns. http and https
// addresses are requested; the request gives up after its timeout. Redirects are not followed:
// any answer below 400 counts as success, which is what a reachability check needs.
#pragma once

#include <chrono>
#include <string>

#include "services/WebRequest.h"

namespace unbroken {

class HttpWebRequest : public WebRequest {
  public:
    // An answer is read up to this size; the rest is left unread.
    static constexpr size_t MaxResponseBytes = 1 << 20;

    HttpWebRequest(const std::string& url, std::chrono::milliseconds timeout);
    ~HttpWebRequest() override;
    HttpWebRequest(const HttpWebRequest&) = delete;
    HttpWebRequest& operator=(const HttpWebRequest&) = delete;

    bool IsDone() override;
    const std::string& error() const override { return _error; }
    const std::string& text() const override { return _body; }
    int statusCode() const override { return _status; }

  private:
    static size_t Receive(char* data, size_t size, size_t count, void* self);
    void Finish(int result);

    void* _multi = nullptr;  // CURLM*
    void* _easy = nullptr;   // CURL*
    bool _done = true;
    bool _full = false;  // the answer reached MaxResponseBytes
    std::string _body;
    std::string _error;
    int _status = 0;
};

class HttpWebRequestFactory : public WebRequestFactory {
  public:
    explicit HttpWebRequestFactory(std::chrono::milliseconds timeout = std::chrono::seconds(5))
        : _timeout(timeout) {}
    std::unique_ptr<WebRequest> Get(const std::string& url) override {
        return std::make_unique<HttpWebRequest>(url, _timeout);
    }

  private:
    std::chrono::milliseconds _timeout;
};

}  // namespace unbroken
