// The web request against a small HTTP listener of the test's own on 127.0.0.1, served in the
// same loop that polls the request (no thread), and its failures.
#include <arpa/inet.h>
#include <dlfcn.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <future>
#include <mutex>
#include <string>

#include "platform/services/HttpWebRequest.h"

// A host whose name lookup hangs until the test lets it go, as a lookup does on a network whose
// name server never answers (each try waits five seconds).
constexpr const char* HangingHost = "lookup-hangs.invalid";

namespace hanging {
std::mutex mutex;
std::condition_variable released;
bool lookupStarted = false, lookupReleased = false;
}  // namespace hanging

// This binary's getaddrinfo comes before the C library's for the web library's lookups: the
// hanging host waits to be released, every other name goes to the C library.
extern "C" int getaddrinfo(const char* node, const char* service, const addrinfo* hints,
                           addrinfo** result) {
    using Lookup = int (*)(const char*, const char*, const addrinfo*, addrinfo**);
    static const auto real = reinterpret_cast<Lookup>(dlsym(RTLD_NEXT, "getaddrinfo"));
    if (node && std::string(node) == HangingHost) {
        std::unique_lock lock(hanging::mutex);
        hanging::lookupStarted = true;
        hanging::released.notify_all();
        hanging::released.wait(lock, [] { return hanging::lookupReleased; });
        return EAI_NONAME;
    }
    return real(node, service, hints, result);
}

