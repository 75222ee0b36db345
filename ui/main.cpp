#include "Unit1.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/transform2d.png")));

    TForm1 Form1;
    Form1.show();
    return QApplication::exec();
}
