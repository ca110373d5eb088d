/*
 * Checks where rectangles end up, first from their own anchors, pivot and transform, then under
 * layout groups and fitters that set sizes and positions for them. The tests build a small tree
 * under the fixture's canvas, run the layout and compare boxes whose y grows upward, so stacks
 * start at max.y and go down. Layout happens either in a stepped frame or at once through
 * Layout::Rebuild, and a group's results may be read only after one of the two. The last part
 * derives a group of its own, to show that the base class is enough to write one.
 */
#include "tests/platform/ui/UiTestScene.h"

namespace palomir {
namespace {

using Fit = ContentFitter::Fit;

// The anchors are fractions of the parent, and sizeDelta is added to the span between them. The
// pivot is the point of the rectangle that position moves. In the last case below the anchors span
// 0.5 * 200 = 100 in height, so -76 leaves 24; with the pivot at the bottom, the lower edge lies
// at 50 + 4 = 54 and the upper at 78.
struct AnchorCase {
    glm::vec2 anchorMin, anchorMax, pivot, position, sizeDelta;
    Box expected;
};

TEST_F(UiTest, AnchorsPivotsAndOffsetsPlaceARectangleInItsParent)
{
    // Parent 400 × 200 at (100, 50).
    const Ref<SceneObject> parent = Element("Parent", canvas, Box{{100, 50}, {500, 250}});
    const AnchorCase cases[] = {
        // Centred, 100 × 40.
        {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 40}, {{250, 130}, {350, 170}}},
        // Top-right corner, pivot at its own top right, moved 8 in from both sides.
        {{1, 1}, {1, 1}, {1, 1}, {-8, -8}, {60, 20}, {{432, 222}, {492, 242}}},
        // Stretched over the parent, 16 smaller on each axis.
        {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-16, -16}, {{108, 58}, {492, 242}}},
        // Stretched across the bottom half, 24 high bar shifted up by 4.
        {{0, 0}, {1, 0.5f}, {0.5f, 0}, {0, 4}, {0, -76}, {{100, 54}, {500, 78}}},
    };
    for (const AnchorCase& c : cases) {
        Ref<SceneObject> child = SceneObject::Create("Child", parent, [&](SceneObject& o) {
            auto& rect = o.AddComponent<UiRect>();
            rect.SetAnchors(c.anchorMin, c.anchorMax);
            rect.SetPivot(c.pivot);
            rect.SetAnchoredPosition(c.position);
            rect.SetSizeDelta(c.sizeDelta);
        });
        EXPECT_EQ(RectOf(child).LayoutBox(), c.expected)
            << "anchors " << c.anchorMin.x << "," << c.anchorMin.y << " " << c.anchorMax.x << ","
            << c.anchorMax.y;
    }
}

TEST_F(UiTest, TransformScaleAndOffsetMoveTheDrawnBoxAroundThePivot)
{
    Ref<SceneObject> panel = Panel("Panel", canvas, Box{{100, 100}, {300, 200}});
    RectOf(panel).SetPivot({0.5f, 0.5f});
    // The position places the pivot, so with the pivot at the centre it has to name the middle of
    // the box: 100 + 200 / 2 = 200 and 100 + 100 / 2 = 150.
    RectOf(panel).SetAnchoredPosition({200, 150});
    panel->GetTransform().SetLocalScale({0.5f, 0.5f, 1});
    panel->GetTransform().SetLocalPosition({10, 0, 0});
    // Scale and local offset leave the layout box alone, so an animated panel does not disturb the
    // layout around it.
    EXPECT_EQ(RectOf(panel).LayoutBox(), (Box{{100, 100}, {300, 200}}));
    // Half of 200 × 100 around (200, 150) is (150, 125) to (250, 175), and the offset then moves
    // it 10 to the right.
    EXPECT_EQ(RectOf(panel).CanvasBox(), (Box{{160, 125}, {260, 175}}));
}

struct ScreenCase {
    glm::ivec2 screen;
    float scale;
    glm::vec2 canvasSize;
};

