/*
 * Keeps the texts and meta JSON of the open world in one component, reached through static
 * functions. The first KeyBind adds the component to the world's object, and OnCreate then
 * registers it as the current holder. The getters never create one; without a holder they report
 * that nothing is there.
 */
#include "blocklogic/data/KeywordDefHolder.h"

#include "online/net/JsonHandler.h"
#include "platform/Log.h"
#include "voxel/world/World.h"

#include <nlohmann/json.hpp>

namespace palomir {

namespace {

// Returned by reference because OnCreate and OnDestroy assign to it.
Ref<KeywordDefHolder>& Current()
{
    static Ref<KeywordDefHolder> holder;
    return holder;
}

KeywordDefHolder* Holder()
{
    return Current().Get();
}

} // namespace

Ref<KeywordDefHolder> KeywordDefHolder::Instance()
{
    return Current();
}

void KeywordDefHolder::OnCreate()
{
    Current() = Ref<KeywordDefHolder>(this);
}

void KeywordDefHolder::OnDestroy()
{
    // A holder destroyed after another has registered must not clear the newer one.
    if (Current().Get() == this) {
        Current() = {};
    }
}

void KeywordDefHolder::KeyBind(int key, const std::string& value)
{
    if (!Holder()) {
        World* world = World::Instance();
        if (!world) {
            Log::Warning("A keyword was bound with no world open");
            return;
        }
        world->Owner().AddComponent<KeywordDefHolder>();
    }
    // Fetched again because AddComponent registers the new holder through OnCreate.
    KeywordDefHolder* holder = Holder();
    if (!holder) {
        return;
    }
    // Meta text is not put among the keywords, so it cannot be read back with GetKeyword.
    if (key != META_DATA_KEY) {
        holder->keywords[key] = value;
        return;
    }
    Json parsed;
    std::string error;
    if (!JsonText::Parse(value, parsed, &error) || !parsed.is_object()) {
        // Text that parses but is no object, such as [1], leaves no parse error, so the text
        // itself is logged.
        Log::Warning("The world's meta data is no JSON object and is ignored: {}",
                     error.empty() ? value : error);
        return;
    }
    holder->metaData = std::make_shared<Json>(std::move(parsed));
}

// The pointer leads into the map: binding other keys leaves it valid, while binding the same key
// changes the string behind it.
const std::string* KeywordDefHolder::GetKeyword(int key)
{
    const KeywordDefHolder* holder = Holder();
    if (!holder) {
        return nullptr;
    }
    const auto found = holder->keywords.find(key);
    return found != holder->keywords.end() ? &found->second : nullptr;
}

bool KeywordDefHolder::IsMetaDataReady()
{
    const KeywordDefHolder* holder = Holder();
    return holder && holder->metaData;
}

// The result points into the current meta JSON, which a later valid meta binding replaces, so read
// it at once and do not keep it.
const Json* KeywordDefHolder::GetMetaData(std::initializer_list<std::string_view> keys)
{
    const KeywordDefHolder* holder = Holder();
    if (!holder || !holder->metaData) {
        return nullptr;
    }
    return JsonHandler::SafelyAccess(holder->metaData.get(), keys);
}

int KeywordDefHolder::GetGiftBoxCount()
{
    const KeywordDefHolder* holder = Holder();
    if (!holder || !holder->metaData) {
        return -1;
    }
    const Json* count = GetMetaData({GIFT_BOX_COUNT_KEY});
    // 3 passes, but 3.0 and "3" do not.
    if (!count || !count->is_number_integer()) {
        Log::Warning("The world's meta data has no whole \"{}\"", GIFT_BOX_COUNT_KEY);
        return 0;
    }
    return count->get<int>();
}

} // namespace palomir
