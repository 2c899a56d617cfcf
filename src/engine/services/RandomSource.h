#pragma once

#include <cstdint>
#include <deque>
#include <mutex>
#include <random>
#include <vector>

namespace engine {

// A pseudo-random generator that tests can seed or script.
//
// The game has two sources: `engine()` stands for the engine's generator
// (the roulette's draws) and `system()` for the language's generator (item
// ids, pattern numbers, random catalog picks). Each is one process-wide
// generator seeded once from std::random_device, so draws made within one
// clock tick never repeat each other. Safe to use from any thread.
class RandomSource {
public:
    explicit RandomSource(uint64_t seed);
    RandomSource(const RandomSource&) = delete;
    RandomSource& operator=(const RandomSource&) = delete;

    static RandomSource& engine();
    static RandomSource& system();

    // An integer in [minInclusive, maxExclusive); minInclusive when the
    // range is empty. A scripted value, when one is queued, is returned as it
    // stands instead, whatever the range.
    int range(int minInclusive, int maxExclusive);

    // A float in [minInclusive, maxInclusive]; scripted values apply too.
    float rangeFloat(float minInclusive, float maxInclusive);

    // A double in [0, 1); scripted values apply too.
    double value01();

    // Restarts the generator from `seed` and drops any scripted values.
    void seed(uint64_t seed);

    // Queues values that the next draws return, in order, before the
    // generator is asked again.
    void script(const std::vector<double>& values);
    size_t scriptedLeft() const;

private:
    bool takeScripted(double& out);

    mutable std::mutex mutex_;
    std::mt19937_64 generator_;
    std::deque<double> scripted_;
};

} // namespace engine
