#pragma once
// The kernel's large built-in tables, compiled in from the data files under
// state/data. Each call returns a fresh copy for one RunState to own.
#include <initializer_list>
#include <string_view>

#include "state/Types.hpp"

namespace znk::builtin {

// Climate
Real<D<13>, D<18>> groundTemp();

// Code tables and building types
Texts<28, D<20>> BldgTypeNames();
Real<D<15>, D<20>> Dvalue();
Real<D<14>, D<20>> DVALUEnr();
Real<D<32>, D<16>> CecResD();
Real<D<32>, D<16>> CECresA();
Real<D<62>, D<16>> CECnr();
Real<D<6>, D<3>, D<9>> nrGlazing();
Texts<16, D<100>> ItemName();

// Schedules
Int<Dim<-1, 25>, D<16>, D<24>> Schedules();
Real<D<3>, D<24>> sampleDay();
Real<D<24>> PeopleSched();

// Rates
Real<D<172>> RateTab();
Texts<48, D<9>> TOUnames();
Real<D<24>, D<6>> TOUtariff();
Real<D<40>> FuelTab();

// Emissions and bar chart
Texts<45, D<32>> pDataName();
Real<D<6>, D<32>> pData();
Texts<32, D<48>> BarLabel();
Short<D<48>> BarCode();

// Material names split into 4-character halves, as the mass tables keep them.
template <std::size_t Count>
Texts<4, D<2>, D<Count>> halves(std::initializer_list<std::string_view> names) {
    Texts<4, D<2>, D<Count>> t;
    int k = 1;
    for (std::string_view n : names) {
        t(1, k) = n.substr(0, 4);
        t(2, k) = n.size() > 4 ? n.substr(4, 4) : std::string_view();
        ++k;
    }
    return t;
}

}  // namespace znk::builtin
