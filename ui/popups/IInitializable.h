// Set-up for popups that start hidden.
#pragma once

namespace palomir {

/// A popup part that must set itself up although its popup starts hidden; the registry that
/// holds the popup calls `Init` once at its start.
class IInitializable {
public:
    virtual ~IInitializable() = default;
    virtual void Init() = 0;
};

} // namespace palomir
