#include "engine/close_deferral.h"

#include <gtest/gtest.h>

using wavenest::CloseDeferral;

TEST(CloseDeferral, ACloseOutsideAnyWaitIsCarriedOutAtOnceAndNeverAskedForAgain) {
    CloseDeferral deferral;
    EXPECT_FALSE(deferral.CloseRequested());
    EXPECT_TRUE(deferral.RequestClose());
    EXPECT_TRUE(deferral.CloseRequested());
    deferral.EnterWait();
    EXPECT_FALSE(deferral.LeaveWait());
}

TEST(CloseDeferral, ACloseInsideNestedWaitsIsAskedForAgainOnceWhenTheOutermostEnds) {
    CloseDeferral deferral;
    deferral.EnterWait();
    deferral.EnterWait();
    EXPECT_FALSE(deferral.RequestClose());
    EXPECT_TRUE(deferral.CloseRequested());  // the waiting handlers leave their remaining steps
    EXPECT_FALSE(deferral.LeaveWait());      // the inner wait's caller is still inside the outer wait
    EXPECT_TRUE(deferral.LeaveWait());
    // Asked again from the event loop, with no wait left, it is carried out.
    EXPECT_TRUE(deferral.RequestClose());
    deferral.EnterWait();
    EXPECT_FALSE(deferral.LeaveWait());
}

TEST(CloseDeferral, WaitsWithoutACloseAskForNothing) {
    CloseDeferral deferral;
    deferral.EnterWait();
    EXPECT_FALSE(deferral.LeaveWait());
    EXPECT_FALSE(deferral.LeaveWait());  // unbalanced leave: stays at no wait
    EXPECT_TRUE(deferral.RequestClose());
}
