// Which persistent overlay draws over which.
#pragma once

namespace palomir {

/// Canvas sort orders of the overlays that outlive scenes: screens of a scene draw below all
/// of them, popups below notices, and the blocking loading panel over everything.
struct OverlayOrder {
    static constexpr int POPUPS = 100;
    /// Help pages open beside the editors they explain (a block's first use opens both), and
    /// are read first.
    static constexpr int HELP = 150;
    static constexpr int SOFT_LOADING = 200;
    static constexpr int NOTICES = 300;
    static constexpr int LOADING_PANEL = 400;
};

} // namespace palomir
