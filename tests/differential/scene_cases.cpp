// The core's numbers for a fixed, reproducible set of cases, so that builds for
// different processors can be compared with the x86-64 one:
//
//   scene_cases digest FIRST COUNT   one hash per block of 10 000 cases
//   scene_cases print FIRST COUNT    every case in full, one line each
//   scene_cases near-halves COUNT    window cases whose screen coordinates lie
//                                    closest to half-way between two pixels,
//                                    as "position factor centreX centreY" lines
//   scene_cases list                 such lines from standard input, in full
//
// Case i is made from i alone, so that any block can be printed again.
#include "PictureDescription.h"
#include "Scene.h"

#include <algorithm>
#include <array>
#include <bit>
#include <climits>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using core::Scene;

constexpr std::uint64_t BlockSize = 10000;

std::uint64_t SplitMix(std::uint64_t& state)
{
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

std::int32_t Int32(std::uint64_t bits)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(bits));
}

std::size_t Index(std::uint64_t bits, std::size_t size)
{
    return static_cast<std::size_t>(bits % size);
}

std::int32_t Between(std::uint64_t bits, std::int32_t low, std::int32_t high)
{
    return static_cast<std::int32_t>(low + static_cast<std::int64_t>(bits % static_cast<std::uint64_t>(high - low + 1)));
}

// Factors worth trying on purpose: the edges of the range, and those whose
// products first leave double precision's exact reach.
constexpr std::array<std::int32_t, 14> NotableFactors{
    INT32_MIN, INT32_MIN + 1, INT32_MAX, INT32_MAX - 1, 0, 1, -1, 2, 8911283, -12345679,
    1 << 24, -(1 << 24), (1 << 30) + 1, 46341};

// What the window does with a position, a factor and an image size.
struct WindowCase {
    std::int32_t position, factor, width, height;
};

// Dyadic values for a cosine and sine set by hand: their products with whole
// numbers are exact, so sums land exactly half-way between two pixels.
constexpr std::array<double, 10> Dyadic{0.5, -0.5, 0.25, -0.75, 1.5, 0.125, 1.0, -1.0, 0.0, 0.375};

std::string Hex(double value)
{
    char text[40];
    std::snprintf(text, sizeof text, "%a", value);
    return text;
}

std::string Points(const Scene& scene)
{
    std::string text;
    for (const auto& point : scene.ScreenPoints)
        text += ' ' + std::to_string(point.X) + ',' + std::to_string(point.Y);
    return text;
}

std::string RunWindowCase(const WindowCase& c)
{
    Scene scene;
    scene.SetCenter(c.width, c.height);
    scene.ResetFigure();
    scene.ScaleFigure(c.factor);
    scene.SetAngleFromPosition(c.position);
    scene.TransformFigure();
    const core::PictureDescription description = core::DescribeFigure(scene, c.position, c.factor);
    std::ostringstream line;
    line << "window " << c.position << ' ' << c.factor << ' ' << c.width << 'x' << c.height << " -> "
         << Hex(scene.CosAngle) << ' ' << Hex(scene.SinAngle) << Points(scene) << " | " << description.Name
         << " | " << description.Description;
    return line.str();
}

// One case of the set: most as the window makes them, the rest with the
// scene's state set directly (any vertices, any cosine and sine).
std::string RunCase(std::uint64_t index)
{
    std::uint64_t state = index * 0x2545F4914F6CDD1DULL + 1;
    const std::uint64_t kind = SplitMix(state) % 100;
    if (kind < 80) {
        WindowCase c{};
        const std::uint64_t positionKind = SplitMix(state) % 10;
        c.position = positionKind < 7 ? Between(SplitMix(state), 0, 10)
                     : positionKind < 9 ? Between(SplitMix(state), -1000, 1000)
                                        : Int32(SplitMix(state));
        const std::uint64_t factorKind = SplitMix(state) % 8;
        c.factor = factorKind < 2 ? Between(SplitMix(state), -1000, 1000)
                   : factorKind < 7 ? Int32(SplitMix(state))
                                    : NotableFactors[Index(SplitMix(state), NotableFactors.size())];
        const std::uint64_t sizeKind = SplitMix(state) % 4;
        if (sizeKind < 2) {
            c.width = 689, c.height = 497; // the window's picture: an even centre
        } else if (sizeKind == 2) {
            c.width = 691, c.height = 495; // an odd centre
        } else {
            c.width = Between(SplitMix(state), -2000000, 2000000);
            c.height = Between(SplitMix(state), -2000000, 2000000);
        }
        return RunWindowCase(c);
    }
    // One draw a statement: the order in which a call's arguments are worked
    // out differs between compilers, and the cases must not.
    Scene scene;
    const std::int32_t width = Int32(SplitMix(state)) / 512;
    const std::int32_t height = Int32(SplitMix(state)) / 512;
    scene.SetCenter(width, height);
    for (auto& point : scene.FigurePoints) {
        // Coordinates of every size, from a few pixels to the whole range.
        point.X = Int32(SplitMix(state)) >> (SplitMix(state) % 32);
        point.Y = Int32(SplitMix(state)) >> (SplitMix(state) % 32);
    }
    if (kind < 90) {
        scene.CosAngle = Dyadic[Index(SplitMix(state), Dyadic.size())];
        scene.SinAngle = Dyadic[Index(SplitMix(state), Dyadic.size())];
    } else {
        // Any double in [-1, 1], down to its last bit.
        scene.CosAngle = std::ldexp(static_cast<double>(SplitMix(state) >> 11), -53) * 2.0 - 1.0;
        scene.SinAngle = std::ldexp(static_cast<double>(SplitMix(state) >> 11), -53) * 2.0 - 1.0;
    }
    scene.TransformFigure();
    std::ostringstream line;
    line << "state " << scene.CenterX << ',' << scene.CenterY << ' ' << Hex(scene.CosAngle) << ' '
         << Hex(scene.SinAngle);
    for (const auto& point : scene.FigurePoints)
        line << ' ' << point.X << ',' << point.Y;
    line << " ->" << Points(scene);
    return line.str();
}

