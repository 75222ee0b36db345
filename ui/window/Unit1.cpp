#include "Unit1.h"

#include "AccessibleRoles.h"
#include "ExceptionHandler.h"
#include "LayoutScroller.h"
#include "IntConvert.h"
#include "OutcomeAnnouncer.h"
#include "PictureDescription.h"
#include "Plot.h"
#include "RasterCanvas.h"
#include "Scene.h"
#include "TImage.h"
#include "TLabel.h"
#include "TTrackBar.h"
#include "ui_Unit1.h"

core::Scene Scene;

TForm1::TForm1(QWidget* parent) : QWidget(parent), ui(std::make_unique<Ui::TForm1>())
{
    InstallAccessibleRoles();
    ui->setupUi(this);
    Label1 = ui->Label1;
    TrackBar1 = ui->TrackBar1;
    Image1 = ui->Image1;
    Button1 = ui->Button1;
    Button2 = ui->Button2;
    Edit1 = ui->Edit1;
    Edit2 = ui->Edit2;
    Label2 = ui->Label2;
    Edit3 = ui->Edit3;
    Label3 = ui->Label3;
    Label4 = ui->Label4;
    Label5 = ui->Label5;

    Bind(TrackBar1, &TTrackBar::Change, &TForm1::TrackBar1Change);
    Bind(Button1, &QPushButton::clicked, &TForm1::Button1Click);
    Bind(Button2, &QPushButton::clicked, &TForm1::Button2Click);
    Bind(Image1, &TImage::ResolutionChanged, &TForm1::RedrawPicture);

    // After either button, and after the error box a failed scaling brings up,
    // screen readers are told what the picture now shows.
    announcer = new OutcomeAnnouncer(this);
    for (QPushButton* button : {Button1, Button2})
        connect(button, &QPushButton::clicked, this,
                [this] { announcer->Announce(QString::fromStdString(Image1->Description().Summary)); });

    // A window smaller than its layout scrolls, so that every control stays in reach.
    new LayoutScroller(this, size());

    TrackBar1->setFocus();

    // Every control exists now: the creation event.
    Guarded([this] { FormCreate(); });
}

TForm1::~TForm1() = default;

template <typename Sender, typename Signal>
void TForm1::Bind(Sender* sender, Signal signal, void (TForm1::*handler)())
{
    connect(sender, signal, this, [this, handler] { Guarded([this, handler] { (this->*handler)(); }); });
}

void TForm1::FormCreate()
{
    Scene.SetCenter(Image1->width(), Image1->height());
    Scene.ResetFigure();
    DrawAxes();
    Scene.SetAngleFromPosition(TrackBar1->Position());
    DrawFigure();
}

void TForm1::TrackBar1Change()
{
    Label1->setText(QString::fromStdString(core::IntToStr(TrackBar1->Position())));
    const QRect outer = frameGeometry();
    Image1->Canvas().FillRect({0, 0, outer.width(), outer.height()});
    DrawAxes();
    Scene.SetAngleFromPosition(TrackBar1->Position());
    DrawFigure();
}

void TForm1::Button1Click()
{
    Image1->ClearPicture();
    DrawAxes();
    const std::int32_t factor = core::StrToInt(Edit1->text().toStdString());
    Scene.ScaleFigure(factor);
    appliedFactor = factor;
    DrawFigure();
}

void TForm1::Button2Click()
{
    Image1->ClearPicture();
    DrawAxes();
}

// Each drawing step also says what the picture now shows: the axes alone until
// the figure is drawn over them.
void TForm1::DrawAxes()
{
    {
        auto canvas = Image1->Canvas();
        core::DrawAxes(canvas, Scene, width(), height());
    }
    figureShown = false;
    Image1->Describe(core::DescribeAxesOnly());
}

void TForm1::DrawFigure()
{
    {
        auto canvas = Image1->Canvas();
        core::DrawFigure(canvas, Scene);
    }
    figureShown = true;
    Image1->Describe(core::DescribeFigure(Scene, TrackBar1->Position(), appliedFactor));
}

// Every picture the window shows is the axes, with the scene's figure over
// them or not; what it says of itself stays as it is.
void TForm1::RedrawPicture()
{
    Image1->ClearPicture();
    auto canvas = Image1->Canvas();
    core::DrawAxes(canvas, Scene, width(), height());
    if (figureShown)
        core::DrawFigure(canvas, Scene);
}
