// The thuds of placing and breaking blocks, made from a recipe per material.
#pragma once

#include "platform/Json.h"

#include <map>
#include <string>
#include <vector>

namespace palomir {

/// A short, soft sound: a falling tone for the body and filtered noise for the grit.
class BlockSoundSynth {
public:
    static constexpr int SAMPLE_RATE = 22050;

    struct Recipe {
        float tone = 180.0f;
        float toneEnd = 110.0f;
        float noise = 0.5f;
        float cutoff = 1600.0f;
        float length = 0.16f;
    };
    struct Recipes {
        std::map<std::string, Recipe, std::less<>> materials;
        float breakStretch = 1.6f;
    };

    /// Reads the recipe file's document; throws `ContentError` naming `file` and the field.
    static Recipes Parse(const std::string& file, const Json& document);
    /// Reads and parses the recipe file; throws `ContentError`.
    static Recipes LoadFile(const std::string& file);
    /// Where the recipes live among the game's content.
    static std::string DefaultFile(const std::string& assetDir);
    /// Mono samples from -1 to 1; a break is longer, lower and grittier than a place.
    static std::vector<float> Make(const Recipe& recipe, bool breaking, float breakStretch);
};

} // namespace palomir
