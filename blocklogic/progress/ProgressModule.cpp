/*
 * Builds the HUD panel of milestone bars and keeps it in step with the player's surroundings. The
 * module's object starts inactive; Wakeup, called when a milestone is registered, activates it,
 * and OnEnable then starts the repeated check. Each check asks ProgressHolder for the nearest
 * milestone of each track in reach, finds or makes that track's bar and passes it the step. The
 * bars stay in progressBars once made, and the query methods read their state from there, counting
 * a bar as live while its object is active.
 */
#include "blocklogic/progress/ProgressModule.h"

#include "blocklogic/progress/MilestoneProgressBar.h"
#include "blocklogic/progress/ProgressHolder.h"
#include "foundation/commons/Commons.h"
#include "platform/Ui.h"
#include "ui/theme/Column.h"
#include "ui/theme/Dialog.h"
#include "ui/theme/Row.h"
#include "ui/theme/ThemeParts.h"
#include "voxel/world/World.h"

#include <algorithm>

namespace palomir {

namespace {

constexpr float PANEL_WIDTH = 36 * Theme::STEP;
/// The hotbar's height and margin, and a gap: the bars stand just above it.
constexpr float ABOVE_HOTBAR = 11 * Theme::STEP;
constexpr float BAR_THICKNESS = 2 * Theme::STEP;

Ref<ProgressModule>& Current()
{
    static Ref<ProgressModule> module;
    return module;
}

// Builds the name and progress labels in one row, with the track and its fill below, and hands the
// parts to the bar. The caller must still call Init, which gives the bar its track.
Ref<MilestoneProgressBar> MakeBar(Ref<SceneObject> parent)
{
    Ref<SceneObject> bar = ThemeParts::Element("Milestone", parent);
    auto& layout = bar->AddComponent<VerticalLayout>();
    layout.SetSpacing(Theme::GAP / 2);
    // The track runs the bar's whole width.
    layout.SetControlsChildSize(Axis::Horizontal, true);
    layout.SetForceExpand(Axis::Horizontal, true);
    auto& view = bar->AddComponent<MilestoneProgressBar>();
    Column body(bar);
    body.Row([&](Row& row) {
        view.trackNameTxt = row.Label("");
        row.Spring();
        view.progressText = row.Label("");
    });
    const Ref<SceneObject> track = ThemeParts::Element("Track", bar);
    track->AddComponent<LayoutSize>().SetPreferred(Axis::Vertical, BAR_THICKNESS);
    ThemeParts::Fill(*track, Theme::Pill(), Theme::CreamDark());
    const Ref<SceneObject> fill = ThemeParts::Element("Fill", track);
    // The fill's right edge is its share of the track, so the pill keeps its round ends.
    fill->GetComponent<UiRect>()->Stretch();
    // Starts with no width; the bar moves this anchor to show its share.
    fill->GetComponent<UiRect>()->SetAnchorMax({0.0f, 1.0f});
    UiImage& image = ThemeParts::Fill(*fill, Theme::Pill(), Theme::Role(ButtonRole::Primary));
    view.progressBar = Ref<UiImage>(image);
    return Ref<MilestoneProgressBar>(view);
}

glm::vec3 PlayerPosition()
{
    const World* world = World::Instance();
    const SceneObject* player = world ? world->player.Get() : nullptr;
    return player ? player->GetTransform().Position() : glm::vec3(0.0f);
}

} // namespace

Ref<ProgressModule> ProgressModule::Build(Ref<SceneObject> parent)
{
    Ref<SceneObject> holder = ThemeParts::Element("Milestones", parent);
    holder->GetComponent<UiRect>()->Stretch();
    // The bars keep to the bottom edge, above the hotbar, leaving the middle to the world; the
    // top belongs to the HUD's buttons and the notices.
    Ref<SceneObject> body =
        Panel(holder, "", {0.5f, 0.0f}, {0.0f, ABOVE_HOTBAR}, {PANEL_WIDTH, 0.0f}, [](Column&) {});
    // Climbs from the panel's content to the ancestor directly under the holder, so that switching
    // it off hides the whole panel, frame included, and not just the content.
    SceneObject* panel = body.Get();
    while (panel->Parent() && panel->Parent() != holder.Get()) {
        panel = panel->Parent();
    }
    auto& module = holder->AddComponent<ProgressModule>();
    module.barParent = body;
    module.panel = Ref<SceneObject>(panel);
    module.progressBarTemplate = MakeBar;
    return Ref<ProgressModule>(module);
}

Ref<ProgressModule> ProgressModule::Instance()
{
    return Current();
}

void ProgressModule::Wakeup()
{
    // Each registered milestone calls this, so an object that is already active is left alone.
    if (ProgressModule* module = Current().Get(); module && !module->Owner().ActiveSelf()) {
        module->Owner().SetActive(true);
    }
}

void ProgressModule::OnCreate()
{
    Current() = Ref<ProgressModule>(this);
    // Nothing needs checking until a milestone exists. The instance is set first, so Wakeup can
    // find the module while its object is inactive.
    Owner().SetActive(false);
}

void ProgressModule::OnDestroy()
{
    if (Current().Get() == this) {
        Current() = {};
    }
}

void ProgressModule::OnEnable()
{
    Commons::SetIntervalUnscaledTime(*this, [this] { CheckNearbyProgress(); }, CHECK_SECONDS);
}

// A track with milestones 3 and 6 cells away, at steps 40 and 50, shows 40: the nearest one wins,
// not the furthest along. With no world or player the search runs around the origin.
void ProgressModule::CheckNearbyProgress()
{
    const auto tracks = ProgressHolder::FindNearestProgressTracks(PlayerPosition(), minDist);
    for (const auto& [trackId, milestone] : tracks) {
        // The bar test skips references whose object is gone, so such a track gets a new bar.
        const auto found = std::find_if(progressBars.begin(), progressBars.end(),
                                        [id = trackId](const Ref<MilestoneProgressBar>& bar) {
                                            return bar && bar->trackId == id;
                                        });
        MilestoneProgressBar* bar = found != progressBars.end() ? found->Get() : nullptr;
        if (!bar && progressBarTemplate) {
            const Ref<MilestoneProgressBar> made =
                progressBarTemplate(barParent ? barParent : Ref<SceneObject>(Owner()));
            if (!made) {
                continue;
            }
            progressBars.push_back(made);
            bar = made.Get();
            // Init stores the track id by which the next check finds this bar; without it, tracks
            // other than 0 would gain another bar at each check.
            bar->Init(trackId);
        }
        if (bar) {
            bar->UpdateProgress(milestone.progress);
        }
    }
    if (SceneObject* shown = panel.Get()) {
        // Looks at all bars, not just the tracks in reach, because a bar left behind keeps showing
        // its last step. The panel goes once the last active bar reaches its track's end.
        const bool any = std::any_of(
            progressBars.begin(), progressBars.end(),
            [](const Ref<MilestoneProgressBar>& bar) { return bar && bar->Owner().ActiveSelf(); });
        shown->SetActive(any);
    }
}

// The highest id is taken over hidden bars as well: if track 5 has ended and track 3 still shows,
// the answer is (0, 0), not track 3.
glm::ivec2 ProgressModule::GetCurrentProgress() const
{
    // Starting at -1 lets track 0 count as a real track.
    int highest = -1;
    for (const Ref<MilestoneProgressBar>& bar : progressBars) {
        if (bar) {
            highest = std::max(highest, bar->trackId);
        }
    }
    for (const Ref<MilestoneProgressBar>& bar : progressBars) {
        if (bar && bar->trackId == highest && bar->Owner().ActiveSelf()) {
            return {highest, bar->progressStep};
        }
    }
    return {0, 0};
}

// Unlike GetCurrentProgress this skips hidden bars, so with track 5 ended and track 3 showing it
// gives 3. A result of 0 means either track 0 or no bar at all.
uint16_t ProgressModule::GetHighestTrackId() const
{
    int highest = 0;
    for (const Ref<MilestoneProgressBar>& bar : progressBars) {
        if (bar && bar->Owner().ActiveSelf()) {
            highest = std::max(highest, bar->trackId);
        }
    }
    return static_cast<uint16_t>(highest);
}

glm::vec3 ProgressModule::FindNearestActivingMilestone(glm::vec3 pos) const
{
    std::vector<int> active;
    for (const Ref<MilestoneProgressBar>& bar : progressBars) {
        if (bar && bar->Owner().ActiveSelf()) {
            active.push_back(bar->trackId);
        }
    }
    // A caller can't tell this origin from a milestone that really stands there.
    if (active.empty()) {
        return glm::vec3(0.0f);
    }
    const auto nearest = ProgressHolder::FindNearestProgressTrack(pos, active);
    return nearest ? nearest->position : glm::vec3(0.0f);
}

} // namespace palomir
