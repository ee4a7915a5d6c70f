#!/usr/bin/env python3
"""Writes the templates of the in-level screens: the HUD (GameForm), the pause screen, the revive
offer, the victory and defeat screens. Run: python3 tools/form_templates/make_hud_forms.py

Change this file and run it again rather than editing those templates by hand.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from layout import (rect, stretch, node, image, text, loc, button, label, text_button, icon_button, mask, panel,
                    form, write, NAVY)  # noqa: E402


def switch_row(name, icon, key, action, y):
    track = node("Switch", rect((0.5, 0.5), (230, 96), (230, 0)), image("switch_off", ray=True), button(action, scale=0.96),
                 children=[node("On", stretch(), image("switch_on")),
                           node("Knob", rect(size=(96, 96), pos=(65, 1.414)), image("switch_knob"))])
    return node(name, rect((0.5, 0.5), (700, 130), (0, y)),
                children=[node("Icon", rect(size=(120, 120), pos=(-270, 0)), image(icon, aspect=True)),
                          label("Label", rect(size=(300, 100), pos=(-50, 0)), key, size=60, color=NAVY,
                                outline=False, align="MiddleLeft"),
                          track])


def pause_form():
    content = panel("PauseForm.Title", (820, 980), [
        switch_row("Music", "icon_music_on", "Common.Music", "MusicSwitch", 200),
        switch_row("Sound", "icon_sound_on", "Common.Sound", "SoundSwitch", 40),
        text_button("ExitButton", rect(size=(560, 150), pos=(0, -150)), "button_red", "PauseForm.Exit",
                    "OnExitGameButtonClick"),
        text_button("ResumeButton", rect((0.5, 0), (560, 150), (0, 130)), "button_green", "PauseForm.Resume",
                    "OnCloseButtonClick"),
        icon_button("CloseButton", rect((1, 1), (130, 130), (-30, -30)), "close_button", "OnCloseButtonClick"),
    ])
    return form("PauseForm", "PauseForm", [mask(), content])


def main():
    write(pause_form())


if __name__ == "__main__":
    main()
