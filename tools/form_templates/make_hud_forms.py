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
    toggle = {"type": "Toggle", "transition": "Scale", "pressedScale": 0.96, "isOn": True, "graphic": "On",
              "onValueChanged": [action]}
    track = node("Switch", rect((0.5, 0.5), (230, 96), (200, 0)), image("switch_off", ray=True), toggle,
                 children=[node("On", stretch(), image("switch_on")),
                           node("Knob", rect(size=(96, 96), pos=(65, 1.414)), image("switch_knob"))])
    return node(name, rect((0.5, 0.5), (700, 130), (0, y)),
                children=[node("Icon", rect(size=(120, 120), pos=(-250, 0)), image(icon, aspect=True)),
                          label("Label", rect(size=(280, 100), pos=(-40, 0)), key, size=60, color=NAVY,
                                outline=False, align="MiddleLeft"),
                          track])


def pause_form():
    content = panel("PauseForm.Title", (820, 980), [
        switch_row("Music", "icon_music_on", "Common.Music", "OnMusicMuteChanged", 200),
        switch_row("Sound", "icon_sound_on", "Common.Sound", "OnSoundMuteChanged", 40),
        text_button("ExitButton", rect(size=(560, 150), pos=(0, -150)), "button_red", "PauseForm.Exit",
                    "OnExitGameButtonClick"),
        text_button("ResumeButton", rect((0.5, 0), (560, 150), (0, 130)), "button_green", "PauseForm.Resume",
                    "OnCloseButtonClick"),
        icon_button("CloseButton", rect((1, 1), (130, 130), (-30, -30)), "close_button", "OnCloseButtonClick"),
    ])
    return form("PauseForm", "PauseForm", [mask(), content])



def canvas(order):
    return {"type": "Canvas", "overrideSorting": True, "sortingOrder": order}


def target_item(name, rt, big, *extra, children=(), active=None):
    """A target display: the three targets and their tick marks (TargetItem binds these paths). A count
    or a time never wraps: it shrinks, so that it stays one piece beside its icon."""
    k = 2.0 if big else 1.0
    icon = 70 * k
    tick = dict(size=(56 * k, 56 * k))
    label_size = 40 * k
    targets = node("Targets", stretch(), children=[
        node("ClearAll", stretch(), children=[
            label("Label", rect(size=(260 * k, 80 * k), pos=(0, 0)), size=int(label_size)),
        ]),
        node("Collect", stretch(), children=[
            node("Fairy", rect(size=(icon, icon), pos=(-70 * k, 6 * k)), image("ball_fairy", aspect=True),
                 children=[label("Count", rect((0.5, 0), (100 * k, 44 * k), (0, -14 * k)), size=int(34 * k),
                                 wrap=False)]),
            node("Bird", rect(size=(icon, icon), pos=(70 * k, 6 * k)), image("ball_bird", aspect=True),
                 children=[label("Count", rect((0.5, 0), (100 * k, 44 * k), (0, -14 * k)), size=int(34 * k),
                                 wrap=False)]),
        ]),
        node("Survive", stretch(), children=[
            node("Clock", rect(size=(60 * k, 60 * k), pos=(-90 * k, 0)), image("timer_icon", aspect=True)),
            label("Label", rect(size=(150 * k, 44 * k), pos=(30 * k, 20 * k)), size=int(32 * k)),
            label("Time", rect(size=(150 * k, 50 * k), pos=(30 * k, -22 * k)), size=int(40 * k), color="#FFE27A",
                  wrap=False),
        ]),
    ])
    ticks = node("Ticks", stretch(), children=[
        node("ClearAll", rect(pos=(112 * k, -10 * k), **tick), image("check", aspect=True)),
        node("Fairy", rect(pos=(-40 * k, -20 * k), **tick), image("check", aspect=True)),
        node("Bird", rect(pos=(100 * k, -20 * k), **tick), image("check", aspect=True)),
        node("Time", rect(pos=(100 * k, 0), **tick), image("check", aspect=True)),
    ])
    return node(name, rt, *extra, children=list(children) + [targets, ticks], active=active)


