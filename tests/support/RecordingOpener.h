// An address opener that only records what it was asked to open.
#pragma once

#include <string>
#include <vector>

#include "services/UrlOpener.h"

namespace unbroken::testing {

struct RecordingOpener : UrlOpener {
    std::vector<std::string> opened;
    bool Open(const std::string& url) override {
        opened.push_back(url);
        return true;
    }
};

}  // namespace unbroken::testing
