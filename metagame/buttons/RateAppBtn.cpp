#include "metagame/buttons/RateAppBtn.h"

#include "online/review/InAppReview.h"
#include "platform/Ui.h"

namespace palomir {

bool RateAppBtn::IsAllowed()
{
    // Every desktop store this game ships on lets a button ask, with the page to fall back on.
    return true;
}

void RateAppBtn::OnStart()
{
    if (!IsAllowed()) {
        Owner().Destroy();
        return;
    }
    if (Button* button = Owner().GetComponent<Button>()) {
        button->OnClick().Subscribe(*this, [] {
            if (const Ref<InAppReview> review = InAppReview::Instance()) {
                review->RequestReview(true);
            }
        });
    }
}

} // namespace palomir
