#pragma once

#include "GreyImage.h"

#include <string_view>

namespace core {

// Renders the labels a picture carries: each text in black on its own white
// box, as wide as its advance and as high as the font's line, in the picture's
// device pixels. Who draws text (a toolkit's font engine, a browser) stands
// behind it.
class TextRenderer {
public:
    virtual ~TextRenderer() = default;

    // The rendered text, valid until the renderer changes or goes.
    virtual ConstGreyImage Render(std::string_view utf8) = 0;

protected:
    TextRenderer() = default;
    TextRenderer(const TextRenderer&) = default;
    TextRenderer& operator=(const TextRenderer&) = default;
};

} // namespace core
