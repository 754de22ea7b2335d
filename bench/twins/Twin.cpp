#include "Twin.h"

// The 32-pixel program icon as the C array `icon`, converted from icon/hicolor
// when the twins are built.
#include "icon.xpm"

#include <QApplication>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QWidget>

void SetUpLikeThePrograms()
{
    QApplication::setWindowIcon(QIcon(QPixmap(icon)));
    QApplication::setStyle(QStringLiteral("Windows"));
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(11);
    QApplication::setFont(font);
}

QFont BoldFont()
{
    QFont font = QApplication::font();
    font.setBold(true);
    return font;
}

void PlaceWindow(QWidget& window, int width, int height)
{
    window.move(192, 107);
    window.resize(width - 2 * 4, height - 2 * 4 - 19);
}

QLabel* AddLabel(QWidget& parent, const QString& text, const QRect& place, const QFont& font, bool wordWrap)
{
    auto* label = new QLabel(text, &parent);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setWordWrap(wordWrap);
    label->setFont(font);
    label->setGeometry(place);
    return label;
}

QLineEdit* AddEdit(QWidget& parent, const QRect& place)
{
    auto* edit = new QLineEdit(&parent);
    edit->setGeometry(place);
    return edit;
}

QPushButton* AddButton(QWidget& parent, const QString& text, const QRect& place)
{
    auto* button = new QPushButton(text, &parent);
    button->setGeometry(place);
    return button;
}

void SetBaseColour(QWidget& widget, const QColor& colour)
{
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Base, colour);
    widget.setPalette(palette);
}

void SetWindowColour(QWidget& widget, const QColor& colour)
{
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Window, colour);
    widget.setPalette(palette);
    widget.setAutoFillBackground(true);
}