def skill_item(name, x, index, price=True):
    """One booster button (SkillItem binds these paths)."""
    states = node("States", stretch(), children=[
        node("Locked", stretch(), children=[
            node("Lock", rect(size=(70, 70), pos=(46, -46)), image("lock", aspect=True)),
            label("Level", rect((0.5, 0.5), (80, 40), (46, -50)), size=30),
        ]),
        node("Normal", stretch(), children=[
            node("Badge", rect(size=(60, 60), pos=(54, 54)), image("badge_count", aspect=True)),
            label("Num", rect(size=(60, 60), pos=(54, 56)), size=34),
        ]),
        node("Add", stretch(), children=[
            node("Badge", rect(size=(60, 60), pos=(54, 54)), image("badge_add", aspect=True)),
            node("Plus", rect(size=(34, 34), pos=(54, 54)), image("icon_plus", aspect=True)),
            node("Price", rect((0.5, 0), (150, 52), (0, -6)), image("price_tag", sliced=True), children=[
                node("Coin", rect(size=(40, 40), pos=(-48, 2)), image("coin", aspect=True)),
                label("Text", rect(size=(96, 44), pos=(16, 2)), size=32),
            ]) if price else node("Price", rect(size=(1, 1))),
        ]),
        node("Select", stretch(), children=[
            node("Check", rect(size=(64, 64), pos=(52, -50)), image("check", aspect=True)),
        ]),
        node("InTimeLimit", stretch(), children=[
            node("Clock", rect(size=(52, 52), pos=(-56, -56)), image("timer_icon", aspect=True)),
            label("Time", rect((0.5, 0), (170, 44), (10, -2)), size=30, color="#FFE27A"),
        ]),
    ])
    return node(name, rect(size=(160, 160), pos=(x, 0)), image("skill_slot", ray=True, aspect=True),
                button({"action": "SkillClick", "argument": str(index)}),
                children=[node("Icon", rect(size=(104, 104), pos=(0, 2)), image("Freeze", aspect=True)), states,
                          node("Hint", rect(size=(96, 120), pos=(40, 110)), image("pointer_hand", aspect=True),
                               active=False)])


def game_form():
    top = node("Top", rect((0, 1), (0, 280), (0, -140), anchor_max=(1, 1)), children=[
        node("Bar", stretch(), image("panel", ray=True, sliced=True)),
        label("LevelText", rect((0, 0.5), (300, 80), (180, 50)), size=52),
        label("ScoreText", rect(size=(380, 100), pos=(-30, 50)), size=76, color="#FFE27A"),
        node("StarBar", rect(size=(350, 40), pos=(-30, -45)), canvas(200), image("progress_bar_bg", sliced=True),
             children=[node("Fill", rect((0, 0), (-12, -12), anchor_max=(1, 1)),
                            image("progress_bar_fill", imageType="Filled", fillMethod="Horizontal", fillOrigin=0,
                                  fillAmount=0))] +
             [node("Star%d" % i, rect((0, 0.5), (70, 70), (350 if i == 3 else 0, 0)), image("star_off", aspect=True),
                   children=[node("Light", stretch(), image("star_on", aspect=True))]) for i in (1, 2, 3)]),
        target_item("Target", rect((1, 0.5), (300, 180), (-200, 0)), False, canvas(10),
                    children=[node("Bg", rect(size=(270, 150)), image("button_blue", sliced=True,
                                                                      color="#FFFFFFD0"))]),
    ])
    skills = node("Skills", rect(size=(560, 190), pos=(40, -30)), canvas(20), children=[
        node("Bg", stretch(), image("progress_bar_bg", ray=True, sliced=True, color="#1B245080"), children=[
            node("sub", rect(size=(540, 170)), image("progress_bar_bg", ray=True, sliced=True, color="#FFFFFF20"))]),
        {"name": "Price", "components": [rect(size=(10, 10), pos=(0, 0)), text(size=20)]},
        skill_item("Freeze", -180, 0), skill_item("Missile", 0, 1), skill_item("Hammer", 180, 2),
    ])
    energy = node("Energy", rect(size=(260, 220), pos=(-380, -30)), children=[
        node("Glow", rect(size=(340, 340), pos=(-60, 0)), image("energy_glow"), active=False),
        node("Tube", rect(size=(96, 200), pos=(-60, 0)), image("energy_tube"), children=[
            node("Liquid", rect(size=(80, 170)), image("energy_liquid", imageType="Filled", fillMethod="Vertical",
                                                       fillOrigin=0, fillAmount=0))]),
        node("Button", rect(size=(130, 130), pos=(60, -10)), image("energy_button", ray=True, aspect=True),
             button("OnEnergyShoot")),
        label("Hint", rect(size=(200, 44), pos=(70, 62)), "GameForm.EnergyHint", size=28, color="#FFE27A"),
    ])
    bottom = node("Bottom", rect((0, 0), (0, 300), (0, 29), pivot=(0.5, 0), anchor_max=(1, 0)), children=[
        node("Bar", rect((0, 0), (0, 0), anchor_max=(1, 0.72), pivot=(0.5, 0)), image("panel", ray=True, sliced=True)),
        node("Progress", rect(size=(860, 50), pos=(0, 116)), image("progress_bar_bg", sliced=True), children=[
            node("Fill", rect((0, 0), (-14, -14), anchor_max=(1, 1)),
                 image("progress_bar_fill", imageType="Filled", fillMethod="Horizontal", fillOrigin=0, fillAmount=0)),
            label("Text", rect(size=(600, 50)), size=38),
        ]),
        energy, skills,
        icon_button("PauseButton", rect(size=(130, 130), pos=(440, -30)), "icon_pause", "OnPauseButtonClick"),
    ])
    banner = target_item("Banner", rect((0.5, 0.55), (900, 360)), True, image("panel", sliced=True), children=[
        node("Header", rect((0.5, 1), (620, 140), (0, 10)), image("panel_header", sliced=True),
             children=[label("Title", rect(size=(540, 110), pos=(0, 8)), "GameForm.Target", size=60)]),
    ], active=False)
    pop = node("SkillPop", rect((0.5, 0), (980, 330), (0, 560)), image("panel", ray=True, sliced=True), children=[
        node("Icon", rect((0, 0.5), (170, 170), (130, 10)), image("Freeze", aspect=True)),
        label("Name", rect((0, 1), (520, 80), (500, -70)), size=54, color="#1B2450", outline=False,
              align="MiddleLeft"),
        label("Describe", rect((0, 1), (560, 130), (520, -170)), size=38, color="#1B2450", outline=False,
              align="UpperLeft"),
        node("UseButton", rect((1, 0), (250, 110), (-150, 70)), image("button_green", ray=True, sliced=True),
             button("DoSkill"), children=[label("Label", stretch(), size=50)]),
        label("AimHint", rect((0, 0), (560, 70), (520, 60)), "GameForm.AimHint", size=36, color="#2A86E8",
              outline=False, align="MiddleLeft"),
        icon_button("CancelButton", rect((1, 1), (110, 110), (-20, -20)), "close_button", "CancelSkill"),
    ], active=False)
    templates = node("Templates", stretch(), active=False, children=[
        node("Fairy", rect(size=(110, 110)), image("ball_fairy", aspect=True)),
        node("Bird", rect(size=(110, 110)), image("ball_bird", aspect=True)),
        node("Spark", rect(size=(70, 70)), image("spark", color="#E08CFF")),
        node("TailBomb", rect(size=(90, 90)), image("ball_trailbomb", aspect=True)),
        node("CollectEffect", rect(size=(120, 120)), image("ring_burst", color="#FFF27A")),
    ])
    return form("GameForm", "GameForm", [
        node("Danger", stretch(), image(color="#FF303000")),
        node("Freeze", stretch(), image(color="#7AD4FF00")),
        top, bottom, banner, pop,
        node("FlyRoot", stretch()),
        templates,
    ])


