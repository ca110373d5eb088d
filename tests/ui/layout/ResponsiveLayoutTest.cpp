/*
 * Builds small UI trees, runs one layout pass and compares the resulting rectangles with sizes
 * worked out by hand. Make creates a fresh screen canvas with one layout group and its children, a
 * test then sets the group's public fields, and Lay applies them, so fields must be set before
 * Lay. Cell and Size read the outcome through the shared group reference. The last test builds its
 * own tree, because there the driven rectangle is a sibling and not a child.
 */
#include "ui/layout/InvertPreferSize.h"
#include "ui/layout/ResponsiveGridLayout.h"
#include "ui/layout/ResponsiveHorizontalLayout.h"
#include "ui/layout/ResponsiveVerticalLayout.h"

#include "platform/Ui.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

namespace palomir {
namespace {

class ResponsiveLayout : public EngineFixture {
protected:
    /// A group of `size` at the canvas's top left with `children` children.
    template<class Group>
    Group& Make(glm::vec2 size, int children)
    {
        // A call makes a new canvas and points group at the new object, so Lay, Cell and Size
        // follow the latest Make and an earlier group is no longer measured.
        const Ref<SceneObject> canvas = Canvas::CreateScreen("Screen");
        Group* made = nullptr;
        group = SceneObject::Create("Group", canvas, [&](SceneObject& o) {
            auto& rect = o.AddComponent<UiRect>();
            rect.SetAnchorPoint({0, 1});
            rect.SetSizeDelta(size);
            made = &o.AddComponent<Group>();
        });
        for (int i = 0; i < children; ++i) {
            SceneObject::Create("Child", group, [](SceneObject& o) { o.AddComponent<UiRect>(); });
        }
        return *made;
    }
    void Lay() { Layout::Rebuild(*group->GetComponent<UiRect>()); }
    /// A child's box as (x from the left, y down from the top, width, height).
    glm::vec4 Cell(int i) const
    {
        // The local box has y growing upward, so the distance down from the group's top is its
        // height minus the child's upper edge.
        const Box box = group->Child(i).GetComponent<UiRect>()->LocalBox();
        const float top = group->GetComponent<UiRect>()->Size().y;
        return {box.min.x, top - box.max.y, box.Size().x, box.Size().y};
    }
    glm::vec2 Size() const { return group->GetComponent<UiRect>()->Size(); }

    Ref<SceneObject> group;
};

TEST_F(ResponsiveLayout, AGridSizesItsCellsFromItsWidthAndFitsItsHeight)
{
    // With 3 columns a cell is 300 / 3 = 100 wide and square. Four children need two rows, so the
    // height grows from 10 to 200.
    auto& grid = Make<ResponsiveGridLayout>({300, 10}, 4);
    grid.columns = 3;
    Lay();
    EXPECT_EQ(Cell(0), glm::vec4(0, 0, 100, 100));
    EXPECT_EQ(Cell(2), glm::vec4(200, 0, 100, 100));
    EXPECT_EQ(Cell(3), glm::vec4(0, 100, 100, 100));
    EXPECT_FLOAT_EQ(Size().y, 200.0f);
}

TEST_F(ResponsiveLayout, AGridThatDependsOnItsHeightCentresItsColumns)
{
    // Here the cell side comes from the height: 200 / 2 rows = 100. Three columns take 300 of the
    // 400, and centring leaves 50 on the left.
    auto& grid = Make<ResponsiveGridLayout>({400, 200}, 3);
    grid.columns = 3;
    grid.rows = 2;
    grid.dependHeight = true;
    grid.autoCenter = true;
    grid.autoFitHeight = false;
    Lay();
    EXPECT_EQ(Cell(0), glm::vec4(50, 0, 100, 100));
    EXPECT_EQ(Cell(2), glm::vec4(250, 0, 100, 100));
    EXPECT_FLOAT_EQ(Size().x, 400.0f) << "it does not drive its own size";
}

TEST_F(ResponsiveLayout, ARowSharesItsSpareWidthWithinItsSpacingLimits)
{
    // Children are 50 square, taken from the height. That leaves 400 - 150 = 250 for two gaps, or
    // 125 each, cut to 100, so the third child starts at 2 * (50 + 100) = 300.
    auto& row = Make<ResponsiveHorizontalLayout>({400, 50}, 3);
    row.adaptiveSpacing = true;
    row.minSpacing = 10;
    row.maxSpacing = 100;
    Lay();
    EXPECT_FLOAT_EQ(row.spacing, 100.0f) << "125 is clamped";
    EXPECT_EQ(Cell(0), glm::vec4(0, 0, 50, 50));
    EXPECT_EQ(Cell(2), glm::vec4(300, 0, 50, 50));
}

TEST_F(ResponsiveLayout, AColumnStacksCellsOfItsRatioAndAnEmptyOneKeepsAUnit)
{
    // Ratio 4 makes a cell 200 / 4 = 50 high. The second starts at 50 + 10 = 60 and the column
    // ends at 110.
    auto& column = Make<ResponsiveVerticalLayout>({200, 10}, 2);
    column.cellRatio = 4;
    column.spacing = 10;
    column.autoFitHeight = true;
    Lay();
    EXPECT_EQ(Cell(1), glm::vec4(0, 60, 200, 50));
    EXPECT_FLOAT_EQ(Size().y, 110.0f);

    auto& empty = Make<ResponsiveVerticalLayout>({200, 10}, 0);
    empty.autoFitHeight = true;
    Lay();
    EXPECT_FLOAT_EQ(Size().y, 1.0f);
}

TEST_F(ResponsiveLayout, APreferredSizeIsHandedToAnotherRectangle)
{
    const Ref<SceneObject> canvas = Canvas::CreateScreen("Screen");
    const Ref<SceneObject> target = SceneObject::Create(
        "Target", canvas, [](SceneObject& o) { o.AddComponent<UiRect>().SetSizeDelta({5, 5}); });
    SceneObject::Create("Label", canvas, [&](SceneObject& o) {
        o.AddComponent<UiRect>();
        o.AddComponent<LayoutSize>().SetPreferred({120, 30});
        auto& invert = o.AddComponent<InvertPreferSize>();
        // Just the horizontal target is set, so the width becomes 120 + 16 = 136 while the height
        // of 5 stays.
        invert.horizontalTarget = Ref<UiRect>(target->GetComponent<UiRect>());
        invert.widthSizeOffset = 16;
        invert.horizontalFitMode = ContentFitter::Fit::Min;
    });
    Layout::Rebuild(*canvas->GetComponent<UiRect>());
    EXPECT_EQ(target->GetComponent<UiRect>()->Size(), glm::vec2(136, 5)) << "height untouched";
}

} // namespace
} // namespace palomir