TEST_F(UiTest, ScreenCanvasScalesWithTheWindowAndNeverShrinksBelowTheReference)
{
    // The scale is the smaller of width / 1280 and height / 720, and the canvas is the window
    // divided by it. For 2400 × 1080 that is min(1.875, 1.5) = 1.5, which gives 1600 × 720; for
    // 1024 × 768 it is min(0.8, 1.07) = 0.8, which gives 1280 × 960. The spare room goes to the
    // longer axis.
    const ScreenCase cases[] = {
        {{1280, 720}, 1.0f, {1280, 720}},
        {{2560, 1440}, 2.0f, {1280, 720}},
        {{2400, 1080}, 1.5f, {1600, 720}},
        {{1024, 768}, 0.8f, {1280, 960}},
    };
    for (const ScreenCase& c : cases) {
        Window::SetSize(c.screen);
        const Canvas& root = *canvas->GetComponent<Canvas>();
        // No frame is stepped after the resize: the canvas has to answer for the new window at
        // once.
        EXPECT_FLOAT_EQ(root.ScaleFactor(), c.scale);
        EXPECT_NEAR(root.Size().x, c.canvasSize.x, 1e-3f);
        EXPECT_NEAR(root.Size().y, c.canvasSize.y, 1e-3f);
    }
    // A full-screen child follows the canvas; its screen box is the window.
    Window::SetSize({2400, 1080});
    Ref<SceneObject> full = Element("Full", canvas, Box{});
    RectOf(full).Stretch();
    EXPECT_EQ(RectOf(full).ScreenBox(), (Box{{0, 0}, {2400, 1080}}));
}

// Makes a child whose size wishes are fixed by its LayoutSize instead of by content. A flexible
// value of -1 claims no share of spare room: in a column 300 high, children made this way stay at
// their preferred 50 and 30.
Ref<SceneObject> Sized(const std::string& name, Ref<SceneObject> parent, glm::vec2 min,
                       glm::vec2 preferred, glm::vec2 flexible = {-1, -1})
{
    return SceneObject::Create(name, parent, [&](SceneObject& o) {
        o.AddComponent<UiRect>();
        auto& size = o.AddComponent<LayoutSize>();
        size.SetMin(min);
        size.SetPreferred(preferred);
        size.SetFlexible(Axis::Horizontal, flexible.x);
        size.SetFlexible(Axis::Vertical, flexible.y);
    });
}

TEST_F(UiTest, VerticalLayoutStacksChildrenFromTheTopWithPaddingAndSpacing)
{
    Ref<SceneObject> column = Element("Column", canvas, Box{{0, 0}, {200, 300}});
    auto& layout = column->AddComponent<VerticalLayout>();
    layout.SetPadding({8, 8, 16, 16});
    layout.SetSpacing(8);
    layout.SetForceExpand(Axis::Horizontal, true);
    Ref<SceneObject> a = Sized("A", column, {0, 0}, {100, 50});
    Ref<SceneObject> b = Sized("B", column, {0, 0}, {100, 30});
    Ref<SceneObject> hidden = Sized("Hidden", column, {0, 0}, {100, 500});
    hidden->SetActive(false);
    StepFrames(1); // layout runs in the frame's Layout phase

    // Children stretch across the padded column, and are stacked down from
    // the top padding: A at 300 - 16 - 50, B under it after 8 of spacing.
    EXPECT_EQ(RectOf(a).LayoutBox(), (Box{{8, 234}, {192, 284}}));
    // B's top is A's bottom less the spacing, 234 - 8 = 226, and its bottom is 226 - 30 = 196.
    EXPECT_EQ(RectOf(b).LayoutBox(), (Box{{8, 196}, {192, 226}}));
    // The inactive child adds neither its 500 nor a spacing.
    EXPECT_FLOAT_EQ(Layout::PreferredSize(RectOf(column), Axis::Vertical), 16 + 50 + 8 + 30 + 16);
    EXPECT_TRUE(RectOf(a).IsDriven(Axis::Vertical));
}

