// An empty window of the program's size: what any Qt program pays to show one.

#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Form1"));
    window.resize(722, 653);
    window.show();
    return QApplication::exec();
}