std::uint64_t Fnv1a(const std::string& text, std::uint64_t hash)
{
    for (const char c : text)
        hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001B3ULL;
    return (hash ^ '\n') * 0x100000001B3ULL;
}

// How near a coordinate of the window's figure comes to half-way between two
// pixels, relative to its size: the cases where arithmetic of another
// precision would round to the other neighbour.
long double NearestToHalf(const WindowCase& c)
{
    Scene scene;
    scene.SetCenter(c.width, c.height);
    scene.ResetFigure();
    scene.ScaleFigure(c.factor);
    scene.SetAngleFromPosition(c.position);
    long double nearest = 1.0L;
    for (const auto& point : scene.FigurePoints) {
        const long double x = point.X, y = point.Y;
        for (const long double value : {x * scene.CosAngle - y * scene.SinAngle + scene.CenterX,
                                        y * scene.CosAngle + x * scene.SinAngle + scene.CenterY}) {
            const long double distance = std::fabs(value - std::floor(value) - 0.5L);
            nearest = std::min(nearest, distance / std::max(1.0L, std::fabs(value)));
        }
    }
    return nearest;
}

int Usage()
{
    std::cerr << "usage: scene_cases digest|print FIRST COUNT | near-halves COUNT | list\n";
    return 2;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc < 2)
        return Usage();
    const std::string mode = argv[1];
    if ((mode == "digest" || mode == "print") && argc == 4) {
        const std::uint64_t first = std::strtoull(argv[2], nullptr, 10);
        const std::uint64_t count = std::strtoull(argv[3], nullptr, 10);
        std::uint64_t hash = 0xCBF29CE484222325ULL;
        for (std::uint64_t i = first; i < first + count; ++i) {
            const std::string line = RunCase(i);
            if (mode == "print") {
                std::cout << i << ": " << line << '\n';
                continue;
            }
            hash = Fnv1a(line, hash);
            if ((i - first + 1) % BlockSize == 0 || i + 1 == first + count) {
                std::printf("%llu %016llx\n", static_cast<unsigned long long>((i - first) / BlockSize),
                            static_cast<unsigned long long>(hash));
                hash = 0xCBF29CE484222325ULL;
            }
        }
        return 0;
    }
    if (mode == "near-halves" && argc == 3) {
        // A wide search, keeping the closest cases for each position and centre.
        const auto count = static_cast<std::size_t>(std::strtoull(argv[2], nullptr, 10));
        std::uint64_t state = 20261215;
        std::vector<std::pair<long double, WindowCase>> found;
        for (std::int32_t position = 0; position <= 10; ++position) {
            for (const auto& [width, height] : {std::pair{689, 497}, std::pair{691, 495}}) {
                std::vector<std::pair<long double, WindowCase>> best;
                for (std::uint64_t i = 0; i < 500000; ++i) {
                    const WindowCase c{position, Int32(SplitMix(state)), width, height};
                    best.emplace_back(NearestToHalf(c), c);
                    if (best.size() > 4 * count) {
                        std::nth_element(best.begin(), best.begin() + static_cast<std::ptrdiff_t>(count), best.end(),
                                         [](const auto& a, const auto& b) { return a.first < b.first; });
                        best.resize(count);
                    }
                }
                std::sort(best.begin(), best.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
                best.resize(std::min<std::size_t>(best.size(), count));
                found.insert(found.end(), best.begin(), best.end());
            }
        }
        for (const auto& [distance, c] : found)
            std::printf("%d %d %d %d\n", c.position, c.factor, c.width, c.height);
        return 0;
    }
    if (mode == "list" && argc == 2) {
        WindowCase c{};
        while (std::cin >> c.position >> c.factor >> c.width >> c.height)
            std::cout << RunWindowCase(c) << '\n';
        return 0;
    }
    return Usage();
}
