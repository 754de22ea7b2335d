// The floor that the programs are measured against: the least a Qt program with
// a window and one line edit costs until its first paint, built with the same
// compiler and flags as the programs.

#include <QApplication>
#include <QLineEdit>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QWidget window;
    window.resize(445, 238);
    QLineEdit edit(&window);
    edit.setGeometry(272, 32, 49, 21);
    window.show();
    return application.exec();
}
