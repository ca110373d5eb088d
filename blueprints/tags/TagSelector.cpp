/*
 * Keeps a set of flag switches and their combined value in step. Init builds the rows from a
 * value; a tap then travels from the switch through its TagSelectItem to OnTagSelect, which
 * changes the value, corrects the row and tells the listeners.
 */
#include "blueprints/tags/TagSelector.h"

#include "blueprints/tags/TagSelectItem.h"
#include "platform/Ui.h"
#include "ui/theme/Column.h"

namespace palomir {

Ref<TagSelector> TagSelector::Build(Column& column)
{
    auto& selector = column.Object()->AddComponent<TagSelector>();
    selector.container = column.Object();
    return Ref<TagSelector>(selector);
}

void TagSelector::Init(const Tags& tags, int32_t currentValue)
{
    for (const Ref<TagSelectItem>& item : items) {
        if (TagSelectItem* i = item.Get()) {
            // The whole row: the switch sits inside it, under its label.
            SceneObject* row = &i->Owner();
            // Climbs from the switch to the ancestor directly under the container or this object,
            // so the label goes along with the switch.
            while (row->Parent() && row->Parent() != container.Get() && row->Parent() != &Owner()) {
                row = row->Parent();
            }
            row->SetActive(false);
            row->Destroy();
        }
    }
    items.clear();
    for (const auto& [flag, name] : tags) {
        TagSelectItem* item = nullptr;
        if (container) {
            Column rows(container);
            Ref<Toggle> toggle = rows.Toggle(name, false);
            toggle->Owner().SetName(name + " tag");
            item = &toggle->Owner().AddComponent<TagSelectItem>();
            item->toggle = toggle;
            // Holds a Ref, not the bare pointer, because a later Init destroys the row.
            toggle->OnValueChanged().Subscribe([ref = Ref<TagSelectItem>(*item)](bool) {
                if (TagSelectItem* i = ref.Get()) {
                    i->OnClick();
                }
            });
        } else {
            // Rows that show nothing still keep their flag, so the value can be edited.
            item = &SceneObject::Create(name, Ref<SceneObject>(&Owner()))
                        ->AddComponent<TagSelectItem>();
        }
        item->SetTag(name, *this, flag);
        item->SetState((currentValue & flag) != 0);
        items.emplace_back(*item);
    }
    value = currentValue;
}

void TagSelector::OnTagSelect(TagSelectItem& item)
{
    const int32_t old = value;
    // With value 5, tapping flag 4 leaves 1 and the row off; tapping it again gives 5 and on. For
    // a row of several bits, flag 6 over value 2 gives 4, and the row is on because bit 4 was
    // newly set.
    value = old ^ item.Value();
    item.SetState((item.Value() & ~old) != 0);
    // Raised last, so listeners find the value and the row already updated.
    onValueChange.Raise(value);
}

} // namespace palomir
