#include "blocklogic/floor/OpenHintBlock.h"

#include "actors/movement/NeoMovingModule.h"
#include "actors/player/Player.h"
#include "community/hint/HintButton.h"

namespace palomir {

bool OpenHintBlock::OnStepOn(glm::ivec3, NeoMovingModule& movingModule)
{
    const Player* player = Player::Instance();
    if (!player || player->movingModule.Get() != &movingModule) {
        return false;
    }
    // The hint button shows only in worlds with a course; without it the floor does nothing.
    HintButton* button = HintButton::Instance().Get();
    if (button && button->Owner().ActiveInHierarchy()) {
        button->StartCountdown();
    }
    return true;
}

} // namespace palomir
