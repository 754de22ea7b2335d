// The main of every widget test: the application object on Qt's offscreen
// platform, with a private runtime folder, then all tests.

#include "Application.h"

#include <QApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

int main(int argc, char* argv[])
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir runtimeDir; // made with owner-only permissions
    qputenv("XDG_RUNTIME_DIR", runtimeDir.path().toLocal8Bit());

    ::testing::InitGoogleTest(&argc, argv);
    Application->Initialize(argc, argv);
    QApplication::setCursorFlashTime(0);
    const int result = RUN_ALL_TESTS();
    Application->Shutdown();
    return result;
}
