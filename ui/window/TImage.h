#pragma once

#include "BandedArea.h"
#include "PictureDescription.h"
#include "TextCache.h"

#include <QImage>
#include <QWidget>

// Declared only: the code that draws includes the canvas itself.
class RasterCanvas;

// The image control: owns a raster picture and shows it unscaled at its top-left
// corner. The picture is made on first canvas access, white and exactly the
// control's size, and dropped by ClearPicture so the next access makes a new one.
// It keeps one byte of grey per pixel, and beside it its ink: where it may be
// other than white.
class TImage : public QWidget {
    Q_OBJECT

public:
    explicit TImage(QWidget* parent = nullptr);

    // A canvas over the picture, made if there is none. Once the canvas is gone
    // the control repaints what it changed.
    RasterCanvas Canvas();

    void ClearPicture();

    // The picture as it stands; null when there is none.
    const QImage& Picture() const { return picture; }

    // Says in words what the picture shows, to assistive technologies; they are
    // told of each change.
    void Describe(const core::PictureDescription& description);
    const core::PictureDescription& Description() const { return description; }

signals:
    // The screen's pixel density changed under a picture made for the old one
    // (another screen, a new display scale): whoever drew it draws it again, so that
    // it stays sharp instead of being stretched.
    void ResolutionChanged();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage picture;
    core::BandedArea ink; // where the picture may be other than white
    TextCache texts;
    core::PictureDescription description;
};
