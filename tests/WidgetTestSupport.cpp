#include "WidgetTestSupport.h"

#include "ErrorBox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDropEvent>
#include <QLabel>
#include <QMimeData>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdlib>
#include <utility>

void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

void UseRegionalSettings(const char* locale)
{
    ChooseUsersLocale(locale);
    QEvent change(QEvent::LocaleChange);
    QCoreApplication::sendEvent(qApp, &change);
}

void TypeText(QWidget* widget, const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype units = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, text.mid(i, units), Qt::NoModifier);
        i += units - 1;
    }
}

bool DropText(QWidget* widget, const QString& text, QPoint place)
{
    QMimeData data;
    data.setText(text);
    const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction;
    QDragEnterEvent enter(place, actions, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &enter);
    if (!enter.isAccepted())
        return false;
    QDragMoveEvent move(place, actions, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
    if (!move.isAccepted())
        return false;
    QDropEvent drop(place, actions, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &drop);
    return drop.isAccepted();
}

QMessageBox::Icon ShownIcon(ErrorBox& box)
{
    auto* view = const_cast<QLabel*>(box.IconView());
    const QImage shown = view->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QStyle* style = box.style();
    const int size = style->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, &box);
    const std::pair<QMessageBox::Icon, QStyle::StandardPixmap> icons[] = {
        {QMessageBox::Critical, QStyle::SP_MessageBoxCritical},
        {QMessageBox::Warning, QStyle::SP_MessageBoxWarning},
        {QMessageBox::Information, QStyle::SP_MessageBoxInformation},
        {QMessageBox::Question, QStyle::SP_MessageBoxQuestion},
    };
    for (const auto& [icon, pixmap] : icons) {
        QImage expected(shown.size(), QImage::Format_RGB32);
        expected.fill(view->palette().color(view->backgroundRole()));
        QPainter painter(&expected);
        style->drawItemPixmap(&painter, view->contentsRect(), static_cast<int>(view->alignment()),
                              style->standardIcon(pixmap, nullptr, &box).pixmap(size));
        painter.end();
        if (expected == shown)
            return icon;
    }
    return QMessageBox::NoIcon;
}

std::optional<ShownBox> CaptureMessageBox(const std::function<void()>& action,
                                          const std::function<void(ErrorBox& box)>& whileOpen)
{
    std::optional<ShownBox> shown;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&shown, &whileOpen] {
        auto* box = dynamic_cast<ErrorBox*>(QApplication::activeModalWidget());
        if (box == nullptr || !box->isVisible())
            return;
        shown = ShownBox{box->windowTitle(), box->Text(), ShownIcon(*box),
                         static_cast<int>(box->findChildren<QAbstractButton*>().size()), box->windowModality()};
        if (whileOpen)
            whileOpen(*box);
        QTest::mouseClick(box->OkButton(), Qt::LeftButton);
    });
    poll.start();
    action();
    poll.stop();
    return shown;
}

void ExpectWholeTextVisible(ErrorBox& box)
{
    const QRect screen = box.screen()->availableGeometry();
    EXPECT_TRUE(screen.contains(box.frameGeometry())) << "box " << box.frameGeometry().width() << "x"
                                                      << box.frameGeometry().height();
    EXPECT_LE(box.frameGeometry().width(), screen.width() * 2 / 3);

    const auto* view = box.findChild<QTextEdit*>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->toPlainText(), box.ShownText());
    const QTextDocument* document = view->document();
    EXPECT_LE(document->idealWidth(), view->viewport()->width()); // the widest line
    const int hidden = static_cast<int>(document->size().height()) - view->viewport()->height();
    if (hidden > 0) {
        EXPECT_TRUE(view->verticalScrollBar()->isVisible());
        EXPECT_GE(view->verticalScrollBar()->maximum(), hidden);
    }
}

void ExpectShownAtStoredPlaces(std::initializer_list<Placed> controls)
{
    for (const Placed& control : controls) {
        SCOPED_TRACE(control.widget->objectName().toStdString());
        EXPECT_EQ(control.widget->geometry(), control.geometry);
        EXPECT_TRUE(control.widget->isVisible());
    }
}
