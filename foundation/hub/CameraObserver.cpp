/*
 * Keeps one static list of cameras that observers join on start and leave on destruction;
 * `trackingCam` must not change in between, or the entry added at start is not found.
 */
#include "foundation/hub/CameraObserver.h"

#include <algorithm>

namespace palomir {

namespace {

std::vector<Ref<Camera>>& Cameras()
{
    static std::vector<Ref<Camera>> cameras;
    return cameras;
}

} // namespace

const std::vector<Ref<Camera>>& CameraObserver::MainCams()
{
    return Cameras();
}

void CameraObserver::OnStart()
{
    Cameras().push_back(trackingCam);
}

void CameraObserver::OnDestroy()
{
    auto& cameras = Cameras();
    if (auto it = std::find(cameras.begin(), cameras.end(), trackingCam); it != cameras.end()) {
        cameras.erase(it);
    }
}

} // namespace palomir
