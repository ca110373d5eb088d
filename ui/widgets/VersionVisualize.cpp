/*
 * Writes the version once, at start, and does nothing when no text is set.
 */
#include "ui/widgets/VersionVisualize.h"

#include "foundation/commons/AppData.h"
#include "platform/Ui.h"

namespace palomir {

void VersionVisualize::OnStart()
{
    if (UiText* text = versionText.Get()) {
        text->SetText("v" + std::string(AppData::VersionText()));
    }
}

} // namespace palomir
