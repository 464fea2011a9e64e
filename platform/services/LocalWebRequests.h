// The web request factory of this build: plain HTTP over sockets on the desktop, the browser's
// fetch in the web build. Each build links exactly one definition.
#pragma once

#include <chrono>
#include <memory>

#include "services/WebRequest.h"

namespace unbroken {

std::unique_ptr<WebRequestFactory> MakeLocalWebRequests(std::chrono::milliseconds timeout);

}  // namespace unbroken
