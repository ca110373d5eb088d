// The named numbers of a creature built from modules.
#pragma once

#include "actors/modules/ModuleBase.h"

#include <map>
#include <string>

namespace palomir {

/// Named numbers of a creature; it needs nothing and does nothing on its own.
class StatModule : public ModuleBase {
public:
    static constexpr const char* TYPE_NAME = "StatModule";

    std::map<std::string, float> stats;

    std::vector<ModuleType> RequiredModules() const override { return {}; }
    std::string ModuleName() const override { return "Stat Module"; }

protected:
    void OnInit() override {}
};

} // namespace palomir
