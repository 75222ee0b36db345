// The floor for input latency: a window of the program's size that repaints a
// white area of the picture's size, where the program has its picture, on every
// key press. What any Qt program pays to answer a key with a picture.

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QWidget>

namespace {

class WhiteArea : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), Qt::white); }
};

class Window : public QWidget {
public:
    Window()
    {
        setWindowTitle(QStringLiteral("Form1"));
        resize(722, 653);
        area->setAttribute(Qt::WA_OpaquePaintEvent);
        area->setGeometry(16, 8, 689, 497);
        setFocusPolicy(Qt::StrongFocus);
    }

protected:
    void keyPressEvent(QKeyEvent*) override { area->update(); }

private:
    WhiteArea* area = new WhiteArea(this);
};

} // namespace

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    Window window;
    window.show();
    return QApplication::exec();
}
