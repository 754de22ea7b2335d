// The temperature converter's window written by hand in plain Qt: the floor that
// tempconv's start-up is measured against. It builds what tempconv's form
// description builds (the same controls, texts, fonts, colours, style, places,
// title and icon), so that its first paint is the same, pixel for pixel; what the
// buttons do is left out, since nothing of it runs before the first paint.

#include "Twin.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    SetUpLikeThePrograms();

    QWidget window;
    window.setWindowTitle(QStringLiteral("Μετατροπή θερμοκρασίας από βαθμούς Celsius σε Fahrenheit"));
    PlaceWindow(window, 453, 265);

    AddLabel(window, QStringLiteral("Δώστε τη θερμοκρασία σε βαθμούς Celsius : "), {104, 32, 161, 25}, BoldFont(), true);
    AddLabel(window, QStringLiteral("Θερμοκρασία σε βαθμούς Fahrenheit : "), {104, 80, 137, 33}, BoldFont(), true);
    QLineEdit* celsius = AddEdit(window, {272, 32, 49, 21});
    QLineEdit* fahrenheit = AddEdit(window, {272, 80, 49, 21});
    fahrenheit->setReadOnly(true);
    SetBaseColour(*fahrenheit, Qt::yellow);
    AddButton(window, QStringLiteral("Μετατροπή"), {136, 160, 75, 25});
    AddButton(window, QStringLiteral("Εξοδος"), {232, 160, 75, 25});

    celsius->setFocus();
    window.show();
    return application.exec();
}
