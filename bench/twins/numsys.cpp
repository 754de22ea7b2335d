// The number-system converter's window written by hand in plain Qt: the floor
// that numsys's start-up is measured against. It builds what numsys's form
// description builds, so that its first paint is the same, pixel for pixel; what
// the controls do is left out, since nothing of it runs before the first paint.

#include "Twin.h"

#include <QApplication>
#include <QButtonGroup>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    SetUpLikeThePrograms();

    QWidget window;
    window.setWindowTitle(QStringLiteral("Αριθμητικά Συστήματα"));
    PlaceWindow(window, 311, 315);

    AddLabel(window, QStringLiteral("Δώστε τον αριθμό :"), {24, 32, 117, 13}, BoldFont());
    QLineEdit* input = AddEdit(window, {160, 32, 89, 21});
    input->setMaxLength(10);

    // The options share the height below the caption; none is selected at start.
    auto* systems = new QGroupBox(QStringLiteral("  Συστήματα  "), &window);
    systems->setGeometry(16, 112, 137, 105);
    auto* decimal = new QRadioButton(QStringLiteral("Δεκαδικό"), systems);
    decimal->setGeometry(8, 27, 67, 18);
    auto* hexadecimal = new QRadioButton(QStringLiteral("Δεκαεξαδικό"), systems);
    hexadecimal->setGeometry(8, 71, 83, 18);
    auto* options = new QButtonGroup(systems);
    options->addButton(decimal, 0);
    options->addButton(hexadecimal, 1);

    AddButton(window, QStringLiteral("Εξοδος"), {176, 224, 89, 25});

    input->setFocus();
    window.show();
    return application.exec();
}
