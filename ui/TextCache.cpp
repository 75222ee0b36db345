#include "TextCache.h"

#include <QFontMetrics>

const TextCache::Entry& TextCache::Lookup(std::string_view utf8, const QFont& textFont)
{
    if (textFont != font) {
        entries.clear();
        font = textFont;
    }
    auto found = entries.find(std::string(utf8));
    if (found == entries.end()) {
        const QString string = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
        const QFontMetrics metrics(font);
        Entry entry{QStaticText(string), QSize(metrics.horizontalAdvance(string), metrics.height())};
        entry.text.setTextFormat(Qt::PlainText);
        entry.text.setPerformanceHint(QStaticText::AggressiveCaching);
        entry.text.prepare(QTransform(), font);
        found = entries.emplace(std::string(utf8), std::move(entry)).first;
    }
    return found->second;
}
