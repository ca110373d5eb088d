/*
 * When the component starts, it ties the button's clicks to an interstitial request with an empty
 * argument.
 */
#include "metagame/buttons/InterButton.h"

#include "online/services/ServiceManager.h"
#include "platform/Ui.h"

namespace palomir {

void InterButton::OnStart()
{
    if (Button* button = Owner().GetComponent<Button>()) {
        button->OnClick().Subscribe(*this, [] { ServiceManager::ShowInter({}); });
    }
}

} // namespace palomir
