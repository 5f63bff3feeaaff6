#pragma once

// Force-included into every test program of the Windows build: QTEST_MAIN as Qt writes it,
// but ending the process as the program does (startup::endProcess), after the test object
// and the application are gone. Under Wine the MinGW C++ runtime's own clean-up at exit can
// wait forever for a lock of a thread the exit ended, and the test would time out after
// passing.
#include "platform/startup.h"

#include <QApplication>
#include <QTest>

#undef QTEST_MAIN
#define QTEST_MAIN(TestObject)                                                                     \
    int main(int argc, char* argv[]) {                                                             \
        int code;                                                                                  \
        {                                                                                          \
            QApplication app(argc, argv);                                                          \
            app.setAttribute(Qt::AA_Use96Dpi, true);                                               \
            TestObject tc;                                                                         \
            QTEST_SET_MAIN_SOURCE_PATH                                                             \
            code = QTest::qExec(&tc, argc, argv);                                                  \
        }                                                                                          \
        tarvola::startup::endProcess(code);                                                        \
    }
