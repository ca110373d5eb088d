#include "blocklogic/floor/OpenHintBlock.h"

#include "actors/movement/NeoMovingModule.h"
#include "actors/player/Player.h"

namespace palomir {

bool OpenHintBlock::OnStepOn(glm::ivec3, NeoMovingModule& movingModule)
{
    const Player* player = Player::Instance();
    if (!player || player->movingModule.Get() != &movingModule) {
        return false;
    }
    // TODO: start the event world's hint countdown (HintButton.StartCountdown on its one
    // instance) once the event world's paid hints land; with the button absent or hidden,
    // do nothing.
    return true;
}

} // namespace palomir
