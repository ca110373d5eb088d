/*
 * Lets the local player open a gift box once per world cell and remembers the claim on disk.
 * Interact either opens the editor, while the authoring key is held, or checks the claim, reads
 * the gift from the cell's bytes, grants it and records the cell. Claims are kept in a few
 * compressed files, each shared by several worlds, and the current world's cells are cached in
 * memory. That cache is not tied to a world id, so ResetCacheData has to be called when the world
 * changes.
 */
#include "blocklogic/giftbox/Giftbox.h"

#include "actors/animation/CharacterAnimator.h"
#include "actors/player/Player.h"
#include "blocklogic/data/AuthoringKey.h"
#include "blocklogic/data/BlockMeta.h"
#include "blocklogic/function/BlockEdits.h"
#include "blocklogic/giftbox/GiftData.h"
#include "blocklogic/giftbox/GiftInputPopup.h"
#include "community/event/EventWorldBtn.h"
#include "community/event/EventWorldView.h"
#include "foundation/codecs/ByteEncoder.h"
#include "foundation/codecs/NrbfBinding.h"
#include "foundation/commons/Commons.h"
#include "foundation/files/AssetCollection.h"
#include "foundation/math/CommonMath.h"
#include "foundation/root/GlobalData.h"
#include "metagame/products/ProductInfo.h"
#include "metagame/products/ProductProvider.h"
#include "online/config/RemoteConfigLoader.h"
#include "online/player/CurrencyData.h"
#include "online/player/SharedInventory.h"
#include "online/services/ServiceManager.h"
#include "platform/Log.h"
#include "platform/Nrbf.h"
#include "storage/world/WorldState.h"
#include "storage/worlds/WorldModel.h"
#include "ui/currency/CurrencyItem.h"
#include "ui/notice/StackedNoticeController.h"
#include "ui/popups/GlobalUI.h"
#include "ui/reward/ReceiveOverlayController.h"
#include "voxel/palette/InventoryItems.h"
#include "voxel/world/World.h"

#include <algorithm>
#include <optional>

