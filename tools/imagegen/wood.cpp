#include "tools/imagegen/wood.h"

#include "tools/imagegen/noise.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace imagegen {
namespace {

constexpr double kBaseRed = 234;
constexpr double kBaseGreen = 192;
constexpr double kBaseBlue = 126;

} // namespace

QColor woodAt(double x, double y)
{
    // The grain runs top to bottom and wanders slowly sideways.
    const double warp = 18.0 * (fractalNoise(x * 0.004, y * 0.0022, 11, 3) - 0.5)
                        + 4.0 * (valueNoise(x * 0.015, y * 0.008, 12) - 0.5);
    const double u = x + warp;
    // Growth rings: thin darker lines at an uneven spacing.
    const double ringPhase = u / 9.0 + 2.5 * fractalNoise(u * 0.012, y * 0.0015, 13, 2);
    const double ring = std::pow(0.5 + 0.5 * std::cos(2 * std::numbers::pi * ringPhase), 8);
    // Fine fibres along the grain and a slow change of tone across the board.
    const double fibre = fractalNoise(u * 0.7, y * 0.02, 14, 2) - 0.5;
    const double tone = fractalNoise(x * 0.005, y * 0.004, 15, 3) - 0.5;
    const double darkness = 0.11 * ring + 0.07 * fibre + 0.09 * tone;
    const double red = kBaseRed * (1 - 0.8 * darkness);
    const double green = kBaseGreen * (1 - 1.1 * darkness);
    const double blue = kBaseBlue * (1 - 1.4 * darkness);
    auto channel = [](double v) { return std::clamp(static_cast<int>(std::lround(v)), 0, 255); };
    return QColor(channel(red), channel(green), channel(blue));
}

QColor woodMeanColour()
{
    double red = 0, green = 0, blue = 0;
    int count = 0;
    for (int y = 5; y < 600; y += 10) {
        for (int x = 5; x < 600; x += 10) {
            const QColor c = woodAt(x, y);
            red += c.red();
            green += c.green();
            blue += c.blue();
            ++count;
        }
    }
    return QColor(static_cast<int>(std::lround(red / count)), static_cast<int>(std::lround(green / count)),
                  static_cast<int>(std::lround(blue / count)));
}

} // namespace imagegen
