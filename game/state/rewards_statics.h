#pragma once
// Class-wide fields of the reward scripts.
#include "game/state/instance.h"

namespace state {

/// Inherited by `SCDailyLoginSpin` (its `instance`, written when the spin panel is created).
template <class Self>
using SCDailyLoginSpinStatics = SingletonField<Self>;

}  // namespace state
