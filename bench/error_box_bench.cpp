// How long the error box takes to appear for the longest text the factor field
// holds, 32 767 characters of a few kinds: from its construction to its first
// frame shown, on the offscreen platform. Prints the median for each kind.

#include "ErrorBox.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <vector>

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const int longest = QLineEdit().maxLength();
    const std::pair<const char*, QString> kinds[] = {
        {"one unbroken word", QString(longest, u'W')},
        {"words", QStringLiteral("word ").repeated(longest / 5)},
        {"cyrillic and emoji", QStringLiteral("Перенос по Х 😀🧭 ").repeated(1800).left(longest)},
    };
    for (const auto& [name, text] : kinds) {
        const QString message = "''" + text + "'' is not a valid integer value.";
        std::vector<double> milliseconds;
        for (int run = 0; run < 15; ++run) {
            QElapsedTimer clock;
            clock.start();
            ErrorBox box(QStringLiteral("transform2d"), message);
            box.show();
            if (!QTest::qWaitForWindowExposed(&box))
                return 1;
            milliseconds.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6);
        }
        std::sort(milliseconds.begin(), milliseconds.end());
        std::printf("error box for %lld characters, %s: %.1f ms\n", static_cast<long long>(text.size()), name,
                    milliseconds[milliseconds.size() / 2]);
    }
    return 0;
}
