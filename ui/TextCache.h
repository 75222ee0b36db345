#pragma once

#include <QFont>
#include <QSize>
#include <QStaticText>

#include <string>
#include <string_view>
#include <unordered_map>

// Keeps the axis labels laid out between redraws: shaping the same few short
// strings again on every change of the picture would cost more than the rest of
// the redraw together.
class TextCache {
public:
    struct Entry {
        QStaticText text;
        QSize size; // advance width and line height: the box the text stands on
    };

    // The laid-out text in the given font; made on first use.
    const Entry& Lookup(std::string_view utf8, const QFont& font);

private:
    QFont font;
    std::unordered_map<std::string, Entry> entries;
};
