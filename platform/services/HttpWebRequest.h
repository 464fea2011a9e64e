// A plain HTTP GET over a non-blocking socket, moved on by each IsDone() call without waiting:
// the name is resolved with c-ares, then connect, send and receive are tried once per call.
// The request gives up after its timeout. Redirects are not followed: any answer below 400
// counts as success, which is what a reachability check needs.
#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "services/WebRequest.h"

struct sockaddr;

namespace unbroken {

class HttpWebRequest : public WebRequest {
  public:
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
    enum class Stage { Resolving, Connecting, Sending, Receiving, Done };
    struct Resolver;

    void Fail(const std::string& error);
    void Resolve();
    void PollResolver();
    void Connect(const ::sockaddr* address, unsigned length);
    void PollConnect();
    void PollSend();
    void PollReceive();
    void Finish();

    std::string _host;
    int _port = 80;
    std::string _path = "/";
    std::chrono::steady_clock::time_point _deadline;
    Stage _stage = Stage::Done;
    std::unique_ptr<Resolver> _resolver;
    int _socket = -1;
    std::string _request;
    size_t _sent = 0;
    std::string _response;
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
