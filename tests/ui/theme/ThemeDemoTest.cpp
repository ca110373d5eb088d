// A screen with every piece of the theme: checked for layout faults at the window sizes the
// game supports, and drawn offscreen to see that its texts are drawn and a dialog dims it.

#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/Input.h"
#include "platform/Render.h"
#include "platform/Routine.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/Ui.h"
#include "platform/Window.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/ScreenPictures.h"
#include "tests/support/UiDriver.h"
#include "ui/theme/Column.h"
#include "ui/theme/Dialog.h"
#include "ui/theme/Emoji.h"
#include "ui/theme/Icons.h"
#include "ui/theme/ListStatus.h"
#include "ui/theme/Popup.h"
#include "ui/theme/Row.h"
#include "ui/theme/ThemeParts.h"

namespace palomir {
namespace {

constexpr int MAX_WORLD_NAME = 24;
// Holds what the tests need from the demo screen. The dialog's buttons are bound to this object,
// so it must stay at the same address for as long as the screen can be clicked, and it cannot be a
// temporary. Hide and Save may run only after BuildDemo has set the popup.
struct DemoView {
    Ref<TextField> nameField;
    Ref<Popup> rename;
    int saves = 0;
    void Hide() { rename->Hide(); }
    void Save()
    {
        // The count tells a save apart from the other ways of closing the dialog, which leave it
        // unchanged.
        ++saves;
        rename->Hide();
    }
};

/// The demo screen: a home-like screen with a currency bar, a world list with tabs, settings,
/// and the rename dialog open over it.
Ref<SceneObject> BuildDemo(DemoView& view)
{
    Ref<SceneObject> canvas = Canvas::CreateScreen("Demo");
    // The backdrop is created first and the dialog last, so that the parts stack in that order.
    Ref<SceneObject> backdrop = ThemeParts::Element("Backdrop", canvas);
    backdrop->GetComponent<UiRect>()->Stretch();
    ThemeParts::Fill(*backdrop, Theme::Backdrop(), glm::vec4(1.0f));

    Ref<SceneObject> bar = ThemeParts::Element("Bar", canvas);
    auto& barRect = *bar->GetComponent<UiRect>();
    barRect.SetAnchors({0, 1}, {1, 1});
    barRect.SetPivot({0.5f, 1});
    // Anchored along the whole top edge, the bar keeps 3 steps free on either side and reaches
    // from 2 to 10 steps below the top, which makes it 8 steps high.
    barRect.SetOffsets({3 * Theme::STEP, -10 * Theme::STEP}, {-3 * Theme::STEP, -2 * Theme::STEP});
    Row top(bar);
    top.Chip(Emoji::COIN, "1,250");
    top.Chip(Emoji::GEM, "86");
    // The spring takes up the free width, so the chips stay on the left and the icon buttons go to
    // the right.
    top.Spring();
    top.IconButton(Icons::GIFT, ButtonRole::Cost, [] {});
    top.IconButton(Icons::ACCOUNT, ButtonRole::Secondary, [] {});

    // Starting 12 steps down leaves a gap of 2 steps under the bar, which ends at 10. The settings
    // panel mirrors this from the right edge.
    Panel(canvas, "My worlds", {0, 1}, {3 * Theme::STEP, -12 * Theme::STEP}, {70 * Theme::STEP, 0},
          [](Column& body) {
              body.Tabs({"Mine", "Friends", "Popular"}, 0);
              body.List(34 * Theme::STEP, [](Column& list) {
                  const char* names[] = {"Harbour Town", "Sky Castle",  "Mushroom Farm",
                                         "Pirate Cove",  "Snowy Peaks", "Candy Land"};
                  // Six rows of differing name length give the layout checks both short and long
                  // labels next to a button.
                  for (const char* name : names) {
                      list.ListRow([&](Row& row) {
                          row.Icon(Emoji::HOUSE);
                          row.Label(name);
                          row.Spring();
                          row.Button(Primary("Play", [] {}));
                      });
                  }
              });
              body.Buttons({Danger("Delete", [] {}), Primary("New world", [] {})});
          });

    Panel(canvas, "Settings", {1, 1}, {-3 * Theme::STEP, -12 * Theme::STEP}, {60 * Theme::STEP, 0},
          [](Column& body) {
              body.Toggle("Music", true);
              body.Toggle("Show names", false);
              body.Slider("Volume", {.value = 0.7f});
              // Unlike the volume above it, this slider has its own range and moves in whole
              // numbers only.
              body.Slider("View distance", {.min = 2, .max = 12, .value = 8, .wholeNumbers = true});
              body.TextField({.placeholder = "Your name", .maxLength = 16});
              body.Button(Cost(std::string("Unlock for 50 ") + Emoji::GEM, [] {}));
          });

    Ref<SceneObject> label = ThemeParts::WorldText(canvas, "Harbour Town", Theme::TEXT_HEADLINE);
    auto& labelRect = *label->GetComponent<UiRect>();
    // The anchor is the middle of the bottom edge, so the label keeps its place 3 steps up when
    // the window changes size.
    labelRect.SetAnchorPoint({0.5f, 0});
    labelRect.SetAnchoredPosition({0, 3 * Theme::STEP});
    labelRect.SetSizeDelta({60 * Theme::STEP, 8 * Theme::STEP});

    view.rename = Dialog(canvas, "Rename world", [&](Column& body) {
        body.Label("Give your world a name that friends will find.", {.soft = true});
        // The field is kept so that a test can read its text. The opening name has 12 characters,
        // well within the limit of 24.
        view.nameField = body.TextField({.text = "Harbour Town", .maxLength = MAX_WORLD_NAME});
        body.Buttons(
            {Secondary("Cancel", view, &DemoView::Hide), Primary("Save", view, &DemoView::Save)});
    });
    return canvas;
}

class ThemeDemo : public EngineFixture {
protected:
    // Being part of the fixture, the view lives through the whole test body, as the dialog's
    // buttons require.
    DemoView view;
};

TEST_F(ThemeDemo, NothingIsCutOffOverlapsOrLeavesTheWindowAtAnySupportedSize)
{
    BuildDemo(view);
    for (const glm::ivec2 size : ScreenPictures::SIZES) {
        Window::SetSize(size);
        // The layout gets half a second to settle at the new size before it is measured.
        AdvanceSeconds(0.5);
        // Comparing with an empty list, rather than asking whether it is empty, makes a failure
        // print the texts at fault.
        EXPECT_EQ(UiDriver::CutOffTexts(), std::vector<std::string>{}) << size.x << "x" << size.y;
        EXPECT_EQ(UiDriver::LayoutFaults(), std::vector<std::string>{}) << size.x << "x" << size.y;
    }
    // The window size is shared by the whole process, so the test puts it back to a fixed value
    // when it is done.
    Window::SetSize({1280, 720});
}

TEST_F(ThemeDemo, TheDialogCoversTheScreenUntilEscapeClosesIt)
{
    BuildDemo(view);
    AdvanceSeconds(0.5);
    ASSERT_NE(UiDriver::Find("Play"), nullptr);
    // Find still returns the covered button, and only IsShown tells that the dialog hides it. The
    // null check above has to come first because the result is dereferenced here.
    EXPECT_FALSE(UiDriver::IsShown(*UiDriver::Find("Play"))) << "dimmed and covered";
    EXPECT_TRUE(UiDriver::IsShown(*UiDriver::Find("Save")));
    EXPECT_EQ(view.nameField->Text(), "Harbour Town");

    Input::Inject(InputEvent::KeyDown(Key::Escape));
    AdvanceSeconds(0.5);
    EXPECT_FALSE(view.rename->IsShown());
    EXPECT_TRUE(UiDriver::IsShown(*UiDriver::Find("Play")));
    // The dialog is opened again to try the second way out. One save at the end shows that Escape
    // did not count as one.
    view.rename->Show();
    AdvanceSeconds(0.5);
    EXPECT_TRUE(UiDriver::Click("Save"));
    AdvanceSeconds(0.5);
    EXPECT_EQ(view.saves, 1);
    EXPECT_FALSE(view.rename->IsShown());
}

TEST_F(ThemeDemo, ListsShowTheirLoadingEmptyAndFailedStatesInPlaceOfRows)
{
    Ref<SceneObject> canvas = Canvas::CreateScreen("Lists");
    Ref<ScrollView> list;
    Panel(canvas, "Friends", {0.5f, 0.5f}, {0, 0}, {60 * Theme::STEP, 0}, [&](Column& body) {
        list = body.List(30 * Theme::STEP, [](Column& rows) { rows.Label("Ada"); });
    });
    // The status component sits on the same object as the scroll view, so it is reached through
    // the list's owner.
    auto& status = *list->Owner().GetComponent<ListStatus>();
    AdvanceSeconds(0.1);
    ASSERT_NE(UiDriver::Find("Ada"), nullptr);
    EXPECT_TRUE(UiDriver::IsShown(*UiDriver::Find("Ada")));
    const struct {
        ListState state;
        const char* message;
    } cases[] = {{ListState::Loading, "Looking for friends"},
                 {ListState::Empty, "No friends yet"},
                 {ListState::Failed, "Could not reach the server"}};
    for (const auto& c : cases) {
        status.Show(c.state, c.message);
        AdvanceSeconds(0.1);
        // The row must not be found at all while a message is up, which is stricter than merely
        // being covered.
        EXPECT_EQ(UiDriver::Find("Ada"), nullptr) << c.message;
        ASSERT_NE(UiDriver::Find(c.message), nullptr);
        EXPECT_EQ(UiDriver::CutOffTexts(), std::vector<std::string>{});
    }
    // Going back to Rows brings the same row back without building the list again, and removes the
    // last message.
    status.Show(ListState::Rows);
    AdvanceSeconds(0.1);
    EXPECT_NE(UiDriver::Find("Ada"), nullptr);
    EXPECT_EQ(UiDriver::Find("Could not reach the server"), nullptr);
}

// Uses no fixture, because it starts the engine itself for drawing. It therefore also has to shut
// it down and give the clock back at the end.
TEST(ThemeDemoPicture, TheScreenAndItsDialogAreTidyAndDrawnAtEverySupportedSize)
{
    const ScreenPictures pictures("theme-demo");
    std::string error;
    // Nothing can be drawn if the start fails, so the test stops here and prints the reason.
    ASSERT_TRUE(ScreenPictures::Start(&error)) << error;
    DemoView view;
    BuildDemo(view);
    for (const glm::ivec2 size : ScreenPictures::SIZES) {
        Window::SetSize(size);
        // Each size begins by opening the dialog again, since the previous round ended with it
        // hidden.
        view.rename->Show();
        // The frames let the dialog finish opening before the picture is taken, and the same wait
        // follows Hide.
        ScreenPictures::RunFrames(30);
        ScreenPictures::ExpectTidy("theme-dialog");
        // This picture is kept until the second one exists, because the dimming check compares the
        // two.
        const Image dialog = pictures.Save("theme-dialog", size);
        for (const char* label : {"Rename world", "Cancel", "Save"}) {
            ScreenPictures::ExpectDrawn(dialog, label, "theme-dialog");
        }
        view.rename->Hide();
        ScreenPictures::RunFrames(30);
        ScreenPictures::ExpectTidy("theme-screen");
        const Image screen = pictures.Save("theme-screen", size);
        for (const char* label : {"My worlds", "Settings", "Delete", "New world"}) {
            ScreenPictures::ExpectDrawn(screen, label, "theme-screen");
        }
        // The dialog dims what lies behind it.
        const Box panel = UiDriver::ScreenRect(*UiDriver::Find("My worlds"));
        // A point 4 pixels inside the corner of the box found for "My worlds". Both pictures have
        // the same size, so the same pixel can be read from each, and it must be darker with the
        // dialog open.
        const glm::ivec2 inside = glm::ivec2(panel.min) + glm::ivec2(4);
        EXPECT_LT(ScreenPictures::Luminance(dialog.At(inside.x, inside.y)),
                  ScreenPictures::Luminance(screen.At(inside.x, inside.y)));
    }
    // Engine and clock are shared by the whole process, so both are reset here for whatever test
    // runs next.
    Engine::Shutdown();
    Clock::SetManual(false);
}

} // namespace
} // namespace palomir
