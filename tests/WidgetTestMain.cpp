// The main of every widget test: the application object on Qt's offscreen
// platform, with a private runtime folder, then all tests.

#include "Application.h"

#include <QApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char* argv[])
{
    if (std::getenv("QT_QPA_PLATFORM") == nullptr)
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QTemporaryDir runtimeDir; // made with owner-only permissions
    setenv("XDG_RUNTIME_DIR", runtimeDir.path().toLocal8Bit().constData(), 1);

    ::testing::InitGoogleTest(&argc, argv);
    Application->Initialize(argc, argv);
    QApplication::setCursorFlashTime(0);
    const int result = RUN_ALL_TESTS();
    Application->Shutdown();
    return result;
}
