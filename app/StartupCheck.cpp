// The start-up check of the assets folder and the English string table.
#include "app/StartupCheck.h"

#include <filesystem>
#include <map>

#include "engine/Resources.h"
#include "services/LocaleService.h"

namespace unbroken {

// Checks first that the assets root is a directory, then that the English table loads, can be read
// and has at least one entry, and returns at the first failure, so a message names one cause.
std::optional<std::string> MissingStartupFiles() {
    const std::string& root = engine::Resources::Root();
    std::error_code ec;
    // The error_code overload yields false on a failed lookup instead of throwing, so that case
    // ends in this message too.
    if (!std::filesystem::is_directory(root, ec))
        return "The game's assets folder is missing:\n" + root +
               "\n\nReinstall the game, or start it with --assets and the folder that holds them.";
    const std::string table = std::string(LocaleService::TablePathPrefix) + "EN";
    const auto load = engine::Resources::LoadJson(table);
    std::map<std::string, LocaleData> entries;
    if (!load.value || !LocaleService::ReadTable(*load.value, entries) || entries.empty())
        return "The English text of the game is missing or damaged:\n" + load.file +
               (load.error.empty() ? "" : "\n(" + load.error + ")") + "\n\nReinstall the game.";
    return std::nullopt;
}

}  // namespace unbroken
