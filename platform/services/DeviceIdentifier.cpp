// The kept random device id.
#include "platform/services/DeviceIdentifier.h"

#include <filesystem>
#include <fstream>
#include <random>

#include "engine/Log.h"

namespace unbroken {

// Makes a random id and keeps it on disk, where LoadOrCreate accepts the stored line only if Valid
// passes it and otherwise writes a new one from NewId.
std::string DeviceIdentifier::NewId() {
    std::random_device device;
    static constexpr char Hex[] = "0123456789abcdef";
    std::string id;
    for (int i = 0; i < 4; ++i) {
        uint32_t word = device();
        // Takes the lowest four bits first, so the word 0x1234abcd gives "dcba4321"; four words of
        // eight digits make the 32 that Valid requires.
        for (int k = 0; k < 8; ++k, word >>= 4) id.push_back(Hex[word & 0xF]);
    }
    return id;
}

bool DeviceIdentifier::Valid(const std::string& id) {
    if (id.size() != 32) return false;
    for (char c : id)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

std::string DeviceIdentifier::LoadOrCreate(const std::string& folder) {
    const auto file = std::filesystem::path(folder) / FileName;
    {
        std::ifstream in(file);
        std::string id;
        if (in && std::getline(in, id) && Valid(id)) return id;
    }
    const std::string id = NewId();
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    // Written beside and renamed, so a crash never leaves a half-written id.
    const auto temporary = file.string() + ".tmp";
    std::ofstream out(temporary, std::ios::trunc);
    out << id << "\n";
    out.close();
    // Closing first flushes the stream, so a failed open, write or close all show in `out`, and
    // the old file is replaced only after a complete write.
    if (!out || (std::filesystem::rename(temporary, file, ec), ec)) {
        engine::Log::Error("Cannot keep the device id in " + file.string());
        std::filesystem::remove(temporary, ec);
    }
    return id;
}

}  // namespace unbroken
