// Gives the palette's block types the behaviours their content names.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace palomir {

class BehaviourSettings;
class BlockFunction;
class BlockInitFunction;
class BlockPallete;
class BlockVisual;

/// A table of behaviour kinds by the names content uses in "function", "initFunction" and
/// "visual". Binding makes one asset for each distinct (name, settings) and shares it between
/// every block type that names the same, so a behaviour never holds per-type state. A name the
/// table does not know, or settings it cannot read, throws `ContentError`.
class BlockFunctionBinder {
public:
    template<class T>
    using Factory = std::function<std::shared_ptr<T>(BehaviourSettings&)>;

    /// Every behaviour the game has.
    static const BlockFunctionBinder& Game();

    void AddFunction(std::string name, Factory<BlockFunction> make);
    void AddInitFunction(std::string name, Factory<BlockInitFunction> make);
    void AddVisual(std::string name, Factory<BlockVisual> make);
    /// A behaviour made from its settings: `T(BehaviourSettings&)`.
    template<class T>
    void AddFunction(std::string name)
    {
        AddFunction(std::move(name), [](BehaviourSettings& s) { return std::make_shared<T>(s); });
    }
    /// Sets `blockFunction`, `blockInitFunction` and `blockVisual` of every type that names
    /// one. Call once, after loading and before the palette is shared.
    void Bind(BlockPallete& palette) const;

private:
    std::map<std::string, Factory<BlockFunction>, std::less<>> functions;
    std::map<std::string, Factory<BlockInitFunction>, std::less<>> initFunctions;
    std::map<std::string, Factory<BlockVisual>, std::less<>> visuals;
};

} // namespace palomir
