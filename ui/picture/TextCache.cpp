/*
 * Renders each distinct string once per font and pixel ratio, keyed by its UTF-8 bytes. Use has to
 * come first, since Lookup renders with the font and ratio it stored.
 */
#include "TextCache.h"

#include <QFontMetrics>
#include <QPainter>

#include <cmath>

void TextCache::Use(const QFont& textFont, qreal devicePixelRatio)
{
    // The key holds neither font nor ratio, so a change of either must empty the map, which also
    // ends the references and pixel views handed out before.
    if (textFont != font || devicePixelRatio != ratio) {
        entries.clear();
        font = textFont;
        ratio = devicePixelRatio;
    }
}

const QImage& TextCache::Lookup(std::string_view utf8)
{
    auto found = entries.find(std::string(utf8));
    if (found == entries.end())
        found = entries.emplace(std::string(utf8), Render(utf8, font, ratio)).first;
    return found->second;
}

core::ConstGreyImage TextCache::Render(std::string_view utf8)
{
    // Entries stay where they are while others are added.
    const QImage& rendered = Lookup(utf8);
    return {rendered.constBits(), rendered.bytesPerLine(), rendered.width(), rendered.height()};
}

QImage TextCache::Render(std::string_view utf8, const QFont& font, qreal devicePixelRatio)
{
    const QString text = QString::fromUtf8(utf8);
    const QFontMetrics metrics(font);
    const auto device = [devicePixelRatio](int units) {
        // Rounds to the nearest pixel: 15 units at a ratio of 1.5 are 22.5, so 23.
        return static_cast<int>(std::floor(units * devicePixelRatio + 0.5));
    };
    QImage rendered(device(metrics.horizontalAdvance(text)), device(metrics.height()), QImage::Format_RGB32);
    // Set before painting, so that the painter scales the unscaled font metrics itself.
    rendered.setDevicePixelRatio(devicePixelRatio);
    rendered.fill(Qt::white);
    QPainter painter(&rendered);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QPoint(0, metrics.ascent()), text);
    painter.end();
    // In the picture's own form: one byte of grey per pixel.
    return rendered.convertToFormat(QImage::Format_Grayscale8);
}
