#pragma once
// The price on a coin purchase button: white with its laid-out gradient while the player's coins
// cover it, red while they fall short.
namespace platform {
class UIText;
}

namespace PriceLabel {
void Apply(platform::UIText* label, bool canPurchase);
}
