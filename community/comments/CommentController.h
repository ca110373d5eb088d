// The comments on the world the player is in.
#pragma once

#include "community/comments/CommentData.h"
#include "platform/Routine.h"
#include "platform/Scene.h"

#include <array>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace palomir {

class Button;
class CommentItem;
class ListStatus;
class Popup;
class TextField;
class Toggle;
class UiText;

/// Lists the current world's comments oldest first, sends the player's own (masked, at most
/// one every few seconds) and reports others' to the moderators. The send state and the ids
/// reported are shared by every panel for the run. A send or report that gets no answer ends
/// as a failure, so the button never stays at "Sending...". Main thread only.
class CommentController : public Component {
public:
    static constexpr int MIN_COMMENT_LENGTH = 3;
    static constexpr int MAX_COMMENT_LENGTH = 120;
    static constexpr int MAX_REPORT_LENGTH = 255;
    static constexpr int FETCH_LIMIT = 70;
    static constexpr float RECHECK_SECONDS = 10.0f;
    static constexpr float SENT_SETTLE_SECONDS = 0.5f;
    /// How long a send or report may wait for its answer before it counts as failed.
    static constexpr float ANSWER_TIMEOUT_SECONDS = 15.0f;
    static constexpr float TOAST_SECONDS = 3.0f;
    static constexpr int CENSOR_WORD_COUNT = 16;
    static const std::array<std::pair<const char*, const char*>, CENSOR_WORD_COUNT> CensorWords;

    /// Every occurrence of each table word, in table order, replaced by its mask. Exact and
    /// case-sensitive, also inside longer words.
    static std::string CensorerFilter(std::string text);
    /// How long ago a comment was written, as a row shows it.
    static std::string TimeText(int64_t now, int64_t written);
    /// The send button's label for a send state at a real time, with a cooldown.
    static std::string SendLabel(double sendTime, double now, float cooldown);
    /// 0 idle; negative while sending (minus the real time it started); positive: the real
    /// time at which the cooldown ends.
    static double SendTime();
    static bool IsReported(const std::string& commentId);
    /// Tests: the run's send state and reported ids back to their start.
    static void ResetForTests();

    void Open();
    void Close();
    void FetchData();
    void SendComment();
    void Report(CommentItem& item);
    void ReportSend();
    void ChooseReason(int index);
    /// The report counter follows the report text.
    void OnReportContentChange();

    const std::optional<std::vector<CommentData>>& Comments() const { return comments; }
    std::vector<Ref<CommentItem>> Rows() const { return rows; }

    float cooldown = 5.0f;

    // Set by the layout.
    Ref<Popup> popup;
    Ref<SceneObject> container;
    Ref<ListStatus> listStatus;
    std::function<Ref<CommentItem>(Ref<SceneObject> parent)> rowBuilder;
    Ref<TextField> input;
    Ref<Button> sendButton;
    Ref<UiText> sendLabel;
    Ref<Popup> reportPopup;
    Ref<TextField> reportInput;
    Ref<UiText> reportCounter;
    Ref<UiText> reportTypeText;
    /// The reasons a player may pick, and the toggle of each.
    std::vector<std::string> reasons;
    std::vector<Ref<Toggle>> reasonToggles;

protected:
    void OnEnable() override;
    void OnPhysicsStep() override;

private:
    void OnFetched(const Json* data);
    /// The failed state, while no comment is shown.
    void ShowFetchFailed();
    void RebuildRows();
    void AddRow(const CommentData& comment);
    void Toast(const std::string& message) const;
    void OnSent(CommentData comment, bool ok);

    std::optional<std::vector<CommentData>> comments;
    std::vector<Ref<CommentItem>> rows;
    double readyToFetchTime = 0.0;
    std::string reportingId;
    Ref<CommentItem> reportingItem;
    bool reporting = false;
};

} // namespace palomir
