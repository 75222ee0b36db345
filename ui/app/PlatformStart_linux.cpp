// Linux and other freedesktop.org systems, on X11 or Wayland.

#include "PlatformStart.h"

#include "DisplayFailure.h"
#include "FontConfigWarmUp.h"

#include <QGuiApplication>

struct PlatformStart::Parts {
    // Started first: it runs while the application object connects to the display.
    FontConfigWarmUp fonts;
    std::unique_ptr<DisplayFailure> displayFailure;
};

void PlatformStart::PrepareOutput() {}

PlatformStart::PlatformStart(int argc, char** argv) : parts(std::make_unique<Parts>())
{
    // Desktops find the program's menu entry, and with it its name and icon,
    // by this name: Wayland takes it as the window's app id, X11 as its class.
    QGuiApplication::setDesktopFileName(QStringLiteral("dev.transform2d.Transform2D"));
    QCoreApplication::setApplicationName(QGuiApplication::desktopFileName());

    parts->displayFailure = std::make_unique<DisplayFailure>(argc, argv);
}

PlatformStart::~PlatformStart() = default;

void PlatformStart::ApplicationReady()
{
    parts->displayFailure.reset();
    parts->fonts.Finish();
}
