/*
 * Applies configuration values to the scene through `RemoteConfigLoader`. `RemoteConfigEnable`
 * reads its flag at every enable, while the two test components read once at their start and so do
 * not follow values activated later.
 */
#include "online/config/RemoteConfigSwitches.h"

#include "online/config/RemoteConfigLoader.h"
#include "platform/Ui.h"

namespace palomir {

void RemoteConfigEnable::OnEnable()
{
    if (!RemoteConfigLoader::GetBool(key)) {
        Owner().SetActive(false);
    }
}

void ABTestGameobjectActivator::OnStart()
{
    const int64_t value = RemoteConfigLoader::GetLong(configKey);
    for (const auto& [object, wanted] : gameObjectList) {
        // A listed object that no longer exists is skipped and the rest are still switched.
        if (object) {
            object->SetActive(wanted == value);
        }
    }
}

void ABTestSpriteSwapper::OnStart()
{
    const int64_t value = RemoteConfigLoader::GetLong(configKey);
    UiImage* target = image.Get();
    if (!target) {
        return;
    }
    for (const auto& [wanted, sprite] : spriteList) {
        if (wanted == value) {
            target->SetSprite(sprite);
            return;
        }
    }
}

} // namespace palomir
