#pragma once

namespace znk {

// Values routines keep from one call to the next (first-call switches and the
// like). A fresh RunState starts them all anew.
struct Saved {};

} // namespace znk
