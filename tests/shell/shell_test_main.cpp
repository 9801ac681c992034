#include "shell/sandbox_rule.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <unistd.h>

// One offscreen application for the whole program, set up as the shell sets up its own.
int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    vorax::shell::ApplySandboxRule(geteuid() == 0);
    QApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    return RUN_ALL_TESTS();
}
