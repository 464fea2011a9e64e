// Small builders for the scenes' UI nodes: panels, captions, icon buttons, all in reference
// canvas units, so scene code reads as layout rather than plumbing.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Color.h"
#include "engine/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "services/Theme.h"

namespace unbroken::ui {

// The side of the smallest target a finger hits reliably.
inline constexpr float Touch = Theme::MinTouchTarget;
// The middle of the top and of the bottom edge, as anchors.
inline constexpr engine::Vec2 Top{0.5f, 1}, Bottom{0.5f, 0};
// The menus' header strip, and the room left clear of the advertising banner along the bottom.
inline constexpr float HeaderHeight = 280;
inline constexpr float BannerClearance = 170;

// A node with a rectangle of the given size at an anchored position.
engine::Node& Box(engine::Node& parent, const std::string& name, engine::Vec2 size,
                  engine::Vec2 position = {}, engine::Vec2 anchor = {0.5f, 0.5f});
// A solid (optionally rounded) panel.
engine::Image& Panel(engine::Node& node, engine::Color color, float cornerRadius = 0);
// A caption that shrinks to half its size to fit its box.
struct LabelOptions {
    std::string text{};
    float size = 48;
    engine::Color color = engine::Color::White();
    engine::Vec2 box{};
    engine::Vec2 position{};
    engine::Vec2 anchor{0.5f, 0.5f};
};
engine::Text& Label(engine::Node& parent, const std::string& name, const LabelOptions& options);
// A round or pill-shaped button with an icon picture (a resource path under UI/) or a caption.
engine::Button& IconButton(engine::Node& parent, const std::string& name, const std::string& icon,
                           engine::Vec2 size, engine::Vec2 position, engine::Color background,
                           std::function<void()> onClick, engine::Vec2 anchor = {0.5f, 0.5f});
// The header strip across the top of a full-screen panel: the background colour, a close button
// at the left and a left-aligned title beside it; returns the title for the caller to localise.
engine::Text& PanelHeader(engine::Node& panel, float height, std::function<void()> onClose);
engine::Button& TextButton(engine::Node& parent, const std::string& name,
                           const std::string& caption, engine::Vec2 size, engine::Vec2 position,
                           engine::Color background, engine::Color ink,
                           std::function<void()> onClick);
// A row of captioned buttons, side by side a gap apart about the row's centre: the menus' rows
// and the figure screens' tool rows. Each caption shows its string id's text; a button without
// colours of its own takes the surface's.
struct RowButton {
    std::string name;
    std::string id;
    std::function<void()> onClick;
    std::optional<engine::Color> background{};
    std::optional<engine::Color> ink{};
};
struct ButtonRowOptions {
    engine::Vec2 buttonSize{};
    float gap = 0;
    float fontSize = 0;  // 0 keeps the caption's own size
    engine::Vec2 position{};
    engine::Vec2 anchor{0.5f, 0.5f};
};
struct ButtonRowNodes {
    engine::Node& row;
    std::vector<engine::Button*> buttons;
};
ButtonRowNodes ButtonRow(engine::Node& parent, const std::string& name,
                         const std::vector<RowButton>& buttons, const ButtonRowOptions& options);
// A node whose rectangle fills its parent's, grown (or, negative, shrunk) by `inset`.
engine::Node& Stretched(engine::Node& parent, const std::string& name, engine::Vec2 inset = {});
// A modal card over a dimmed backdrop that fills `parent`: the backdrop node `name`, a rounded
// card ("Card") on it that keeps taps off the backdrop, and the card's bold title ("Card/Title")
// in the string id's text, near the card's top. A hidden one is hidden before anything is added
// to it, so no component of it is enabled until it is shown.
struct ModalCardOptions {
    engine::Vec2 cardSize{};
    std::string titleId{};
    float titleSize = 64;
    std::optional<engine::Color> titleColor{};  // the theme's primary text colour when unset
    engine::Vec2 titleBox{};
    float titleY = 0;
    bool hidden = false;
};
struct ModalCard {
    engine::Node& backdrop;
    engine::Node& card;
    engine::Text& title;
};
ModalCard BuildModalCard(engine::Node& parent, const std::string& name,
                         const ModalCardOptions& options);
// Shows the string id's text on `text` in the current language, with its placeholder values and,
// for a text that counts something, the count that picks the plural form.
engine::Text& Localized(engine::Text& text, const std::string& id,
                        std::vector<std::string> values = {},
                        std::optional<long long> count = std::nullopt);

// The caption of a button made by IconButton or TextButton.
engine::Text& ButtonLabel(engine::Button& button);

// A picture filling part of a node.
engine::Image& Icon(engine::Node& parent, const std::string& name, const std::string& sprite,
                    engine::Vec2 size, engine::Vec2 position = {},
                    engine::Color tint = engine::Color::White());

}  // namespace unbroken::ui
