#pragma once
#include "state/RunState.hpp"

namespace znk {

// The window, door and skylight list of a generated scheme: lines sized from
// the face percentages, properties from the code, the window era or the age
// of the building, the sunshade over the first line, doors and garage wall,
// per-face averages; ends by saving the design record and scheme files.
void GLZSHD(RunState& g);

namespace glzshd {

// Every array of line j to 0.
void clearLine(RunState& g, int j);

// One standard door 3 ft wide and 6.67 ft high as line j on face 1 (facing
// due south) or 3 (due north, whatever the building's azimuth).
void placeDoor(RunState& g, int j, int face);

// What the list steps share within one call.
struct Layout {
    int s = 1;         // scheme being generated
    float DoorsS = 1;  // doors on the south and north faces (0 or 1)
    float DoorsN = 1;
    float HEADX = 6.67f;  // window head, sill and width of a new line
    float sill = 2.67f;
    float width = 3.0f;
};

// Number of windows of line j for a glass target G on a wall whose net run is
// L (ft per floor): whole windows of the line's size, thinned so they fill
// less than four fifths of the run, the window shrunk step by step while
// fewer than two fit. May shrink the line's width and raise its sill.
int windowCount(RunState& g, int j, float G, float L);

// Side of a square skylight for a roof area; 0 when the roof takes none.
float skylightSide(float roofArea);

// The second half of the list: sunshade, residential doors and garage wall,
// closing up, empty lines, per-face averages and the save.
void finishList(RunState& g, const Layout& lay);

}  // namespace glzshd
}  // namespace znk
