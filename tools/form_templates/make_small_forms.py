#!/usr/bin/env python3
"""Writes the templates of the settings screen, the name dialog, the exit confirmation and the small
forms no flow opens (splash, rate us, makers, level list).
Run: python3 tools/form_templates/make_small_forms.py

Change this file and run it again rather than editing those templates by hand.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from layout import (rect, stretch, node, image, text, loc, button, label, text_button, icon_button, mask, panel,
                    form, write, NAVY)  # noqa: E402

LANGUAGE_NAMES = [("en-us", "English"), ("zh-cn", "简体中文"), ("zh-tw", "繁體中文"), ("ko-kr", "한국어")]


def toggle_switch(action, x=230):
    """A switch: the dark track, the lit track shown while on, the knob the screen slides."""
    return node("Switch", rect((0.5, 0.5), (230, 96), (x, 0)), image("switch_off", ray=True),
                {"type": "Toggle", "transition": "Scale", "pressedScale": 0.96, "graphic": "On",
                 "onValueChanged": [action]},
                children=[node("On", stretch(), image("switch_on")),
                          node("Knob", rect(size=(96, 96), pos=(65, 1.414)), image("switch_knob"))])


def switch_row(name, icon, key, action, y, label_width=340):
    # Inside the panel's cream face: 700 units wide.
    return node(name, rect((0.5, 0.5), (700, 130), (0, y)),
                children=[node("Icon", rect(size=(104, 104), pos=(-290, 0)), image(icon, aspect=True)),
                          label("Label", rect(size=(label_width, 110), pos=(-220 + label_width / 2, 0)), key, size=56,
                                color=NAVY, outline=False, align="MiddleLeft"),
                          toggle_switch(action, 230)])


def setting_form():
    choices = node("Choices", rect(size=(700, 110), pos=(0, -40)),
                   {"type": "HorizontalLayoutGroup", "spacing": 8, "childAlignment": "MiddleCenter"},
                   children=[node(variant, rect(size=(169, 100)), image("button_blue", ray=True, sliced=True),
                                  button({"action": "OnLanguageChanged", "argument": variant}),
                                  children=[node("Label", rect(size=(150, 86), pos=(0, 4)),
                                                 text(size=40, min_size=20), )])
                             for variant, _ in LANGUAGE_NAMES])
    for child, (_, name) in zip(choices["children"], LANGUAGE_NAMES):
        child["children"][0]["components"][1]["text"] = name
    content = panel("SettingForm.Title", (900, 1580), [
        switch_row("Music", "icon_music_on", "Common.Music", "OnMusicMuteChanged", 490),
        switch_row("Sound", "icon_sound_on", "Common.Sound", "OnSoundMuteChanged", 350),
        switch_row("ColorBlind", "check", "SettingForm.ColorBlind", "OnColorBlindChanged", 210),
        node("Language", rect(size=(700, 240), pos=(0, 30)), children=[
            label("Label", rect((0.5, 1), (700, 80), (0, -40)), "SettingForm.Language", size=54, color=NAVY,
                  outline=False, align="MiddleLeft"),
            choices,
        ]),
        node("UserName", rect(size=(700, 120), pos=(0, -170)), children=[
            label("Label", rect(size=(170, 100), pos=(-265, 0)), "SettingForm.UserName", size=52, color=NAVY,
                  outline=False, align="MiddleLeft"),
            node("Field", rect(size=(300, 100), pos=(-20, 0)), image("panel", sliced=True, color="#E8EEFF")),
            label("Name", rect(size=(270, 86), pos=(-20, 0)), size=48, color=NAVY, outline=False),
            text_button("ChangeButton", rect(size=(180, 104), pos=(260, 0)), "button_blue", "SettingForm.ChangeName",
                        "OnOpenChangeUserName", size=44),
        ]),
        text_button("PrivacyButton", rect(size=(560, 136), pos=(0, -320)), "button_blue", "SettingForm.PrivacyPolicy",
                    "OpenPrivacy", size=54),
        text_button("ExitButton", rect(size=(560, 136), pos=(0, -470)), "button_red", "SettingForm.ExitGame",
                    "ExitGame", size=54),
        label("Version", rect((0.5, 0), (600, 56), (0, 212)), size=36, color="#5A6690", outline=False),
        icon_button("CloseButton", rect((1, 1), (130, 130), (-30, -30)), "close_button", "CloseForm"),
    ])
    return form("SettingForm", "SettingForm", [mask(), content])


def confirm_changename_form():
    field = node("NameInput", rect(size=(640, 130), pos=(0, 60)), image("panel", ray=True, sliced=True, color="#E8EEFF"),
                 {"type": "InputField", "transition": "None", "characterLimit": 12, "textComponent": "Text",
                  "placeholder": "Placeholder"},
                 children=[node("Text", rect(size=(600, 110)), text(size=56, color=NAVY, outline=False)),
                           label("Placeholder", rect(size=(600, 110)), "ConfirmChangenameForm.Hint", size=48,
                                 color="#8A94B8", outline=False)])
    content = panel("ConfirmChangenameForm.Title", (820, 700), [
        field,
        text_button("ConfirmButton", rect((0.5, 0), (440, 140), (0, 165)), "button_green", "Common.Confirm",
                    "ConfirmChangeName"),
        icon_button("CloseButton", rect((1, 1), (130, 130), (-30, -30)), "close_button", "OnCloseButtonClick"),
    ])
    return form("ConfirmChangenameForm", "ConfirmChangenameForm", [mask(), content])


def confirm_exit_form():
    content = panel("ConfirmExitForm.Title", (860, 820), [
        label("Message", rect(size=(660, 300), pos=(0, 80)), "ConfirmExitForm.Content", size=50, color=NAVY,
              outline=False),
        # The words kept inside the buttons' rims in every language.
        text_button("StayButton", rect((0.5, 0), (320, 136), (-170, 160)), "button_green", "ConfirmExitForm.Stay",
                    "OnCloseButtonClick", size=50, inset=(-44, -36), shift=(0, 4)),
        text_button("ExitButton", rect((0.5, 0), (320, 136), (170, 160)), "button_red", "ConfirmExitForm.Exit",
                    "OnExitGameButtonClick", size=50, inset=(-44, -36), shift=(0, 4)),
        icon_button("CloseButton", rect((1, 1), (130, 130), (-30, -30)), "close_button", "OnCloseButtonClick"),
    ])
    return form("ConfirmExitForm", "ConfirmExitForm", [mask(), content])


def booster_hint_panel(title_key):
    """The explanation of the three pre-level boosters, over the screen's panel."""
    rows = []
    for i, (item, key) in enumerate([("TimeBomb", "Common.BoosterTimeBomb"), ("EnergyDash", "Common.BoosterEnergyDash"),
                                     ("LandMine", "Common.BoosterTerminnal")]):
        rows.append(node("Row%d" % i, rect(size=(700, 190), pos=(0, 230 - i * 210)), children=[
            node("Icon", rect(size=(130, 130), pos=(-280, 0)), image(item, aspect=True)),
            label("Name", rect(size=(520, 60), pos=(75, 50)), key, size=46, color=NAVY, outline=False,
                  align="MiddleLeft"),
            label("Describe", rect(size=(520, 110), pos=(75, -30)), key + "Des", size=34, color=NAVY, outline=False,
                  align="UpperLeft"),
        ]))
    return node("SkillHint", stretch(), image("panel", ray=True, sliced=True), active=False, children=[
        label("Title", rect((0.5, 1), (640, 100), (0, -190)), title_key, size=60, color=NAVY, outline=False),
    ] + rows + [
        icon_button("CloseButton", rect((1, 1), (130, 130), (-30, -30)), "close_button", "CloseSkillHint"),
    ])


