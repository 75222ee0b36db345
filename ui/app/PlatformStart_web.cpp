// A web page, through Qt for WebAssembly.

#include "PlatformStart.h"

#include "PageAccessibility.h"
#include "PageKeyboard.h"
#include "PageStandIn.h"
#include "PageView.h"

#include <QApplication>
#include <QFont>

struct PlatformStart::Parts {};

void PlatformStart::PrepareOutput() {}

PlatformStart::PlatformStart(int argc, char** argv) : parts(std::make_unique<Parts>())
{
    // A page runs no file, and the runtime calls the program "./this.program";
    // the error box's title comes from the program's name.
    static char name[] = TRANSFORM2D_NAME;
    if (argc > 0)
        argv[0] = name;
    // Qt's own input for on-screen keyboards keeps only the last character
    // typed and loses Backspace; the page's own (PageKeyboard) stands in.
    qputenv("QT_IM_MODULE", "none");
}

PlatformStart::~PlatformStart() = default;

void PlatformStart::ApplicationReady()
{
    // The window asks for Tahoma, which a page does not have. On Linux
    // fontconfig gives DejaVu Sans for it, slightly hinted; here Qt's own copy
    // of DejaVu Sans stands in the same way, so that the captions and the
    // picture's labels come out as on the desktop.
    // The rest (the error box) has the desktop's default, DejaVu Sans at 9
    // points, where a page would otherwise give Bitstream Vera Sans.
    QFont::insertSubstitution(QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans"));
    QFont font(QStringLiteral("DejaVu Sans"), 9);
    font.setHintingPreference(QFont::PreferVerticalHinting);
    QApplication::setFont(font);

    MirrorAccessibilityIntoPage();
    ConnectPageView();
    ConnectPageKeyboard();
    ReplacePageStandInOnFirstPaint();
}
