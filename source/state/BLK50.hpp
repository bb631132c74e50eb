/*
 * Two parallel input blocks for the photovoltaic and solar-water systems: BLK49 holds defaults and
 * BLK50 the scheme's working copy, field for field in the same order, so each BLK49 member has its
 * BLK50 counterpart in the same position. Only slots 1 and 2 carry values by default; slots 3 and
 * 4 stay zero or hold example text. Nothing here computes; the solar routines read the fields.
 */
#pragma once
#include "state/Types.hpp"

namespace znk {

// Photovoltaic and solar-water inputs. Arrays of 4 are indexed by system:
// 1 photovoltaic, 2 solar water heating, 3-4 spare. BLK50 holds the scheme's
// inputs, BLK49 the defaults that the expert generator and the solar routines
// copy from; they differ only in the energy factor of the solar-water heater.

// Defaults: the names of BLK50 with "ds" in place of the leading "s".
struct BLK49 {
    std::int32_t dsIndex = 1;
    // Only the photovoltaic slot starts nonzero here, at -1, in both PANEL and CONTROL.
    Int<D<4>> dsPANEL{-1, 0, 0, 0};
    Int<D<4>> dsCONTROL{-1, 0, 0, 0};
    // Kind repeats the system numbering for the two used slots: 1 for photovoltaic, 2 for solar
    // water.
    Int<D<4>> dsKind{1, 2, 0, 0};
    Real<D<4>> dsWIDTH{1, 1, 0, 0};
    Real<D<4>> dsHEIGHT{1.67f, 1.93f, 0, 0};
    // Qty counts 5 units in the photovoltaic slot and 4 in the solar-water slot, while Strings is
    // set only for the photovoltaic slot.
    Real<D<4>> dsQty{5, 4, 0, 0};
    Real<D<4>> dsStrings{1, 0, 0, 0};
    Real<D<4>> dsTILT{34, 34, 0, 0};
    Real<D<4>> dsFacing;
    Real<D<4>> dsSysOpt1{1, 0, 0, 0};
    Real<D<4>> dsSysOpt2;
    // These pair with TimeStart and TimeEnd in BLK50, the only names besides dsAfuelType and
    // SAfuelType that break the ds-for-s rule.
    std::int32_t dsTimeStart = 0, dsTimeEnd = 0;
    // From here on the tank and heater fields are nonzero only in slot 2; dsVTank and the option
    // arrays without an initializer stay zero in every slot.
    Real<D<4>> dsTenv{0, 67.5f, 0, 0};
    Int<D<4>> dsNTank{0, 1, 0, 0};
    Real<D<4>> dsVTank;
    Real<D<4>> dsTset{0, 135, 0, 0};
    Real<D<4>> dsTmax{0, 203, 0, 0};
    Real<D<4>> dsGPD{0, 49.4f, 0, 0};
    Real<D<4>> dsTankOpt1{0, 58, 0, 0};
    Real<D<4>> dsTankOpt2{0, 4, 0, 0};
    // In each used slot the area equals width times height: 1 × 1.67 = 1.67 and 1 × 1.93 = 1.93.
    Real<D<4>> dsAreaC{1.67f, 1.93f, 0, 0};
    // Slot 2 holds the record of one specific heater; the other slots hold example placeholders.
    Texts<40, D<4>> dsWHref{"Example Ref Number", "4539251", "Example Ref Number", "Example Ref Number"};
    Texts<40, D<4>> dsWHbrand{"Example Brand Name", "Sears", "Example Brand Name", "Example Brand Name"};
    Texts<40, D<4>> dsWHmaker{"Example Water Heater", " A.O.Smith Water Products Co.", "Example Water Heater",
                              "Example Water Heater"};
    Texts<40, D<4>> dsWHmodel{"Example Model Number", "153.331882", "Example Model Number", "Example Model Number"};
    Int<D<4>> dsAfuelType{0, 1, 0, 0};
    Int<D<4>> dsHeaterType{0, 1, 0, 0};
    Real<D<4>> dsWHopt1{0, 88, 0, 0};
    Real<D<4>> dsEF{0, 0.67f, 0, 0};
    Real<D<4>> dsaVtank{0, 50, 0, 0};
    Real<D<4>> dsInputRate{0, 40, 0, 0};
    Real<D<4>> dsThermEff{0, 76, 0, 0};
    Real<D<4>> dsWHopt2;
    Real<D<4>> dsWHopt3;
    Real<D<4>> dsWHopt4;
    Real<D<4>> dsExtInsul{0, 12, 0, 0};
    Real<D<4>> dsWHopt5{0, 1.5f, 0, 0};
    Texts<40, D<4>> dsCLref{"Example Ref Number", "2002001A", "Example Ref Number", "Example Ref Number"};
    Texts<40, D<4>> dsCLmaker{"Example Collector", "Alternate Energy Technologies", "Example Collector",
                              "Example Collector"};
    Texts<40, D<4>> dsCLbrand{"Example Brand Name", "Alternate Energy", "Example Brand Name", "Example Brand Name"};
    Texts<40, D<4>> dsCLmodel{"Example Model Number", "AE-21", "Example Model Number", "Example Model Number"};
    // These collector and tank fields fill slot 2 only; dssAreaC repeats the 1.93 of dsAreaC, and
    // dssVTank the 50 of dsaVtank.
    Int<D<4>> dssOpt1{0, 1, 0, 0};
    Real<D<4>> dssAreaC{0, 1.93f, 0, 0};
    Real<D<4>> dsFrTA{0, 0.707f, 0, 0};
    Real<D<4>> dsFrUL{0, -4.91f, 0, 0};
    Real<D<4>> dssOpt2{0, 1, 0, 0};
    Real<D<4>> dssOpt3{0, 1, 0, 0};
    Real<D<4>> dssEF{0, 0.945f, 0, 0};
    Real<D<4>> dssVTank{0, 50, 0, 0};
    Real<D<4>> dssInputRate;
    Real<D<4>> dssThermEff{0, 98, 0, 0};
};

// The scheme's inputs.
struct BLK50 {
    std::int32_t sIndex = 1;
    Int<D<4>> sPANEL{-1, 0, 0, 0};
    Int<D<4>> sCONTROL{-1, 0, 0, 0};
    Int<D<4>> sKind{1, 2, 0, 0};
    Real<D<4>> sWIDTH{1, 1, 0, 0};
    Real<D<4>> sHEIGHT{1.67f, 1.93f, 0, 0};
    Real<D<4>> sQty{5, 4, 0, 0};
    Real<D<4>> sStrings{1, 0, 0, 0};
    Real<D<4>> sTILT{34, 34, 0, 0};
    Real<D<4>> sFacing;
    Real<D<4>> sSysOpt1{1, 0, 0, 0};
    Real<D<4>> sSysOpt2;
    std::int32_t TimeStart = 0, TimeEnd = 0;
    Real<D<4>> sTenv{0, 67.5f, 0, 0};
    Int<D<4>> sNTank{0, 1, 0, 0};
    Real<D<4>> sVTank;
    Real<D<4>> sTset{0, 135, 0, 0};
    Real<D<4>> sTmax{0, 203, 0, 0};
    Real<D<4>> sGPD{0, 49.4f, 0, 0};
    Real<D<4>> sTankOpt1{0, 58, 0, 0};
    Real<D<4>> sTankOpt2{0, 4, 0, 0};
    Real<D<4>> sAreaC{1.67f, 1.93f, 0, 0};
    Texts<40, D<4>> sWHref{"Example Ref Number", "4539251", "Example Ref Number", "Example Ref Number"};
    Texts<40, D<4>> sWHbrand{"Example Brand Name", "Sears", "Example Brand Name", "Example Brand Name"};
    Texts<40, D<4>> sWHmaker{"Example Water Heater", " A.O.Smith Water Products Co.", "Example Water Heater",
                             "Example Water Heater"};
    Texts<40, D<4>> sWHmodel{"Example Model Number", "153.331882", "Example Model Number", "Example Model Number"};
    Int<D<4>> SAfuelType{0, 1, 0, 0};
    Int<D<4>> sHeaterType{0, 1, 0, 0};
    Real<D<4>> sWHopt1{0, 88, 0, 0};
    // The one default that differs from BLK49: 0.6 here against 0.67 in dsEF.
    Real<D<4>> sEF{0, 0.6f, 0, 0};
    Real<D<4>> saVtank{0, 50, 0, 0};
    Real<D<4>> sInputRate{0, 40, 0, 0};
    Real<D<4>> sThermEff{0, 76, 0, 0};
    Real<D<4>> sWHopt2;
    Real<D<4>> sWHopt3;
    Real<D<4>> sWHopt4;
    Real<D<4>> sExtInsul{0, 12, 0, 0};
    Real<D<4>> sWHopt5{0, 1.5f, 0, 0};
    // Slot 2 names one specific collector; slots 1, 3 and 4 keep the example text.
    Texts<40, D<4>> sCLref{"Example Ref Number", "2002001A", "Example Ref Number", "Example Ref Number"};
    Texts<40, D<4>> sCLmaker{"Example Collector", "Alternate Energy Technologies", "Example Collector",
                             "Example Collector"};
    Texts<40, D<4>> sCLbrand{"Example Brand Name", "Alternate Energy", "Example Brand Name", "Example Brand Name"};
    Texts<40, D<4>> sCLmodel{"Example Model Number", "AE-21", "Example Model Number", "Example Model Number"};
    Int<D<4>> ssOpt1{0, 1, 0, 0};
    Real<D<4>> ssAreaC{0, 1.93f, 0, 0};
    Real<D<4>> sFrTA{0, 0.707f, 0, 0};
    Real<D<4>> sFrUL{0, -4.91f, 0, 0};
    Real<D<4>> ssOpt2{0, 1, 0, 0};
    Real<D<4>> ssOpt3{0, 1, 0, 0};
    Real<D<4>> ssEF{0, 0.945f, 0, 0};
    Real<D<4>> ssVTank{0, 50, 0, 0};
    Real<D<4>> ssInputRate;
    Real<D<4>> ssThermEff{0, 98, 0, 0};
};

}  // namespace znk
