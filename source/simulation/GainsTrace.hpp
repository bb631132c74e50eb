#pragma once
// The hours whose lighting and equipment gains go to the trace log: a winter
// and a summer noon (21 January, 26 July). Tracing off costs one flag test.
#include "state/Names.hpp"
#include "state/RunState.hpp"

namespace znk {

inline bool gainsTraceHour(const RunState& g) {
    return g.nflag(flag::Tracing) && (g.iwhen == 12112 || g.iwhen == 72612);
}

}  // namespace znk
