/*
 * Runs every Google Test inside a Qt core application, then shuts the Firebird client down.
 */
#include "store/FbClient.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    const int rc = RUN_ALL_TESTS();
    store::shutdownFirebird();
    return rc;
}
