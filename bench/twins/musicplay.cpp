// The music-piece player's window written by hand in plain Qt: the floor that
// musicplay's start-up is measured against. It builds what musicplay's form
// description builds, so that its first paint is the same, pixel for pixel. A
// hand-written player keeps the three pieces as file names; the stored links
// that musicplay reads at start-up, and what the buttons do, are left out.

#include "Twin.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QStringList>
#include <QWidget>

namespace {

QFont LayoutFont(int pixelSize)
{
    QFont font = BoldFont();
    font.setPixelSize(pixelSize);
    return font;
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    SetUpLikeThePrograms();

    QWidget window;
    window.setWindowTitle(QStringLiteral("Επιλογή μουσικού κομματιού"));
    PlaceWindow(window, 455, 375);

    AddLabel(window, QStringLiteral("Μουσικά κομμάτια"), {32, 96, 124, 16}, LayoutFont(13));

    auto* pieces = new QComboBox(&window);
    pieces->setEditable(true);
    pieces->setInsertPolicy(QComboBox::NoInsert);
    pieces->setCompleter(nullptr);
    pieces->addItems({QStringLiteral("Σολβάνε 'Για την Αμαρίν'"), QStringLiteral("Το φαράγγι Κάνυον"),
                      QStringLiteral("Η 40η Συμφωνία του Τρέλισκ")});
    pieces->setCurrentIndex(-1);
    pieces->setGeometry(32, 120, 217, 21);

    const QFont buttonFont = LayoutFont(19);
    AddButton(window, QStringLiteral("Play"), {24, 280, 81, 41})->setFont(buttonFont);
    AddButton(window, QStringLiteral("Stop"), {136, 280, 75, 41})->setFont(buttonFont);
    AddButton(window, QStringLiteral("End"), {240, 280, 75, 41})->setFont(buttonFont);

    pieces->setFocus();
    window.show();
    return application.exec();
}
