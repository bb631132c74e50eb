// The total bill of a scheme's results is the sum of its fuel and electricity
// bills, also when the run has no floor area to work out the figures per
// square foot from.
#include <gtest/gtest.h>

#include "costs/Costs.hpp"
#include "state/Names.hpp"
#include "support/KernelFixture.hpp"

namespace znk {
namespace {

class BillTotal : public test::KernelFixture {};

TEST_F(BillTotal, IsTheSumOfItsPartsWhateverTheFloorArea) {
    for (float area : {1800.0f, 1.0f, 0.5f, 0.0f}) {
        SCOPED_TRACE(area);
        g->idnum1 = 3;
        g->idnum2 = 0;
        g->nflag(flag::ForFrontEnd) = true;
        g->Sumary(sum::FloorArea, 3) = area;
        g->Sumary(sum::FloorArea, 12) = area;
        g->Sumary(sum::FuelCost, 3) = 8.88f;
        g->Sumary(sum::ElectricCost, 3) = 25.19f;
        g->Sumary(sum::EnergyCost, 3) = 0;
        CALBEP(*g);
        EXPECT_FLOAT_EQ(g->Sumary(sum::EnergyCost, 3), 8.88f + 25.19f);
    }
}

}  // namespace
}  // namespace znk
