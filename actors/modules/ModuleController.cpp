/*
 * Owns the modules and keeps plain pointers to the ones that act per step; a module must therefore
 * stay in the list while it is being stepped.
 */
#include "actors/modules/ModuleController.h"

#include <algorithm>

namespace palomir {

void ModuleController::InitModules()
{
    // Keeps a second call from listing a performer twice; Init itself returns at once for finished
    // modules.
    updatePerformModules.clear();
    for (const auto& module : modules) {
        module->Init(*this);
        if (auto* performer = dynamic_cast<IUpdatePerform*>(module.get())) {
            updatePerformModules.push_back(performer);
        }
    }
}

ModuleBase* ModuleController::GetModule(std::type_index type) const
{
    for (const auto& module : modules) {
        // Through a reference typeid gives the object's real type, so a subclass of the wanted
        // type does not match.
        const ModuleBase& held = *module;
        if (std::type_index(typeid(held)) == type) {
            return module.get();
        }
    }
    return nullptr;
}

bool ModuleController::HasModules(const std::vector<std::type_index>& types) const
{
    return std::all_of(types.begin(), types.end(),
                       [this](std::type_index type) { return HasModule(type); });
}

void ModuleController::AppendModule(std::unique_ptr<ModuleBase> module)
{
    // Added before Init, so that lookups made while it initialises already find it.
    modules.push_back(std::move(module));
    modules.back()->Init(*this);
}

void ModuleController::OnPhysicsStep()
{
    for (IUpdatePerform* performer : updatePerformModules) {
        performer->Perform();
    }
}

} // namespace palomir
