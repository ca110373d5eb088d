/*
 * Builds the gems dialog with its PurchaseScene component, links the two and leaves the dialog
 * hidden. The buttons call the component through a Ref they check first, and Open shows the popup
 * the component keeps.
 */
#include "storage/home/PurchaseView.h"

#include "platform/Ui.h"
#include "storage/home/PurchaseScene.h"
#include "ui/popups/GlobalUI.h"
#include "ui/theme/ButtonSpec.h"
#include "ui/theme/Column.h"
#include "ui/theme/Dialog.h"
#include "ui/theme/Emoji.h"
#include "ui/theme/Popup.h"
#include "ui/theme/Theme.h"

namespace palomir {

Ref<PurchaseScene> PurchaseView::Build(Ref<SceneObject> canvas)
{
    Ref<PurchaseScene> screen;
    Ref<Popup> popup = Dialog(canvas, "Free gems", [&](Column& body) {
        body.Label(Emoji::GEM, {.centred = true, .size = Theme::TEXT_HEADLINE * 1.5f});
        Ref<UiText> pack = body.Label("", {.centred = true, .size = Theme::TEXT_TITLE});
        body.Label("Watch a short ad for 5 gems, up to five times a day.",
                   {.soft = true, .centred = true});
        auto& scene = body.Object()->AddComponent<PurchaseScene>();
        // Set before the buttons are made, because their callbacks copy this Ref; a copy taken
        // earlier would stay empty and the clicks would do nothing.
        screen = Ref<PurchaseScene>(scene);
        scene.adsPackName = pack;
        scene.getFreeButton = body.Button(Primary("Today's 5 gems, free", [screen] {
            if (screen) {
                screen->GotFree();
            }
        }));
        scene.watchAdsButton = body.Button(Cost("Watch an ad for 5 gems", [screen] {
            if (screen) {
                screen->WatchAds();
            }
        }));
    });
    // The popup is known only once Dialog returns, so it is linked here; Open does nothing without
    // it.
    screen->popup = popup;
    popup->Owner().SetActive(false);
    if (const Ref<GlobalUI> registry = GlobalUI::Instance()) {
        registry->Register(POPUP_NAME, Ref<SceneObject>(popup->Owner()));
    }
    return screen;
}

void PurchaseView::Open(const Ref<PurchaseScene>& screen)
{
    if (PurchaseScene* scene = screen.Get(); scene && scene->popup) {
        scene->popup->Show();
        // Refreshed at each opening, since the day may have changed since the labels were last
        // written.
        scene->UpdateView();
    }
}

} // namespace palomir
