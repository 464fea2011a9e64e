// UI node builders.
#include "app/UiKit.h"

#include <algorithm>

#include "services/LocalizedItem.h"
#include "services/Theme.h"

namespace unbroken::ui {

// Builds UI nodes in layers: Box makes a sized rectangle, Panel, Label and Icon put a fill, text
// or picture on one, and the buttons, header, row and modal card are put together from these. The
// builders return references to what they made, so a caller can go on adjusting it. Theme colours
// are read once, while building, and copied into the components. Child names matter, since
// ButtonLabel looks the caption up by name.
engine::Node& Box(engine::Node& parent, const std::string& name, engine::Vec2 size,
                  engine::Vec2 position, engine::Vec2 anchor) {
    engine::Node& node = parent.AddChild(name);
    auto& r = node.rect();
    // Both anchors on one point make sizeDelta the actual size; with the centred pivot, the
    // position is that of the node's centre.
    r.anchorMin = r.anchorMax = anchor;
    r.pivot = {0.5f, 0.5f};
    r.sizeDelta = size;
    r.anchoredPosition = position;
    return node;
}

engine::Image& Panel(engine::Node& node, engine::Color color, float cornerRadius) {
    auto& image = node.AddComponent<engine::Image>();
    image.color = color;
    image.cornerRadius = cornerRadius;
    return image;
}

engine::Text& Label(engine::Node& parent, const std::string& name, const LabelOptions& options) {
    engine::Node& node = Box(parent, name, options.box, options.position, options.anchor);
    auto& label = node.AddComponent<engine::Text>();
    label.text = options.text;
    label.fontSize = options.size;
    // The requested size is also the ceiling, so auto-sizing only ever shrinks: a 48 caption can
    // go down to 24.
    label.fontSizeMax = options.size;
    label.fontSizeMin = options.size * 0.5f;
    label.autoSize = true;
    label.color = options.color;
    return label;
}

engine::Image& Icon(engine::Node& parent, const std::string& name, const std::string& sprite,
                    engine::Vec2 size, engine::Vec2 position, engine::Color tint) {
    engine::Node& node = Box(parent, name, size, position);
    auto& image = node.AddComponent<engine::Image>();
    image.sprite = sprite;
    image.color = tint;
    // Taps pass through the picture to whatever lies beneath it, such as the button it decorates.
    image.raycastTarget = false;
    image.preserveAspect = true;
    return image;
}

engine::Text& PanelHeader(engine::Node& panel, float height, std::function<void()> onClose) {
    const auto& theme = Theme::Current();
    engine::Node& header = Box(panel, "Header", {1080, height}, {0, -height / 2}, {0.5f, 1});
    // Anchoring to both top corners makes the strip follow the panel's width, and sizeDelta's x
    // becomes an addition to that width, hence 0 in place of the 1080 above. The centre stays half
    // a height below the top edge: a height of 280 puts it at -140.
    header.rect().anchorMin = {0, 1};
    header.rect().anchorMax = {1, 1};
    header.rect().sizeDelta = {0, height};
    Panel(header, theme.background);
    // Beside the close button, clear of the menu's key count at the right.
    auto& title = Label(header, "Title",
                        {.size = 72,
                         .color = theme.textPrimary,
                         .box = {420, 120},
                         .position = {420, -10},
                         .anchor = {0, 0.5f}});
    title.bold = true;
    title.alignment = engine::TextAlignment::Left;
    const float touch = Theme::MinTouchTarget;
    IconButton(header, "CloseButton", "UI/close", {touch, touch}, {110, -10}, theme.surface,
               std::move(onClose), {0, 0.5f});
    return title;
}

// Half the shorter side as radius gives a circle for a square size and a pill otherwise: 300 by
// 120 gets 60. An empty icon name leaves the button without an "Icon" child.
engine::Button& IconButton(engine::Node& parent, const std::string& name, const std::string& icon,
                           engine::Vec2 size, engine::Vec2 position, engine::Color background,
                           std::function<void()> onClick, engine::Vec2 anchor) {
    engine::Node& node = Box(parent, name, size, position, anchor);
    Panel(node, background, std::min(size.x, size.y) / 2);
    if (!icon.empty()) Icon(node, "Icon", icon, size * 0.5f, {}, Theme::Current().icon);
    auto& button = node.AddComponent<engine::Button>();
    button.onClick.Subscribe(std::move(onClick));
    return button;
}

// The proportions follow the height: a 400 by 100 button gets a corner radius of 50, a caption of
// 42 and a caption box 360 wide, which leaves 20 clear at either end.
engine::Button& TextButton(engine::Node& parent, const std::string& name,
                           const std::string& caption, engine::Vec2 size, engine::Vec2 position,
                           engine::Color background, engine::Color ink,
                           std::function<void()> onClick) {
    engine::Node& node = Box(parent, name, size, position);
    Panel(node, background, size.y / 2);
    Label(node, "Label",
          {.text = caption, .size = size.y * 0.42f, .color = ink, .box = {size.x - 40, size.y}})
        .bold = true;
    auto& button = node.AddComponent<engine::Button>();
    button.onClick.Subscribe(std::move(onClick));
    return button;
}

ButtonRowNodes ButtonRow(engine::Node& parent, const std::string& name,
                         const std::vector<RowButton>& buttons, const ButtonRowOptions& options) {
    const auto& theme = Theme::Current();
    const float count = static_cast<float>(buttons.size());
    // The distance between neighbouring centres. Three buttons 200 wide with a gap of 20 give a
    // pitch of 220, a row 640 wide and centres at -220, 0 and 220.
    const float pitch = options.buttonSize.x + options.gap;
    engine::Node& row = Box(parent, name, {count * pitch - options.gap, options.buttonSize.y},
                            options.position, options.anchor);
    ButtonRowNodes built{row, {}};
    for (size_t i = 0; i < buttons.size(); ++i) {
        const RowButton& b = buttons[i];
        // The caption starts empty because Localized supplies its text below. The callback is
        // copied, so the caller's list need not outlive this call.
        auto& button = TextButton(row, b.name, "", options.buttonSize,
                                  {(static_cast<float>(i) - (count - 1) / 2) * pitch, 0},
                                  b.background.value_or(theme.surface),
                                  b.ink.value_or(theme.textPrimary), b.onClick);
        engine::Text& caption = ButtonLabel(button);
        if (options.fontSize > 0) caption.fontSize = options.fontSize;
        Localized(caption, b.id);
        built.buttons.push_back(&button);
    }
    return built;
}

engine::Node& Stretched(engine::Node& parent, const std::string& name, engine::Vec2 inset) {
    engine::Node& node = parent.AddChild(name);
    node.Stretch();
    // The inset is the total change on an axis, not the change per side: -40 takes 20 off either
    // edge.
    node.rect().sizeDelta = inset;
    return node;
}

ModalCard BuildModalCard(engine::Node& parent, const std::string& name,
                         const ModalCardOptions& options) {
    const auto& theme = Theme::Current();
    engine::Node& backdrop = Stretched(parent, name);
    if (options.hidden) backdrop.SetActive(false);
    Panel(backdrop, theme.overlay);
    engine::Node& card = Box(backdrop, "Card", options.cardSize);
    Panel(card, theme.surface, Theme::CornerRadius);
    card.AddComponent<engine::Button>();  // taps on the card do not reach the backdrop
    // The title keeps Label's centre anchor, so titleY counts upwards from the card's middle: on a
    // card 800 high, 300 puts the title's centre 100 below the top edge.
    auto& title = Label(card, "Title",
                        {.size = options.titleSize,
                         .color = options.titleColor.value_or(theme.textPrimary),
                         .box = options.titleBox,
                         .position = {0, options.titleY}});
    title.bold = true;
    Localized(title, options.titleId);
    return {backdrop, card, title};
}

// Adds a LocalizedItem to the text's own node on every call, so call it once per text.
engine::Text& Localized(engine::Text& text, const std::string& id, std::vector<std::string> values,
                        std::optional<long long> count) {
    auto& item = text.node().AddComponent<LocalizedItem>();
    item.textField = &text;
    item.values = std::move(values);
    item.count = count;
    // The id goes in last, when the target text, values and count are already set for it to use.
    item.SetStringId(id);
    return text;
}

engine::Text& ButtonLabel(engine::Button& button) {
    // Relies on the "Label" child that TextButton creates; renaming it there means renaming it
    // here.
    return *button.node().Find("Label")->GetComponent<engine::Text>();
}

}  // namespace unbroken::ui
