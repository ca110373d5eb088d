/*
 * Keeps the local blueprints in one process-wide state: the loaded blueprints and the signature
 * list that fixes their order. Loading goes from signatures to file names to parsed blueprints;
 * importing goes the other way, from bytes to hash to file. Start-up loading has to come before
 * imports, because an import saves the in-memory signature list over the stored one.
 */
#include "blueprints/collection/BlueprintCollection.h"

#include "blueprints/model/BluePrint.h"
#include "foundation/codecs/ByteEncoder.h"
#include "foundation/files/AssetCollection.h"
#include "foundation/files/DataManager.h"
#include "foundation/settings/DataFolder.h"
#include "platform/Files.h"
#include "platform/Log.h"

#include <algorithm>

namespace palomir {

namespace {

struct State {
    // Can be shorter than `signatures`, since a missing or damaged file yields no entry here; the
    // two must not be matched by index.
    std::vector<std::shared_ptr<const BluePrint>> blueprints;
    std::vector<std::vector<uint8_t>> signatures;
};

State& Collection()
{
    static State state;
    return state;
}

std::string FileNameOf(std::span<const uint8_t> signature)
{
    return ByteEncoder::ToSafeBase64(signature) + ".txt";
}

std::string FolderPath()
{
    return DataManager::PersistentDataPath() + "/" + BlueprintCollection::BLUEPRINT_FOLDER;
}

} // namespace

void BlueprintCollection::LoadAllBluePrint()
{
    State& state = Collection();
    state.blueprints.clear();
    state.signatures.clear();
    // Without a data folder the collection stays empty.
    if (DataFolder::Path().empty()) {
        return;
    }
    state.signatures =
        DataManager::Load(SIGNATURE_FILE, BLUEPRINT_FOLDER, std::vector<std::vector<uint8_t>>{});
    for (const auto& signature : state.signatures) {
        const std::string path = FolderPath() + FileNameOf(signature);
        if (!Files::Exists(path)) {
            continue;
        }
        try {
            const auto bytes = AssetCollection::LoadBinary(BLUEPRINT_FOLDER, FileNameOf(signature));
            if (!bytes) {
                continue;
            }
            if (auto blueprint = BluePrint::FromBytes(*bytes)) {
                state.blueprints.push_back(
                    std::make_shared<const BluePrint>(std::move(*blueprint)));
            }
        } catch (const std::exception& error) {
            Log::Warning("The blueprint file {} cannot be read: {}", path, error.what());
        }
    }
}

std::shared_ptr<const BluePrint> BlueprintCollection::ImportBlueprint(std::span<const uint8_t> data)
{
    std::optional<BluePrint> read = BluePrint::FromBytes(data);
    if (!read) {
        throw BlueprintFormatError("A blueprint file needs at least 4 bytes");
    }
    auto blueprint = std::make_shared<const BluePrint>(std::move(*read));
    const std::vector<uint8_t>& hash = blueprint->Hash();

    // Both files first: a blueprint that could not be stored must not look saved.
    State& state = Collection();
    // Works on a copy, so an exception from the writes below leaves the in-memory list as it was.
    std::vector<std::vector<uint8_t>> signatures = state.signatures;
    // Dropping the old place first keeps one entry per hash: importing A into [A, B, C] gives [B,
    // C, A].
    std::erase(signatures, hash);
    signatures.push_back(hash);
    Files::CreateFolder(FolderPath());
    // The blueprint goes before the list, so if this write fails the stored list is untouched.
    Files::Write(FolderPath() + FileNameOf(hash), data);
    DataManager::Save(SIGNATURE_FILE, BLUEPRINT_FOLDER, signatures);

    state.signatures = std::move(signatures);
    std::erase_if(state.blueprints,
                  [&](const auto& b) { return b->UniqueId() == blueprint->UniqueId(); });
    state.blueprints.push_back(blueprint);
    return blueprint;
}

std::shared_ptr<const BluePrint> BlueprintCollection::GetBlueprint(const std::string& uniqueId)
{
    for (const auto& blueprint : Collection().blueprints) {
        if (blueprint->UniqueId() == uniqueId) {
            return blueprint;
        }
    }
    return nullptr;
}

const std::vector<std::shared_ptr<const BluePrint>>& BlueprintCollection::CommunityBlueprints()
{
    // This refers to the live list: a load, import or clear changes it, so iterators must not be
    // held across those calls.
    return Collection().blueprints;
}

const std::vector<std::vector<uint8_t>>& BlueprintCollection::BlueprintSignatures()
{
    return Collection().signatures;
}

void BlueprintCollection::Clear()
{
    Collection() = {};
}

} // namespace palomir
