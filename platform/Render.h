// The 3D renderer: textures, meshes, shaders and materials, cameras, mesh renderers, particles,
// blob shadows and box models.
#pragma once

#include "platform/render/BlobShadow.h"
#include "platform/render/BoxModel.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"
#include "platform/render/Shader.h"
#include "platform/render/Texture.h"
#include "platform/render/VoxelMaterials.h"
