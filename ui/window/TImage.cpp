#include "TImage.h"

#include "RasterCanvas.h"

#include <QPainter>

#include <cmath>

TImage::TImage(QWidget* parent) : QWidget(parent)
{
    // The picture covers the control: Qt need not paint the window's background
    // under it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

RasterCanvas TImage::Canvas()
{
    if (picture.isNull()) {
        // Allocated in device pixels so lines and text stay sharp on dense screens;
        // drawing still uses the control's own coordinates.
        const qreal ratio = devicePixelRatioF();
        picture = QImage(size() * ratio, QImage::Format_Grayscale8);
        picture.setDevicePixelRatio(ratio);
        picture.fill(Qt::white);
        ink = core::BandedArea(picture.width(), picture.height());
    }
    return RasterCanvas(picture, font(), &texts, &ink, this);
}

void TImage::Describe(const core::PictureDescription& newDescription)
{
    description = newDescription;
    // Qt tells assistive technologies of each change.
    setAccessibleName(QString::fromStdString(description.Name));
    setAccessibleDescription(QString::fromStdString(description.Description));
}

void TImage::ClearPicture()
{
    picture = QImage();
    update();
}

void TImage::paintEvent(QPaintEvent*)
{
    // A picture made at another density is drawn anew first (or dropped).
    if (!picture.isNull() && picture.devicePixelRatio() != devicePixelRatioF())
        emit ResolutionChanged();

    // Unscaled at the top-left corner; the painter clips to the exposed area.
    // The control is opaque, so without a picture it shows the window's colour.
    QPainter painter(this);
    if (picture.isNull()) {
        painter.fillRect(rect(), palette().window());
        return;
    }
    // Outside its ink the picture is white, and filling white is quicker than
    // copying grey pixels to the screen's colour ones: only the ink is copied.
    painter.fillRect(rect(), Qt::white);
    // Copied pixel for pixel, from the whole device pixel nearest the
    // control's corner: at a ratio that puts the corner between device pixels
    // (a display scale of 230 %), a copy scaled back and forth from the
    // control's units would drop a column here and there.
    const QTransform toDevice = painter.deviceTransform();
    painter.setWorldTransform(QTransform::fromTranslate(std::round(toDevice.dx()), std::round(toDevice.dy()))
                              * toDevice.inverted());
    for (int band = 0; band < ink.BandCount(); ++band) {
        const core::TRect inked = ink.Band(band);
        if (core::IsEmpty(inked))
            continue;
        const QRectF device(inked.Left, inked.Top, inked.Right - inked.Left, inked.Bottom - inked.Top);
        painter.drawImage(device, picture, device);
    }
}
