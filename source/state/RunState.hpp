#pragma once
// All state of one kernel run. Routines take it as `g` and read like the
// tables they work on: g.Strategy(2, g.idnum1), g.nflag(24).
#include <memory>
#include <string>
#include <vector>

#include "platform/Platform.hpp"
#include "state/BLK0.hpp"
#include "state/BLK1.hpp"
#include "state/BLK15.hpp"
#include "state/BLK16.hpp"
#include "state/BLK18.hpp"
#include "state/BLK2.hpp"
#include "state/BLK21.hpp"
#include "state/BLK23.hpp"
#include "state/BLK28.hpp"
#include "state/BLK31.hpp"
#include "state/BLK32.hpp"
#include "state/BLK33.hpp"
#include "state/BLK34.hpp"
#include "state/BLK35.hpp"
#include "state/BLK37.hpp"
#include "state/BLK41.hpp"
#include "state/BLK42.hpp"
#include "state/BLK48.hpp"
#include "state/BLK5.hpp"
#include "state/BLK50.hpp"
#include "state/BLK7.hpp"
#include "state/BLK91.hpp"
#include "state/BLK92.hpp"
#include "state/IoUnits.hpp"
#include "state/Saved.hpp"
#include "state/VARNDATA.hpp"

namespace znk {

// How the run went, beyond the flags it saves for the front end: the errors
// the console was told of, and whether a scheme's results were zeroed.
struct RunOutcome {
    // Why the current scheme's calculation failed, gathered for the error
    // end's console line; the flag each cause puts down goes with it. None
    // is said before the error end: a library command may yet make another
    // scheme current, whose run this failure is no part of.
    struct Failure {
        int flag;
        std::string cause;
        bool ownLine = false;   // a console line of its own, said by the error end as it stands
        bool flagOnly = false;  // recorded by its flag alone: said only while the flag says the run failed
        std::string unrun;      // the fault without what the error end does, for a scheme left unrun
        int scheme = 0;         // the scheme whose load or run put it down
    };
    std::vector<Failure> failures;
    bool errorEnd = false;          // the error end zeroed a scheme's results
    std::vector<std::string> told;  // error lines said on the console, each once
    std::string notGenerated;       // why a design the run was asked to generate was not
};

struct RunState : BuildStamp,
                  BLK0,
                  BLK1,
                  BLK2,
                  BLK3,
                  BLK4,
                  BLK5,
                  BLK6,
                  BLK7,
                  BLK10,
                  BLK13,
                  BLK15,
                  BLK16,
                  BLK17,
                  BLK18,
                  BLK20,
                  BLK21,
                  BLK23,
                  BLK24,
                  BLK25,
                  BLK26,
                  BLK27,
                  BLK28,
                  BLK30,
                  BLK31,
                  BLK32,
                  BLK33,
                  BLK34,
                  BLK35,
                  BLK37,
                  BLK38,
                  BLK39,
                  BLK41,
                  BLK42,
                  BLK44,
                  BLK48,
                  BLK49,
                  BLK50,
                  BLK51,
                  BLK52,
                  BLK53,
                  BLK91,
                  BLK92,
                  BLK110,
                  RunPosition,
                  HelpTable,
                  VARNDATA {
    explicit RunState(Platform& host);
    RunState(const RunState&) = delete;
    RunState& operator=(const RunState&) = delete;
    ~RunState();

    Platform& os;
    IoUnits io;   // per-file-number state of the record layer
    Saved saved;  // what routines keep between calls
    RunOutcome outcome;
};

// Every file role's fixed file number.
void setFileNumbers(RunState& g);

// The state is large; keep it on the heap.
inline std::unique_ptr<RunState> makeRunState(Platform& host) { return std::make_unique<RunState>(host); }

}  // namespace znk