def play_game_form():
    from make_hud_forms import skill_item, target_item
    # Notices over the screen's panel, their buttons away from the start button beneath: the tap that
    # brought one must not dismiss it.
    def notice(name, icon, key, close_action):
        return node(name, stretch(), image("panel", ray=True, sliced=True), active=False, children=[
            icon,
            label("Title", rect(size=(640, 100), pos=(0, 160)), key + "Title", size=64, color=NAVY, outline=False),
            label("Message", rect(size=(640, 200), pos=(0, 10)), key, size=46, color=NAVY, outline=False),
            text_button("OkButton", rect(size=(440, 140), pos=(0, -190)), "button_green", "Common.Confirm",
                        close_action),
        ])

    no_life = notice("NoLife", node("Heart", rect(size=(220, 220), pos=(0, 330)), image("heart", aspect=True, grey=True)),
                     "PlayGameForm.NoLife", "CloseNoLife")
    level_refused = notice("LevelRefused", node("Icon", rect(size=(180, 180), pos=(0, 330)),
                                                image("fail_mark", aspect=True)),
                           "PlayGameForm.LevelRefused", "CloseLevelRefused")
    content = panel("Common.Level", (900, 1320), [
        label("Subtitle", rect((0.5, 1), (700, 80), (0, -180)), "PlayGameForm.Target", size=50, color=NAVY,
              outline=False),
        target_item("Target", rect(size=(680, 220), pos=(0, 300)), True,
                    children=[node("Bg", stretch(), image("progress_bar_bg", sliced=True, color="#1B245099"))]),
        label("Boosters", rect(size=(560, 70), pos=(-40, 130)), "PlayGameForm.Boosters", size=46, color=NAVY,
              outline=False),
        icon_button("InfoButton", rect(size=(90, 90), pos=(290, 130)), "icon_info", "OpenSkillHint"),
        node("Skills", rect(size=(700, 200), pos=(0, -40)), children=[
            skill_item("TimeBomb", -220, 0), skill_item("EnergyDash", 0, 1), skill_item("LandMine", 220, 2)]),
        node("StartButton", rect((0.5, 0), (480, 160), (0, 175)), image("button_green", ray=True, sliced=True),
             button("OnStartPlayButtonClick"), children=[
                 node("Heart", rect((0, 0.5), (80, 80), (75, 0)), image("heart", aspect=True)),
                 label("Label", rect(size=(320, 140), pos=(40, 0)), "PlayGameForm.Start", size=64)]),
        icon_button("CloseButton", rect((1, 1), (130, 130), (-30, -30)), "close_button", "OnCloseButtonClick"),
        booster_hint_panel("PlayGameForm.Boosters"),
        no_life,
        level_refused,
    ])
    return form("PlayGameForm", "PlayGameForm", [mask(), content])


