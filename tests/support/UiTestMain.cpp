#include "store/FbClient.h"
#include "ui/Application.h"

#include <gtest/gtest.h>

// Widget tests: the program's own application object, so that refusals and
// errors inside event handlers end the same way as in the program.
int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    int rc = 0;
    {
        ui::Application app(argc, argv);
        testing::InitGoogleTest(&argc, argv);
        rc = RUN_ALL_TESTS();
    }
    store::shutdownFirebird();
    return rc;
}
