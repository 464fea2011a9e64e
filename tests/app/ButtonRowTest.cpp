// The row builder the menus and the figure screens share: buttons side by side a gap apart about
// the row's centre, in the row's size, captions in the player's language at the size asked for,
// each button calling its own handler, colours of its own or the surface's.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/UiKit.h"
#include "engine/Engine.h"
#include "platform/headless/HeadlessBackend.h"
#include "services/LocaleService.h"
#include "services/Theme.h"

namespace unbroken {
namespace {

TEST(ButtonRow, LaysOutItsButtonsEvenlyWithLocalisedCaptionsAndTheirOwnHandlers) {
    engine::Engine engine;
    HeadlessBackend backend{engine};
    LocaleService::Instance()->SetLanguage("German");
    std::vector<std::string> tapped;
    const engine::Color mine{0.1f, 0.2f, 0.3f, 1};
    auto& parent = engine.SceneRoot().AddChild("Screen");
    const auto row =
        ui::ButtonRow(parent, "Row",
                      {{"A", "editor_undo", [&] { tapped.push_back("A"); }},
                       {"B", "editor_redo", [&] { tapped.push_back("B"); }, mine},
                       {"C", "editor_fit", [&] { tapped.push_back("C"); }}},
                      {.buttonSize = {200, 100}, .gap = 20, .fontSize = 40, .position = {0, 300}});
    backend.Step();

    EXPECT_EQ(row.row.name, "Row");
    EXPECT_EQ(row.row.rect().sizeDelta.x, 3 * 200 + 2 * 20);
    EXPECT_EQ(row.row.rect().anchoredPosition.y, 300);
    ASSERT_EQ(row.buttons.size(), 3u);
    const float expected[] = {-220, 0, 220};
    for (size_t i = 0; i < 3; ++i) {
        engine::Button& button = *row.buttons[i];
        SCOPED_TRACE(button.node().name);
        EXPECT_EQ(button.node().parent(), &row.row);
        EXPECT_FLOAT_EQ(button.node().rect().anchoredPosition.x, expected[i]);
        EXPECT_EQ(button.node().rect().sizeDelta.x, 200);
        const engine::Text& caption = ui::ButtonLabel(button);
        EXPECT_EQ(caption.fontSize, 40);
        EXPECT_FALSE(caption.text.empty());
        EXPECT_EQ(caption.text.rfind("[Error=", 0), std::string::npos) << caption.text;
        button.onClick.Invoke();
    }
    EXPECT_EQ(ui::ButtonLabel(*row.buttons[0]).text,
              LocaleService::Instance()->GetString("editor_undo"));
    EXPECT_EQ(tapped, (std::vector<std::string>{"A", "B", "C"}));
    const auto* surface = row.buttons[0]->node().GetComponent<engine::Image>();
    const auto* own = row.buttons[1]->node().GetComponent<engine::Image>();
    ASSERT_TRUE(surface && own);
    EXPECT_EQ(surface->color, Theme::Current().surface);
    EXPECT_EQ(own->color, mine);
    LocaleService::Instance()->SetLanguage("English");
}

}  // namespace
}  // namespace unbroken
