/*
 * Builds a small HUD chip and keeps its text at claimed over total gift boxes. Build makes the
 * objects and hands the component its chip and label. OnStart hides the chip until the world's
 * metadata is ready, then either switches the whole holder off or starts the repeating Refresh.
 * Refresh reads both numbers anew on each run, so the counter keeps no tally of its own.
 */
#include "blocklogic/giftbox/GiftboxCounter.h"

#include "blocklogic/data/KeywordDefHolder.h"
#include "blocklogic/giftbox/Giftbox.h"
#include "foundation/commons/Commons.h"
#include "platform/Ui.h"
#include "ui/theme/ThemeParts.h"

#include <fmt/format.h>

namespace palomir {

namespace {

constexpr const char* GIFT = "\xF0\x9F\x8E\x81";
// Anchor and pivot are both the top left corner (0, 1), so the negative y moves the chip down from
// the top edge.
constexpr glm::vec2 CORNER_OFFSET{2 * Theme::STEP, -12 * Theme::STEP};

} // namespace

Ref<GiftboxCounter> GiftboxCounter::Build(Ref<SceneObject> parent)
{
    Ref<SceneObject> holder = ThemeParts::Element("GiftboxCounter", parent);
    holder->GetComponent<UiRect>()->Stretch();
    Ref<SceneObject> chip = ThemeParts::Chip(holder, GIFT, "0/0");
    auto& rect = *chip->GetComponent<UiRect>();
    rect.SetAnchorPoint({0.0f, 1.0f});
    rect.SetPivot({0.0f, 1.0f});
    rect.SetAnchoredPosition(CORNER_OFFSET);
    // Alone under a stretched holder, the chip takes its own height as it takes its width.
    chip->GetComponent<ContentFitter>()->SetFit(Axis::Vertical, ContentFitter::Fit::Preferred);
    auto& counter = holder->AddComponent<GiftboxCounter>();
    counter.panel = chip;
    // The label is looked up by the chip's starting text, so this string and the one passed to
    // Chip must change together.
    if (SceneObject* number = chip->FindChild("0/0")) {
        if (UiText* text = number->GetComponent<UiText>()) {
            counter.counterTxt = Ref<UiText>(*text);
        }
    }
    return Ref<GiftboxCounter>(counter);
}

void GiftboxCounter::OnStart()
{
    if (SceneObject* shown = panel.Get()) {
        shown->SetActive(false);
    }
    Commons::WaitUntilWithTimeout(
        *this, [] { return KeywordDefHolder::IsMetaDataReady(); },
        [this] {
            if (KeywordDefHolder::GetGiftBoxCount() == 0) {
                Owner().SetActive(false);
                return;
            }
            Commons::SetInterval(*this, [this] { Refresh(); }, REFRESH_SECONDS);
        },
        WAIT_SECONDS);
}

void GiftboxCounter::Refresh()
{
    const int total = KeywordDefHolder::GetGiftBoxCount();
    // A negative total leaves the chip as it is, hidden if no earlier run has shown it, and the
    // next tick asks again.
    if (total < 0) {
        return;
    }
    if (SceneObject* shown = panel.Get()) {
        shown->SetActive(true);
    }
    if (UiText* text = counterTxt.Get()) {
        text->SetText(fmt::format("{}/{}", Giftbox::ReceivePos().size(), total));
    }
}

} // namespace palomir
