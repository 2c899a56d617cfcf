/*
 * Draws random numbers from a 64-bit Mersenne Twister, with a queue of scripted values that goes
 * first. A draw takes the lock, tries the queue through takeScripted and asks the generator only
 * when the queue is empty, so a scripted draw leaves the generator's state as it was. The two
 * process-wide sources are separate objects: seeding or scripting one does not touch the other.
 */
#include "engine/services/RandomSource.h"

namespace engine {

namespace {

uint64_t entropySeed()
{
    std::random_device device;
    return (static_cast<uint64_t>(device()) << 32) ^ device();
}

} // namespace

RandomSource::RandomSource(uint64_t seed) : generator_(seed) {}

RandomSource& RandomSource::engine()
{
    static RandomSource source(entropySeed());
    return source;
}

RandomSource& RandomSource::system()
{
    static RandomSource source(entropySeed());
    return source;
}

// The caller must already hold mutex_, which is not recursive, so this must not lock it again.
bool RandomSource::takeScripted(double& out)
{
    if (scripted_.empty())
        return false;
    out = scripted_.front();
    scripted_.pop_front();
    return true;
}

int RandomSource::range(int minInclusive, int maxExclusive)
{
    std::lock_guard lock(mutex_);
    double scripted;
    // The cast cuts toward zero: a scripted 2.9 gives 2.
    if (takeScripted(scripted))
        return static_cast<int>(scripted);
    if (maxExclusive <= minInclusive)
        return minInclusive;
    // The distribution includes both ends, hence the - 1: range(0, 3) draws 0, 1 or 2.
    std::uniform_int_distribution<int> dist(minInclusive, maxExclusive - 1);
    return dist(generator_);
}

float RandomSource::rangeFloat(float minInclusive, float maxInclusive)
{
    std::lock_guard lock(mutex_);
    double scripted;
    if (takeScripted(scripted))
        return static_cast<float>(scripted);
    if (maxInclusive <= minInclusive)
        return minInclusive;
    std::uniform_real_distribution<double> dist(0.0, 1.0);
    double t = dist(generator_);
    float v = static_cast<float>(minInclusive + (maxInclusive - minInclusive) * t);
    // Rounding to float can land just above the upper end, so the result is capped.
    return v > maxInclusive ? maxInclusive : v;
}

double RandomSource::value01()
{
    std::lock_guard lock(mutex_);
    double scripted;
    if (takeScripted(scripted))
        return scripted;
    std::uniform_real_distribution<double> dist(0.0, 1.0);
    return dist(generator_);
}

void RandomSource::seed(uint64_t seed)
{
    std::lock_guard lock(mutex_);
    generator_.seed(seed);
    scripted_.clear();
}

void RandomSource::script(const std::vector<double>& values)
{
    std::lock_guard lock(mutex_);
    scripted_.insert(scripted_.end(), values.begin(), values.end());
}

size_t RandomSource::scriptedLeft() const
{
    std::lock_guard lock(mutex_);
    return scripted_.size();
}

} // namespace engine
