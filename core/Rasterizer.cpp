#include "Rasterizer.h"

#include "TextRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace core {

int Rasterizer::StrokeWidth(double devicePixelRatio)
{
    return std::max(1, static_cast<int>(std::floor(devicePixelRatio + 0.5)));
}

std::int64_t Rasterizer::DevicePixel(std::int64_t unit, double devicePixelRatio)
{
    if (devicePixelRatio == 1.0)
        return unit;
    return static_cast<std::int64_t>(std::floor(static_cast<double>(unit) * devicePixelRatio + 0.5));
}

// The usual weights of red, green and blue in 32nds, as toolkits make grey.
std::uint8_t Rasterizer::Grey(TColor color)
{
    const auto rgb = static_cast<std::uint32_t>(color);
    const std::uint32_t red = rgb >> 16 & 0xFF, green = rgb >> 8 & 0xFF, blue = rgb & 0xFF;
    return static_cast<std::uint8_t>((red * 11 + green * 16 + blue * 5) / 32);
}

Rasterizer::Rasterizer(GreyImage pixels, double devicePixelRatio, TextRenderer* textRenderer, BandedArea* pictureInk)
    : image(pixels), ratio(devicePixelRatio), stroke(StrokeWidth(devicePixelRatio)),
      unitsWide(static_cast<std::int64_t>(std::ceil(pixels.Width / devicePixelRatio))),
      unitsHigh(static_cast<std::int64_t>(std::ceil(pixels.Height / devicePixelRatio))), texts(textRenderer),
      ink(pictureInk), damage(pixels.Width, pixels.Height)
{
}

void Rasterizer::SetPenColor(TColor color)
{
    penShade = Grey(color);
}

void Rasterizer::MoveTo(std::int32_t x, std::int32_t y)
{
    penPosition = {x, y};
}

void Rasterizer::LineTo(std::int32_t x, std::int32_t y)
{
    DrawLine(penPosition, {x, y});
    penPosition = {x, y};
}

// A line leaves out the end it runs to. Each step along the line's major axis
// takes the unit nearest the true line; the steps outside the image are
// skipped without being walked, so a line from far outside costs no more than
// its visible part. A step covers its unit's device pixels along the line and
// the stroke width across it.
void Rasterizer::DrawLine(TPoint from, TPoint to)
{
    const std::int64_t dx = std::int64_t{to.X} - from.X;
    const std::int64_t dy = std::int64_t{to.Y} - from.Y;
    if (dx == 0 && dy == 0)
        return;
    const bool alongX = std::abs(dx) >= std::abs(dy);
    const std::int64_t major = alongX ? dx : dy;
    const std::int64_t minor = alongX ? dy : dx;
    const std::int64_t steps = std::abs(major);
    const std::int64_t direction = major > 0 ? 1 : -1;
    const std::int64_t majorStart = alongX ? from.X : from.Y;
    const std::int64_t minorStart = alongX ? from.Y : from.X;
    const std::int64_t majorExtent = alongX ? unitsWide : unitsHigh;
    const std::int64_t minorExtent = alongX ? unitsHigh : unitsWide;

    // Step i lies at majorStart + direction * i; keep the steps inside the image.
    const std::int64_t first = std::max<std::int64_t>(0, direction > 0 ? -majorStart : majorStart - majorExtent + 1);
    const std::int64_t last = std::min<std::int64_t>(steps - 1, direction > 0 ? majorExtent - 1 - majorStart : majorStart);
    if (first > last)
        return;

    const auto draw = [&](std::int64_t majorFrom, std::int64_t majorTo, std::int64_t n) {
        // Units majorFrom..majorTo (inclusive, in either order) at minor unit n.
        if (n < 0 || n >= minorExtent)
            return;
        const std::int64_t low = Device(std::min(majorFrom, majorTo));
        const std::int64_t high = Device(std::max(majorFrom, majorTo) + 1);
        const std::int64_t across = Device(n);
        if (alongX)
            FillDevice(low, across, high, across + stroke, penShade);
        else
            FillDevice(across, low, across + stroke, high, penShade);
    };

    if (minor == 0) {
        draw(majorStart + direction * first, majorStart + direction * last, minorStart);
        return;
    }
    const double slope = static_cast<double>(minor) / static_cast<double>(steps);
    for (std::int64_t i = first; i <= last; ++i) {
        const std::int64_t m = majorStart + direction * i;
        draw(m, m, minorStart + static_cast<std::int64_t>(std::floor(static_cast<double>(i) * slope + 0.5)));
    }
}

