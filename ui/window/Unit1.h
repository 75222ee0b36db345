#pragma once

#include <QWidget>

#include <cstdint>
#include <memory>

class OutcomeAnnouncer;
class QLineEdit;
class QPushButton;
class TImage;
class TLabel;
class TTrackBar;
namespace core {
struct Scene;
}
namespace Ui {
class TForm1;
}

// The program's window: a picture of the coordinate plane with the figure, a
// track bar that turns the figure, a field and a button that scale it, and a
// button that clears the picture to the axes.
class TForm1 : public QWidget {
    Q_OBJECT

public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    TLabel* Label1;
    TTrackBar* TrackBar1;
    TImage* Image1;
    QPushButton* Button1;
    QPushButton* Button2;
    QLineEdit* Edit1;
    QLineEdit* Edit2;
    TLabel* Label2;
    QLineEdit* Edit3;
    TLabel* Label3;
    TLabel* Label4;
    TLabel* Label5;

    // Event handlers. They may throw; the window runs them through the
    // application's exception handler.
    void FormCreate();
    void TrackBar1Change();
    void Button1Click();
    void Button2Click();

private:
    void DrawAxes();
    void DrawFigure();
    // The picture as it stands, drawn again at the screen's present density.
    void RedrawPicture();

    // Binds a control's signal to a handler, with the handler's exceptions
    // caught before they can reach the event loop.
    template <typename Sender, typename Signal>
    void Bind(Sender* sender, Signal signal, void (TForm1::*handler)());

    std::unique_ptr<Ui::TForm1> ui;

    // The factor last applied, for the picture's description.
    std::int32_t appliedFactor = 1;
    // Whether the picture shows the figure over the axes, or the axes alone.
    bool figureShown = false;
    // Tells a screen-reader user what the picture shows after each button.
    OutcomeAnnouncer* announcer;
};

// The one scene the window shows, shared by all its handlers.
extern core::Scene Scene;
