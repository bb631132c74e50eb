#include "state/RunState.hpp"

namespace znk {

RunState::RunState(Platform& host) : os(host) {}
RunState::~RunState() = default;

} // namespace znk
