#pragma once
// Deterministic smooth noise, so that every run of the generator draws the same pictures.

namespace imagegen {

// Value noise on an integer lattice, smoothly interpolated; result in [0, 1].
double valueNoise(double x, double y, unsigned seed);

// Sum of octaves of valueNoise, each twice the frequency and half the weight; result in [0, 1].
double fractalNoise(double x, double y, unsigned seed, int octaves);

} // namespace imagegen
