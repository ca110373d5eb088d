// What a busy screen costs a frame: layout of the whole tree, a hit test, and its draw list.
#include "benchmarks/support/EngineScope.h"
#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/Ui.h"
#include "platform/ui/UiDrawList.h"
#include "platform/ui/UiRenderer.h"

#include <benchmark/benchmark.h>

#include <string>

namespace palomir {
namespace {

// A list screen of the size the game's biggest lists reach.
constexpr int ROWS = 200;
// With 8 units of spacing, 200 rows come to 200 * 72 + 199 * 8 = 15,992 units of content.
constexpr float ROW_HEIGHT = 72.0f;

using bench::EngineScope;

/// A scrolling column of rows, each a background, a label and a button with a label.
Ref<SceneObject> BuildListScreen()
{
    Ref<SceneObject> canvas = Canvas::CreateScreen("Bench");
    Ref<SceneObject> view = SceneObject::Create("List", canvas, [](SceneObject& o) {
        o.AddComponent<UiRect>().Stretch(24);
        o.AddComponent<UiImage>();
        o.AddComponent<ClipRect>();
        o.AddComponent<ScrollView>();
    });
    Ref<SceneObject> content = SceneObject::Create("Content", view, [](SceneObject& o) {
        auto& rect = o.AddComponent<UiRect>();
        // The anchors span the parent's width and the size delta adds nothing to it. Vertically
        // both anchors and the pivot sit at 1, so that edge stays in place while the height
        // changes.
        rect.SetAnchors({0, 1}, {1, 1});
        rect.SetPivot({0, 1});
        rect.SetSizeDelta({0, 0});
        auto& column = o.AddComponent<VerticalLayout>();
        column.SetSpacing(8);
        column.SetForceExpand(Axis::Horizontal, true);
        // No height is set by hand: the fitter takes it from the column's preferred size, so it
        // follows the number of rows.
        o.AddComponent<ContentFitter>().SetFit(Axis::Vertical, ContentFitter::Fit::Preferred);
    });
    // The link is made here because the content is a child of the view and can't exist until the
    // view does.
    view->GetComponent<ScrollView>()->SetContent(content->GetComponent<UiRect>());
    // Each pass adds four objects (row, name, button and its label), so the list holds 800 objects
    // below the content.
    for (int i = 0; i < ROWS; ++i) {
        Ref<SceneObject> row = SceneObject::Create("Row", content, [](SceneObject& o) {
            o.AddComponent<UiRect>();
            o.AddComponent<UiImage>();
            // The preferred height is stated outright, so a row's size doesn't hang on its text.
            // The padding of 8 on each side leaves 72 - 16 = 56 units for the children.
            o.AddComponent<LayoutSize>().SetPreferred(Axis::Vertical, ROW_HEIGHT);
            o.AddComponent<HorizontalLayout>().SetPadding(Padding::All(8));
        });
        // The index is captured by value and makes each row's text different, from "World number
        // 0" to "World number 199".
        SceneObject::Create("Name", row, [i](SceneObject& o) {
            o.AddComponent<UiRect>();
            o.AddComponent<UiText>().SetText("World number " + std::to_string(i));
        });
        Ref<SceneObject> button = SceneObject::Create("Play", row, [](SceneObject& o) {
            o.AddComponent<UiRect>();
            o.AddComponent<UiImage>();
            o.AddComponent<Button>();
        });
        SceneObject::Create("Label", button, [](SceneObject& o) {
            o.AddComponent<UiRect>().Stretch();
            o.AddComponent<UiText>().SetText("Play");
        });
    }
    return canvas;
}

void BM_UiLayoutOfAListScreen(benchmark::State& state)
{
    EngineScope engine;
    Ref<SceneObject> canvas = BuildListScreen();
    // The first layout of the new tree is done outside the loop, so the timed passes repeat the
    // layout of a tree that has been laid out once and hasn't changed since.
    Layout::RebuildAll();
    for (auto _ : state) {
        Layout::RebuildAll();
    }
    // The canvas goes while the engine is still running; the scope, declared first, is destroyed
    // last and shuts the engine down.
    canvas->Destroy();
}
BENCHMARK(BM_UiLayoutOfAListScreen)->Unit(benchmark::kMicrosecond);

void BM_UiRaycastOnAListScreen(benchmark::State& state)
{
    EngineScope engine;
    Ref<SceneObject> canvas = BuildListScreen();
    // The hit test works on the rectangles that layout produces, so layout has to come first; it
    // isn't timed here.
    Layout::RebuildAll();
    for (auto _ : state) {
        benchmark::DoNotOptimize(UiEvents::Raycast({640, 360}));
    }
    canvas->Destroy();
}
BENCHMARK(BM_UiRaycastOnAListScreen)->Unit(benchmark::kMicrosecond);

void BM_UiDrawListOfAListScreen(benchmark::State& state)
{
    EngineScope engine;
    Ref<SceneObject> canvas = BuildListScreen();
    Layout::RebuildAll();
    // One list object is passed to all the builds. The loop times only the making of the list, as
    // EngineScope turns drawing off.
    UiDrawList list;
    for (auto _ : state) {
        UiRenderer::BuildDrawList(*canvas->GetComponent<Canvas>(), list);
        benchmark::DoNotOptimize(list.Indices().size());
    }
    canvas->Destroy();
}
BENCHMARK(BM_UiDrawListOfAListScreen)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace palomir
