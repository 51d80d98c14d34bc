#pragma once
// The moving sprites every contender of the sprite program draws: the same start positions,
// speeds and bands from one seed, and the same step (a constant speed, bouncing off the edges
// of the sprite's band and of the screen).

#include <cmath>
#include <cstddef>
#include <random>
#include <vector>

namespace spritebench {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

struct SpriteStart {
    double x, y, vx, vy, minX, maxX;
    int texture;  // which of the K textures, i % K
};

// The horizontal bounds of the sprites of band k (of K) for sprites w wide, as makeField gives
// them to each of its sprites.
struct Band {
    double minX, maxX;
};
inline std::vector<Band> makeBands(long k, int w) {
    std::vector<Band> out;
    const double band = static_cast<double>(kWidth) / static_cast<double>(k);
    for (long t = 0; t < k; ++t) out.push_back({band * static_cast<double>(t), band * static_cast<double>(t + 1) - w});
    return out;
}

// N sprites of w x h over K vertical bands; the sprites of texture k stay in band k.
inline std::vector<SpriteStart> makeField(long n, long k, int w, int h) {
    std::vector<SpriteStart> out;
    out.reserve(static_cast<std::size_t>(n));
    const double band = static_cast<double>(kWidth) / static_cast<double>(k);
    std::mt19937 random(12345);
    std::uniform_real_distribution<double> unit(0, 1);
    for (long i = 0; i < n; ++i) {
        const long t = i % k;
        const double minX = band * static_cast<double>(t), maxX = band * static_cast<double>(t + 1) - w;
        const double speed = 1 + 3 * unit(random), dir = 6.283185307179586 * unit(random);
        const double x = minX + (maxX - minX) * unit(random), y = (kHeight - h) * unit(random);
        out.push_back({x, y, speed * std::cos(dir), speed * std::sin(dir), minX, maxX, static_cast<int>(t)});
    }
    return out;
}

// One step of one sprite.
inline void step(double& x, double& y, double& vx, double& vy, double minX, double maxX, double h) {
    x += vx;
    y += vy;
    if (x < minX) x = minX, vx = -vx;
    if (x > maxX) x = maxX, vx = -vx;
    if (y < 0) y = 0, vy = -vy;
    if (y > kHeight - h) y = kHeight - h, vy = -vy;
}

}  // namespace spritebench
