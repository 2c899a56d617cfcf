#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

// Which skins are patterned, new pattern numbers and their display form, and
// the mask and texture pictures the inspection composes. A skin is patterned
// when its weapon has the mask "Patterns/Masks/" + weapon key and the skin has
// the texture "Patterns/Textures/" + skin key. A sprite is given as the path
// of its picture file; none when it does not exist.
//
// One instance for the run (startUp); main thread only.
class PatternController {
public:
    using Sprite = std::optional<std::filesystem::path>;

    // The process's instance, nullptr before startUp().
    static PatternController* Instance();
    // Creates the process's instance once; returns it.
    static PatternController& startUp();

    // "g22" "Relic" never is; other answers are cached by gunKey + "_" + skinKey.
    bool isSkinPatterned(const std::string& gunKey, const std::string& skinKey);
    // The mask of a weapon, cached when found; a miss is not cached.
    Sprite getMask(const std::string& gunKey);
    // The pattern texture of a skin, cached when found; a miss is not cached.
    Sprite getTexture(const std::string& skinKey);

    // A new pattern number in [0, 1000) from the system generator.
    static int getrandomPattern();
    // "000" for -1, else at least three digits, zero-padded ("007").
    static std::string getFormatedPattern(int pattern);
    // 0 for -1, the number otherwise.
    static int checkPatternCorrectness(int pattern);

    // How many sprite lookups went to the resources (tests see the cache).
    int resourceLookups() const { return lookups_; }

private:
    Sprite load(std::map<std::string, std::filesystem::path, std::less<>>& cache, const std::string& path);

    std::map<std::string, bool, std::less<>> patternCache;
    std::map<std::string, std::filesystem::path, std::less<>> maskCache;
    std::map<std::string, std::filesystem::path, std::less<>> textureCache;
    int lookups_ = 0;
};
