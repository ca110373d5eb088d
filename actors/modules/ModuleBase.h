// One part of a creature built from modules.
#pragma once

#include <string>
#include <typeindex>
#include <vector>

namespace palomir {

class ModuleController;

/// A module's exact type with the name its errors use.
struct ModuleType {
    std::type_index id;
    const char* name;

    template<class T>
    static ModuleType Of()
    {
        return {typeid(T), T::TYPE_NAME};
    }
};

/// A plain object configured on a creature's template. It names the modules it needs, which
/// its controller initialises before it; each is initialised once.
class ModuleBase {
public:
    virtual ~ModuleBase() = default;

    virtual std::vector<ModuleType> RequiredModules() const = 0;
    virtual std::string ModuleName() const = 0;

    /// Initialises the required modules first (found by exact type), then this one. Throws
    /// `std::runtime_error` naming both modules when a required one is missing, or when
    /// requirements go round in a circle.
    void Init(ModuleController& controller);
    bool IsInitialized() const { return isInitialized; }

protected:
    virtual void OnInit() = 0;
    ModuleController* Controller() const { return controller; }

private:
    ModuleController* controller = nullptr;
    bool isInitialized = false;
    bool isInitializing = false;
};

/// A module that acts every physics step.
class IUpdatePerform {
public:
    virtual ~IUpdatePerform() = default;
    virtual void Perform() = 0;
};

} // namespace palomir