def defeat_form():
    hint_rows = []
    for i, (item, key) in enumerate([("TimeBomb", "Common.BoosterTimeBomb"), ("EnergyDash", "Common.BoosterEnergyDash"),
                                     ("LandMine", "Common.BoosterTerminnal")]):
        y = 170 - i * 230
        hint_rows.append(node("Row%d" % i, rect(size=(800, 200), pos=(0, y)), children=[
            node("Icon", rect(size=(130, 130), pos=(-320, 0)), image(item, aspect=True)),
            label("Name", rect(size=(620, 60), pos=(80, 55)), key, size=46, color=NAVY, outline=False,
                  align="MiddleLeft"),
            label("Describe", rect(size=(620, 120), pos=(80, -35)), key + "Des", size=34, color=NAVY,
                  outline=False, align="UpperLeft"),
        ]))
    # Below the header ribbon, over everything else of the panel.
    skill_hint = node("SkillHint", rect((0, 0), (0, -120), anchor_max=(1, 1), pivot=(0.5, 0)),
                      image("panel", ray=True, sliced=True), active=False, children=[
        label("Title", rect((0.5, 1), (600, 100), (0, -170)), "GameDefeatForm.HintTitle", size=60, color=NAVY,
              outline=False),
    ] + hint_rows + [
        icon_button("CloseButton", rect((1, 1), (130, 130), (-30, -30)), "close_button", "CloseSkillHint"),
    ])
    content = panel("GameDefeatForm.Title", (900, 1320), [
        label("Subtitle", rect((0.5, 1), (800, 80), (0, -170)), "GameDefeatForm.Title", size=48, color=NAVY,
              outline=False),
        target_item("Target", rect(size=(700, 220), pos=(0, 300)), True,
                    children=[node("Bg", stretch(), image("button_blue", sliced=True, color="#FFFFFFE0"))]),
        label("Boosters", rect(size=(640, 70), pos=(-40, 130)), "GameDefeatForm.Boosters", size=44, color=NAVY,
              outline=False),
        icon_button("InfoButton", rect(size=(90, 90), pos=(330, 130)), "icon_info", "OpenSkillHint"),
        node("Skills", rect(size=(700, 200), pos=(0, -40)), children=[
            skill_item("TimeBomb", -220, 0), skill_item("EnergyDash", 0, 1), skill_item("LandMine", 220, 2)]),
        label("NoLife", rect(size=(780, 110), pos=(0, -230)), "GameDefeatForm.NoLife", size=40, color="#F23A4A",
              outline=False),
        node("Buttons", rect((0.5, 0), (820, 180), (0, 140)), children=[
            icon_button("HomeButton", rect(size=(160, 160), pos=(-255, 0)), "icon_home", "ReturnToMenu"),
            node("RetryButton", rect(size=(440, 160), pos=(95, 0)), image("button_green", ray=True, sliced=True),
                 button("Retry"), children=[
                     node("Heart", rect((0, 0.5), (80, 80), (70, 0)), image("heart", aspect=True)),
                     label("Label", rect(size=(300, 140), pos=(40, 0)), "Common.Retry", size=60)]),
        ]),
        skill_hint,
    ])
    return form("GameDefeatForm", "GameDefeatForm", [mask(), content])


