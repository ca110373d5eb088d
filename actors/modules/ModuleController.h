// The modules of one creature.
#pragma once

#include "actors/modules/ModuleBase.h"
#include "platform/Scene.h"

#include <memory>
#include <typeindex>
#include <vector>

namespace palomir {

/// Holds a creature's modules, initialises them in dependency order and runs those that act
/// every physics step.
class ModuleController : public Component {
public:
    /// Configured on the template.
    std::vector<std::unique_ptr<ModuleBase>> modules;

    /// Initialises every module in list order; each one that acts per step joins the step list
    /// right after. A failing module throws and stops the loop: later ones stay uninitialised.
    void InitModules();
    /// The first module of exactly this type, or nullptr.
    ModuleBase* GetModule(std::type_index type) const;
    bool HasModule(std::type_index type) const { return GetModule(type) != nullptr; }
    /// Every listed type is present; true for none.
    bool HasModules(const std::vector<std::type_index>& types) const;
    /// The first module that is a T, subclasses included, or nullptr.
    template<class T>
    T* GetModule() const
    {
        for (const auto& module : modules) {
            if (auto* found = dynamic_cast<T*>(module.get())) {
                return found;
            }
        }
        return nullptr;
    }
    template<class T>
    bool HasModule() const
    {
        return GetModule<T>() != nullptr;
    }
    /// Adds a module at the end and initialises it; it does not join the step list.
    void AppendModule(std::unique_ptr<ModuleBase> module);

    const std::vector<IUpdatePerform*>& UpdatePerformModules() const
    {
        return updatePerformModules;
    }

protected:
    void OnPhysicsStep() override;

private:
    std::vector<IUpdatePerform*> updatePerformModules;
};

} // namespace palomir