def splash_form():
    return form("SplashForm", "SplashForm", [
        node("Background", stretch(), image(ray=True, color="#2E7BC4")),
        node("Content", rect(size=(900, 900)), children=[
            node("Logo", rect(size=(800, 500), pos=(0, 120)), image("logo", aspect=True)),
            icon_button("ReturnButton", rect((0.5, 0), (130, 130), (0, 60)), "icon_home", "OnReturnButtonClick"),
        ]),
    ])


def rate_us_form():
    content = panel("RateUsForm.Title", (820, 700), [
        node("Stars", rect(size=(600, 140), pos=(0, 100)), {"type": "HorizontalLayoutGroup", "spacing": 10,
                                                             "childAlignment": "MiddleCenter"},
             children=[node("Star%d" % i, rect(size=(110, 110)), image("star_on", aspect=True)) for i in range(5)]),
        label("Message", rect(size=(680, 120), pos=(0, -40)), "RateUsForm.Content", size=50, color=NAVY,
              outline=False),
        text_button("OkButton", rect((0.5, 0), (440, 140), (0, 160)), "button_green", "Common.Confirm",
                    "OnCloseButtonClick"),
    ])
    return form("RateUsForm", "RateUsForm", [mask(), content])


def makers_form():
    content = panel("MakersForm.Title", (820, 900), [
        node("Viewport", rect(size=(700, 560), pos=(0, 20)), {"type": "RectMask2D"}, children=[
            label("Credits", rect(size=(680, 400), pos=(0, 0)), "MakersForm.Credits", size=52, color=NAVY,
                  outline=False),
        ]),
        icon_button("CloseButton", rect((1, 1), (130, 130), (-30, -30)), "close_button", "OnCloseButtonClick"),
    ])
    return form("MakersForm", "MakersForm", [mask(), content])


def level_form():
    grid = node("Levels", rect(size=(720, 500), pos=(0, 40)),
                {"type": "GridLayoutGroup", "cellSize": [160, 160], "spacing": [20, 20], "childAlignment": "UpperCenter"},
                children=[node("Level%d" % i, rect(size=(160, 160)), image("skill_slot", aspect=True),
                               children=[node("Label", stretch(), dict(text(size=60), text=str(i)))])
                          for i in range(1, 9)])
    content = panel("LevelForm.Title", (820, 900), [
        grid,
        text_button("StartButton", rect((0.5, 0), (440, 140), (0, 160)), "button_green", "Common.Play",
                    "OnStartButtonClick"),
    ])
    return form("LevelForm", "LevelForm", [mask(), content])


def main():
    for doc in (play_game_form(), setting_form(), confirm_changename_form(), confirm_exit_form(), splash_form(), rate_us_form(),
                makers_form(), level_form()):
        write(doc)


if __name__ == "__main__":
    main()
