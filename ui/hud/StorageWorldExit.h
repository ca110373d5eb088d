// Leaving a world through world storage and the soft loading indicator.
#pragma once

#include "ui/hud/WorldExit.h"

namespace palomir {

/// The leave flow's calls as the game makes them: the current world's storage commits the
/// device copy, and the soft loading indicator shows the save.
class StorageWorldExit : public WorldExit {
public:
    bool IsMine() const override;
    bool IsServerMaintaining() const override;
    WorldPermission Permission() const override;
    bool IsKeyValid() const override;
    int ModifiedCount() const override;
    void MarkAsDirty() override;
    void CommitNow() override;
    void Push(Done done) override;
    void PullThenPushSnapshot(Done done) override;
    void DisposeRecord() override;
    void ShowProgress(const std::string& message, const std::string& lock) override;
    void ChangeProgress(const std::string& lock, const std::string& message) override;
    void HideProgress(const std::string& lock) override;
    void ShowProgressFor(const std::string& message, float seconds) override;
};

} // namespace palomir
