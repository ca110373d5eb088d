// What leaving a world asks of world storage, the server and the loading indicator.
#pragma once

#include <functional>
#include <string>

namespace palomir {

/// How other players may treat a world, as its record says.
enum class WorldPermission { ViewOnly = 0, ModifyByKey = 1, All = 2 };

/// The calls the leave-world flow makes outside the HUD. Storage calls back once per finished
/// attempt; the flow itself acts on the first call only. Main thread only.
class WorldExit {
public:
    using Done = std::function<void(bool success)>;

    virtual ~WorldExit() = default;

    /// The open world is the player's own.
    virtual bool IsMine() const = 0;
    virtual bool IsServerMaintaining() const = 0;
    virtual WorldPermission Permission() const = 0;
    /// A permission key was accepted for this world.
    virtual bool IsKeyValid() const = 0;
    /// Edits made during this visit.
    virtual int ModifiedCount() const = 0;

    virtual void MarkAsDirty() = 0;
    /// Writes the world to the device and returns once it is complete.
    virtual void CommitNow() = 0;
    /// Sends the owner's world to the server; `done` may be empty.
    virtual void Push(Done done) = 0;
    /// Sends a visitor's edits of this visit.
    virtual void PullThenPushSnapshot(Done done) = 0;
    /// Frees the open world's record, when there is one.
    virtual void DisposeRecord() = 0;

    /// The soft loading indicator, which survives the scene change.
    virtual void ShowProgress(const std::string& message, const std::string& lock) = 0;
    virtual void ChangeProgress(const std::string& lock, const std::string& message) = 0;
    virtual void HideProgress(const std::string& lock) = 0;
    /// Shows `message` for `seconds` of real time.
    virtual void ShowProgressFor(const std::string& message, float seconds) = 0;
};

} // namespace palomir
