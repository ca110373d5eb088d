/*
 * Turns the behaviour names in block types into shared behaviour objects. Game builds the table of
 * factories once. Bind then walks the palette, parses a type's settings text and hands the
 * matching section to one SlotBinder per slot. A SlotBinder finds the factory, runs it on a
 * BehaviourSettings reader and keeps the result for later types with the same name and settings.
 * The first error throws and ends the walk, with the earlier types already set.
 */
#include "blocklogic/function/BlockFunctionBinder.h"

#include "blocklogic/data/DataBlockBehaviours.h"

#include "blocklogic/floor/BackToSpawnPoint.h"
#include "blocklogic/floor/ForceMoveBlock.h"
#include "blocklogic/floor/ForceStopBlock.h"
#include "blocklogic/floor/OpenHintBlock.h"
#include "blocklogic/floor/PreventJump.h"
#include "blocklogic/floor/SlideBlock.h"
#include "blocklogic/function/BehaviourSettings.h"
#include "blocklogic/multicell/DestructTogether.h"
#include "blocklogic/multicell/DoorFunction.h"
#include "blocklogic/multicell/InteractRedirector.h"
#include "blocklogic/signal/BlockSwapFunction.h"
#include "blocklogic/signal/ButtonBlock.h"
#include "blocklogic/signal/OneWaySignalPass.h"
#include "blocklogic/signal/SignalPassBlock.h"
#include "blocklogic/sound/SoundBlock.h"
#include "platform/Json.h"
#include "voxel/palette/BlockPallete.h"
#include "voxel/palette/ContentError.h"

#include <nlohmann/json.hpp>

namespace palomir {

namespace {

/// One kind of behaviour slot: its factories and the assets made so far, shared by key.
template<class T>
class SlotBinder {
public:
    SlotBinder(const std::map<std::string, BlockFunctionBinder::Factory<T>, std::less<>>& table,
               const char* section)
        : table(table), section(section)
    {}

    // An empty name means that the type has no behaviour in this slot and gives null. An unknown
    // name is an error.
    std::shared_ptr<T> Make(const BlockPallete& palette, const BlockType& type,
                            const std::string& name, const Json* settings)
    {
        if (name.empty()) {
            return nullptr;
        }
        const auto factory = table.find(name);
        if (factory == table.end()) {
            throw ContentError(type.blockName, section, "unknown behaviour '" + name + "'");
        }
        // The key is the name, a newline and the dumped settings. An absent section leaves the
        // last part empty, so it does not share an asset with an explicit {}.
        std::string key = name;
        key += '\n';
        key += settings ? settings->dump() : std::string();
        // On a hit the settings are not read again, so a type that shares an asset skips both the
        // factory and the check for unread fields.
        if (const auto made = assets.find(key); made != assets.end()) {
            return made->second;
        }
        // The reader is gone when this call returns, so a factory has to copy out what its
        // behaviour keeps.
        BehaviourSettings reader(palette, type.blockName, section, settings);
        std::shared_ptr<T> asset = factory->second(reader);
        // Runs after the factory, whose reads tell which fields are known, and before the asset is
        // stored.
        reader.CheckAllRead();
        assets.emplace(std::move(key), asset);
        return asset;
    }

private:
    // Refers to the binder's own table, so a SlotBinder must not outlive the binder.
    const std::map<std::string, BlockFunctionBinder::Factory<T>, std::less<>>& table;
    const char* section;
    std::map<std::string, std::shared_ptr<T>> assets;
};

// Also takes the null JSON of a type without settings text, and returns null for it. The result
// points into `all`.
const Json* SectionOf(const Json& all, const char* section)
{
    if (!all.is_object()) {
        return nullptr;
    }
    const auto it = all.find(section);
    return it == all.end() ? nullptr : &*it;
}

BlockFunctionBinder MakeGameBinder()
{
    BlockFunctionBinder binder;
    // Signals and machines.
    binder.AddFunction<ButtonBlock>("ButtonBlock");
    binder.AddFunction<SignalPassBlock>("SignalPassBlock");
    binder.AddFunction<OneWaySignalPass>("OneWaySignalPass");
    binder.AddFunction<BlockSwapFunction>("BlockSwapFunction");
    binder.AddFunction<DoorFunction>("DoorFunction");
    binder.AddFunction<DestructTogether>("DestructTogether");
    binder.AddFunction<InteractRedirector>("InteractRedirector");
    // Floors.
    binder.AddFunction<SlideBlock>("SlideBlock");
    binder.AddFunction<ForceMoveBlock>("ForceMoveBlock");
    binder.AddFunction<ForceStopBlock>("ForceStopBlock");
    binder.AddFunction<PreventJump>("PreventJump");
    binder.AddFunction<BackToSpawnPoint>("BackToSpawnPoint");
    binder.AddFunction<OpenHintBlock>("OpenHintBlock");
    // Sounds.
    binder.AddFunction<SoundBlock>("SoundBlock");
    // Data blocks, courses and decorations.
    DataBlockBehaviours::AddTo(binder);
    return binder;
}

} // namespace

const BlockFunctionBinder& BlockFunctionBinder::Game()
{
    // Built on the first call; the language makes this initialisation run once even with several
    // threads.
    static const BlockFunctionBinder game = MakeGameBinder();
    return game;
}

// Adding a name that is already in the table replaces its factory.
void BlockFunctionBinder::AddFunction(std::string name, Factory<BlockFunction> make)
{
    functions[std::move(name)] = std::move(make);
}

void BlockFunctionBinder::AddInitFunction(std::string name, Factory<BlockInitFunction> make)
{
    initFunctions[std::move(name)] = std::move(make);
}

void BlockFunctionBinder::AddVisual(std::string name, Factory<BlockVisual> make)
{
    visuals[std::move(name)] = std::move(make);
}

void BlockFunctionBinder::Bind(BlockPallete& palette) const
{
    // The shared assets are collected in these locals, so sharing spans the types of one Bind
    // call; a second call would make new assets.
    SlotBinder<BlockFunction> functionSlot(functions, "function");
    SlotBinder<BlockInitFunction> initSlot(initFunctions, "initFunction");
    SlotBinder<BlockVisual> visualSlot(visuals, "visual");
    for (int id = 0; id < palette.Count(); ++id) {
        BlockType* type = palette.GetMutableBlock(id);
        if (!type) {
            continue;
        }
        // Declared inside the loop, so one type's settings cannot carry over to the next.
        Json settings;
        if (!type->behaviourSettings.empty() &&
            !JsonText::Parse(type->behaviourSettings, settings)) {
            throw ContentError(type->blockName, "settings", "is not JSON");
        }
        // A type that names nothing gets null here, which also clears whatever the slot held.
        type->blockFunction =
            functionSlot.Make(palette, *type, type->functionName, SectionOf(settings, "function"));
        type->blockInitFunction = initSlot.Make(palette, *type, type->initFunctionName,
                                                SectionOf(settings, "initFunction"));
        type->blockVisual =
            visualSlot.Make(palette, *type, type->visualName, SectionOf(settings, "visual"));
    }
}

} // namespace palomir
