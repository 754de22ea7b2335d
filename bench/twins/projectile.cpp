// The projectile demonstration's window written by hand in plain Qt: the floor
// that projectile's start-up is measured against. It builds what projectile's
// form description builds, the twelve hidden ring pictures included, so that its
// first paint is the same, pixel for pixel; what the buttons do is left out,
// since nothing of it runs before the first paint.

#include "Twin.h"

#include "ring.xpm"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QWidget>

namespace {

// The top-left corners of the twelve rings of the trajectory, Image1 to Image12.
constexpr QPoint ringPlaces[] = {{104, 176}, {120, 144}, {208, 48}, {144, 112}, {176, 80},  {248, 24},
                                 {296, 48},  {408, 144}, {376, 112}, {336, 80}, {440, 176}, {464, 208}};

} // namespace

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    SetUpLikeThePrograms();

    QWidget window;
    window.setWindowTitle(QStringLiteral("Παράδειγμα βολής"));
    PlaceWindow(window, 544, 375);

    // The rings stay hidden until the range is computed.
    const QPixmap ringPicture(ring);
    for (const QPoint& place : ringPlaces) {
        auto* image = new QLabel(&window);
        image->setPixmap(ringPicture);
        image->setGeometry(QRect(place, QSize(33, 33)));
        image->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        image->hide();
    }

    const QFont font = QApplication::font();
    AddLabel(window, QStringLiteral("Ταχύτητα"), {16, 224, 50, 13}, font);
    AddLabel(window, QStringLiteral("Γωνία"), {152, 208, 30, 13}, font);
    AddLabel(window, QStringLiteral("Βεληνεκές"), {376, 248, 52, 13}, font);
    QLineEdit* speed = AddEdit(window, {96, 224, 41, 21});
    AddEdit(window, {200, 208, 41, 21});
    QLineEdit* range = AddEdit(window, {448, 248, 65, 21});
    range->setReadOnly(true);
    SetBaseColour(*range, Qt::yellow);
    AddButton(window, QStringLiteral("Εκτέλεση"), {352, 296, 75, 25});
    AddButton(window, QStringLiteral("Εξοδος"), {440, 296, 75, 25});

    // The ground and the wall: three black bars.
    for (const QRect& place : {QRect(16, 216, 130, 3), QRect(144, 240, 385, 3), QRect(144, 216, 3, 25)}) {
        auto* bar = new QWidget(&window);
        bar->setGeometry(place);
        SetWindowColour(*bar, Qt::black);
    }

    speed->setFocus();
    window.show();
    return application.exec();
}
