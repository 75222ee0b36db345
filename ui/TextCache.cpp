/*
 * Renders each distinct string once, black on white, and hands out the stored picture until the
 * font or pixel ratio changes.
 */
#include "TextCache.h"

#include <QFontMetrics>
#include <QPainter>

const QImage& TextCache::Lookup(std::string_view utf8, const QFont& textFont, qreal devicePixelRatio)
{
    // Entries are keyed by the text alone, so a new font or ratio must empty the map; references
    // returned earlier end with it.
    if (textFont != font || devicePixelRatio != ratio) {
        entries.clear();
        font = textFont;
        ratio = devicePixelRatio;
    }
    auto found = entries.find(std::string(utf8));
    if (found == entries.end()) {
        const QString text = QString::fromUtf8(utf8);
        const QFontMetrics metrics(font);
        QImage rendered(QSize(metrics.horizontalAdvance(text), metrics.height()) * ratio, QImage::Format_RGB32);
        rendered.setDevicePixelRatio(ratio);
        rendered.fill(Qt::white);
        {
            QPainter painter(&rendered);
            painter.setFont(font);
            painter.setPen(Qt::black);
            painter.drawText(QPoint(0, metrics.ascent()), text);
        }
        found = entries.emplace(std::string(utf8), std::move(rendered)).first;
    }
    return found->second;
}
