/*
 * Chooses between two spawning schemes when the component starts, with the event world tested
 * first. In the event world, passes on a timer put runners on hint cells near the player and top
 * up a list, which caps how many live at once. In another world that allows visitors, each pass
 * turns the visit count into a batch size and gives each bot its own delayed call; these bots are
 * not tracked. Both schemes hold their first pass until the world is ready.
 */
#include "actors/bots/ServerConnection.h"

#include "community/event/EventWorldBtn.h"

#include "actors/player/Player.h"
#include "foundation/commons/Commons.h"
#include "foundation/math/CommonMath.h"
#include "platform/Random.h"
#include "storage/world/WorldRule.h"
#include "storage/world/WorldState.h"
#include "storage/worlds/WorldModel.h"
#include "voxel/world/World.h"

#include <algorithm>

namespace palomir {

namespace {

/// Visit counts from which a pass brings more bots, with the count it brings.
constexpr struct {
    // Rows must run from the highest count down, because BotCountFor takes the first one that
    // fits.
    int visits;
    int bots;
} BOTS_BY_VISITS[] = {
    {10000, 20}, {8000, 10}, {1000, 5}, {500, 4}, {200, 3}, {ServerConnection::MIN_VISITS, 2},
};
/// A visitor wanders one time in six.
constexpr int VISITOR_KINDS = 6;
constexpr int PLACE_MIN = -10;
constexpr int PLACE_MAX = 9;

} // namespace

void ServerConnection::InstructFind::Execute()
{
    // Clearing first lets one finder be run again; with no map the result is simply empty.
    keys.clear();
    if (!instructionMap) {
        return;
    }
    for (const auto& [key, offset] : *instructionMap) {
        const glm::vec3 d(key - playerPos);
        // The bound itself is outside: with a limit of 100, an offset of (6, 8, 0) gives 100 and
        // is left out, while (6, 7, 0) gives 85 and is kept.
        if (d.x * d.x + d.y * d.y + d.z * d.z < minSqrDistance) {
            keys.push_back(key);
        }
    }
}

int ServerConnection::BotCountFor(int visitedCount)
{
    for (const auto& step : BOTS_BY_VISITS) {
        // For example, 999 visits fail the first three rows, pass 500 and bring 4 bots; 99 visits
        // pass none and bring 0.
        if (visitedCount >= step.visits) {
            return step.bots;
        }
    }
    return 0;
}

bool ServerConnection::IsEventWorld()
{
    // The event button fetched the record of the world that "event_world_id" names.
    return EventWorldBtn::IsCurrentWorldEvent();
}

bool ServerConnection::AllowsVisitors()
{
    const WorldState::RecordPtr& record = WorldState::WorldModelData();
    const WorldRule* rule = WorldState::CurrentRule();
    if (!record || !record->IsShare) {
        return false;
    }
    return !rule || rule->GetPermission(WorldRuleFlags::BotSpawn, false);
}

void ServerConnection::OnStart()
{
    if (IsEventWorld()) {
        WorldEventHandle();
        return;
    }
    if (!AllowsVisitors()) {
        return;
    }
    Commons::WaitUntil(*this, [] { return World::IsWorldReady(); }, [this] { Respawn(); });
    Commons::SetIntervalUnscaledTime(*this, [this] { Respawn(); }, RESPAWN_SECONDS);
}

void ServerConnection::WorldEventHandle()
{
    Commons::WaitUntil(
        *this, [] { return World::IsWorldReady(); },
        [this] {
            // The 5 seconds count from the moment the world is ready. The first pass then runs at
            // once, and later ones every 3 seconds.
            Commons::SetTimeout(*this, EVENT_START_SECONDS, [this] {
                Commons::SetIntervalCallFirst(
                    *this, [this] { IntelligentBotSpawn(); }, EVENT_PASS_SECONDS);
            });
        });
}

void ServerConnection::Respawn()
{
    // The record is read afresh on each pass, so the batch follows the current visit count and
    // permission setting.
    const WorldState::RecordPtr& record = WorldState::WorldModelData();
    if (!record || record->WorldSetting == WorldPermissionSetting::All) {
        return;
    }
    const int n = BotCountFor(record->VisitedCount);
    Random& random = Random::Global();
    for (int i = 0; i < n; ++i) {
        // Delays run from 0 to 39 seconds, shorter than the 100 between timed passes, so one timed
        // batch is due before the next begins.
        const auto delay = static_cast<float>(random.Range(0, SPAWN_DELAY_LIMIT));
        Commons::SetTimeoutUnscaledTime(*this, [this] { SpawnVisitor(); }, delay);
    }
}

void ServerConnection::SpawnVisitor()
{
    Random& random = Random::Global();
    const bool visiting = random.Range(0, VISITOR_KINDS) == 0;
    const SceneObject::Template& kind = visiting ? npc : dumbNPC;
    if (!kind) {
        return;
    }
    const glm::vec3 place(static_cast<float>(random.Range(PLACE_MIN, PLACE_MAX + 1)), 0.0f,
                          static_cast<float>(random.Range(PLACE_MIN, PLACE_MAX + 1)));
    // Provisional: each kind moves itself to its starting place when it starts.
    Ref<SceneObject> bot = SceneObject::Instantiate(kind, {}, visiting ? "ChillingBot" : "DumbBot");
    bot->GetTransform().SetPosition(place);
}

glm::vec3 ServerConnection::RunnerStart(glm::ivec3 hintCell)
{
    // A hint block is mostly a block of the course's floor: a runner put into it would drop
    // through the course, so it starts standing on it.
    const bool solid = World::CheckForVoxel(hintCell);
    return glm::vec3(hintCell + glm::ivec3(0, solid ? 1 : 0, 0));
}

void ServerConnection::IntelligentBotSpawn()
{
    // Destroyed runners must go before the size is compared, or they would go on using up places.
    std::erase_if(bots, [](const Ref<SceneObject>& bot) { return !bot; });
    if (static_cast<int>(bots.size()) >= maxBotCount || !intelligentNPC) {
        return;
    }
    const Player* player = Player::Instance();
    if (!player) {
        return;
    }
    InstructFind find;
    find.instructionMap = &HintInstructions::All();
    find.playerPos = CommonMath::FloorToInt(player->GetTransform().Position());
    find.minSqrDistance = INSTRUCTION_SQR_RADIUS;
    find.Execute();
    if (find.keys.empty()) {
        return;
    }
    Random& random = Random::Global();
    // The limit shrinks with each runner added while i grows, so the two meet halfway. With a
    // maximum of 10 and none alive, passes bring the total to 5, 8, 9 and then 10.
    for (int i = 0; i < maxBotCount - static_cast<int>(bots.size()); ++i) {
        // Keys are drawn independently, so two runners may start on the same hint.
        const glm::ivec3 key =
            find.keys[static_cast<size_t>(random.Range(0, static_cast<int>(find.keys.size())))];
        Ref<SceneObject> bot = SceneObject::Instantiate(intelligentNPC, {}, "IntelligentBot");
        bot->GetTransform().SetPosition(RunnerStart(key));
        bots.push_back(bot);
    }
}

} // namespace palomir
