#pragma once
// The game's version and the commit it was built from (filled in at build time).

namespace app {

/// The release number, e.g. "0.1".
const char* version();
/// The source commit (`git describe`), "unknown" when built outside a checkout.
const char* commit();

}  // namespace app
