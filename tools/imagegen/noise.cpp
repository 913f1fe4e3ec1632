/*
 * Builds smooth noise from hashed lattice points: valueNoise() blends the four corners of a cell,
 * and fractalNoise() adds up layers of it. No state is kept, so equal arguments give equal
 * results.
 */
#include "tools/imagegen/noise.h"

#include <cmath>
#include <cstdint>

namespace imagegen {
namespace {

double latticeValue(std::int64_t ix, std::int64_t iy, unsigned seed)
{
    std::uint64_t h = static_cast<std::uint64_t>(ix) * 0x9E3779B97F4A7C15ULL
                      ^ static_cast<std::uint64_t>(iy) * 0xC2B2AE3D27D4EB4FULL
                      ^ static_cast<std::uint64_t>(seed) * 0x165667B19E3779F9ULL;
    h ^= h >> 31;
    h *= 0xD6E8FEB86659FD93ULL;
    h ^= h >> 32;
    return static_cast<double>(h & 0xFFFFFF) / static_cast<double>(0xFFFFFF);
}

double smooth(double t)
{
    // The slope is 0 at both ends, so neighbouring cells join without a crease.
    return t * t * (3.0 - 2.0 * t);
}

} // namespace

double valueNoise(double x, double y, unsigned seed)
{
    // floor() also rounds down below zero, where a cast would not: -0.25 lies in cell -1 at offset
    // 0.75.
    const double fx = std::floor(x);
    const double fy = std::floor(y);
    const auto ix = static_cast<std::int64_t>(fx);
    const auto iy = static_cast<std::int64_t>(fy);
    const double tx = smooth(x - fx);
    const double ty = smooth(y - fy);
    const double top = latticeValue(ix, iy, seed) * (1 - tx) + latticeValue(ix + 1, iy, seed) * tx;
    const double bottom =
        latticeValue(ix, iy + 1, seed) * (1 - tx) + latticeValue(ix + 1, iy + 1, seed) * tx;
    return top * (1 - ty) + bottom * ty;
}

double fractalNoise(double x, double y, unsigned seed, int octaves)
{
    double sum = 0;
    double weight = 1;
    double total = 0;
    for (int octave = 0; octave < octaves; ++octave) {
        // A different seed for each octave keeps the layers from sharing one lattice.
        sum += weight * valueNoise(x, y, seed + static_cast<unsigned>(octave) * 101u);
        total += weight;
        x *= 2;
        y *= 2;
        weight *= 0.5;
    }
    // Dividing by the weights, 1.75 for three octaves, keeps the range. It needs at least one
    // octave, or this is 0 / 0.
    return sum / total;
}

} // namespace imagegen
