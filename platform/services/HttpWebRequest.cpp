// Non-blocking HTTP GET.
#include "platform/services/HttpWebRequest.h"

#include <ares.h>
#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/select.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <regex>

#include "platform/services/LocalWebRequests.h"

namespace unbroken {

// Performs one HTTP GET without blocking, as a sequence of stages driven by the caller. The
// constructor parses the address, builds the request and starts resolving or connecting; after
// that nothing moves until IsDone is called, which runs the current stage's poll method and goes
// on while stages complete. Every stage ends in Finish, which splits the answer, in Fail, which
// stores an error, or in the next stage. Resolver holds the state of one name lookup, and its
// callback only records the outcome for PollResolver to act on.
struct HttpWebRequest::Resolver {
    ares_channel channel = nullptr;
    bool done = false;
    int status = ARES_SUCCESS;
    sockaddr_storage address{};
    socklen_t length = 0;

    ~Resolver() {
        // Destroying the channel calls OnResult for a query still pending; that works here because
        // the members outlive the destructor's body.
        if (channel) ares_destroy(channel);
    }
    static void OnResult(void* arg, int status, int, ares_addrinfo* result) {
        auto* self = static_cast<Resolver*>(arg);
        self->done = true;
        self->status = status;
        if (status == ARES_SUCCESS && result && result->nodes) {
            // The address is copied because the result is freed below. It already carries the
            // port, which was passed to the lookup as the service name.
            std::memcpy(&self->address, result->nodes->ai_addr, result->nodes->ai_addrlen);
            self->length = static_cast<socklen_t>(result->nodes->ai_addrlen);
        } else if (status == ARES_SUCCESS) {
            self->status = ARES_ENODATA;
        }
        if (result) ares_freeaddrinfo(result);
    }
};

namespace {

bool LibraryReady() {
    // The library is initialised once for the process, and the outcome, even a failure, is
    // remembered.
    static const bool ready = ares_library_init(ARES_LIB_INIT_ALL) == ARES_SUCCESS;
    return ready;
}

}  // namespace

HttpWebRequest::HttpWebRequest(const std::string& url, std::chrono::milliseconds timeout)
    : _deadline(std::chrono::steady_clock::now() + timeout) {
    static const std::regex form(
        R"(^http://(\[[0-9A-Fa-f:.]+\]|[A-Za-z0-9.\-]+)(?::(\d{1,5}))?(/[^\s#]*)?$)");
    std::smatch m;
    if (!std::regex_match(url, m, form)) {
        _error = url.rfind("https://", 0) == 0 ? "only plain http addresses are supported"
                                               : "not a valid http address";
        return;
    }
    _host = m[1].str();
    // The brackets go because inet_pton takes a bare IPv6 address; the Host header below keeps
    // them.
    if (_host.front() == '[') _host = _host.substr(1, _host.size() - 2);
    // At most five digits match, so stoi cannot overflow; 99999 is stopped by the range check
    // below.
    if (m[2].matched) _port = std::stoi(m[2].str());
    if (m[3].matched) _path = m[3].str();
    if (_port < 1 || _port > 65535) {
        _error = "not a valid port";
        return;
    }
    const std::string hostHeader = m[1].str() + (m[2].matched ? ":" + m[2].str() : "");
    _request = "GET " + _path + " HTTP/1.1\r\nHost: " + hostHeader +
               "\r\nUser-Agent: Unbroken\r\nAccept: */*\r\nConnection: close\r\n\r\n";
    Resolve();
}

HttpWebRequest::~HttpWebRequest() {
    if (_socket >= 0) ::close(_socket);
}

// Works at any stage, with or without a socket or resolver. Setting _socket to -1 keeps the
// destructor from closing the descriptor twice.
void HttpWebRequest::Fail(const std::string& error) {
    _error = error;
    _stage = Stage::Done;
    _resolver.reset();
    if (_socket >= 0) ::close(_socket);
    _socket = -1;
}

void HttpWebRequest::Resolve() {
    sockaddr_in v4{};
    sockaddr_in6 v6{};
    // Numeric addresses connect at once, without starting the resolver.
    if (inet_pton(AF_INET, _host.c_str(), &v4.sin_addr) == 1) {
        v4.sin_family = AF_INET;
        v4.sin_port = htons(static_cast<uint16_t>(_port));
        Connect(reinterpret_cast<sockaddr*>(&v4), sizeof v4);
        return;
    }
    if (inet_pton(AF_INET6, _host.c_str(), &v6.sin6_addr) == 1) {
        v6.sin6_family = AF_INET6;
        v6.sin6_port = htons(static_cast<uint16_t>(_port));
        Connect(reinterpret_cast<sockaddr*>(&v6), sizeof v6);
        return;
    }
    if (!LibraryReady()) return Fail("the name resolver cannot start");
    _resolver = std::make_unique<Resolver>();
    if (ares_init(&_resolver->channel) != ARES_SUCCESS) {
        _resolver->channel = nullptr;
        return Fail("the name resolver cannot start");
    }
    _stage = Stage::Resolving;
    ares_addrinfo_hints hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    const std::string port = std::to_string(_port);
    // The callback may run before this call returns. It only sets fields, so the next PollResolver
    // picks the result up either way.
    ares_getaddrinfo(_resolver->channel, _host.c_str(), port.c_str(), &hints, &Resolver::OnResult,
                     _resolver.get());
}

void HttpWebRequest::PollResolver() {
    fd_set readers, writers;
    FD_ZERO(&readers);
    FD_ZERO(&writers);
    const int count = ares_fds(_resolver->channel, &readers, &writers);
    if (count > 0) {
        // A zero timeout makes select report what is ready now instead of waiting. If it fails,
        // the sets are cleared because their contents are then undefined.
        timeval zero{0, 0};
        if (select(count, &readers, &writers, nullptr, &zero) < 0) {
            FD_ZERO(&readers);
            FD_ZERO(&writers);
        }
    }
    // Also runs the resolver's own retries when nothing is readable.
    ares_process(_resolver->channel, &readers, &writers);
    if (!_resolver->done) return;
    // Moved to a local so the lookup is released on return, yet its address stays valid through
    // Connect.
    auto resolver = std::move(_resolver);
    if (resolver->status != ARES_SUCCESS)
        return Fail("cannot resolve " + _host + ": " + ares_strerror(resolver->status));
    Connect(reinterpret_cast<sockaddr*>(&resolver->address), resolver->length);
}

void HttpWebRequest::Connect(const sockaddr* address, unsigned length) {
    _socket = ::socket(address->sa_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (_socket < 0) return Fail(std::string("cannot open a socket: ") + std::strerror(errno));
    if (::connect(_socket, address, length) == 0) {
        _stage = Stage::Sending;
        return;
    }
    // EINPROGRESS is the normal answer of a non-blocking connect; PollConnect learns the outcome
    // later.
    if (errno != EINPROGRESS)
        return Fail("cannot connect to " + _host + ": " + std::strerror(errno));
    _stage = Stage::Connecting;
}

void HttpWebRequest::PollConnect() {
    pollfd p{_socket, POLLOUT, 0};
    if (::poll(&p, 1, 0) <= 0) return;
    // A socket becomes ready when connecting fails as well as when it succeeds, so SO_ERROR
    // decides which it was.
    int failure = 0;
    socklen_t size = sizeof failure;
    ::getsockopt(_socket, SOL_SOCKET, SO_ERROR, &failure, &size);
    if (failure != 0) return Fail("cannot connect to " + _host + ": " + std::strerror(failure));
    _stage = Stage::Sending;
}

void HttpWebRequest::PollSend() {
    while (_sent < _request.size()) {
        const ssize_t n =
            ::send(_socket, _request.data() + _sent, _request.size() - _sent, MSG_NOSIGNAL);
        if (n < 0) {
            if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) return;
            return Fail(std::string("cannot send the request: ") + std::strerror(errno));
        }
        _sent += static_cast<size_t>(n);
    }
    _stage = Stage::Receiving;
}

void HttpWebRequest::PollReceive() {
    char buffer[8192];
    for (;;) {
        const ssize_t n = ::recv(_socket, buffer, sizeof buffer, 0);
        if (n > 0) {
            _response.append(buffer, static_cast<size_t>(n));
            // Checked after appending, so the stored answer can pass the limit by at most 8191
            // bytes.
            if (_response.size() >= MaxResponseBytes) return Finish();
            continue;
        }
        if (n == 0) return Finish();
        if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) break;
        return Fail(std::string("cannot read the answer: ") + std::strerror(errno));
    }
    // A server that keeps the connection open is done once the announced length has arrived.
    const size_t headerEnd = _response.find("\r\n\r\n");
    if (headerEnd == std::string::npos) return;
    static const std::regex lengthField(R"(\r\n[Cc]ontent-[Ll]ength:\s*(\d+))");
    std::smatch m;
    const std::string headers = _response.substr(0, headerEnd);
    // The 4 is the blank line's "\r\n\r\n": with headerEnd 100 and a length of 20, the answer is
    // complete at 124 bytes. Without a length, the server closing the connection marks the end.
    if (std::regex_search(headers, m, lengthField) &&
        _response.size() - headerEnd - 4 >= std::stoull(m[1].str()))
        Finish();
}

