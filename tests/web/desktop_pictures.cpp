// The pictures the page is compared with: the desktop window's, drawn by the
// Linux program's own code on Qt's offscreen platform at the density
// QT_SCALE_FACTOR gives, for every track bar position and the factors named;
// or, with --page-form RATIO, the page's form's own, natively, at any density
// (below 1 as well, where Qt does not draw), at the image's size in device
// pixels or at the one given (a canvas laid out a pixel taller or shorter).
//
//   desktop_pictures FOLDER [--page-form RATIO [WIDTH HEIGHT]]
//
// Writes FOLDER/picture-<ratio>-<position>-<factor>.png (one byte of grey a
// pixel) and, for the page's form, labels-<ratio>.txt: each label's text and
// box in device pixels, a line each.

#include "PageForm.h"
#include "Rasterizer.h"
#include "TImage.h"
#include "TTrackBar.h"
#include "Unit1.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTextStream>

#include <cstdio>

namespace {

const char* const Factors[] = {"1", "0", "-1", "2", "123456789"};

QString Name(double ratio, int position, const char* factor)
{
    return QStringLiteral("picture-%1-%2-%3.png").arg(ratio).arg(position).arg(QLatin1String(factor));
}

int DesktopPictures(const QDir& folder)
{
    TForm1 form;
    form.show();
    const double ratio = form.Image1->Picture().devicePixelRatio();
    for (const char* factor : Factors) {
        form.Edit1->setText(QLatin1String(factor));
        form.Button1->click();
        for (int position = 0; position <= 10; ++position) {
            form.TrackBar1->setValue(position);
            if (!form.Image1->Picture().save(folder.filePath(Name(ratio, position, factor))))
                return 1;
        }
        form.TrackBar1->setValue(0);
    }
    return 0;
}

int PageFormPictures(const QDir& folder, double ratio, int width, int height)
{
    PageForm page(width, height, ratio);
    page.FormCreate();
    for (const char* factor : Factors) {
        page.Button1Click(factor);
        for (int position = 0; position <= 10; ++position) {
            page.TrackBar1Change(position);
            const core::ConstGreyImage picture = page.Picture();
            const QImage image(picture.Bits, picture.Width, picture.Height, static_cast<qsizetype>(picture.Stride),
                               QImage::Format_Grayscale8);
            if (!image.save(folder.filePath(Name(ratio, position, factor))))
                return 1;
        }
        page.TrackBar1Change(0);
    }
    QFile labels(folder.filePath(QStringLiteral("labels-%1.txt").arg(ratio)));
    if (!labels.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 1;
    QTextStream out(&labels);
    for (const PageLabel& label : page.Labels())
        out << QString::fromStdString(label.Text) << ' ' << label.Box.Left << ' ' << label.Box.Top << ' '
            << label.Box.Right << ' ' << label.Box.Bottom << '\n';
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() < 2) {
        std::fputs("usage: desktop_pictures FOLDER [--page-form RATIO [WIDTH HEIGHT]]\n", stderr);
        return 2;
    }
    const QDir folder(arguments[1]);
    QDir().mkpath(folder.path());
    if ((arguments.size() == 4 || arguments.size() == 6) && arguments[2] == QLatin1String("--page-form")) {
        const double ratio = arguments[3].toDouble();
        const auto device = [ratio](int units) { return static_cast<int>(core::Rasterizer::DevicePixel(units, ratio)); };
        if (arguments.size() == 6)
            return PageFormPictures(folder, ratio, arguments[4].toInt(), arguments[5].toInt());
        return PageFormPictures(folder, ratio, device(PageForm::ImageWidth), device(PageForm::ImageHeight));
    }
    return DesktopPictures(folder);
}
