/*
 * Runs a table of program paths through ApplicationTitle and compares each title, printing the
 * path when one differs.
 */
#include "ApplicationTitle.h"

#include <gtest/gtest.h>

TEST(ApplicationTitle, FileNameUpToTheFirstFullStopWithLaterLettersInLowerCase)
{
    struct Case {
        const char* path;
        const char* title;
    };
    // The first letter keeps its case: TRANSFORM2D.EXE gives Transform2d, while transform2d stays
    // as it is.
    const Case cases[] = {
        {"/usr/bin/transform2d", "transform2d"},
        {"transform2d", "transform2d"},
        {"C:\\Program Files\\Transform2D\\TRANSFORM2D.EXE", "Transform2d"},
        {"/opt/my.app/bin/Project1.backup.exe", "Project1"},
        {"/tmp/tst_window", "tst_window"},
        {"/opt/MyApp", "Myapp"},
        {"/tmp/.hidden", ""},
        {"/tmp/Тест", "Тест"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(core::ApplicationTitle(c.path), c.title) << c.path;
}