void HttpWebRequest::Finish() {
    ::close(_socket);
    _socket = -1;
    _stage = Stage::Done;
    static const std::regex statusLine(R"(^HTTP/\d(?:\.\d)? (\d{3}))");
    std::smatch m;
    if (!std::regex_search(_response, m, statusLine)) {
        _error = "not an HTTP answer";
        return;
    }
    _status = std::stoi(m[1].str());
    const size_t headerEnd = _response.find("\r\n\r\n");
    _body = headerEnd == std::string::npos ? std::string() : _response.substr(headerEnd + 4);
    // The status and body are kept beside the error, so a 404 page can still be read.
    if (_status >= 400) _error = "HTTP " + std::to_string(_status);
}

bool HttpWebRequest::IsDone() {
    if (_stage == Stage::Done) return true;
    // One deadline, set in the constructor, covers all stages together. It is tested before any
    // work, so data that arrives but is unread by then counts as timed out.
    if (std::chrono::steady_clock::now() >= _deadline) {
        Fail("timed out");
        return true;
    }
    // Separate ifs rather than else branches, so one call can pass through several stages, such as
    // connecting, sending and a first read.
    if (_stage == Stage::Resolving) PollResolver();
    if (_stage == Stage::Connecting) PollConnect();
    if (_stage == Stage::Sending) PollSend();
    if (_stage == Stage::Receiving) PollReceive();
    return _stage == Stage::Done;
}

std::unique_ptr<WebRequestFactory> MakeLocalWebRequests(std::chrono::milliseconds timeout) {
    return std::make_unique<HttpWebRequestFactory>(timeout);
}

}  // namespace unbroken
