// The 3D renderer: textures, meshes, shaders and materials, cameras and mesh renderers.
#pragma once

#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Renderer.h"
#include "platform/render/Shader.h"
#include "platform/render/Texture.h"
#include "platform/render/VoxelMaterials.h"
