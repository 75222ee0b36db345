// An empty window of the program's size with one line of text: what any Qt
// program pays to show a window that has text in it, fonts included.

#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Form1"));
    window.resize(722, 653);
    auto* label = new QLabel(QStringLiteral("Угол вращения"), &window);
    label->move(456, 621);
    window.show();
    return QApplication::exec();
}
