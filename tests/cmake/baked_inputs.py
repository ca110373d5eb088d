#!/usr/bin/env python3
"""The baked pictures are taken again whenever something they show changes.

Asks the build's own graph for the inputs of the world and city pictures' bake and fails when
one of the things drawn in them is missing: a change there would leave stale pictures behind.
Run by CTest with the build folder as its argument.
"""
import subprocess
import sys

# What each picture shows, one file for each: the sky and its art, the biome's colours, the air,
# the meshes, the light, the renderer, and the recipes.
SHOWN = [
    "blocklogic/environment/SkyArt.cpp",
    "blocklogic/environment/SkyScene.cpp",
    "voxel/terrain/BiomeCatalogue.cpp",
    "voxel/world/WorldAir.cpp",
    "voxel/light/BlockLighting.cpp",
    "platform/render/Renderer.cpp",
    "tools/worldbake/WorldPhotographer.cpp",
]


def main():
    build = sys.argv[1]
    graph = subprocess.run(["ninja", "-C", build, "-t", "query", "baked/worlds/.baked"],
                           capture_output=True, text=True, check=True).stdout
    inputs = set()
    reading = False
    for line in graph.splitlines():
        stripped = line.strip()
        if stripped.startswith("input:"):
            reading = True
        elif stripped.startswith("outputs:"):
            reading = False
        elif reading and stripped:
            inputs.add(stripped.replace("\\", "/"))
    missing = [f for f in SHOWN if not any(i.endswith("/" + f) for i in inputs)]
    for f in missing:
        print(f"the baked pictures do not follow {f}")
    return 1 if missing else 0


if __name__ == "__main__":
    sys.exit(main())
