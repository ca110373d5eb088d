/*
 * Drives the confirm, number, text and warning popups, along with the notice raised when a number
 * is refused. The fixture creates one of each before every test, and the tests hand them texts and
 * callbacks, press their buttons or call the methods behind them, and compare what the callbacks
 * collected with what is on screen. Callbacks capture local variables by reference, so each popup
 * has to be answered within the test that opened it. Time moves only when a test steps frames or
 * seconds, which is what makes the countdown checks exact.
 */
#include "platform/Scene.h"
#include "platform/Ui.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/UiDriver.h"
#include "ui/notice/NoticeMessage.h"
#include "ui/notice/StackedNoticeController.h"
#include "ui/popups/ConfirmPopup.h"
#include "ui/popups/InputPopup.h"
#include "ui/popups/NumberSetPopup.h"
#include "ui/popups/WarningConfirmPopup.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace palomir {
namespace {

class StandardPopupsTest : public EngineFixture {
protected:
    void SetUp() override
    {
        // The base fixture goes first because the Create calls below build engine objects.
        EngineFixture::SetUp();
        // The number popup reports bad input through this controller, so it has to exist even
        // though no test opens it directly.
        notices = StackedNoticeController::Create();
        confirm = ConfirmPopup::Create();
        number = NumberSetPopup::Create();
        input = InputPopup::Create();
        warning = WarningConfirmPopup::Create();
        StepFrames(1);
    }
    Ref<StackedNoticeController> notices;
    Ref<ConfirmPopup> confirm;
    Ref<NumberSetPopup> number;
    Ref<InputPopup> input;
    Ref<WarningConfirmPopup> warning;
};

TEST_F(StandardPopupsTest, TheSharedEntriesAreReachableBeforeTheyFirstShow)
{
    // Callers find the entries through their instance, long before any has been shown.
    EXPECT_EQ(ConfirmPopup::Instance().Get(), confirm.Get());
    // The comparison is by pointer: Instance must give the very object that SetUp created, not an
    // equal one.
    EXPECT_EQ(InputPopup::Instance().Get(), input.Get());
    EXPECT_EQ(NumberSetPopup::Instance().Get(), number.Get());
    EXPECT_FALSE(input->IsShown());
}

TEST_F(StandardPopupsTest, ConfirmAnswersTheLatestRequestThroughItsButtons)
{
    EXPECT_FALSE(confirm->IsShown()) << "popups start hidden";
    std::vector<std::string> answers;
    // This request is never answered. The second Show replaces its callback, so neither "first
    // yes" nor "first no" may ever reach the list.
    confirm->Show("Open world", "Open it?", "No", "Yes",
                  [&](bool yes) { answers.push_back(yes ? "first yes" : "first no"); });
    confirm->Show("Delete world", "Delete it?", "Keep", "Delete", [&](bool yes) {
        EXPECT_TRUE(confirm->IsShown()) << "the callback runs before the popup hides";
        answers.push_back(yes ? "second yes" : "second no");
    });
    // The popup gets some frames before the click, and again afterwards, because hiding is only
    // checked once those frames have run.
    StepFrames(30);
    ASSERT_TRUE(UiDriver::Click("Delete"));
    StepFrames(30);
    // Exactly one entry proves two things: the replaced callback stayed silent, and the click did
    // not answer twice.
    EXPECT_EQ(answers, std::vector<std::string>{"second yes"});
    EXPECT_FALSE(confirm->IsShown());
}

TEST_F(StandardPopupsTest, NumberEntryParsesWholeNumbersOnly)
{
    // An empty optional means the text is refused. Blanks around the number and a single leading
    // sign are accepted, while blanks inside, a second sign, a decimal point or trailing letters
    // are not. Both ends of the int range parse, and 2147483648, one past the top, is refused
    // rather than wrapped.
    const struct {
        const char* text;
        std::optional<int> value;
    } cases[] = {
        {"  -7 ", -7}, {"+12", 12}, {"2147483647", 2147483647}, {"-2147483648", INT32_MIN},
        {"12a", {}},   {"", {}},    {"2147483648", {}},         {"1 2", {}},
        {"+-3", {}},   {"3.5", {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NumberSetPopup::Parse(c.text), c.value) << '"' << c.text << '"';
    }
}

TEST_F(StandardPopupsTest, NumberEntryRefusesClampsAndReportsClosing)
{
    std::vector<int> results;
    // The last argument is a filter that runs on typed numbers. The default of 25 lies above its
    // limit of 10 and still stays as given, because the filter is not applied to the opening text.
    number->InitView(
        "Checkpoint", "Enter checkpoint progress(1-10)", "25", [&](int v) { results.push_back(v); },
        [](int v) { return std::clamp(v, 1, 10); });
    EXPECT_EQ(number->inputField->Text(), "25") << "the default is not filtered";
    // Text that is no number cannot be clamped, so it stays in the field. Confirming then raises a
    // notice and leaves the callback uncalled.
    number->inputField->SetText("12a");
    number->OnConfirm();
    EXPECT_TRUE(results.empty());
    ASSERT_EQ(notices->Messages().size(), 1u);
    EXPECT_EQ(notices->Messages()[0]->Text(), "Invalid number! Please enter a valid number.");
    EXPECT_EQ(number->inputField->Text(), "12a");

    // A valid number is filtered as soon as the text changes: 25 becomes 10 in the field itself,
    // before anything is confirmed.
    number->inputField->SetText("25");
    EXPECT_EQ(number->inputField->Text(), "10");
    number->OnConfirm();
    EXPECT_EQ(results, std::vector<int>{10});

    number->InitView("Checkpoint", "Again", "3", [&](int v) { results.push_back(v); });
    // Closing without confirming reports -1. The list shows just one -1, so the earlier confirm
    // sent its 10 and no closing report after it.
    number->Close();
    EXPECT_EQ(results, (std::vector<int>{10, -1}));
}

TEST_F(StandardPopupsTest, InputPassesTextAsTypedAndKeepsTheAdIconAcrossFourTextShows)
{
    std::vector<std::string> inputs;
    input->Show("Rename", "Name", [&](const std::string& s) { inputs.push_back(s); });
    // Submitting an untouched field passes the empty string on, and the popup stays open
    // afterwards.
    input->Submit();
    EXPECT_EQ(inputs, std::vector<std::string>{""});
    EXPECT_TRUE(input->IsShown()) << "the caller decides when it closes";
    // The icon is switched on before the Show that needs it. The four-argument Show leaves it on,
    // and the three-argument one below turns it off again.
    input->SetAdIconOn();
    input->Show("Rename", "Costs an advert", "Name",
                [&](const std::string& s) { inputs.push_back(s); });
    EXPECT_TRUE(input->adIcon->ActiveSelf());
    input->inputField->SetText("Harbour");
    input->Submit();
    EXPECT_EQ(inputs.back(), "Harbour");
    input->Show("Hint", "Text", [](const std::string&) {});
    EXPECT_FALSE(input->adIcon->ActiveSelf());
}

TEST_F(StandardPopupsTest, WarningCountsDownInRealTimeAndCancelStopsIt)
{
    // Half a second off the whole seconds, so that no tick falls on the limit itself.
    warning->countDownTime = 4.5f;
    int confirmed = 0;
    int cancelled = 0;
    warning->Init("Everyone may change your world.", [&] { ++confirmed; }, [&] { ++cancelled; });
    // The label rounds the remaining time up: 4.5 seconds reads 5. After 3.2 seconds 1.3 are left
    // and it reads 2, and after 4.2 seconds 0.3 are left and it reads 1.
    EXPECT_EQ(warning->confirmText->Text(), "5 <br> I know what I'm doing!");
    EXPECT_FALSE(warning->confirmBtn->Interactable());
    AdvanceSeconds(3.2);
    EXPECT_EQ(warning->confirmText->Text(), "2 <br> I know what I'm doing!");
    AdvanceSeconds(1.0);
    EXPECT_EQ(warning->confirmText->Text(), "1 <br> I know what I'm doing!");
    EXPECT_FALSE(warning->confirmBtn->Interactable());
    // This brings the total to 5.2 seconds, past the 4.5 limit, so the count disappears from the
    // label and the button unlocks.
    AdvanceSeconds(1.0);
    EXPECT_EQ(warning->confirmText->Text(), "I know what I'm doing!");
    EXPECT_TRUE(warning->confirmBtn->Interactable());

    // A second Init has to lock the button and start again from the full time, although the first
    // countdown ran out.
    warning->Init("Again", [&] { ++confirmed; }, [&] { ++cancelled; });
    EXPECT_EQ(warning->confirmText->Text(), "5 <br> I know what I'm doing!") << "restarted";
    AdvanceSeconds(1.05);
    warning->Cancel();
    const std::string stopped = warning->confirmText->Text();
    // Without the stop, 3.45 remaining seconds would fall to 1.45 here and the label would drop
    // from 4 to 2.
    AdvanceSeconds(2.0);
    EXPECT_EQ(warning->confirmText->Text(), stopped);
    EXPECT_EQ(cancelled, 1);
    EXPECT_EQ(confirmed, 0);
}

} // namespace
} // namespace palomir

