// The fixture of every journey: one game, started before the test and quit after it.
#pragma once

#include "tests/support/GameDriver.h"

#include <gtest/gtest.h>

namespace palomir {

class Journey : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(game.Start()); }
    void TearDown() override { game.Quit(); }

    GameDriver game{PALOMIR_GAME_BINARY};
};

} // namespace palomir
