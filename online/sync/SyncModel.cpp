/*
 * Moves a model's bytes between memory, the device file and the server form, and decides which
 * stored copy a run starts from. Pull picks the download or the device file by commit time, and
 * both end in the same steps: XOR, validate, load. The haveData flag links them, since it stays
 * false after a rejected copy and so tells the caller to try the next source. Commit does nothing
 * until Pull has been called.
 */
#include "online/sync/SyncModel.h"

#include "foundation/codecs/ByteEncoder.h"
#include "foundation/files/AssetCollection.h"
#include "foundation/settings/DataFolder.h"
#include "online/net/DataCenter.h"
#include "online/player/PlayerGlobalInfo.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/Time.h"

#include <memory>

namespace palomir {

namespace {

constexpr int STATUS_OK = 200;
constexpr int NEVER_COMMITTED = 1;

std::span<const uint8_t> PlayerKey()
{
    return PlayerGlobalInfo::PlayerIdBytes();
}

SyncModel::Bytes DeviceKey()
{
    const std::string key = DataCenter::DeviceIdBytes();
    return {key.begin(), key.end()};
}

} // namespace

SyncModel::Bytes SyncModel::SerializedData()
{
    // XOR undoes itself, so the same key serves for writing here and for reading in
    // SetSerializedData.
    return ByteEncoder::XOR(Plain(), PlayerKey());
}

void SyncModel::SetSerializedData(const Bytes* bytes)
{
    if (!bytes) {
        // Defaults count as data too, so no later fallback replaces them.
        haveData = true;
        Load(nullptr);
        return;
    }
    const Bytes plain = ByteEncoder::XOR(*bytes, PlayerKey());
    // Validation comes before any change: a rejected copy leaves both the state and haveData as
    // they were.
    if (!Validate(plain)) {
        return;
    }
    haveData = true;
    Load(&plain);
}

SyncModel::Bytes SyncModel::SerializedDataForLocal()
{
    const Bytes key = DeviceKey();
    return ByteEncoder::XOR(Plain(), key);
}

void SyncModel::SetSerializedDataForLocal(const Bytes* bytes)
{
    if (!bytes) {
        haveData = true;
        Load(nullptr);
        return;
    }
    const Bytes key = DeviceKey();
    const Bytes plain = ByteEncoder::XOR(*bytes, key);
    if (!Validate(plain)) {
        return;
    }
    haveData = true;
    Load(&plain);
}

int64_t SyncModel::LocalPushTime() const
{
    return Prefs::GetInt("t_" + ModelKey(), NEVER_COMMITTED);
}

void SyncModel::SetLocalPushTime(int64_t seconds)
{
    Prefs::SetInt("t_" + ModelKey(), static_cast<int>(seconds));
}

void SyncModel::LoadLocalCopy()
{
    const std::string path = DataFolder::Path() + "/" + LocalPath() + LocalKey();
    std::optional<Bytes> file;
    if (Files::Exists(path)) {
        file = AssetCollection::LoadBinary(LocalPath(), LocalKey());
    }
    if (file) {
        // Tried as a server copy first, then as a device copy; the last valid one stays.
        SetSerializedData(&*file);
        SetSerializedDataForLocal(&*file);
    }
    // Still false when the file is missing or neither key gave valid bytes, provided nothing was
    // loaded earlier.
    if (!haveData) {
        SetSerializedData(nullptr);
    }
}

void SyncModel::Pull(int64_t remotePushTime, const std::optional<std::string>& url)
{
    if (IsFirstPulled) {
        return;
    }
    const int64_t local = LocalPushTime();
    // Set before the download answers, so a second call meanwhile starts no other one.
    IsFirstPulled = true;
    // With a local time of 1000, a remote 1000 downloads and a remote 999 reads the device file. A
    // model without a commit has time 1, so a remote 0 still goes to the device.
    if (!url || remotePushTime < local) {
        LoadLocalCopy();
        return;
    }
    auto form = std::make_shared<RequestFormData>();
    form->uri = *url;
    form->method = "GET";
    form->contentType.reset();
    // The weak reference lets the model be destroyed while the request runs; the answer is then
    // dropped.
    form->callback = [weak = weak_from_this()](const RequestFormData::Reply& reply) {
        const std::shared_ptr<SyncModel> model = weak.lock();
        if (!model) {
            return;
        }
        if (reply.status == STATUS_OK) {
            const Bytes bytes(reply.body.begin(), reply.body.end());
            model->SetSerializedData(&bytes);
        }
        if (!model->haveData) {
            // A failed download, or a server copy that does not validate: the device file.
            model->LoadLocalCopy();
        }
    };
    if (!DataCenter::PersistentRequest(std::move(form), 1) && !haveData) {
        // Not sent (maintenance): the device copy it is.
        LoadLocalCopy();
    }
}

void SyncModel::Commit()
{
    if (!IsDirtyLocal() || !IsFirstPulled) {
        return;
    }
    // The bytes are taken before the flags change, so the cleared local flag refers to the state
    // just written.
    const Bytes local = SerializedDataForLocal();
    AssetCollection::SaveBinary(LocalPath(), LocalKey(), local);
    SetLocalPushTime(Clock::UnixSeconds());
    SetDirtyRemote(true);
    SetDirtyLocal(false);
    ++commitCount;
}

} // namespace palomir
