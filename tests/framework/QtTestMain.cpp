// SPDX-License-Identifier: GPL-3.0-or-later
// Widget tests need one QApplication for the whole run. They run headless:
// without a platform named, the offscreen one (test discovery at build time
// runs without the tests' environment).

#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
