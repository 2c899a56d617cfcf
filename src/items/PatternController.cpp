/*
 * Answers whether a skin is patterned by resolving its mask and its texture through load(), which
 * both picture caches share. The final yes or no is kept in a cache of its own, so a repeated
 * question does not reach the pictures. The number helpers are static and use none of this state.
 */
#include "items/PatternController.h"

#include "engine/services/RandomSource.h"
#include "items/SpriteResource.h"

#include <memory>

namespace {

std::unique_ptr<PatternController>& processInstance()
{
    static std::unique_ptr<PatternController> instance;
    return instance;
}

} // namespace

PatternController* PatternController::Instance() { return processInstance().get(); }

PatternController& PatternController::startUp()
{
    if (!processInstance())
        processInstance() = std::make_unique<PatternController>();
    return *processInstance();
}

PatternController::Sprite PatternController::load(std::map<std::string, std::filesystem::path, std::less<>>& cache,
                                                  const std::string& path)
{
    auto cached = cache.find(path);
    if (cached != cache.end())
        return cached->second;
    // Counted before the search, so misses count too, and each repeated miss counts again.
    ++lookups_;
    Sprite found = SpriteResource::find(path);
    if (found)
        cache.emplace(path, *found);
    return found;
}

bool PatternController::isSkinPatterned(const std::string& gunKey, const std::string& skinKey)
{
    if (gunKey == "g22" && skinKey == "Relic")
        return false;
    // Containers carry no weapon or skin key: there is no picture to look up.
    if (gunKey.empty() || skinKey.empty())
        return false;
    std::string key = gunKey + "_" + skinKey;
    auto cached = patternCache.find(key);
    if (cached != patternCache.end())
        return cached->second;
    // The && stops at a missing mask, so the texture is then not looked up.
    bool patterned = getMask(gunKey) && getTexture(skinKey);
    // A "no" is cached as well, unlike a miss in load(): a picture that appears later does not
    // change the answer for this pair.
    patternCache.emplace(std::move(key), patterned);
    return patterned;
}

PatternController::Sprite PatternController::getMask(const std::string& gunKey)
{
    return load(maskCache, "Patterns/Masks/" + gunKey);
}

PatternController::Sprite PatternController::getTexture(const std::string& skinKey)
{
    return load(textureCache, "Patterns/Textures/" + skinKey);
}

int PatternController::getrandomPattern() { return engine::RandomSource::system().range(0, 1000); }

std::string PatternController::getFormatedPattern(int pattern)
{
    if (pattern == -1)
        return "000";
    // Widening before the negation matters for the smallest int, whose positive value does not fit
    // an int.
    std::string digits = std::to_string(pattern < 0 ? -static_cast<long long>(pattern) : pattern);
    if (digits.size() < 3)
        digits.insert(0, 3 - digits.size(), '0');
    // The sign is added after the padding, so -7 gives "-007" and 7 gives "007".
    return pattern < 0 ? "-" + digits : digits;
}

int PatternController::checkPatternCorrectness(int pattern) { return pattern == -1 ? 0 : pattern; }
