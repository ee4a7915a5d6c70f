/*
 * Sets a label's colour and gradient from one flag on each call, so it can switch between both
 * looks repeatedly.
 */
#include "screens/PriceLabel.h"

#include "platform/ui/TextGradient.h"
#include "platform/ui/UIText.h"

void PriceLabel::Apply(platform::UIText* label, bool canPurchase)
{
    if (label == nullptr)
        return;
    label->setColor(canPurchase ? platform::Color{1, 1, 1, 1} : platform::Color{1.0f, 0.25f, 0.25f, 1});
    if (auto* gradient = label->gameObject().getComponent<platform::TextGradient>())
        gradient->setEnabled(canPurchase);
}
