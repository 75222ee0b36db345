#pragma once

#include "TextRenderer.h"

#include <QFont>
#include <QImage>

#include <string>
#include <string_view>
#include <unordered_map>

// Renders the picture's labels with Qt, and keeps them between redraws: laying
// out and rendering the same few short strings on every change of the picture
// would cost more than the rest of the redraw together.
class TextCache final : public core::TextRenderer {
public:
    // Sets the font and the device pixel ratio of the texts to come; the texts
    // rendered so far are dropped if either differs.
    void Use(const QFont& font, qreal devicePixelRatio);

    // The text rendered in black on its white box, as wide as its advance and as
    // high as the font's line, in device pixels and shades of grey; made on first
    // use.
    const QImage& Lookup(std::string_view utf8);

    core::ConstGreyImage Render(std::string_view utf8) override;

    // The same rendering, made afresh.
    static QImage Render(std::string_view utf8, const QFont& font, qreal devicePixelRatio);

private:
    QFont font;
    qreal ratio = 0;
    std::unordered_map<std::string, QImage> entries;
};
