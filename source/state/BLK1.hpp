/*
 * Holds the project's identity texts and its location and weather-site values, each starting at
 * the default demonstration project's value.
 */
#pragma once
#include "state/Types.hpp"

namespace znk {

// Project identity texts; location and weather-site codes.
struct BLK1 {
    Text24 ProjectText{"DEMONSTRATION"};
    Text24 TypeText{"SINGLE FAMILY RESIDENCE"};
    Text24 SiteName{"LOS ANGELES CENTER  CZ08"};
    Int<D<14>> PollDays{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 7, 0};

    std::int32_t locate = 2;
    // These four day and month values all start at -1, outside any calendar day or month.
    std::int32_t TMYDAY = -1;
    std::int32_t TMYMON = -1;
    std::int32_t LastDay = -1;
    std::int32_t LastMon = -1;
    std::int32_t DayFirst = 0;
    std::int32_t DayFirst2 = 0;
    std::int32_t HourFirst = 0;
    std::int32_t DataVersion = 0;
    FixedText<5> tmystation = FixedText<5>::zeros();
};

}  // namespace znk
