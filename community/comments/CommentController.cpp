/*
 * Fetches a world's comments, shows them as rows, and sends and reports comments. A fetched list
 * is decoded, filtered, sorted and turned into rows; once `readyToFetchTime` has passed, a timer
 * fetches it anew. Sending turns on one shared number, `sendTime`: 0 when idle, negative while a
 * request is out, then the positive end of the cooldown, and back to 0 in the physics step. Each
 * request is paired with a time-out, and a flag or counter tells the time-out whether an answer
 * came. Sends and reports run on the persistent root, so their callbacks look the panel up again
 * before touching it.
 */
#include "community/comments/CommentController.h"

#include "community/comments/CommentItem.h"
#include "foundation/commons/Commons.h"
#include "online/config/RemoteConfigLoader.h"
#include "online/net/DataCenter.h"
#include "online/net/JsonHandler.h"
#include "online/player/PlayerGlobalInfo.h"
#include "online/services/ServiceManager.h"
#include "online/sync/CostumeData.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/Ui.h"
#include "storage/world/WorldState.h"
#include "storage/worlds/WorldModel.h"
#include "ui/loading/SoftLoading.h"
#include "ui/notice/StackedNoticeController.h"
#include "ui/theme/ListStatus.h"
#include "ui/theme/Popup.h"

#include <fmt/chrono.h>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <ctime>

