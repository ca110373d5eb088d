// The volume groups a sound belongs to.
#pragma once

namespace palomir {

/// Each group has its own volume, under the master volume.
enum class SoundGroup { Effects, Music, Count };

} // namespace palomir
