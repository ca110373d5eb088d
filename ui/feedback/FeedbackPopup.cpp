/*
 * Checks the player's text, posts it as a report and holds back the next one for a while. Submit
 * tests the cool-down, the length and the server's state in that order, then sends a request whose
 * reply lifts the loading lock. A successful reply stores the time and starts the cool-down.
 * OnEnable reads that time back and resumes the rest of the wait, so closing and reopening the
 * form does not shorten it. isCooldown is the flag that Submit obeys; the overlay shows the same
 * state to the player.
 */
#include "ui/feedback/FeedbackPopup.h"

#include <nlohmann/json.hpp>

#include "foundation/commons/Commons.h"
#include "foundation/root/GlobalData.h"
#include "online/maintenance/ServerStateChecker.h"
#include "online/net/DataCenter.h"
#include "online/net/RequestFormData.h"
#include "platform/Json.h"
#include "platform/Prefs.h"
#include "platform/Time.h"
#include "platform/Ui.h"
#include "ui/loading/SoftLoading.h"
#include "ui/notice/StackedNoticeController.h"

namespace palomir {

namespace {

constexpr int API_VERSION = 1;
constexpr const char* LOADING = "Loading";
constexpr const char* CONNECTION_ERROR = "Connection Error";

/// Characters, not bytes, of UTF-8 text.
int Characters(const std::string& text)
{
    int count = 0;
    for (const char c : text) {
        // UTF-8 continuation bytes have the top bits 10 and are not counted: "é" is two bytes, C3
        // A9, and adds 1.
        count += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    }
    return count;
}

} // namespace

int64_t FeedbackPopup::NowTicks()
{
    // One millisecond is 10,000 ticks, so 1,000 ms after the Unix epoch gives UNIX_EPOCH_TICKS +
    // 10,000,000.
    return UNIX_EPOCH_TICKS + Clock::UnixMillis() * (TICKS_PER_SECOND / 1000);
}

int FeedbackPopup::SecondsLeft() const
{
    const int64_t end =
        lastTimeFeedback + static_cast<int64_t>(cooldownToNextFeedback * TICKS_PER_SECOND);
    const int64_t left = end - NowTicks();
    // Division drops the fraction: 12.9 seconds left reads as 12.
    return left > 0 ? static_cast<int>(left / TICKS_PER_SECOND) : 0;
}

void FeedbackPopup::OnEnable()
{
    const std::string stored = Prefs::GetString(LAST_TIME_KEY);
    if (!stored.empty()) {
        try {
            // A double rounds a present-day tick count by some microseconds, which a wait in
            // seconds does not notice. Text that is no number throws and counts as time 0, long
            // past.
            lastTimeFeedback = static_cast<int64_t>(std::stod(stored));
        } catch (const std::exception&) {
            lastTimeFeedback = 0;
        }
    }
    const int64_t end =
        lastTimeFeedback + static_cast<int64_t>(cooldownToNextFeedback * TICKS_PER_SECOND);
    if (end <= NowTicks()) {
        EndCooldown();
        return;
    }
    StartCooldown(lastTimeFeedback);
}

void FeedbackPopup::StartCooldown(int64_t lastTicks)
{
    lastTimeFeedback = lastTicks;
    isCooldown = true;
    if (cooldownOverlay) {
        cooldownOverlay->SetActive(true);
    }
    GlobalData* root = GlobalData::Instance().Get();
    // The timer covers the rest of the wait, not all of it: 100 seconds after a report, 200 of 300
    // remain.
    const double seconds =
        static_cast<double>(lastTicks +
                            static_cast<int64_t>(cooldownToNextFeedback * TICKS_PER_SECOND) -
                            NowTicks()) /
        TICKS_PER_SECOND;
    const Ref<FeedbackPopup> self(*this);
    Component& owner = root ? static_cast<Component&>(*root) : static_cast<Component&>(*this);
    // An older timer left running would end the new cool-down too early.
    if (cooldownEnd) {
        owner.StopRoutine(cooldownEnd);
    }
    cooldownEnd = Commons::SetTimeout(owner, static_cast<float>(seconds), [self] {
        if (FeedbackPopup* f = self.Get()) {
            f->EndCooldown();
        }
    });
}

void FeedbackPopup::EndCooldown()
{
    isCooldown = false;
    if (cooldownOverlay) {
        cooldownOverlay->SetActive(false);
    }
}

void FeedbackPopup::Submit()
{
    if (isCooldown) {
        StackedNoticeController::Push("Wait for " + std::to_string(SecondsLeft()) +
                                          " seconds to next feedback",
                                      NOTICE_SECONDS);
        return;
    }
    const std::string text = inputField ? inputField->Text() : std::string();
    if (Characters(text) < MIN_LENGTH) {
        StackedNoticeController::Push("Please write your feedback", NOTICE_SECONDS);
        return;
    }
    // Under maintenance nothing is sent and no reply would come.
    if (ServerStateChecker::IsServerMaintaining()) {
        StackedNoticeController::Push(CONNECTION_ERROR, NOTICE_SECONDS);
        return;
    }
    Json body = Json::object();
    body["title"] = titleText ? titleText->Text() : std::string();
    body["content"] = text;
    auto form = std::make_shared<RequestFormData>();
    form->uri = "/reports";
    form->method = "POST";
    form->body = JsonText::Dump(body);
    const Ref<FeedbackPopup> self(*this);
    form->callback = [self](const RequestFormData::Reply& reply) {
        FeedbackPopup* f = self.Get();
        if (!f) {
            return;
        }
        SoftLoading::Unlock(LockOwner(*f));
        // A failed send starts no cool-down, so the player may try again at once.
        if (!reply.succeeded) {
            StackedNoticeController::Push(CONNECTION_ERROR, NOTICE_SECONDS);
            return;
        }
        StackedNoticeController::Push("Thanks for your feedback. We appreciate it!",
                                      NOTICE_SECONDS);
        const int64_t now = NowTicks();
        Prefs::SetString(LAST_TIME_KEY, std::to_string(now));
        f->StartCooldown(now);
    };
    GlobalData* root = GlobalData::Instance().Get();
    DataCenter::CommonRequest(root ? static_cast<Component&>(*root)
                                   : static_cast<Component&>(*this),
                              std::move(form), API_VERSION);
    // The lock is taken under the same owner that the reply unlocks.
    SoftLoading::Show(LOADING, LockOwner(*this));
}

} // namespace palomir
