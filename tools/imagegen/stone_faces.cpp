#include "tools/imagegen/stone_faces.h"

#include "tools/imagegen/noise.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace imagegen {
namespace {

constexpr double kPi = std::numbers::pi;

struct Vec3 {
    double x, y, z;
};

Vec3 normalised(Vec3 v)
{
    const double length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    return {v.x / length, v.y / length, v.z / length};
}

double dot(Vec3 a, Vec3 b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

// Surface colour before lighting, 0..1 per channel.
struct Albedo {
    double r, g, b;
};

Albedo grey(double v)
{
    return {v, v, v * 1.02};
}

// How a material takes the light.
struct Finish {
    double brightness;  // shading factor where the stone faces the viewer
    double diffuse;
    double gloss;      // strength of the broad highlight
    double shininess;  // tightness of the broad highlight
    double spark;      // strength of the small bright highlight
};

constexpr Finish kBlackFinish{1.0, 0.6, 0.34, 9, 0.6};
constexpr Finish kWhiteFinish{1.04, 0.85, 0.05, 10, 0.25};
constexpr Finish kMysticFinish{1.0, 0.6, 0.14, 10, 0.4};
// The centre disc of a mystic stone is inlaid, so it takes less of the broad highlight.
constexpr Finish kInlayFinish{1.0, 0.4, 0.06, 10, 0.45};

// A go stone is a flat lens: its height falls off towards the rim.
Vec3 surfaceNormal(double x, double y)
{
    const double r2 = std::min(x * x + y * y, 0.995);
    const double z = std::sqrt(1 - r2);
    constexpr double flatness = 0.45;
    return normalised({flatness * x / z, flatness * y / z, 1});
}

QColor lit(Albedo albedo, const Finish& finish, double x, double y)
{
    const Vec3 light = normalised({-0.55, -0.7, 1.0});
    const Vec3 half = normalised({light.x, light.y, light.z + 1});
    const Vec3 n = surfaceNormal(x, y);
    const double diffuse = std::max(0.0, dot(n, light));
    const double facing = std::max(0.0, dot(n, half));
    const double highlight = finish.gloss * std::pow(facing, finish.shininess)
                             + finish.spark * std::pow(facing, 90.0);
    const double shade = finish.brightness + finish.diffuse * (diffuse - 0.75);
    auto channel = [&](double a) {
        const double v = a * shade + highlight;
        return std::clamp(static_cast<int>(std::lround(255 * v)), 0, 255);
    };
    return QColor(channel(albedo.r), channel(albedo.g), channel(albedo.b));
}

// Angle along the three-lobed swirl: lobes bend clockwise towards the rim.
double swirlAngle(double x, double y)
{
    const double r = std::sqrt(x * x + y * y);
    constexpr double twist = 2.3;
    double a = std::atan2(y, x) + twist * r + 0.35;
    a = std::fmod(a, 2 * kPi);
    if (a < 0)
        a += 2 * kPi;
    return a;
}

int swirlLobe(double x, double y)
{
    return std::min(2, static_cast<int>(swirlAngle(x, y) / (2 * kPi / 3)));
}

// Distance across the surface from (x, y) to the nearest border between two lobes.
double distanceToLobeBorder(double x, double y)
{
    const double r = std::sqrt(x * x + y * y);
    const double lobe = 2 * kPi / 3;
    const double within = std::fmod(swirlAngle(x, y), lobe);
    return r * std::min(within, lobe - within);
}

// The owner's disc covers a quarter of the stone: on 19 lines at half size it is still some
// seven pixels across, and the stone's owner shows at a glance.
constexpr double kCentreDiscRadius = 0.5;
constexpr double kCentreRingWidth = 0.12;

bool inCentreDisc(double x, double y)
{
    return x * x + y * y < kCentreDiscRadius * kCentreDiscRadius;
}

// A ring of the other colour sets the disc off the stone around it, the swirl's lobe of the
// disc's own colour included.
bool onCentreDiscRim(double x, double y)
{
    const double r = std::sqrt(x * x + y * y);
    return r >= kCentreDiscRadius && r < kCentreDiscRadius + kCentreRingWidth;
}

Albedo plainGrey(double x, double y)
{
    const double base = 0.56;
    // Faint lines where the lobes of the swirl would meet, fading out at the centre.
    const double r = std::sqrt(x * x + y * y);
    const double d = distanceToLobeBorder(x, y);
    const double line = d < 0.035 ? std::min(1.0, r / 0.25) : 0.0;
    return grey(base - 0.09 * line);
}

Albedo swirl(double x, double y)
{
    switch (swirlLobe(x, y)) {
    case 0: return {0.09, 0.09, 0.10};
    case 1: return {0.95, 0.94, 0.91};
    default: return grey(0.55);
    }
}

Albedo woodGrainGrey(double x, double y)
{
    // Wavy grain lines across a grey stone.
    const double wave = 0.09 * std::sin(4.2 * y + 1.3) + 0.04 * std::sin(9.0 * y + 0.4);
    const double u = x + wave + 0.05 * (fractalNoise(x * 3, y * 3, 21, 2) - 0.5);
    const double phase = u / 0.16 + 0.8 * fractalNoise(u * 2, y * 0.8, 22, 2);
    const double line = std::pow(0.5 + 0.5 * std::cos(2 * kPi * phase), 3);
    const double fibre = fractalNoise(u * 40, y * 2.5, 23, 2) - 0.5;
    return grey(0.60 - 0.16 * line + 0.05 * fibre);
}

QColor withCentre(StoneKind centre, Albedo stone, const Finish& finish, double x, double y)
{
    if (onCentreDiscRim(x, y))
        return lit(centre == StoneKind::Black ? grey(0.93) : grey(0.07), kInlayFinish, x, y);
    if (inCentreDisc(x, y)) {
        return centre == StoneKind::Black ? lit({0.05, 0.05, 0.055}, kInlayFinish, x, y)
                                          : lit({0.97, 0.96, 0.93}, kInlayFinish, x, y);
    }
    return lit(stone, finish, x, y);
}

} // namespace

QColor stoneFaceAt(StoneKind kind, double x, double y)
{
    switch (kind) {
    case StoneKind::White: return lit({0.96, 0.955, 0.925}, kWhiteFinish, x, y);
    case StoneKind::Black: return lit({0.085, 0.085, 0.095}, kBlackFinish, x, y);
    case StoneKind::Grey: return lit(plainGrey(x, y), kMysticFinish, x, y);
    case StoneKind::GreyBlackCentre:
        return withCentre(StoneKind::Black, plainGrey(x, y), kMysticFinish, x, y);
    case StoneKind::GreyWhiteCentre:
        return withCentre(StoneKind::White, plainGrey(x, y), kMysticFinish, x, y);
    case StoneKind::Textured: return lit(woodGrainGrey(x, y), kMysticFinish, x, y);
    case StoneKind::Swirl: return lit(swirl(x, y), kMysticFinish, x, y);
    case StoneKind::SwirlBlackCentre:
        return withCentre(StoneKind::Black, swirl(x, y), kMysticFinish, x, y);
    case StoneKind::SwirlWhiteCentre:
        return withCentre(StoneKind::White, swirl(x, y), kMysticFinish, x, y);
    }
    return Qt::magenta;
}

} // namespace imagegen
