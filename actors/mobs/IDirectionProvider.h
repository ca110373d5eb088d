// Where an animal wants to go.
#pragma once

#include <glm/vec3.hpp>

namespace palomir {

/// The wish direction an animal's movement reads each step; any length, zero to stand.
class IDirectionProvider {
public:
    virtual ~IDirectionProvider() = default;
    virtual glm::vec3 Direction() const = 0;

protected:
    IDirectionProvider() = default;
    IDirectionProvider(const IDirectionProvider&) = default;
    IDirectionProvider& operator=(const IDirectionProvider&) = default;
};

} // namespace palomir
