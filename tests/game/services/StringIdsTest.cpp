// Every string id that a settings asset or the built scenes name is in every string table, so no
// language shows a missing-string marker where the game expects a text.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/Node.h"
#include "engine/Resources.h"
#include "menus/IQLevelSettings.h"
#include "menus/ShopSettings.h"
#include "services/LocalizedItem.h"
#include "support/GameHarness.h"

using namespace unbroken;

namespace {

// The ids of every table file, by file name.
std::map<std::string, std::set<std::string>> Tables() {
    std::map<std::string, std::set<std::string>> tables;
    const auto folder =
        std::filesystem::path(engine::Resources::FileFor("Localization/text_EN", ".json"))
            .parent_path();
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path());
        const auto table = nlohmann::json::parse(in);
        auto& ids = tables[entry.path().filename().string()];
        for (const auto& row : table) ids.insert(row.at("id").get<std::string>());
    }
    return tables;
}

void CollectScene(const engine::Node& node, std::set<std::string>& ids) {
    if (auto* item = node.GetComponent<LocalizedItem>())
        if (!item->stringId.empty()) ids.insert(item->stringId);
    for (const auto& child : node.children()) CollectScene(*child, ids);
}

std::set<std::string> SettingsIds() {
    std::set<std::string> ids;
    IQLevelSettings::Reset();
    const IQLevelSettings& iq = IQLevelSettings::Instance();
    EXPECT_FALSE(iq.data.empty());
    ids.insert({iq.levelNumberText, iq.levelDescriptionText, iq.levelRequirementText,
                iq.levelsToNextIQLevelText});
    for (const auto& rank : iq.data) ids.insert(rank.levelName);
    ShopSettings::Reset();
    const ShopSettings& shop = ShopSettings::Instance();
    EXPECT_FALSE(shop.data.empty());
    for (const auto& row : shop.data)
        if (row.isDescriptionLocalized) ids.insert(row.itemDescription);
    return ids;
}

void ExpectInEveryTable(const std::set<std::string>& ids, const std::string& namedBy) {
    const auto tables = Tables();
    ASSERT_EQ(tables.size(), 18u);
    for (const auto& [file, known] : tables)
        for (const auto& id : ids)
            EXPECT_TRUE(known.contains(id))
                << file << " lacks \"" << id << "\" named by " << namedBy;
}

}  // namespace

TEST(StringIds, EveryIdOfTheSettingsAssetsIsInEveryTable) {
    const auto ids = SettingsIds();
    EXPECT_GE(ids.size(), 10u);  // the rank names alone are ten
    ExpectInEveryTable(ids, "a settings asset");
}

TEST(StringIds, EveryIdOfTheBuiltScenesIsInEveryTable) {
    unbroken::testing::GameHarness game;
    ASSERT_TRUE(game.BootToMenu());
    std::set<std::string> ids;
    CollectScene(game.engine().SceneRoot(), ids);
    CollectScene(game.engine().PersistentRoot(), ids);
    // The menu, the game screen, their panels and the settings screen are all built by now.
    EXPECT_TRUE(ids.contains("menu_play"));
    EXPECT_TRUE(ids.contains("settings_title"));
    EXPECT_TRUE(ids.contains("shop_title"));
    ExpectInEveryTable(ids, "the scene");
}
