/*
 * Drives a text field with injected keys, typed text and clicks on a small canvas, then checks its
 * text, selection, caret and callbacks. SetUp puts the field on a panel and gives it a child label
 * that carries both the shown text and the caret, and it collects reported changes and finished
 * edits in two lists. Type and Press queue input and then step frames, so a test asserts on state
 * the engine has already processed.
 */
#include "platform/Input.h"
#include "tests/platform/ui/UiTestScene.h"

namespace palomir {
namespace {

class TextFieldTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        Ref<SceneObject> box = Panel("Field", canvas, Box{{100, 100}, {500, 148}});
        field = &box->AddComponent<TextField>();
        Ref<SceneObject> label = Element("Text", box, Box{});
        RectOf(label).Stretch(8);
        view = &label->AddComponent<UiText>();
        label->AddComponent<TextFieldCaret>().SetField(field);
        field->SetTextView(view);
        field->OnValueChanged().Subscribe([this](const std::string& t) { changes.push_back(t); });
        field->OnEndEdit().Subscribe([this](const std::string& t) { ended.push_back(t); });
        StepFrames(1);
    }
    void Type(std::string_view text)
    {
        Input::Inject(InputEvent::Text(std::string(text)));
        StepFrames(1);
    }
    void Press(Key key, KeyModifiers modifiers = {})
    {
        Input::Inject(InputEvent::KeyDown(key, modifiers));
        Input::Inject(InputEvent::KeyUp(key));
        StepFrames(2);
    }

    TextField* field = nullptr;
    UiText* view = nullptr;
    std::vector<std::string> changes;
    std::vector<std::string> ended;
};

TEST_F(TextFieldTest, ClickingFocusesItAndItSwallowsGameKeysUntilEscape)
{
    ClickAt({300, 124});
    ASSERT_TRUE(field->IsFocused());
    Type("Harbour");
    EXPECT_EQ(field->Text(), "Harbour");
    EXPECT_EQ(view->Text(), "Harbour");
    Input::Inject(InputEvent::KeyDown(Key::W));
    StepFrames(1);
    EXPECT_FALSE(Input::GetKey(Key::W)) << "the game does not walk while typing";
    // W goes up before Escape, so the press after it is a new one and its state cannot be left
    // over from this one.
    Input::Inject(InputEvent::KeyUp(Key::W));
    Press(Key::Escape);
    EXPECT_FALSE(field->IsFocused());
    // Escape ends the edit but keeps what was typed.
    EXPECT_EQ(ended, (std::vector<std::string>{"Harbour"}));
    Input::Inject(InputEvent::KeyDown(Key::W));
    StepFrames(1);
    EXPECT_TRUE(Input::GetKey(Key::W));
}

TEST_F(TextFieldTest, EditsStepOverWholeCharactersAndKeepToTheLimit)
{
    field->SetMaxLength(8);
    field->Focus();
    StepFrames(1);
    // The limit counts characters, not bytes: the eight kept here take 12 bytes.
    Type("Caf\xC3\xA9 \xF0\x9F\x8F\xA0 by the sea"); // Café 🏠 by the sea
    EXPECT_EQ(field->Text(), "Caf\xC3\xA9 \xF0\x9F\x8F\xA0 b");
    // The caret starts at the end, so two steps pass "b" and the space and stop just behind the
    // house.
    Press(Key::Left);
    Press(Key::Left);
    Press(Key::Backspace); // the whole house, four bytes
    EXPECT_EQ(field->Text(), "Caf\xC3\xA9  b");
    Press(Key::Left, {.shift = true});
    Press(Key::Left, {.shift = true}); // selects "é "
    // Offsets are in bytes: the space is one and é is two.
    EXPECT_EQ(field->SelectionTo() - field->SelectionFrom(), 3u);
    Type("e");
    EXPECT_EQ(field->Text(), "Cafe b");
    // Control characters never get in, the limit holds, and what is typed is never parsed as
    // rich text.
    Press(Key::End);
    // Six of the eight characters are used, so the tab is dropped, "<b" fits and ">" is cut off.
    Type("\t<b>");
    EXPECT_EQ(field->Text(), "Cafe b<b");
    EXPECT_EQ(view->CurrentLayout().ShownText(), field->Text());
}

TEST_F(TextFieldTest, CopyCutAndPasteGoThroughTheClipboard)
{
    // Passing false keeps this assignment out of `changes`, which must end up with just the cut
    // and the paste.
    field->SetText("world one", false);
    field->Focus();
    StepFrames(1);
    Press(Key::A, {.control = true});
    Press(Key::X, {.control = true});
    EXPECT_EQ(field->Text(), "");
    EXPECT_EQ(TextField::ClipboardText(), "world one");
    TextField::SetClipboardText("two\nlines");
    Press(Key::V, {.control = true});
    EXPECT_EQ(field->Text(), "twolines");
    EXPECT_EQ(changes, (std::vector<std::string>{"", "twolines"}));
}

TEST_F(TextFieldTest, ClickingPlacesTheCaretNearestThePointer)
{
    field->SetText("Harbour", false);
    const Box text = RectOf(Ref<SceneObject>(view->Owner())).CanvasBox();
    ClickAt({text.min.x + 1, 124});
    EXPECT_EQ(field->Caret(), 0u);
    ClickAt({text.max.x - 1, 124});
    EXPECT_EQ(field->Caret(), 7u);
}

} // namespace
} // namespace palomir