namespace palomir {

namespace {

constexpr const char* PROGRESS_FOLDER = "Progress/";
// Part of the file naming: with another count, worlds would look for their stored claims in other
// files.
constexpr int FILES = 4;
// These two are matched against a product provider's FeatureId.
constexpr int MOUNT_FEATURE = 1;
constexpr int COSTUME_FEATURE = 2;
// The reward overlay shows pictures as text: one for each kind of item.
constexpr const char* BLOCK_PICTURE = "\xF0\x9F\x93\xA6";   // a parcel
constexpr const char* MOUNT_PICTURE = "\xF0\x9F\x90\x8E";   // a horse
constexpr const char* COSTUME_PICTURE = "\xF0\x9F\x91\x95"; // a shirt

// No value means not loaded yet, while an empty list means loaded with no claims.
std::optional<std::vector<glm::ivec3>>& Cached()
{
    static std::optional<std::vector<glm::ivec3>> claimed;
    return claimed;
}

// Gives 0 when no world record is set, and claims are then looked up and stored under 0.
int32_t WorldId()
{
    const auto& record = WorldState::WorldModelData();
    return record ? record->Id : 0;
}

// The class descriptions of the claim file, shared by WriteClaims and ReadClaims so that both use
// the same layout.
struct ClaimClasses {
    std::shared_ptr<const NrbfClass> cell;
    std::shared_ptr<const NrbfClass> cellList;
    std::shared_ptr<const NrbfClass> pair;
    std::shared_ptr<const NrbfClass> pairList;
    std::vector<std::shared_ptr<const NrbfClass>> listed;
};

// The stored class and member names are in players' files: never rename them.
const ClaimClasses& Classes()
{
    static const ClaimClasses classes = [] {
        using P = NrbfPrimitive;
        ClaimClasses c;
        c.cell = std::make_shared<NrbfClass>(NrbfClass{"Palomir.Int3",
                                                       NRBF_GAME_LIBRARY,
                                                       {{"x", NrbfType::Of(P::Int32)},
                                                        {"y", NrbfType::Of(P::Int32)},
                                                        {"z", NrbfType::Of(P::Int32)}},
                                                       true});
        // Built from the inside out, because each class needs the type of the one before: cell,
        // list of cells, pair of world id and list, list of pairs.
        c.cellList = Nrbf::ListClass(c.cell->AsType(), NrbfGameTypeName(c.cell->name));
        c.pair =
            NrbfValueKeyPairClass(NrbfType::Of(P::Int32), Nrbf::SystemTypeName("System.Int32"),
                                  c.cellList->AsType(), Nrbf::SystemTypeName(c.cellList->name));
        c.pairList = Nrbf::ListClass(c.pair->AsType(), NrbfGameTypeName(c.pair->name));
        // The set of classes that ReadClaims passes to the reader.
        c.listed = {c.pairList, c.pair, c.cellList, c.cell};
        return c;
    }();
    return classes;
}

/// The file's claims; none when it is missing or unreadable.
std::optional<Giftbox::Claims> LoadClaims()
{
    const auto blob = AssetCollection::LoadBinary(PROGRESS_FOLDER, Giftbox::GiftboxDataFileName());
    if (!blob) {
        return std::nullopt;
    }
    try {
        const auto payload = ByteEncoder::Decompress(*blob);
        if (payload) {
            // ReadClaims reports its own format errors and returns none. That case and a failed
            // decompression both go on to the warning that names the file.
            if (auto claims = Giftbox::ReadClaims(*payload)) {
                return claims;
            }
        }
    } catch (const std::exception& error) {
        Log::Warning("{}", error.what());
    }
    Log::Warning("The claimed gift box file {} is damaged", Giftbox::GiftboxDataFileName());
    return std::nullopt;
}

// Asks the first provider with this feature id and looks no further. Null covers a missing root
// and a missing provider too.
ProductInfo* FindProduct(int featureId, int id)
{
    const Ref<GlobalData> root = GlobalData::Instance();
    if (!root) {
        return nullptr;
    }
    for (const auto& provider : root->ProductProviders()) {
        if (provider && provider->FeatureId() == featureId) {
            return (*provider)[id];
        }
    }
    return nullptr;
}

/// Grants one item; false when its id names nothing of its kind.
bool GrantItem(const GiftData::Item& item, std::vector<ReceiveOverlayController::Reward>& shown)
{
    // The kind is a raw byte from the cell and may match no enumerator; such a value leaves the
    // switch and counts as handled.
    switch (static_cast<GiftData::Kind>(item.kind)) {
    case GiftData::Kind::CostumePart:
    // Costumes and mounts share one path and differ in the provider asked and the picture shown.
    // The item's count is not used here.
    case GiftData::Kind::Mount: {
        const bool costume = item.kind == static_cast<uint8_t>(GiftData::Kind::CostumePart);
        ProductInfo* product = FindProduct(costume ? COSTUME_FEATURE : MOUNT_FEATURE, item.id);
        if (!product) {
            return false;
        }
        product->Purchase();
        shown.emplace_back(costume ? COSTUME_PICTURE : MOUNT_PICTURE, "x1");
        return true;
    }
    case GiftData::Kind::Block:
        // Zero and negative ids are refused before the lookup.
        if (item.id <= 0 || !InventoryItems::Find(item.id)) {
            return false;
        }
        SharedInventory::UpdateSharedItemCount(item.id, item.count);
        shown.emplace_back(BLOCK_PICTURE, "x" + std::to_string(item.count));
        return true;
    }
    return true; // other kinds are not gifts of this version
}

} // namespace

// Claims of world 7 with the cell (1, 2, 3) become a list with one pair: "Key" is 7 and "Value" is
// a list holding one cell object.
std::vector<uint8_t> Giftbox::WriteClaims(const Claims& claims)
{
    const ClaimClasses& c = Classes();
    auto records = NrbfArray::Make(c.pair->AsType());
    for (const auto& [worldId, cells] : claims) {
        auto list = NrbfArray::Make(c.cell->AsType());
        for (const glm::ivec3& cell : cells) {
            auto object = NrbfObject::Make(c.cell);
            // The values follow the member order of the cell class: x, y, z.
            object->values = {cell.x, cell.y, cell.z};
            list->elements.emplace_back(std::move(object));
        }
        auto pair = NrbfObject::Make(c.pair);
        pair->Get("Key") = worldId;
        pair->Get("Value") = Nrbf::MakeList(c.cellList, list);
        records->elements.emplace_back(std::move(pair));
    }
    return Nrbf::Write(Nrbf::MakeList(c.pairList, records));
}

// The reverse of WriteClaims, keeping the order of worlds and cells. A format error gives none for
// the whole file, not the part read so far.
std::optional<Giftbox::Claims> Giftbox::ReadClaims(std::span<const uint8_t> bytes)
{
    try {
        const NrbfValue graph = Nrbf::Read(bytes, Classes().listed);
        Claims claims;
        for (const NrbfValue& item : Nrbf::ListItems(graph)) {
            const auto* pair = std::get_if<NrbfObjectPtr>(&item);
            // Null entries are passed over instead of failing the file.
            if (!pair || !*pair) {
                continue;
            }
            std::vector<glm::ivec3> cells;
            const NrbfValue& value = (*pair)->Get("Value");
            // A pair with a null list is kept as a world without claims.
            if (!std::holds_alternative<std::nullptr_t>(value)) {
                for (const NrbfValue& cell : Nrbf::ListItems(value)) {
                    if (const auto* c = std::get_if<NrbfObjectPtr>(&cell); c && *c) {
                        cells.emplace_back((*c)->As<int32_t>("x"), (*c)->As<int32_t>("y"),
                                           (*c)->As<int32_t>("z"));
                    }
                }
            }
            claims.emplace_back((*pair)->As<int32_t>("Key"), std::move(cells));
        }
        return claims;
    } catch (const NrbfError& error) {
        Log::Warning("{}", error.what());
        return std::nullopt;
    }
}

// Worlds 6 and 10 both use giftbox_2.dat, which is why the claims inside are stored with their
// world id.
std::string Giftbox::GiftboxDataFileName()
{
    // The remainder keeps the sign of a negative id, so device-made worlds get files of their own.
    return "giftbox_" + std::to_string(WorldId() % FILES) + ".dat";
}

// Loads the current world's claims on first use and afterwards answers from memory. The reference
// points into the cache, so it must not be kept across ResetCacheData.
const std::vector<glm::ivec3>& Giftbox::ReceivePos()
{
    auto& cached = Cached();
    if (!cached) {
        // Set before the file is read, so a missing or damaged file is remembered as no claims and
        // not read again at every call.
        cached.emplace();
        if (const auto claims = LoadClaims()) {
            const int32_t id = WorldId();
            const auto record = std::find_if(claims->begin(), claims->end(),
                                             [id](const auto& r) { return r.first == id; });
            if (record != claims->end()) {
                *cached = record->second;
            }
        }
    }
    return *cached;
}

bool Giftbox::CanReceive(glm::ivec3 pos)
{
    const auto& claimed = ReceivePos();
    return std::find(claimed.begin(), claimed.end(), pos) == claimed.end();
}

// Does not look for duplicates; Interact asks CanReceive first.
void Giftbox::AddReceivePos(glm::ivec3 pos)
{
    // Starts from the whole file, not from the cache, because saving must keep the records of the
    // other worlds in it.
    Claims claims = LoadClaims().value_or(Claims{});
    const int32_t id = WorldId();
    auto record =
        std::find_if(claims.begin(), claims.end(), [id](const auto& r) { return r.first == id; });
    if (record == claims.end()) {
        claims.emplace_back(id, std::vector<glm::ivec3>{});
        // emplace_back may move the elements, so the iterator is taken again.
        record = claims.end() - 1;
    }
    record->second.push_back(pos);
    AssetCollection::SaveBinary(PROGRESS_FOLDER, GiftboxDataFileName(),
                                ByteEncoder::Compress(WriteClaims(claims)));
    // A cache that is not loaded stays so, and the next ReceivePos finds the new cell in the saved
    // file.
    if (auto& cached = Cached()) {
        cached->push_back(pos);
    }
}

void Giftbox::ResetCacheData()
{
    Cached().reset();
}

// One event for all boxes, raised with the cell after its claim has been stored.
Event<glm::ivec3>& Giftbox::OnReceive()
{
    static Event<glm::ivec3> event;
    return event;
}

// Grants currencies and items at once and shows them later in one overlay. It does not record the
// claim; that is left to Interact.
void Giftbox::Receive(const GiftData& gift)
{
    std::vector<ReceiveOverlayController::Reward> shown;
    const std::pair<Currency, int16_t> amounts[] = {
        {Currency::Coin, gift.coins}, {Currency::Gem, gift.gems}, {Currency::Exp, gift.experience}};
    for (const auto& [currency, amount] : amounts) {
        // Zero and negative amounts are skipped, so a gift cannot take currency away.
        if (amount > 0) {
            CurrencyData::UpdateCurrency(currency, amount, true);
            shown.emplace_back(CurrencyItem::Of(currency).currencyIcon,
                               "x" + std::to_string(amount));
        }
    }
    for (const GiftData::Item& item : gift.items) {
        // An unknown id must not stop the claim from being recorded, or the box pays forever.
        if (!GrantItem(item, shown)) {
            Log::Warning("A gift box names item {} of kind {}, which does not exist", item.id,
                         item.kind);
        }
    }
    if (Player* player = Player::Instance()) {
        // The list is copied into the callback because this function has returned by the time it
        // runs. Without a player the overlay is left out, but the gift has been granted.
        Commons::SetTimeout(*player, REWARD_DELAY, [shown] {
            if (ReceiveOverlayController* overlay = ReceiveOverlayController::Instance().Get()) {
                overlay->Show(shown);
            }
        });
    }
    ServiceManager::TryLog("giftbox_received", "worldId", static_cast<int64_t>(WorldId()));
}

// Holds for the one cell named in the remote setting, and then just inside an event world. A
// setting that is absent or cannot be parsed gives false.
bool Giftbox::IsLastEventGiftbox(glm::ivec3 blockPos)
{
    if (!EventWorldBtn::IsCurrentWorldEvent()) {
        return false;
    }
    const std::optional<std::string> text = RemoteConfigLoader::GetString("event_last_giftbox_pos");
    const std::optional<glm::ivec3> last = text ? CommonMath::ParseCell(*text) : std::nullopt;
    return last && *last == blockPos;
}

bool Giftbox::Interact(glm::ivec3 blockPos, SignalType signal, IInteractor* interactor)
{
    return Interact(nullptr, blockPos, signal, interactor);
}

// Returns false for an interactor other than the local player, and true once the press is taken
// up, even if nothing is granted.
bool Giftbox::Interact(Chunk* chunk, glm::ivec3 blockPos, SignalType signal,
                       IInteractor* interactor)
{
    if (!BlockEdits::IsLocalPlayer(interactor)) {
        return false;
    }
    // The overload without a chunk passes null, and the chunk is then found from the cell.
    if (!chunk) {
        chunk = World::GetBlockChunk(blockPos);
    }
    // Comes before the claim check, so an author can edit a box that was already claimed.
    if (AuthoringKey::IsHeld()) {
        Set(blockPos);
        return true;
    }
    if (!CanReceive(blockPos)) {
        StackedNoticeController::Push("You have already claimed this giftbox", TOAST_SECONDS);
        return true;
    }
    // No stored bytes and too few bytes for the head both count as an empty box.
    const BlockMeta::Bytes* bytes = BlockMeta::Read(chunk, blockPos);
    const std::optional<GiftData> gift = bytes ? GiftData::Read(*bytes) : std::nullopt;
    if (!gift) {
        return true; // an empty box gives nothing and is not recorded
    }
    Receive(*gift);
    // Opening the event's last box also schedules the event's closing popup, on unscaled time.
    if (IsLastEventGiftbox(blockPos)) {
        if (GlobalData* root = GlobalData::Instance().Get()) {
            Commons::SetTimeoutUnscaledTime(
                *root, [] { GlobalUI::ShowPopup(EventWorldView::DONE_POPUP_NAME); },
                EVENT_DONE_DELAY_SECONDS);
        }
    }
    // Stored before the event is raised, so a listener that asks CanReceive for this cell gets
    // false.
    AddReceivePos(blockPos);
    OnReceive().Raise(blockPos);
    if (Player* player = Player::Instance()) {
        if (CharacterAnimator* animator = player->animator.Get()) {
            // The half-cell offset aims at the middle of the block: (4, 2, 9) becomes (4.5, 2.5,
            // 9.5).
            animator->ForceFacing(glm::vec3(blockPos) + glm::vec3(0.5f), TURN_SECONDS);
            // The clips start on the next frame, when the animator may be gone, so a Ref is
            // captured and checked again there. The clips are copied so that the callback does not
            // reach back into this object.
            const Ref<CharacterAnimator> playing(animator);
            const std::vector<ClipTransition> clips = openAnim;
            Commons::WaitNextFrame(*player, [playing, clips] {
                if (CharacterAnimator* a = playing.Get(); a && !clips.empty()) {
                    a->Inject(clips);
                }
            });
        }
    }
    return true;
}

// Opens the editor for one cell, and does nothing when no popup instance exists.
void Giftbox::Set(glm::ivec3 pos)
{
    GiftInputPopup* popup = GiftInputPopup::Instance().Get();
    if (!popup) {
        return;
    }
    // The cell is captured by value because Save comes later. The popup stays open, so the
    // callback may run several times for the same cell.
    popup->InitView([pos](glm::ivec3 currencies, const std::vector<GiftData::Item>& items) {
        GiftData gift;
        gift.coins = static_cast<int16_t>(currencies.x);
        gift.gems = static_cast<int16_t>(currencies.y);
        gift.experience = static_cast<int16_t>(currencies.z);
        gift.items = items;
        BlockMeta::Write(pos, gift.Write());
    });
}

} // namespace palomir
