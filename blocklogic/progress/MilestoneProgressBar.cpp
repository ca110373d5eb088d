/*
 * Binds a bar to a track and empties it, then turns each reported step into a fill width, a label
 * and a shown or hidden object. The name and step total are looked up again on updates until the
 * label has a name, because the meta JSON may not be there when the bar is made. One tween member
 * drives the fill, and it is stopped before another starts so that two never move the same image.
 */
#include "blocklogic/progress/MilestoneProgressBar.h"

#include "blocklogic/data/KeywordDefHolder.h"
#include "blocklogic/progress/ProgressMilestoneFunction.h"
#include "foundation/commons/Commons.h"
#include "platform/Json.h"
#include "platform/Ui.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cmath>

namespace palomir {

namespace {

constexpr int PERCENT_TRACK = 100;
constexpr int PERCENT_TRACK_OF_BYTES = 254;

} // namespace

void MilestoneProgressBar::Init(int track)
{
    trackId = track;
    fill.Stop();
    if (UiImage* image = progressBar.Get()) {
        // A right anchor of 0 gives the fill no width, so the first update grows it from the left
        // edge.
        if (UiRect* rect = image->Owner().GetComponent<UiRect>()) {
            rect->SetAnchorMax({0.0f, 1.0f});
        }
    }
    SetTrackname();
}

void MilestoneProgressBar::SetTrackname()
{
    UiText* name = trackNameTxt.Get();
    if (name && !name->Text().empty()) {
        return;
    }
    const std::string key = std::to_string(trackId);
    const Json* def = KeywordDefHolder::GetMetaData({MILESTONE_DEF, key});
    if (!def || !def->is_object()) {
        return;
    }
    if (name) {
        const auto title = def->find("name");
        if (title != def->end() && title->is_string()) {
            name->SetText(title->get<std::string>());
        }
    }
    // Another player's world may give any step: only a count above 0 divides the bar.
    const auto step = def->find("step");
    if (step != def->end() && step->is_number_integer() && step->get<int64_t>() > 0 &&
        step->get<int64_t>() <= std::numeric_limits<int>::max()) {
        totalStep = step->get<int>();
    }
}

std::string MilestoneProgressBar::ProgressLabel(uint8_t step) const
{
    // Step 1 of 254 is 0.39 percent and reads "0.4%"; 127 of 254 reads "50%" with its ".0" cut
    // off; 3 of 8 reads "3/8".
    if (totalStep == PERCENT_TRACK || totalStep == PERCENT_TRACK_OF_BYTES) {
        const float percent = static_cast<float>(step) / static_cast<float>(totalStep) * 100.0f;
        // "0.#": at most one decimal, none when it is zero.
        const float tenths = std::nearbyint(percent * 10.0f) / 10.0f;
        std::string text = fmt::format("{:.1f}", tenths);
        if (text.size() > 2 && text.ends_with(".0")) {
            text.resize(text.size() - 2);
        }
        return text + "%";
    }
    return fmt::format("{}/{}", step, totalStep);
}

void MilestoneProgressBar::UpdateProgress(uint8_t step)
{
    progressStep = step;
    // 255 is a mark, not a count, so it must be caught before the division. A later, lower step
    // shows the bar again.
    if (step == ProgressMilestoneFunction::TRACK_END) {
        Owner().SetActive(false);
        return;
    }
    SetTrackname();
    Owner().SetActive(true);
    fill.Stop();
    const float percent = static_cast<float>(step) / static_cast<float>(totalStep);
    if (UiImage* image = progressBar.Get()) {
        // Only the fill is capped: step 12 of 10 fills the bar, yet the label reads "12/10".
        fill =
            Commons::SetFillKeepSlice(*image, std::min(percent, 1.0f), true, FILL_SECONDS, false);
    }
    if (UiText* text = progressText.Get()) {
        text->SetText(ProgressLabel(step));
    }
}

} // namespace palomir