// Fills the device pixels from (left, top) to just before (right, bottom),
// clipped to the image.
void Rasterizer::FillDevice(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom,
                            std::uint8_t shade)
{
    left = std::max<std::int64_t>(left, 0);
    top = std::max<std::int64_t>(top, 0);
    right = std::min<std::int64_t>(right, image.Width);
    bottom = std::min<std::int64_t>(bottom, image.Height);
    if (left >= right || top >= bottom)
        return;
    const TRect rect{static_cast<std::int32_t>(left), static_cast<std::int32_t>(top),
                     static_cast<std::int32_t>(right), static_cast<std::int32_t>(bottom)};
    if (shade == GreyWhite && ink) {
        // Only the ink needs clearing.
        for (std::int32_t band = rect.Top / BandedArea::BandHeight; band <= (rect.Bottom - 1) / BandedArea::BandHeight;
             ++band)
            Write(Intersected(ink->Band(band), rect), GreyWhite);
        ink->Remove(rect);
        return;
    }
    Write(rect, shade);
    if (ink)
        ink->Add(rect);
}

void Rasterizer::Write(const TRect& rect, std::uint8_t shade)
{
    if (core::IsEmpty(rect))
        return;
    for (std::int32_t row = rect.Top; row < rect.Bottom; ++row)
        std::memset(image.Bits + row * image.Stride + rect.Left, shade, static_cast<std::size_t>(rect.Right - rect.Left));
    damage.Add(rect);
}

// Copies the source's pixels to the image with its top-left corner at the
// given device pixel, clipped to the image.
void Rasterizer::Blit(std::int64_t left, std::int64_t top, ConstGreyImage source)
{
    const std::int64_t fromX = std::max<std::int64_t>(0, -left);
    const std::int64_t toX = std::min<std::int64_t>(source.Width, image.Width - left);
    const std::int64_t fromY = std::max<std::int64_t>(0, -top);
    const std::int64_t toY = std::min<std::int64_t>(source.Height, image.Height - top);
    if (fromX >= toX || fromY >= toY)
        return;
    for (std::int64_t y = fromY; y < toY; ++y) {
        const std::uint8_t* in = source.Bits + y * source.Stride;
        std::uint8_t* out = image.Bits + (top + y) * image.Stride;
        std::copy(in + fromX, in + toX, out + left + fromX);
    }
    const TRect written{static_cast<std::int32_t>(left + fromX), static_cast<std::int32_t>(top + fromY),
                        static_cast<std::int32_t>(left + toX), static_cast<std::int32_t>(top + toY)};
    damage.Add(written);
    if (ink)
        ink->Add(written);
}

// The text stands on an opaque box of the brush colour, as wide as its advance
// and as high as the font's line, rendered at the device's own resolution.
void Rasterizer::TextOut(std::int32_t x, std::int32_t y, std::string_view text)
{
    if (texts)
        Blit(Device(x), Device(y), texts->Render(text));
}

void Rasterizer::Polyline(std::span<const TPoint> points)
{
    // Segment by segment, so that each leaves out its end pixel and the next one
    // starts on it.
    for (std::size_t k = 1; k < points.size(); ++k)
        DrawLine(points[k - 1], points[k]);
}

void Rasterizer::FillRect(const TRect& rect)
{
    if (rect.Right > rect.Left && rect.Bottom > rect.Top)
        FillDevice(Device(rect.Left), Device(rect.Top), Device(rect.Right), Device(rect.Bottom), GreyWhite);
}

} // namespace core
