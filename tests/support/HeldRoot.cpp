/*
 * Creates a GlobalData object whose start-up condition is a component that always answers "not
 * ready".
 */
#include "tests/support/HeldRoot.h"

namespace palomir {
namespace {

class NeverReady : public GlobalData::InitConditionProvider {
public:
    bool IsReady() const override { return false; }
};

} // namespace

Ref<SceneObject> CreateHeldRoot(const std::function<void(GlobalData&)>& fill)
{
    return SceneObject::Create("GlobalData", {}, [&](SceneObject& o) {
        auto& root = o.AddComponent<GlobalData>();
        root.initConditionProvider =
            Ref<GlobalData::InitConditionProvider>(o.AddComponent<NeverReady>());
        // An empty std::function throws when called, so the default argument is skipped here.
        if (fill) {
            fill(root);
        }
    });
}

} // namespace palomir
