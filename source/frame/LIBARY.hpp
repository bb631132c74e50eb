#pragma once
#include "state/RunState.hpp"

namespace znk {

// Scheme library commands 201-299 held in row 2 of the current scheme.
void LIBARY(RunState& g);

// The commands row 2 may hold from 201 to 299, in the words of the console
// line that tells a user the number typed is none of them.
inline constexpr const char* kCommandList =
    "the library commands are 201 copy the current scheme into the scheme on line 5 of the summary file, 202, 206, "
    "215 and 216 select a scheme, 203, 213 and 214 load a combination, 204 make a combination, 205 delete a scheme or "
    "combination, 208 name one, 209 omit months, 212 and 217 compare with a combination, and 207, 210 and 211 do "
    "nothing; 234 re-encodes the design, 243 and 246 generate one";

}  // namespace znk