namespace palomir {
namespace {

constexpr int API_VERSION = 1;
constexpr int64_t MINUTE = 60;
constexpr int64_t HOUR = 3600;
constexpr int64_t DAY = 86400;
// A cooldown above this many seconds is shown as minutes and seconds, any other as seconds alone.
constexpr float LONG_COOLDOWN = 60.0f;
// Sent with every report, whichever reason the player picked.
constexpr int REPORT_TYPE = 1;
// Used when the remote value is zero or negative, so a list is not out of date the moment it
// arrives.
constexpr int64_t DEFAULT_OUTDATE_SECONDS = 180;
constexpr const char* REPORT_LOCK = "Reporting comment..";

// Held outside the panel, so a panel that is destroyed and built again still finds the running
// cooldown and the reported ids.
struct SharedState {
    double sendTime = 0.0;
    /// Counts sends, so a time-out ends only the send it was started for.
    int sendAttempt = 0;
    // Filled when a report succeeds; OnFetched leaves these comments out of later lists.
    std::set<std::string> reportedIds;
};

SharedState& Shared()
{
    static SharedState state;
    return state;
}

// Cuts blanks and line ends from both ends. "  ab " has its first kept character at 2 and its last
// at 3, so the length is 3 - 2 + 1 = 2.
std::string Trimmed(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t\r\n");
    // A text of blanks only ends here, since `npos` as a start position would make substr throw.
    if (first == std::string::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

/// Characters of UTF-8 text: every byte that does not continue a character.
size_t Characters(const std::string& text)
{
    // Continuing bytes have the form 10xxxxxx, so the mask 0xC0 leaves 0x80 of them. "é" is C3 A9:
    // C3 leaves C0 and counts, A9 leaves 80 and does not, so the result is 1.
    return static_cast<size_t>(std::ranges::count_if(
        text, [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

/// A request on the root object, which outlives the panel.
void Post(const std::string& uri, const Json& body, RequestFormData::Callback callback)
{
    // With no root the request is dropped and `callback` never runs, so SendComment and ReportSend
    // test for the root themselves before they set a waiting state.
    Component* root = DataCenter::PersistentOwner();
    if (!root) {
        return;
    }
    auto form = std::make_shared<RequestFormData>();
    form->uri = uri;
    form->method = "post";
    form->body = body.dump();
    form->callback = std::move(callback);
    DataCenter::CommonRequest(*root, form, API_VERSION);
}

} // namespace

// Masks keep the first letter; three five-letter words keep their last one too.
const std::array<std::pair<const char*, const char*>, CommentController::CENSOR_WORD_COUNT>
    CommentController::CensorWords{{
        {"fuck", "f***"},
        {"shit", "s***"},
        {"bitch", "b***h"},
        {"cunt", "c***"},
        {"dick", "d***"},
        {"cock", "c***"},
        {"pussy", "p***y"},
        {"whore", "w***e"},
        {"slut", "s***"},
        {"bastard", "b******"},
        {"asshole", "a******"},
        {"cum", "c**"},
        {"penis", "p****"},
        {"nigger", "n*****"},
        {"faggot", "f*****"},
        {"retard", "r*****"},
    }};

std::string CommentController::CensorerFilter(std::string text)
{
    for (const auto& [word, mask] : CensorWords) {
        // The table must fill all its CENSOR_WORD_COUNT entries: one left out would be a null
        // pointer here.
        const std::string_view from(word);
        // Each mask is as long as its word, so moving on by the word's length lands just behind
        // the mask. "document" matches at 2, becomes "doc**ent", and the search goes on at 5.
        for (size_t at = text.find(from); at != std::string::npos;
             at = text.find(from, at + from.size())) {
            text.replace(at, from.size(), mask);
        }
    }
    return text;
}

// Units are rounded down: 3599 seconds gives "59 minutes ago", 7300 gives "2 hours ago".
std::string CommentController::TimeText(int64_t now, int64_t written)
{
    const int64_t seconds = now - written;
    // A negative difference lands here too, as when the author's clock runs ahead of this
    // device's.
    if (seconds < MINUTE) {
        return "Recently";
    }
    if (seconds < HOUR) {
        return fmt::format("{} minutes ago", seconds / MINUTE);
    }
    if (seconds < DAY) {
        return fmt::format("{} hours ago", seconds / HOUR);
    }
    // From one day on the row shows a date, in UTC and not in the player's time zone.
    return fmt::format("{:%d/%m/%Y}", fmt::gmtime(static_cast<std::time_t>(written)));
}

std::string CommentController::SendLabel(double sendTime, double now, float cooldown)
{
    // Tested first, since a negative value would also pass `sendTime <= now` below and read as
    // "Send".
    if (sendTime < 0.0) {
        return "Sending...";
    }
    if (sendTime == 0.0 || sendTime <= now) {
        return "Send";
    }
    const int left = static_cast<int>(sendTime - now);
    // The format follows the full cooldown, not the time left, so it does not switch midway. A
    // cooldown of 90 with 45.8 seconds left gives "00:45"; a cooldown of 5 with 3.5 left gives
    // "03s".
    if (cooldown > LONG_COOLDOWN) {
        return fmt::format("{:02}:{:02}", left / 60, left % 60);
    }
    return fmt::format("{:02}s", left);
}

double CommentController::SendTime()
{
    return Shared().sendTime;
}

bool CommentController::IsReported(const std::string& commentId)
{
    return Shared().reportedIds.contains(commentId);
}

void CommentController::ResetForTests()
{
    Shared() = SharedState{};
}

void CommentController::Toast(const std::string& message) const
{
    StackedNoticeController::Push(message, TOAST_SECONDS);
}

void CommentController::Open()
{
    if (!RemoteConfigLoader::GetBool("comment_feature_enable")) {
        Toast("This feature is currently unavailable");
        return;
    }
    if (Popup* p = popup.Get()) {
        p->Show();
    } else {
        Owner().SetActive(true);
    }
}

void CommentController::Close()
{
    if (Popup* p = popup.Get()) {
        p->Hide();
    }
}

void CommentController::OnEnable()
{
    // A panel enabled again before `readyToFetchTime` keeps its list and makes no request. On the
    // first enabling `comments` is empty, so it fetches in any case.
    if (Clock::RealTime() > readyToFetchTime) {
        comments.reset();
    }
    if (!comments) {
        FetchData();
    }
    Commons::SetIntervalUnscaledTime(
        *this,
        [self = Ref<CommentController>(this)] {
            CommentController* panel = self.Get();
            // Only a list that arrives moves `readyToFetchTime` on, so after a failed fetch this
            // stays true and each check asks again. The old rows stay on screen meanwhile, since
            // only `comments` is cleared.
            if (panel && Clock::RealTime() > panel->readyToFetchTime) {
                panel->comments.reset();
                panel->FetchData();
            }
        },
        RECHECK_SECONDS);
}

void CommentController::FetchData()
{
    const auto& world = WorldState::WorldModelData();
    if (!world) {
        return;
    }
    // The re-check every few seconds leaves a failed list as it is until an answer comes.
    if (ListStatus* status = listStatus.Get();
        status && rows.empty() && status->State() != ListState::Failed) {
        status->Show(ListState::Loading, "Reading the comments...");
    }
    // A fetch that gets no answer ends as a failure: a list that got nothing says so.
    auto answered = std::make_shared<bool>(false);
    // The timer and the request callback share `answered`, as either may run last. A good answer
    // that comes after the limit is still used, and its list replaces the failure message.
    Commons::SetTimeoutUnscaledTime(
        *this,
        [self = Ref<CommentController>(this), answered] {
            if (CommentController* panel = self.Get(); panel && !*answered) {
                panel->ShowFetchFailed();
            }
        },
        ANSWER_TIMEOUT_SECONDS);
    auto form = std::make_shared<RequestFormData>();
    form->uri =
        "/comments?fields=world_id,user_id,active,message&limit=" + std::to_string(FETCH_LIMIT) +
        "&where=world_id+" + std::to_string(world->Id);
    form->callback = [self = Ref<CommentController>(this),
                      answered](const RequestFormData::Reply& reply) {
        *answered = true;
        CommentController* panel = self.Get();
        if (!panel) {
            return;
        }
        if (reply.status != 200) {
            panel->ShowFetchFailed();
            return;
        }
        ServiceManager::TryLog("comment_fetch");
        Json body;
        const bool parsed = JsonText::Parse(reply.body, body);
        panel->OnFetched(JsonHandler::SafelyAccess(parsed ? &body : nullptr, {"data"}));
    };
    DataCenter::CommonRequest(*this, form, API_VERSION);
}

void CommentController::ShowFetchFailed()
{
    if (ListStatus* status = listStatus.Get(); status && rows.empty()) {
        status->Show(ListState::Failed, "The comments could not be read.");
    }
}

void CommentController::OnFetched(const Json* data)
{
    if (!data || !data->is_array()) {
        return;
    }
    std::vector<CommentData> list;
    for (const Json& entry : *data) {
        CommentData comment = CommentData::FromJson(entry);
        if (IsReported(comment._id)) {
            continue;
        }
        // Records come from other players' devices: one that cannot be read is left out.
        if (!comment.Decode() || Characters(comment.DecodedMessage) < MIN_COMMENT_LENGTH) {
            // Decode has to come first in the test, because it fills `DecodedMessage`, which is
            // empty on an entry fresh from the server.
            continue;
        }
        list.push_back(std::move(comment));
    }
    // The order follows the time each author's device wrote into its record, not the order of the
    // reply.
    std::ranges::sort(list, {}, &CommentData::DecodedTime);
    // Stored before the call below, because RebuildRows reads `comments`.
    comments = std::move(list);
    RebuildRows();
    const int64_t outdate = RemoteConfigLoader::GetLong("comment_outdate_time");
    // Counted from the arrival of the list: at real time 1000, with no positive remote value, it
    // is out of date after 1180.
    readyToFetchTime =
        Clock::RealTime() + static_cast<double>(outdate > 0 ? outdate : DEFAULT_OUTDATE_SECONDS);
}

// Rows are destroyed and built anew, not matched up, so a row held from before, such as
// `reportingItem`, has to be checked when it is next used.
void CommentController::RebuildRows()
{
    for (const Ref<CommentItem>& row : rows) {
        if (CommentItem* r = row.Get()) {
            r->Owner().Destroy();
        }
    }
    rows.clear();
    if (comments) {
        for (const CommentData& comment : *comments) {
            AddRow(comment);
        }
    }
    if (ListStatus* status = listStatus.Get()) {
        // Asks `rows`, not `comments`, since AddRow adds nothing when the layout gave no builder
        // or container.
        if (rows.empty()) {
            status->Show(ListState::Empty, "No comments yet. Be the first!");
        } else {
            status->Show(ListState::Rows);
        }
    }
}

void CommentController::AddRow(const CommentData& comment)
{
    if (!rowBuilder || !container) {
        return;
    }
    Ref<CommentItem> row = rowBuilder(container);
    row->InitData(*this, comment);
    rows.push_back(row);
    // OnSent calls this method without RebuildRows, so the "No comments yet" message has to give
    // way here.
    if (ListStatus* status = listStatus.Get()) {
        status->Show(ListState::Rows);
    }
}

void CommentController::SendComment()
{
    const std::string text = input ? input->Text() : "";
    // Trimming serves this test only: "  ab " counts 2 characters and is refused, while a text
    // that passes is sent with its outer blanks.
    if (Characters(Trimmed(text)) < MIN_COMMENT_LENGTH) {
        Toast("Comment must be at least 3 characters");
        return;
    }
    SharedState& shared = Shared();
    const auto& world = WorldState::WorldModelData();
    Component* root = DataCenter::PersistentOwner();
    // Anything but 0 means a send or a cooldown is running, perhaps started by another panel.
    if (shared.sendTime != 0.0 || !world || !root) {
        return;
    }
    // Set before the request goes out, so a second press finds a state other than 0 and returns
    // above.
    shared.sendTime = -Clock::RealTime();
    // If send 4 times out and the player starts send 5, a late answer to 4 finds `sendAttempt` at
    // 5 and is ignored instead of ending send 5.
    const int attempt = ++shared.sendAttempt;
    CommentData::CostumePairs costume;
    for (const auto& [slot, part] : CostumeData::GetMyCostumeSet()) {
        costume.emplace_back(static_cast<int16_t>(slot), static_cast<int16_t>(part));
    }
    // The same object is packed for the server and later shown as a row, so the player sees the
    // masked text that others get.
    CommentData comment = CommentData::Write(world->Id, PlayerGlobalInfo::PlayerId(),
                                             Clock::UnixSeconds(), PlayerGlobalInfo::PlayerName(),
                                             std::move(costume), CensorerFilter(text));
    const Json body{{"world_id", world->Id}, {"message", comment.message}};
    const Ref<CommentController> self(this);
    Post("/comments", body, [self, comment, attempt](const RequestFormData::Reply& reply) {
        if (Shared().sendAttempt != attempt || Shared().sendTime >= 0.0) {
            return; // already ended as a failure by its time-out
        }
        if (CommentController* panel = self.Get()) {
            panel->OnSent(comment, reply.succeeded);
        } else {
            // With the panel gone there is no row to add and no `cooldown` to read, so the shared
            // state goes straight back to idle.
            Shared().sendTime = 0.0;
        }
    });
    // An answer that never comes must not leave the button at "Sending..." for the run.
    Commons::SetTimeoutUnscaledTime(
        *root,
        [attempt] {
            SharedState& state = Shared();
            // The sign test leaves a finished send alone: success has made `sendTime` positive,
            // failure has made it 0.
            if (state.sendAttempt == attempt && state.sendTime < 0.0) {
                state.sendTime = 0.0;
                StackedNoticeController::Push("Failed to send comment", TOAST_SECONDS);
            }
        },
        ANSWER_TIMEOUT_SECONDS);
}

void CommentController::OnSent(CommentData comment, bool ok)
{
    if (!ok) {
        Toast("Failed to send comment");
        Shared().sendTime = 0.0;
        return;
    }
    // The cooldown starts with the answer, not the press: an answer at real time 200 with a
    // cooldown of 5 ends it at 205.
    Shared().sendTime = Clock::RealTime() + cooldown;
    Component* root = DataCenter::PersistentOwner();
    if (!root) {
        return;
    }
    Commons::SetTimeoutUnscaledTime(
        *root,
        [self = Ref<CommentController>(this), comment = std::move(comment)] {
            CommentController* panel = self.Get();
            if (!panel) {
                return;
            }
            // The re-check may have cleared the list during the delay, or no fetch has succeeded
            // yet.
            if (!panel->comments) {
                panel->comments.emplace();
            }
            panel->comments->push_back(comment);
            panel->AddRow(comment);
            if (panel->input) {
                panel->input->SetText("", false);
            }
            panel->Toast("Comment sent!");
            ServiceManager::TryLog("comment_sent");
        },
        SENT_SETTLE_SECONDS);
}

void CommentController::Report(CommentItem& item)
{
    // ReportSend takes no argument and reads its target from these two fields.
    reportingId = item.CommentId();
    reportingItem = Ref<CommentItem>(item);
    if (IsReported(reportingId)) {
        Toast("You have already reported this comment");
        return;
    }
    if (reportInput) {
        reportInput->SetText("", false);
    }
    if (reportCounter) {
        reportCounter->SetText("0/" + std::to_string(MAX_REPORT_LENGTH));
    }
    if (Popup* p = reportPopup.Get()) {
        p->Show();
    }
    ChooseReason(0);
}

void CommentController::ChooseReason(int index)
{
    // The reason is shown to the player only; the report does not carry it.
    if (index < 0 || index >= static_cast<int>(reasons.size())) {
        return;
    }
    // There may be fewer toggles than reasons; the text below is set even then.
    if (index < static_cast<int>(reasonToggles.size())) {
        if (Toggle* toggle = reasonToggles[index].Get()) {
            toggle->SetIsOn(true, false);
        }
    }
    if (UiText* text = reportTypeText.Get()) {
        text->SetText(reasons[index]);
    }
}

void CommentController::OnReportContentChange()
{
    // Counts characters, not bytes, so "été" shows as "3/255".
    if (UiText* counter = reportCounter.Get(); counter && reportInput) {
        counter->SetText(std::to_string(Characters(reportInput->Text())) + "/" +
                         std::to_string(MAX_REPORT_LENGTH));
    }
}

void CommentController::ReportSend()
{
    if (reporting) {
        return;
    }
    Component* root = DataCenter::PersistentOwner();
    if (!root) {
        return;
    }
    reporting = true;
    SoftLoading::Show(REPORT_LOCK, LockOwner(*this));
    const Json body{{"comment_id", reportingId},
                    {"type", REPORT_TYPE},
                    {"message", reportInput ? reportInput->Text() : ""}};
    const Ref<CommentController> self(this);
    // Copied, since Report can overwrite `reportingId` while the answer is on its way, and
    // `finish` must record the id that was sent.
    const std::string id = reportingId;
    const auto finish = [self, id](bool ok) {
        CommentController* panel = self.Get();
        // Both the answer and the time-out call this, so it goes on only while `reporting` is set.
        if (!panel || !panel->reporting) {
            return;
        }
        panel->reporting = false;
        // Released before the result is looked at, so a failure lifts the lock too, and under the
        // same owner that took it.
        SoftLoading::Unlock(LockOwner(*panel));
        if (!ok) {
            panel->Toast("Failed to report comment");
            return;
        }
        panel->Toast("Comment reported!");
        if (panel->reportInput) {
            panel->reportInput->SetText("", false);
        }
        if (Popup* p = panel->reportPopup.Get()) {
            p->Hide();
        }
        if (CommentItem* row = panel->reportingItem.Get()) {
            row->Owner().SetActive(false);
        }
        Shared().reportedIds.insert(id);
        panel->Toast("Comment reported to admin! We will review it soon");
    };
    Post("/comments/report", body,
         [finish](const RequestFormData::Reply& reply) { finish(reply.succeeded); });
    Commons::SetTimeoutUnscaledTime(*root, [finish] { finish(false); }, ANSWER_TIMEOUT_SECONDS);
}

void CommentController::OnPhysicsStep()
{
    SharedState& shared = Shared();
    const double now = Clock::RealTime();
    // SendComment demands exactly 0, so an expired cooldown is put back to idle here, while a
    // negative, waiting state is left alone. It comes first so that the label and button below
    // already see the new state.
    if (shared.sendTime > 0.0 && shared.sendTime <= now) {
        shared.sendTime = 0.0;
    }
    if (UiText* label = sendLabel.Get()) {
        label->SetText(SendLabel(shared.sendTime, now, cooldown));
    }
    if (Button* button = sendButton.Get()) {
        button->SetInteractable(shared.sendTime == 0.0);
    }
}

} // namespace palomir
