#include "MusicplayUser.h"

#include "Application.h"
#include "Unit1.h"
#include "WidgetTestSupport.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

void SelectPiece(TForm1& form, int index)
{
    QTest::mouseClick(form.ComboBox1->Handle()->lineEdit(), Qt::LeftButton);
    QTest::keyClick(form.ComboBox1->Handle(), Qt::Key_Down, Qt::AltModifier);
    QAbstractItemView* list = form.ComboBox1->Handle()->view();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(list->window()));
    QTest::keyClick(list, Qt::Key_Home);
    for (int i = 0; i < index; ++i)
        QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([list] { return !list->window()->isVisible(); }));
}

QString ClickAndReadBox(QWidget* button)
{
    const auto box = CaptureMessageBox([button] { QTest::mouseClick(button, Qt::LeftButton); });
    if (!box)
        return QString();
    EXPECT_EQ(box->title, QString::fromStdString(Application->Title()));
    EXPECT_EQ(box->icon, QMessageBox::Critical);
    return box->text;
}
