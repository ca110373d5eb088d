// Worlds visited one after another, for the blocks whose records are kept a world each.
#pragma once

#include "foundation/settings/DataFolder.h"
#include "storage/world/WorldState.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempFolder.h"

namespace palomir {

/// A data folder of the test's own, with world 7 made current as a visit makes it. `Forget`
/// drops what the block tested has read of the current world's records: at each visit, and at
/// the end.
class VisitedWorldsFixture : public EngineFixture {
protected:
    static constexpr int FIRST_WORLD = 7;

    void SetUp() override
    {
        EngineFixture::SetUp();
        DataFolder::SetPath(folder.String());
        Enter(FIRST_WORLD);
    }
    void TearDown() override
    {
        WorldState::ResetForTests();
        Forget();
        EngineFixture::TearDown();
    }
    /// Makes a world current as a visit does, its records read afresh.
    void Enter(int worldId)
    {
        WorldState::SetCurrent({worldId, true, 10, {}}, nullptr);
        Forget();
    }
    virtual void Forget() = 0;

    TempFolder folder{"visits"};
};

} // namespace palomir