namespace unbroken::testing {
namespace {

// Accepts connections and answers each with a fixed response, or says nothing when silent.
class TinyHttpListener {
  public:
    TinyHttpListener(std::string response, bool silent = false)
        : _response(std::move(response)), _silent(silent) {
        _listener = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = 0;
        EXPECT_EQ(::bind(_listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        EXPECT_EQ(::listen(_listener, 4), 0);
        socklen_t length = sizeof address;
        ::getsockname(_listener, reinterpret_cast<sockaddr*>(&address), &length);
        _port = ntohs(address.sin_port);
    }
    ~TinyHttpListener() {
        if (_client >= 0) ::close(_client);
        ::close(_listener);
    }
    int port() const { return _port; }
    const std::string& request() const { return _request; }

    // One step of serving: accept, read the request, answer once it is complete.
    void Serve() {
        if (_client < 0) {
            _client = ::accept4(_listener, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
            if (_client < 0) return;
        }
        char buffer[4096];
        const ssize_t n = ::recv(_client, buffer, sizeof buffer, 0);
        if (n > 0) _request.append(buffer, static_cast<size_t>(n));
        if (_silent || _answered || _request.find("\r\n\r\n") == std::string::npos) return;
        ::send(_client, _response.data(), _response.size(), MSG_NOSIGNAL);
        ::close(_client);
        _client = -1;
        _answered = true;
    }

  private:
    std::string _response;
    bool _silent;
    int _listener = -1;
    int _client = -1;
    int _port = 0;
    std::string _request;
    bool _answered = false;
};

// Polls the request like a task does once per frame, serving in between; bounded.
bool PollUntilDone(WebRequest& request, TinyHttpListener* listener, int steps = 20000) {
    for (int i = 0; i < steps; ++i) {
        if (listener) listener->Serve();
        if (request.IsDone()) return true;
        ::usleep(100);
    }
    return false;
}

TEST(HttpWebRequest, ReadsTheAnswerOfALocalServer) {
    TinyHttpListener server(
        "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: 5\r\n\r\nhello");
    HttpWebRequest request("http://127.0.0.1:" + std::to_string(server.port()) + "/home?x=1",
                           std::chrono::seconds(5));
    ASSERT_TRUE(PollUntilDone(request, &server));
    EXPECT_EQ(request.error(), "");
    EXPECT_EQ(request.statusCode(), 200);
    EXPECT_EQ(request.text(), "hello");
    EXPECT_EQ(server.request().rfind("GET /home?x=1 HTTP/1.1\r\n", 0), 0u);
    EXPECT_NE(
        server.request().find("\r\nHost: 127.0.0.1:" + std::to_string(server.port()) + "\r\n"),
        std::string::npos);
}

TEST(HttpWebRequest, ServerErrorsAndRedirects) {
    struct Case {
        const char* response;
        int status;
        const char* error;
    } cases[] = {
        {"HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n", 404, "HTTP 404"},
        {"HTTP/1.1 503 Busy\r\n\r\n", 503, "HTTP 503"},
        {"HTTP/1.1 301 Moved\r\nLocation: https://elsewhere/\r\n\r\n", 301, ""},
        {"garbage without a status line", 0, "not an HTTP answer"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.response);
        TinyHttpListener server(c.response);
        HttpWebRequest request("http://127.0.0.1:" + std::to_string(server.port()) + "/",
                               std::chrono::seconds(5));
        ASSERT_TRUE(PollUntilDone(request, &server));
        EXPECT_EQ(request.statusCode(), c.status);
        EXPECT_EQ(request.error(), c.error);
    }
}

TEST(HttpWebRequest, AddressesThatCannotBeRequestedFailAtOnce) {
    for (const char* url :
         {"", "example", "ftp://127.0.0.1/", "http://127.0.0.1:99999/", "http:// spaced/"}) {
        SCOPED_TRACE(url);
        HttpWebRequest request(url, std::chrono::seconds(5));
        EXPECT_TRUE(request.IsDone());
        EXPECT_FALSE(request.error().empty());
    }
}

TEST(HttpWebRequest, RefusedConnectionIsAnError) {
    int port = 0;
    {
        TinyHttpListener closed("");  // learn a free port, then close it again
        port = closed.port();
    }
    HttpWebRequest request("http://127.0.0.1:" + std::to_string(port) + "/",
                           std::chrono::seconds(5));
    ASSERT_TRUE(PollUntilDone(request, nullptr));
    EXPECT_NE(request.error().find("cannot connect"), std::string::npos) << request.error();
}

TEST(HttpWebRequest, SilentServerTimesOut) {
    TinyHttpListener server("", true);
    HttpWebRequest request("http://127.0.0.1:" + std::to_string(server.port()) + "/",
                           std::chrono::milliseconds(100));
    ASSERT_TRUE(PollUntilDone(request, &server));
    EXPECT_EQ(request.error(), "timed out");
}

// A request dropped while its host's name is still being looked up (a screen left, a newer event
// batch sent) goes at once: the frame that drops it must not wait for the lookup, which on a
// network without a name server takes fifteen seconds.
TEST(HttpWebRequest, DroppingARequestDoesNotWaitForItsNameLookup) {
    auto request = std::make_unique<HttpWebRequest>(std::string("http://") + HangingHost + "/",
                                                    std::chrono::seconds(30));
    {
        std::unique_lock lock(hanging::mutex);
        for (int i = 0; i < 100 && !hanging::lookupStarted; ++i) {
            lock.unlock();
            EXPECT_FALSE(request->IsDone());
            lock.lock();
            hanging::released.wait_for(lock, std::chrono::milliseconds(20),
                                       [] { return hanging::lookupStarted; });
        }
        ASSERT_TRUE(hanging::lookupStarted) << "the request never looked its host up";
    }
    // The lookup stays held while the request goes; a wait for it would never end, so the test
    // lets it go after a while and fails rather than hang.
    auto dropped = std::async(std::launch::async, [&request] { request.reset(); });
    const bool went = dropped.wait_for(std::chrono::seconds(3)) == std::future_status::ready;
    {
        std::lock_guard lock(hanging::mutex);
        hanging::lookupReleased = true;
    }
    hanging::released.notify_all();
    dropped.wait();
    EXPECT_TRUE(went) << "dropping the request waited for its host's name lookup";
}

TEST(HttpWebRequest, FactoryStartsRequests) {
    TinyHttpListener server("HTTP/1.0 200 OK\r\n\r\nbody until close");
    HttpWebRequestFactory factory(std::chrono::seconds(5));
    auto request = factory.Get("http://127.0.0.1:" + std::to_string(server.port()));
    ASSERT_TRUE(PollUntilDone(*request, &server));
    EXPECT_EQ(request->error(), "");
    EXPECT_EQ(request->text(), "body until close");
}

}  // namespace
}  // namespace unbroken::testing
