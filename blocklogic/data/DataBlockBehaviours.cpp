/*
 * Registers with the binder, by name, the factories for the behaviours, init functions and visuals
 * of data blocks and decorations. Types without settings go through the two small templates, while
 * the others get a lambda that reads its settings or attaches a model template. Two entries work
 * as a pair: CommonDataBinder takes the typed text and hands it to the block type's init function,
 * such as KeywordDefinition, to be turned into bytes.
 */
#include "blocklogic/data/DataBlockBehaviours.h"

#include "blocklogic/checkpoint/BackToCheckpoint.h"
#include "blocklogic/checkpoint/Checkpoint.h"
#include "blocklogic/checkpoint/ResetCheckpoint.h"
#include "blocklogic/data/CommonDataBinder.h"
#include "blocklogic/data/KeywordDefinition.h"
#include "blocklogic/decoration/AnyVisual.h"
#include "blocklogic/decoration/DecorationModels.h"
#include "blocklogic/decoration/FishTankVisual.h"
#include "blocklogic/decoration/SignVisual.h"
#include "blocklogic/function/BehaviourSettings.h"
#include "blocklogic/function/BlockFunctionBinder.h"
#include "blocklogic/giftbox/Giftbox.h"
#include "blocklogic/giftbox/GiftboxVisual.h"
#include "blocklogic/progress/ProgressMilestoneFunction.h"
#include "blocklogic/sign/HintFunction.h"
#include "blocklogic/sign/SignFunction.h"
#include "blocklogic/timer/TimerMilestone.h"
#include "community/hint/HintInstance.h"
#include "community/hint/HintVisual.h"

#include <array>
#include <memory>
#include <string_view>

namespace palomir {

namespace {

// Ignores the settings and makes a new T on each call. T needs a default constructor, and its
// pointer must convert to the one a BlockFunction factory returns, or the registration does not
// compile.
template<class T>
BlockFunctionBinder::Factory<BlockFunction> Plain()
{
    return [](BehaviourSettings&) { return std::make_shared<T>(); };
}

// The same for init functions; it is separate because the factory's return type differs.
template<class T>
BlockFunctionBinder::Factory<BlockInitFunction> PlainBinding()
{
    return [](BehaviourSettings&) { return std::make_shared<T>(); };
}

} // namespace

// The names are plain strings, so renaming a class does not change the name it is registered
// under.
void DataBlockBehaviours::AddTo(BlockFunctionBinder& binder)
{
    binder.AddFunction("CommonDataBinder", Plain<CommonDataBinder>());
    binder.AddFunction("SignFunction", Plain<SignFunction>());
    binder.AddFunction("HintFunction", Plain<HintFunction>());
    binder.AddFunction("Checkpoint", Plain<Checkpoint>());
    binder.AddFunction("ResetCheckpoint", Plain<ResetCheckpoint>());
    binder.AddFunction("BackToCheckpoint", Plain<BackToCheckpoint>());
    binder.AddFunction("Giftbox", Plain<Giftbox>());
    binder.AddFunction("TimerMilestone", [](BehaviourSettings& s) {
        auto pad = std::make_shared<TimerMilestone>();
        // Both flags are false when the settings do not give them.
        pad->isEndTimer = s.Bool("isEndTimer", false);
        pad->isHigherBetter = s.Bool("isHigherBetter", false);
        return pad;
    });
    binder.AddInitFunction("KeywordDefinition", PlainBinding<KeywordDefinition>());
    binder.AddInitFunction("ProgressMilestoneFunction", PlainBinding<ProgressMilestoneFunction>());
    binder.AddVisual("SignVisual", [](BehaviourSettings& s) {
        auto visual = std::make_shared<SignVisual>();
        // The visual's own initial position is passed as the fallback, so the default stays
        // defined in one place, its class.
        visual->position = s.Vec3("position", visual->position);
        visual->labelTemplate = DecorationModels::SignLabel();
        return visual;
    });
    binder.AddVisual("HintVisual", [](BehaviourSettings&) {
        auto visual = std::make_shared<HintVisual>();
        // HintArrow runs this callback on the outer object once the arrow is built beneath it, so
        // HintInstance is added when its model already exists. The gift lid and fish tank
        // templates add their behaviours themselves and need no callback.
        visual->arrowTemplate =
            DecorationModels::HintArrow([](SceneObject& o) { o.AddComponent<HintInstance>(); });
        return visual;
    });
    binder.AddVisual("GiftboxVisual", [](BehaviourSettings&) {
        auto visual = std::make_shared<GiftboxVisual>();
        visual->objectTemplate = DecorationModels::GiftLid();
        return visual;
    });
    binder.AddVisual("FishTankVisual", [](BehaviourSettings&) {
        auto visual = std::make_shared<FishTankVisual>();
        visual->fishTank = DecorationModels::FishTank();
        return visual;
    });
    binder.AddVisual("AnyVisual", [](BehaviourSettings& s) {
        // The models a plain decoration may show, by the name content gives.
        static constexpr std::array<std::string_view, 1> MODELS{"Screen"};
        auto visual = std::make_shared<AnyVisual>();
        visual->position = s.Vec3("position", visual->position);
        s.Choice("model", MODELS, 0); // the screen is the only one yet
        // The template is the screen whatever Choice returns. A second entry in MODELS would also
        // need that result to pick the template.
        visual->modelTemplate = DecorationModels::Screen();
        return visual;
    });
}

} // namespace palomir
