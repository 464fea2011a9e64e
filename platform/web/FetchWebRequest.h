// A web request through the browser's fetch, polled like the desktop's socket request: the
// browser runs it, and each IsDone() call only looks whether it has finished. Addresses of other
// origins are read without CORS, so an answer from them proves the network is there but its
// status and text stay hidden (status 0, empty text, no error).
#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "services/WebRequest.h"

namespace unbroken {

class FetchWebRequest : public WebRequest {
  public:
    static constexpr int MaxResponseBytes = 1 << 20;

    FetchWebRequest(const std::string& url, std::chrono::milliseconds timeout);
    ~FetchWebRequest() override;
    FetchWebRequest(const FetchWebRequest&) = delete;
    FetchWebRequest& operator=(const FetchWebRequest&) = delete;

    bool IsDone() override;
    const std::string& error() const override { return _error; }
    const std::string& text() const override { return _text; }
    int statusCode() const override { return _status; }

  private:
    int _id = 0;
    bool _done = false;
    int _status = 0;
    std::string _text;
    std::string _error;
};

}  // namespace unbroken