def revive_form():
    revive = node("ReviveButton", rect(size=(400, 180), pos=(210, 0)), image("button_green", ray=True, sliced=True),
                  button("Resurrection"), children=[
                      label("Label", rect(size=(360, 80), pos=(0, 36)), "Common.Revive", size=56),
                      node("Price", rect(size=(260, 70), pos=(0, -38)), children=[
                          node("Coin", rect(size=(60, 60), pos=(-80, 0)), image("coin", aspect=True)),
                          label("Text", rect(size=(180, 64), pos=(30, 0)), size=50)]),
                  ])
    ads = node("WatchAdsButton", rect(size=(400, 140), pos=(210, 200)), image("button_yellow", ray=True, sliced=True),
               button(), {"type": "RewardedAdsButton", "rewardAdsType": 2}, children=[
                   node("Video", rect((0, 0.5), (100, 100), (70, 0)), image("icon_video", aspect=True)),
                   label("Label", rect(size=(250, 110), pos=(50, 0)), "Common.Free", size=54)])
    content = panel("GameResurrectionForm.Title", (900, 1240), [
        node("Coins", rect((0.5, 1), (360, 90), (0, -200)), image("progress_bar_bg", sliced=True), children=[
            node("Icon", rect((0, 0.5), (90, 90), (20, 0)), image("coin", aspect=True)),
            label("Text", rect(size=(200, 80), pos=(-10, 0)), size=48, color="#FFE27A"),
            icon_button("AddButton", rect((1, 0.5), (90, 90), (-10, 0)), "icon_plus", "OpenStore"),
        ]),
        label("Hint", rect((0.5, 1), (800, 170), (0, -340)), "GameResurrectionForm.Hint", size=46, color=NAVY,
              outline=False),
        node("Icon", rect(size=(200, 200), pos=(0, 90)), image("icon_replay", aspect=True)),
        node("Bonus", rect(size=(600, 130), pos=(0, -90)), children=[
            label("Label", rect(size=(260, 90), pos=(-120, 0)), "GameResurrectionForm.Bonus", size=48, color=NAVY,
                  outline=False, align="MiddleRight"),
            node("Item", rect(size=(120, 120), pos=(80, 0)), image("Hammer", aspect=True), children=[
                label("Num", rect((1, 0), (100, 60), (20, 10)), size=44)]),
        ]),
        node("Buttons", rect((0.5, 0), (840, 420), (0, 170)), children=[
            text_button("GiveUpButton", rect(size=(380, 180), pos=(-210, 0)), "button_red", "Common.GiveUp",
                        "CloseForm"),
            revive, ads,
        ]),
    ])
    return form("GameResurrectionForm", "GameResurrectionForm", [mask(), content])


def bare_revive_form():
    content = panel("GameResurrectionForm.Title", (820, 600), [
        text_button("StartPlayButton", rect((0.5, 0), (440, 160), (0, 150)), "button_green", "Common.Revive",
                    "OnStartPlayButtonClick"),
    ])
    return form("ReviveForm", "ReviveForm", [mask(), content])


def main():
    write(pause_form())
    write(bare_revive_form())
    write(game_form())
    write(defeat_form())
    write(revive_form())


if __name__ == "__main__":
    main()
