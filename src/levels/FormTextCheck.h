#pragma once
// Texts that fit: every label of the in-level screens (the HUD, the pause screen, the revive
// offers, the victory and defeat screens) laid out by the UI toolkit in its template's box at its
// template's font size, in every language the assets hold, measured by the measurer UIText is
// given (the font engine when the caller installs one, as content_check and the tests do). A label
// that names a key shows that key's text; a label its screen fills in is tried with the widest
// texts it may show. Best fit may shrink a label to three quarters of its size, no further; a
// count beside its icon (a target's "x12", a time) stays on one line.
#include "levels/LevelCatalog.h"

#include <string>
#include <vector>

namespace platform {
class UIText;
}

// How far a label's lines may reach past its box and still count as inside it.
struct TextFitTolerance
{
    float slack = 0.5f; // canvas units past the box's width and height
    // The share of the box's height the lines may fill: a line's box holds its leading, which may
    // stand out of a tight box unseen.
    float heightShare = 1.0f;
};

class FormTextCheck
{
public:
    static constexpr float MinShrink = 0.75f;

    // How the label's laid-out lines leave its rectangle ("" when they fit), measured at the pixel
    // size its canvas draws it at: the one measure of the checker and of the screen tests.
    static std::string Overflow(platform::UIText& label, const TextFitTolerance& tolerance = {});

    // The form templates checked, by name under GameMain/UI/UIForms.
    static const std::vector<std::string>& Forms();
    // Each label and language whose text leaves its box: one problem, naming the form, the label,
    // the language and the text.
    static std::vector<ContentProblem> Check(const std::string& assetsDir);
};