namespace palomir {
namespace {

TEST_F(StandardPopupsTest, TheLockedWarningButtonShowsTheCountAboveItsLabel)
{
    warning->Init("Everyone may change your world.", [] {}, [] {});
    StepFrames(2);
    const TextLayout& shown = warning->confirmText->CurrentLayout();
    ASSERT_EQ(shown.LineCount(), 2);
    // "5" on the first line; the label's letters (spaces draw nothing) on the second.
    EXPECT_EQ(shown.Glyphs().size(), 1u + std::string("IknowwhatI'mdoing!").size());
    EXPECT_FALSE(warning->confirmText->IsCutOff());
}

} // namespace
} // namespace palomir

namespace palomir {
namespace {

TEST_F(StandardPopupsTest, SharedDialogsOutliveASceneChangeBeforeTheyAreFirstShown)
{
    SceneManager::Register("Elsewhere", [] {});
    SceneManager::Load("Elsewhere");
    StepFrames(2);
    // An ASSERT, since the lines below use the popup and must not run if it went away with the old
    // scene.
    ASSERT_TRUE(warning) << "never shown, and still there for the next scene";
    warning->Init("Everyone may change your world.", [] {}, [] {});
    EXPECT_TRUE(warning->IsShown());
}

} // namespace
} // namespace palomir
