// Port to a web request that reads an address. A request is started by the factory and polled:
// each call of IsDone() moves it on without waiting, so a task can await it frame by frame.
#pragma once

#include <memory>
#include <string>

namespace unbroken {

class WebRequest {
  public:
    virtual ~WebRequest() = default;

    virtual bool IsDone() = 0;
    // Once done: the error text, empty when the request succeeded.
    virtual const std::string& error() const = 0;
    virtual const std::string& text() const = 0;
    virtual int statusCode() const = 0;
};

class WebRequestFactory {
  public:
    virtual ~WebRequestFactory() = default;
    // Starts a GET request; an address that cannot be requested yields a request that is done
    // at once with an error.
    virtual std::unique_ptr<WebRequest> Get(const std::string& url) = 0;
};

}  // namespace unbroken
