// Player data kept in memory, in a device file and as a file on the server.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace palomir {

/// A synchronised model. Its plain bytes are the model's own form; the device file holds them
/// XOR the device key, the server file XOR the player key, neither with a header. A model is
/// pulled once a run, committed to the device when it changed, and pushed when committed since
/// the server last had it. Main thread only.
class SyncModel : public std::enable_shared_from_this<SyncModel> {
public:
    using Bytes = std::vector<uint8_t>;
    virtual ~SyncModel() = default;

    /// The member of the pull data and the field of the upload.
    virtual std::string ModelKey() const = 0;
    /// Folder and file name of the device copy under the data folder.
    virtual std::string LocalPath() const = 0;
    virtual std::string LocalKey() const = 0;
    /// Changed since the last commit.
    virtual bool IsDirtyLocal() const = 0;
    virtual void SetDirtyLocal(bool dirty) = 0;
    /// Committed since the server last received it.
    virtual bool IsDirtyRemote() const { return dirtyRemote; }
    virtual void SetDirtyRemote(bool dirty) { dirtyRemote = dirty; }

    /// The model's plain bytes.
    virtual Bytes Plain() = 0;
    /// Replaces the model's state from plain bytes; none loads the defaults.
    virtual void Load(const Bytes* plain) = 0;
    virtual bool Validate(std::span<const uint8_t> plain) const = 0;

    /// The server form, and loading one: none loads the defaults; a copy that does not
    /// validate changes nothing.
    Bytes SerializedData();
    void SetSerializedData(const Bytes* bytes);
    /// The same with the device key.
    Bytes SerializedDataForLocal();
    void SetSerializedDataForLocal(const Bytes* bytes);

    /// UTC Unix seconds of the last commit (preference "t_" + key), 1 when never.
    int64_t LocalPushTime() const;
    void SetLocalPushTime(int64_t seconds);
    /// Loads the newer of the server copy and the device file, once a run; a tie goes to the
    /// server. A server copy that fails to download or to validate falls back to the device
    /// file, and the defaults come last.
    void Pull(int64_t remotePushTime, const std::optional<std::string>& url);
    /// Writes the device file when the model changed since the last commit and was pulled.
    void Commit();
    /// Loads the device file, and the defaults when it is missing or invalid.
    void LoadLocalCopy();

    bool haveData = false;
    bool IsFirstPulled = false;
    /// Counts commits, so an upload's answer clears only what it carried.
    int commitCount = 0;

private:
    bool dirtyRemote = false;
};

} // namespace palomir
