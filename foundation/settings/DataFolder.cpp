/*
 * Keeps both values in one static record, built at first use; the getters return references into
 * it, so a later set shows through them.
 */
#include "foundation/settings/DataFolder.h"

namespace palomir {

namespace {

struct Folder {
    std::string path;
    std::string deviceId;
};

Folder& State()
{
    static Folder folder;
    return folder;
}

} // namespace

const std::string& DataFolder::Path()
{
    return State().path;
}

void DataFolder::SetPath(std::string path)
{
    // "/data//" becomes "/data", while a lone "/" stays, since it is the root.
    while (path.size() > 1 && path.back() == '/') {
        path.pop_back();
    }
    State().path = std::move(path);
}

const std::string& DataFolder::DeviceId()
{
    return State().deviceId;
}

void DataFolder::SetDeviceId(std::string id)
{
    State().deviceId = std::move(id);
}

} // namespace palomir