TEST_F(UiTest, HorizontalLayoutGrowsChildrenTowardPreferredThenSharesRoomByWeight)
{
    Ref<SceneObject> row = Element("Row", canvas, Box{{0, 0}, {300, 50}});
    row->AddComponent<HorizontalLayout>();
    Ref<SceneObject> a = Sized("A", row, {20, 10}, {60, 10}, {1, -1});
    Ref<SceneObject> b = Sized("B", row, {20, 10}, {40, 10}, {2, -1});
    Layout::Rebuild(RectOf(row));
    // 300 wide, preferred 100: the 200 left go 1:2.
    EXPECT_FLOAT_EQ(RectOf(a).Size().x, 60 + 200.0f / 3);
    EXPECT_FLOAT_EQ(RectOf(b).Size().x, 40 + 400.0f / 3);
    EXPECT_FLOAT_EQ(RectOf(b).LayoutBox().max.x, 300);

    // Narrower than preferred: each sits between its minimum and preferred size, halfway.
    RectOf(row).SetSizeDelta({70, 50});
    Layout::Rebuild(RectOf(row));
    // The minimums add up to 40 and the preferred widths to 100, so 70 lies (70 - 40) / (100 - 40)
    // = 0.5 of the way: A gets 20 + 0.5 * 40 and B gets 20 + 0.5 * 20.
    EXPECT_FLOAT_EQ(RectOf(a).Size().x, 40);
    EXPECT_FLOAT_EQ(RectOf(b).Size().x, 30);
}

TEST_F(UiTest, GridPlacesCellsInRowsAndAFitterTakesItsHeight)
{
    Ref<SceneObject> grid = Element("Grid", canvas, Box{{0, 0}, {300, 10}});
    auto& layout = grid->AddComponent<GridLayout>();
    layout.SetCellSize({100, 100});
    layout.SetConstraint(GridLayout::Constraint::FixedColumns, 3);
    grid->AddComponent<ContentFitter>().SetFit(Axis::Vertical, Fit::Preferred);
    std::vector<Ref<SceneObject>> cells;
    cells.reserve(4);
    for (int i = 0; i < 4; ++i) {
        cells.push_back(Element("Cell", grid, Box{}));
    }
    Layout::Rebuild(RectOf(grid));
    // Four cells in three columns need two rows of 100, which replace the height of 10 the grid
    // started with.
    EXPECT_FLOAT_EQ(RectOf(grid).Size().y, 200);
    EXPECT_TRUE(RectOf(grid).IsDriven(Axis::Vertical));
    // The fourth cell starts the second row: at x 0, 100 down from the top.
    const Box top = RectOf(grid).LayoutBox();
    EXPECT_EQ(RectOf(cells[3]).LayoutBox(), (Box{{0, top.max.y - 200}, {100, top.max.y - 100}}));
    EXPECT_EQ(RectOf(cells[2]).LayoutBox().min.x, 200);
}

TEST_F(UiTest, FittedNestedGroupsReportTheirContentUpward)
{
    // A fitted column holding a row of two fixed-size children and one more child.
    Ref<SceneObject> column = Element("Column", canvas, Box{{0, 0}, {10, 10}});
    auto& vertical = column->AddComponent<VerticalLayout>();
    vertical.SetSpacing(8);
    vertical.SetPadding(Padding::All(16));
    auto& fitter = column->AddComponent<ContentFitter>();
    fitter.SetFit(Axis::Horizontal, Fit::Preferred);
    fitter.SetFit(Axis::Vertical, Fit::Preferred);
    Ref<SceneObject> row = Element("Row", column, Box{});
    row->AddComponent<HorizontalLayout>().SetSpacing(8);
    Sized("A", row, {0, 0}, {120, 48});
    Sized("B", row, {0, 0}, {120, 48});
    Sized("C", column, {0, 0}, {80, 24});
    Layout::Rebuild(RectOf(column));
    // The row has no LayoutSize: its 120 + 8 + 120 comes from its own group, and is wider than C's
    // 80, so it decides the column's width. Heights add up instead, the row's 48 and C's 24 with a
    // spacing between them.
    EXPECT_FLOAT_EQ(RectOf(column).Size().x, 16 + 120 + 8 + 120 + 16);
    EXPECT_FLOAT_EQ(RectOf(column).Size().y, 16 + 48 + 8 + 24 + 16);
}

