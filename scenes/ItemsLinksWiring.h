#pragma once
// Connects the items' links to the code that answers them: the header's wallet and the footer's shop, the
// tutorial's checkpoint; and the collection's answers to the header's item combination. The special offers stay
// unset (no offer is shown) until the store's offers exist.

namespace scenes {

void WireItemsLinks();

}  // namespace scenes
