// Voxel-model files: their models, voxels and colours.
#pragma once

#include "platform/vox/VoxModel.h"
#include "platform/vox/VoxReader.h"
