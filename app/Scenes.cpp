// Scene builders. The start scene greets the player; the game scene holds the play area.
#include "app/Scenes.h"

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace unbroken {
namespace {

engine::Node& Canvas(engine::Node& root) {
    engine::Node& canvas = root.AddChild("Canvas");
    canvas.Stretch();
    canvas.AddComponent<engine::GraphicRaycaster>();
    auto& background = canvas.AddComponent<engine::Image>();
    background.color = {0.97f, 0.97f, 0.98f, 1};
    background.raycastTarget = false;
    return canvas;
}

engine::Text& Caption(engine::Node& parent, const char* name, const char* text, float y,
                      float size) {
    engine::Node& node = parent.AddChild(name);
    node.rect().sizeDelta = {900, size * 1.5f};
    node.rect().anchoredPosition = {0, y};
    auto& t = node.AddComponent<engine::Text>();
    t.text = text;
    t.fontSize = size;
    t.color = {0.16f, 0.19f, 0.25f, 1};
    return t;
}

void BuildStart(engine::Node& root) {
    engine::Node& canvas = Canvas(root);
    Caption(canvas, "Title", "Unbroken", 300, 120).bold = true;
    engine::Node& play = canvas.AddChild("PlayButton");
    play.rect().sizeDelta = {520, 150};
    play.rect().anchoredPosition = {0, -200};
    auto& panel = play.AddComponent<engine::Image>();
    panel.color = {1.0f, 0.35f, 0.37f, 1};
    panel.cornerRadius = 75;
    Caption(play, "Label", "Play", 0, 64).color = engine::Color::White();
    play.AddComponent<engine::Button>().onClick.Subscribe(
        [] { engine::Engine::Current()->LoadScene(1); });
}

void BuildGame(engine::Node& root) {
    engine::Node& canvas = Canvas(root);
    Caption(canvas, "LevelCaption", "Level 1", 800, 72);
}

}  // namespace

void RegisterScenes(engine::Engine& engine) {
    engine.RegisterScene(0, "Start", BuildStart);
    engine.RegisterScene(1, "Game", BuildGame);
}

}  // namespace unbroken
