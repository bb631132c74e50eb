// Field parser shared by the weather set-up and the hourly weather reader.
// Fields are numbered from 1 and separated by commas. Within a wanted field a
// "-" makes the value negative, "+" and blanks are ignored, the first "."
// starts the decimals, and any other character (a second "." included) ends
// what the field contributes; the value so far stands after every digit.
#include "simulation/FFCDREAD.hpp"

#include <algorithm>
#include <cmath>

namespace znk {

void FFCDREAD(RunState& g, int nfields, std::string_view line) {
    g.Test.fill(kMissingField);
    const int n = std::clamp(nfields, 0, 54);
    if (n == 0) return;

    int field = 1;
    int k = 1;  // the wanted field looked for next
    float value = 0.0f;
    bool negative = false;
    bool decimals = false;
    int places = 0;
    bool dead = false;  // the rest of this field adds nothing

    for (char c : line) {
        if (c == ',') {
            if (field == g.istpos(k)) {
                if (++k > n) return;
            }
            ++field;
            value = 0.0f;
            negative = decimals = dead = false;
            places = 0;
            continue;
        }
        if (dead || field != g.istpos(k)) continue;
        if (c >= '0' && c <= '9') {
            const float next = addFieldDigit(value, c, decimals, places);
            // A run of digits beyond the range of a real is no number: the
            // field keeps the value it had reached.
            if (!std::isfinite(next)) {
                dead = true;
                continue;
            }
            value = next;
            g.Test(k) = negative ? -value : value;
        } else if (c == '-') {
            negative = true;
        } else if (c == '+' || c == ' ') {
            // ignored
        } else if (c == '.' && !decimals) {
            decimals = true;
        } else {
            dead = true;
        }
    }
}

void FFCDREAD(RunState& g, int nfields) { FFCDREAD(g, nfields, g.LINE.view()); }

}  // namespace znk
