// JSON-lines event files.
#include "platform/services/JsonLinesFileTransport.h"

#include <filesystem>

#include "engine/Log.h"

namespace unbroken {

// Appends records to a file that is opened lazily: the constructor only keeps the path, and the
// first Append creates the folder and opens the file.
JsonLinesFileTransport::JsonLinesFileTransport(std::string path) : _path(std::move(path)) {}

bool JsonLinesFileTransport::Open() {
    if (_out.is_open()) return true;
    if (_failed) return false;
    std::error_code ec;
    const auto folder = std::filesystem::path(_path).parent_path();
    // The error_code overload keeps a failed folder creation from throwing; the failure then shows
    // up as the open below not succeeding.
    if (!folder.empty()) std::filesystem::create_directories(folder, ec);
    _out.open(_path, std::ios::app | std::ios::binary);
    if (!_out) {
        // Reported once; analytics never stops the game.
        _failed = true;
        engine::Log::Error("Cannot open the event file " + _path + "; events are not kept");
        return false;
    }
    return true;
}

void JsonLinesFileTransport::Append(const nlohmann::ordered_json& record) {
    if (!Open()) return;
    // With the replace handler, invalid UTF-8 in a record becomes a replacement character, where
    // the default handler would throw.
    _out << record.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
    _out.flush();
}

void JsonLinesFileTransport::Flush() {
    if (_out.is_open()) _out.flush();
}

}  // namespace unbroken
