/*
 * Turns a screen's pixel size into camera sizes: ScreenRatio gives a rounded ratio, which MapSize
 * and PlaySize look up by exact equality.
 */
#include "session/CameraSizing.h"

#include <cmath>
#include <utility>

float CameraSizing::ScreenRatio(int width, int height) {
    if (width <= 0) return 0.0f;
    // Two decimals, halves to even, so that 16:9 reads as exactly 1.78.
    return static_cast<float>(std::nearbyint(static_cast<double>(height) / width * 100.0) / 100.0);
}

float CameraSizing::MapSize(float ratio) {
    static const std::pair<float, float> kMapSizes[] = {
        {1.6f, 12.2f},  {1.78f, 13.6f},  {1.5f, 11.2f}, {1.33f, 10.25f},
        {1.67f, 12.5f}, {2.06f, 15.75f}, {2.17f, 16.5f}};
    // Needs a ratio already rounded by ScreenRatio; an unlisted one, such as 2.0, falls through to
    // 10.25.
    for (auto [r, size] : kMapSizes)
        if (ratio == r) return size;
    return 10.25f;
}

float CameraSizing::PlaySize(float ratio) {
    if (ratio == 2.06f) return 11.5f;
    if (ratio == kTallestRatio) return 12.26f;
    return kPlaySize;
}
