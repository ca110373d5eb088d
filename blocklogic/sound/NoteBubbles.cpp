#include "blocklogic/sound/NoteBubbles.h"

#include "platform/Ui.h"
#include "ui/theme/Icons.h"
#include "ui/theme/ThemeParts.h"
#include "ui/widgets/BubbleFXIcon.h"

namespace palomir {

namespace {

constexpr glm::vec2 SHEET{48.0f, 48.0f};
// A note half a block tall.
constexpr float SHEET_UNIT = 0.5f / 48.0f;
constexpr float NOTE_SIZE = 40.0f;
constexpr int FIRST_NOTES = 4;
constexpr int MOST_NOTES = 32;

void BuildNote(SceneObject& o)
{
    o.SetName("Note bubble");
    o.AddComponent<Canvas>().SetWorldSpace(SHEET, SHEET_UNIT);
    Ref<SceneObject> note =
        ThemeParts::WorldText(Ref<SceneObject>(&o), Icons::MUSIC_NOTE, NOTE_SIZE);
    note->GetComponent<UiRect>()->Stretch();
    o.AddComponent<BubbleFXIcon>();
}

struct Notes {
    Pool<BubbleFXIcon> pool;
    /// A copy made with the pool; gone once its scene is.
    Ref<BubbleFXIcon> first;
};

Notes& State()
{
    static Notes notes;
    return notes;
}

} // namespace

void NoteBubbles::Prepare()
{
    Notes& notes = State();
    // The copies go with their scene; a new scene starts a new pool.
    if (notes.first) {
        return;
    }
    notes.pool.Init(BuildNote, FIRST_NOTES, MOST_NOTES, false, true);
    notes.first = Ref<BubbleFXIcon>(notes.pool.Get());
    if (BubbleFXIcon* first = notes.first.Get()) {
        notes.pool.Return(*first);
    }
}

void NoteBubbles::Raise(glm::vec3 from)
{
    Prepare();
    if (BubbleFXIcon* bubble = State().pool.Get()) {
        bubble->Init(from, from + glm::vec3(0.0f, RISE, 0.0f), Ease::CubicOut, SECONDS);
    }
}

} // namespace palomir
