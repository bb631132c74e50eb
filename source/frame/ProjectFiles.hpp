#pragma once
// Readers and writers of the project files in the scheme directory.
#include "state/RunState.hpp"

namespace znk {

// Master directory, summary, strategy and zip-code files by task.
void AADISK(RunState& g, int itask);
// Scheme results file: write, and read (with combination sums).
void KEEP1(RunState& g);
void FIND1(RunState& g);
// Scheme input file: write (0 = backup copy), read, partial read of a member scheme.
void KEEP2(RunState& g, int keepMode);
void FIND2(RunState& g);
void FINDFLAG(RunState& g, int& n);
// Schedule file of the small-building edition.
void KEEPSCHED(RunState& g);
void FINDSCHED(RunState& g);
// Constants source file for the front end, and the indoor-temperature print file.
void KEEPBLKD(RunState& g);

} // namespace znk
