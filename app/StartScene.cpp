// Layout of the start scene.
#include "app/StartScene.h"

#include "app/UiKit.h"
#include "engine/ui/CanvasGroup.h"
#include "flow/GameLoader.h"
#include "services/AudioSettings.h"
#include "services/DeviceInfo.h"
#include "services/LocaleService.h"
#include "services/Theme.h"

namespace unbroken {

// Builds the start scene in code: a canvas with title and tagline, a hidden problem panel, and a
// loader node beside the canvas. The loader reports an unavailable profile through an event, whose
// handler fills the panel's texts and shows it. Both canvas and loader node are inactive while
// being put together and switched on when complete.
void BuildStartScene(engine::Node& root) {
    const auto& theme = Theme::Current();
    engine::Node& canvas = root.AddChild("Canvas");
    canvas.Stretch();
    canvas.SetActive(false);
    canvas.AddComponent<engine::GraphicRaycaster>();
    ui::Panel(canvas, theme.background).raycastTarget = false;
    auto& title = ui::Label(canvas, "Title",
                            {.text = "Unbroken",
                             .size = 130,
                             .color = theme.textPrimary,
                             .box = {900, 180},
                             .position = {0, 200}});
    title.bold = true;
    ui::Label(canvas, "Tagline",
              {.text = "One line. One stroke.",
               .size = 52,
               .color = theme.textSecondary,
               .box = {900, 90},
               .position = {0, 60}});

    engine::Node& problem = ui::Box(canvas, "ProfileProblem", {940, 760}, {0, -420});
    ui::Panel(problem, theme.surface, Theme::CornerRadius);
    auto& heading = ui::Label(problem, "Heading",
                              {.text = "Your progress could not be opened",
                               .size = 54,
                               .color = theme.error,
                               .box = {860, 100},
                               .position = {0, 290}});
    heading.bold = true;
    auto& message = ui::Label(
        problem, "Message",
        {.size = 36, .color = theme.textPrimary, .box = {860, 520}, .position = {0, -40}});
    message.autoSize = true;
    message.fontSizeMin = 22;
    problem.SetActive(false);

    // The loader lives under the scene root so it can be kept across the scene change.
    engine::Node& loaderNode = root.AddChild("Loader");
    // Kept inactive until the music is assigned, so that nothing run on activation finds the
    // loader without it.
    loaderNode.SetActive(false);
    auto& loader = loaderNode.AddComponent<GameLoader>();
    loaderNode.AddComponent<DeviceInfo>();
    loader.music = AudioSettings::Instance().Music();
    loaderNode.SetActive(true);
    // The handler holds Refs and tests each before use, because the loader can outlive the canvas
    // and its labels.
    engine::Ref<engine::Node> problemRef = &problem;
    engine::Ref<engine::Text> messageRef = &message;
    engine::Ref<engine::Text> headingRef = &heading;
    loader.onProfileUnavailable.Subscribe(
        [problemRef, messageRef, headingRef](const std::string& text) {
            // Without a locale service the heading keeps the English text it was built with.
            if (auto* locale = LocaleService::Instance(); locale && headingRef)
                headingRef->text = locale->GetString("db_error_title");
            if (messageRef) messageRef->text = text;
            if (problemRef) problemRef->SetActive(true);
        });
    // Switched on last, after the handler is subscribed and the problem panel hidden.
    canvas.SetActive(true);
}

}  // namespace unbroken