TEST_F(UiTest, IgnoredChildrenKeepTheirOwnPlace)
{
    Ref<SceneObject> column = Element("Column", canvas, Box{{0, 0}, {200, 300}});
    column->AddComponent<VerticalLayout>();
    Ref<SceneObject> badge = Element("Badge", column, Box{{150, 250}, {180, 280}});
    badge->AddComponent<LayoutSize>().SetIgnoreLayout(true);
    // A gives the group a child to place, while the badge before it in the column is passed over.
    Sized("A", column, {0, 0}, {100, 50});
    Layout::Rebuild(RectOf(column));
    EXPECT_EQ(RectOf(badge).LayoutBox(), (Box{{150, 250}, {180, 280}}));
}

} // namespace
} // namespace palomir

namespace palomir {
namespace {

/// A group written outside the toolkit: square cells, as many columns as set, sized from the
/// group's width, all work in the vertical input pass, and its height driven.
class SquareGrid : public LayoutGroup {
public:
    // Must be above zero, as both the width and the child indices are divided by it.
    int columns = 3;
    void CalculateLayoutInput(Axis axis) override
    {
        LayoutGroup::CalculateLayoutInput(axis);
        // The cell's height depends on the group's width, so nothing is placed in the horizontal
        // pass.
        if (axis != Axis::Vertical) {
            return;
        }
        const std::vector<UiRect*> children = Children();
        const float cell = (OwnRect().Size().x - GetPadding().Along(Axis::Horizontal)) / columns;
        const size_t n = children.size();
        for (size_t i = 0; i < n; ++i) {
            const size_t column = i % columns;
            const size_t row = i / columns;
            SetChildAlongAxis(*children[i], Axis::Horizontal,
                              GetPadding().left + cell * static_cast<float>(column), cell);
            // This offset counts down from the group's top edge, so higher rows in the list lie
            // higher on screen.
            SetChildAlongAxis(*children[i], Axis::Vertical,
                              GetPadding().top + cell * static_cast<float>(row), cell);
        }
        // Division rounded up: 4 children in 3 columns give (4 + 2) / 3 = 2 rows, and no children
        // give 0, which leaves the padding alone as the height.
        const size_t rowCount = (n + columns - 1) / columns;
        const auto rows = static_cast<float>(rowCount);
        SetOwnSize(Axis::Vertical, cell * rows + GetPadding().Along(Axis::Vertical));
    }
    // The children already have their places from the input pass, so there is nothing left to do
    // here.
    void SetLayout(Axis) override {}
};

TEST_F(UiTest, LayoutGroupsCanBeWrittenOutsideTheToolkit)
{
    Ref<SceneObject> grid = Element("Grid", canvas, Box{{0, 0}, {300, 10}});
    grid->AddComponent<SquareGrid>();
    std::vector<Ref<SceneObject>> cells;
    cells.reserve(4);
    for (int i = 0; i < 4; ++i) {
        cells.push_back(Element("Cell", grid, Box{}));
    }
    Element("Hidden", grid, Box{})->SetActive(false);
    Layout::Rebuild(RectOf(grid));
    EXPECT_FLOAT_EQ(RectOf(grid).Size().y, 200);
    EXPECT_TRUE(RectOf(grid).IsDriven(Axis::Vertical));
    // Measured from the top edge the layout produced, because the height has changed from 10 to
    // 200.
    const float top = RectOf(grid).LayoutBox().max.y;
    EXPECT_EQ(RectOf(cells[3]).LayoutBox(), (Box{{0, top - 200}, {100, top - 100}}));
    EXPECT_EQ(RectOf(cells[2]).LayoutBox(), (Box{{200, top - 100}, {300, top}}));
}

} // namespace
} // namespace palomir
