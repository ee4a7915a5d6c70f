#!/usr/bin/env python3
"""Writes the templates of the screens that show, grant or sell something: the login calendar, the
life refill, the booster purchase, the shop, the reward screen, the tooltips and the area overview.
Run: python3 tools/form_templates/make_shop_forms.py"""

from layout import (NAVY, ROOT, button, form, icon_button, image, label, mask, node, panel, rect, stretch, text,
                    text_button, write)

GOLD = "#FFE27A"


def award_item(name, rt, icon=90, num_size=40):
    """One reward slot (AwardItem): the icon and its amount below it."""
    w, h = rt["sizeDelta"]
    return node(name, rt, {"type": "AwardItem"}, children=[
        node("Icon", rect(size=(icon, icon), pos=(0, h * 0.12)), image("GoldCoins", aspect=True)),
        label("Num", rect((0.5, 0), (w, num_size + 14), (0, num_size * 0.5 + 4)), size=num_size),
    ])


def awards(name, rt, slots, cell, spacing=10, icon=None, num_size=40, grid=None):
    """A reward panel (Awards) with its laid-out slots in a row, or a grid when given columns."""
    icon = icon or int(cell[1] * 0.62)
    if grid:
        layout = {"type": "GridLayoutGroup", "cellSize": list(cell), "spacing": [spacing, spacing],
                  "childAlignment": "MiddleCenter", "constraint": "FixedColumnCount", "constraintCount": grid}
    else:
        layout = {"type": "HorizontalLayoutGroup", "spacing": spacing, "childAlignment": "MiddleCenter"}
    return node(name, rt, {"type": "Awards"}, layout, children=[
        award_item("AwardItem%d" % i, rect(size=cell), icon=icon, num_size=num_size) for i in range(slots)])


def coin_item(name, rt, can_add=True):
    """A coin display (CoinItme): the coin, the count and the "+" that leads to the shop."""
    w, h = rt["sizeDelta"]
    return node(name, rt, image("progress_bar_bg", ray=True, sliced=True), button(scale=0.95),
                {"type": "CoinItme"}, children=[
                    node("Icon", rect((0, 0.5), (h, h), (h * 0.5, 0)), image("coin", aspect=True)),
                    label("Num", rect(size=(w - 2 * h, h - 10), pos=(0, 0)), size=46, color=GOLD),
                    node("Add", rect((1, 0.5), (h - 10, h - 10), (-h * 0.5, 0)), image("icon_plus", aspect=True),
                         active=can_add),
                ])


def day_item(day, rt):
    w, h = rt["sizeDelta"]
    big = day == 6
    rewards = awards("Awards", rect(size=(w - 20, h * 0.5), pos=(0, -6)), 2, (110 if big else 150, h * 0.5),
                     icon=96 if big else 100, num_size=34)
    return node("Day%d" % day, rt, {"type": "DailyRewardItem"}, children=[
        # Today glows gold around its page.
        node("Current", rect(size=(w + 22, h + 22)), image("calendar_day", sliced=True, color="#FFC93C")),
        node("NormalBg", stretch(), image("calendar_day", sliced=True)),
        node("LockedBg", stretch(), image("calendar_day", sliced=True, color="#C9D3E6")),
        # Below the binder rings, in the middle of the page's blue band.
        label("Title", rect((0.5, 1), (w - 30, 46), (0, -50)), size=34, color=NAVY, outline=False),
        rewards,
        node("Claimed", rect(size=(110, 110), pos=(0, -10)), image("check", aspect=True)),
        node("CurrentClaimed", rect(size=(110, 110), pos=(0, -10)), image("check", aspect=True)),
        node("NotClaimed", rect(size=(100, 100), pos=(0, -10)), image("fail_mark", aspect=True)),
        node("CantClaim", rect((1, 0), (60, 60), (-30, 30)), image("lock", aspect=True)),
    ])


def daily_rewards_form():
    days = []
    for d in range(4):
        days.append(day_item(d, rect(size=(215, 300), pos=(-345 + d * 230, 170))))
    for d in range(4, 6):
        days.append(day_item(d, rect(size=(215, 300), pos=(-345 + (d - 4) * 230, -150))))
    days.append(day_item(6, rect(size=(445, 300), pos=(230, -150))))
    double = node("DoubleButton", rect(size=(400, 160), pos=(210, 0)), image("button_yellow", ray=True, sliced=True),
                  button(), {"type": "RewardedAdsButton", "rewardAdsType": 3}, children=[
                      node("Video", rect((0, 0.5), (96, 96), (66, 0)), image("icon_video", aspect=True)),
                      label("Label", rect(size=(270, 130), pos=(50, 0)), "DailyRewardsForm.Double", size=52)])
    content = panel("DailyRewardsForm.Title", (980, 1360), [
        label("Hint", rect((0.5, 1), (860, 80), (0, -175)), "DailyRewardsForm.Hint", size=40, color=NAVY,
              outline=False),
        node("Days", rect(size=(940, 640), pos=(0, 30)), children=days),
        node("ClaimButtons", rect((0.5, 0), (840, 180), (0, 160)), children=[
            text_button("ClaimButton", rect(size=(400, 160), pos=(-210, 0)), "button_green", "DailyRewardsForm.Claim",
                        "Claim", size=56),
            double,
        ]),
        node("ClaimedPanel", rect((0.5, 0), (840, 180), (0, 160)), active=False, children=[
            label("Label", rect(size=(820, 70), pos=(0, 40)), "DailyRewardsForm.Claimed", size=44, color=NAVY,
                  outline=False),
            node("Timer", rect(size=(64, 64), pos=(-120, -40)), image("timer_icon", aspect=True)),
            label("Time", rect(size=(200, 64), pos=(20, -40)), size=44, color=NAVY, outline=False),
        ]),
        icon_button("CloseButton", rect((1, 1), (130, 130), (-30, -30)), "close_button", "CloseForm"),
    ])
    return form("DailyRewardsForm", "DailyRewardsForm", [mask(), content])


def price_button(name, rt, action, key):
    """A green purchase button: its label and the coin price beneath it."""
    w, h = rt["sizeDelta"]
    return node(name, rt, image("button_green", ray=True, sliced=True), button(action), children=[
        label("Label", rect(size=(w - 40, 80), pos=(0, 34)), key, size=54),
        node("Price", rect(size=(260, 70), pos=(0, -38)), children=[
            node("Coin", rect(size=(60, 60), pos=(-80, 0)), image("coin", aspect=True)),
            node("Text", rect(size=(180, 64), pos=(30, 0)), text(size=48),
                 {"type": "TextGradient", "top": "#FFFFFF", "bottom": "#FFE9A8"})]),
    ])


def advert_button(name, rt, kind, key):
    w, h = rt["sizeDelta"]
    return node(name, rt, image("button_yellow", ray=True, sliced=True), button(),
                {"type": "RewardedAdsButton", "rewardAdsType": kind}, children=[
                    node("Video", rect((0, 0.5), (96, 96), (66, 0)), image("icon_video", aspect=True)),
                    label("Label", rect(size=(w - 150, h - 30), pos=(50, 0)), key, size=52)])


def purchase_life_form():
    content = panel("PurchaseLifeForm.Title", (900, 1100), [
        coin_item("Coin", rect((0.5, 1), (360, 90), (0, -200))),
        node("Heart", rect(size=(260, 260), pos=(0, 150)), image("heart", aspect=True), children=[
            label("Num", rect(size=(200, 120), pos=(0, 6)), size=84)]),
        label("Hint", rect(size=(760, 70), pos=(0, -20)), "PurchaseLifeForm.Next", size=42, color=NAVY,
              outline=False),
        node("Timer", rect(size=(64, 64), pos=(-90, -90)), image("timer_icon", aspect=True)),
        label("Time", rect(size=(180, 70), pos=(40, -90)), size=48, color=NAVY, outline=False),
        price_button("BuyButton", rect((0.5, 0), (366, 176), (-192, 212)), "OnPurchaseButtonClick",
                     "PurchaseLifeForm.Refill"),
        advert_button("AdButton", rect((0.5, 0), (366, 176), (192, 212)), 1, "Common.Free"),
        icon_button("CloseButton", rect((1, 1), (130, 130), (-30, -30)), "close_button", "OnCloseButtonClick"),
    ])
    return form("PurchaseLifeForm", "PurchaseLifeForm", [mask(), content])


def purchase_prop_form():
    content = panel("PurchasePropForm.Title", (900, 1100), [
        coin_item("Coin", rect((0.5, 1), (360, 90), (0, -200))),
        label("Name", rect((0.5, 1), (760, 70), (0, -285)), size=52, color=NAVY, outline=False),
        node("Icon", rect(size=(200, 200), pos=(0, 80)), image("TimeBomb", aspect=True), children=[
            label("Num", rect((1, 0), (140, 70), (0, 20)), size=56)]),
        label("Describe", rect(size=(680, 140), pos=(0, -110)), size=40, color=NAVY, outline=False),
        price_button("BuyButton", rect((0.5, 0), (366, 176), (-192, 212)), "OnPurchaseButtonClick",
                     "PurchasePropForm.Buy"),
        advert_button("AdButton", rect((0.5, 0), (366, 176), (192, 212)), 4, "Common.Free"),
        icon_button("CloseButton", rect((1, 1), (130, 130), (-30, -30)), "close_button", "OnCloseButtonClick"),
    ])
    return form("PurchasePropForm", "PurchasePropForm", [mask(), content])


def tooltip_form(name, content_children, size):
    tap = node("TapArea", stretch(), image(ray=True, color="#00000000"), button("ClosePanel", scale=1))
    # The pointer: a turned square in the rim's blue, half tucked under the bubble, its tip on the point.
    tip = node("Tip", rect(size=(46, 46), pos=(0, 20)), image(color="#2F6FD6"))
    tip["rotation"] = [0, 0, 45]
    arrow = node("Arrow", rect(size=(44, 44)), children=[
        tip,
        node("Content", rect((0.5, 0.5), size, (0, 20 + size[1] / 2)), image("panel", ray=False, sliced=True),
             children=content_children)])
    return form(name, name, [mask(), tap, arrow], extra_components=[{"type": "CanvasGroup"}])


def common_hint_form():
    return tooltip_form("CommonHintForm", [
        label("Text", rect(size=(520, 130)), size=40, color=NAVY, outline=False)], (580, 170))


def common_award_form():
    return tooltip_form("CommonAwardForm", [
        awards("Awards", rect(size=(540, 150)), 4, (125, 140), icon=86, num_size=34)], (580, 180))


def area_lv_item():
    """A level tile of the area screen (MenuAreaLvItem), made by the screen as the area needs."""
    star = lambda i: node("Star%d" % i, rect(size=(40, 40), pos=(-44 + (i - 1) * 44, 0)), image("star_on", aspect=True))
    return {"name": "MenuAreaLvItem", "components": [rect(size=(170, 190)), image(ray=True, color="#00000000"),
                                                     button("OnSelectClick"), {"type": "MenuAreaLvItem"}],
            "children": [
                node("UnlockNormal", rect(size=(150, 150), pos=(0, 14)), image("skill_slot", aspect=True), children=[
                    # Low in the disc, clear of the number, narrow enough for the disc's edge there.
                    label("Level", rect((0.5, 0), (100, 28), (0, 38)), size=22, outline=False, color=NAVY)]),
                node("UnlockDifficult", rect(size=(150, 150), pos=(0, 14)),
                     image("skill_slot", aspect=True, color="#FF9A8A"), children=[
                         label("Difficult", rect((0.5, 0), (100, 28), (0, 38)), size=22, color="#FFFFFF")]),
                node("Locked", rect(size=(150, 150), pos=(0, 14)), image("skill_slot", aspect=True, grey=True),
                     children=[node("Lock", rect(size=(70, 70)), image("lock", aspect=True))]),
                label("Lv", rect(size=(130, 66), pos=(0, 36)), size=52),
                node("Stars", rect((0.5, 0), (150, 40), (0, 18)), children=[star(1), star(2), star(3)]),
            ]}


def area_form():
    slider = node("Slider", rect(size=(520, 56), pos=(72, 0)), image("progress_bar_bg", sliced=True),
                  {"type": "Slider", "minValue": 0, "maxValue": 45, "value": 0, "fillRect": "Fill",
                   "interactable": False},
                  children=[node("Fill", stretch(), image("progress_bar_fill", sliced=True))])
    progress = node("Progress", rect((0.5, 1), (820, 90), (0, -200)), children=[
        node("Star", rect(size=(90, 90), pos=(-250, 0)), image("star_on", aspect=True)),
        slider,
        label("Text", rect(size=(300, 56), pos=(72, 0)), size=40),
    ])
    rewards = []
    for k in range(3):
        rewards.append(node("Reward%d" % (k + 1), rect(size=(280, 250), pos=(-290 + k * 290, 0)),
                            image("calendar_day", sliced=True), {"type": "AreaFormStarRewardsItem"}, children=[
            node("Star", rect((0.5, 1), (60, 60), (-40, -40)), image("star_on", aspect=True)),
            label("StarNum", rect((0.5, 1), (110, 60), (30, -40)), size=44, color=NAVY, outline=False),
            awards("Awards", rect(size=(260, 140), pos=(0, -30)), 3, (84, 130), icon=70, num_size=28),
        ]))
    listing = node("List", rect(size=(900, 760), pos=(0, 40)), {"type": "CanvasGroup"},
                   {"type": "ScrollRect", "content": "Viewport/Levels", "viewport": "Viewport",
                    "movementType": "Clamped", "horizontal": False, "vertical": True}, children=[
        node("Viewport", stretch(), image(ray=True, color="#00000000"), {"type": "RectMask2D"}, children=[
            node("Levels", rect((0.5, 1), (900, 0), (0, 0), pivot=(0.5, 1)),
                 {"type": "GridLayoutGroup", "cellSize": [170, 190], "spacing": [8, 8],
                  "padding": {"left": 10, "right": 10, "top": 10, "bottom": 10}, "childAlignment": "UpperCenter",
                  "constraint": "FixedColumnCount", "constraintCount": 5},
                 {"type": "ContentSizeFitter", "verticalFit": "PreferredSize"})])])
    help_panel = node("Help", stretch(), image("panel", ray=True, sliced=True), active=False, children=[
        label("Title", rect((0.5, 1), (700, 100), (0, -190)), "AreaForm.HelpTitle", size=60, color=NAVY, outline=False),
        label("Text", rect(size=(780, 600), pos=(0, 0)), "AreaForm.Help", size=44, color=NAVY, outline=False),
        icon_button("CloseButton", rect((1, 1), (130, 130), (-30, -30)), "close_button", "CloseHelp"),
    ])
    content = panel("AreaForm.Title", (980, 1560), [
        progress,
        listing,
        node("StarRewards", rect((0.5, 0), (900, 260), (0, 225)), children=rewards),
        icon_button("HelpButton", rect((0, 1), (100, 100), (140, -200)), "icon_info", "OpenHelp"),
        icon_button("CloseButton", rect((1, 1), (130, 130), (-30, -30)), "close_button", "CloseForm"),
        help_panel,
    ])
    return form("AreaForm", "AreaForm", [mask(), content])


def get_award_form():
    # The area box, then the four task chests as the task page shows them.
    looks = [("chest", "#9CC4FF"), ("chest", "#FFFFFF"), ("chest", "#E3B98A"), ("chest_silver", "#FFFFFF"),
             ("chest_gold", "#FFFFFF")]
    boxes = [node("Box%d" % k, rect(size=(420, 420), pos=(0, 40)), active=False, children=[
        node("Glow", rect(size=(640, 640)), image("energy_glow", color="#FFF3B0AA")),
        node("Closed", stretch(), image(looks[k][0] + "_closed", aspect=True, color=looks[k][1])),
        node("Open", stretch(), image(looks[k][0] + "_open", aspect=True, color=looks[k][1]), active=False),
    ]) for k in range(5)]
    items = awards("Items", rect(size=(840, 460), pos=(0, -40)), 8, (190, 210), spacing=14, icon=130, num_size=44,
                   grid=4)
    hint = node("CloseHint", rect((0.5, 0), (800, 90), (0, 260)), {"type": "CanvasGroup"}, children=[
        label("Text", stretch(), "GetAwardForm.TapToClose", size=48)])
    header = node("Header", rect(size=(720, 165), pos=(0, 420)), image("panel_header", sliced=True),
                  children=[label("Title", rect(size=(600, 120), pos=(0, 10)), size=66)])
    content = node("Content", stretch(), children=[
        node("CloseButton", stretch(), image(ray=True, color="#00000000"), button("ClosePanel", scale=1)),
        header,
        node("TreasureBoxes", stretch(), children=boxes),
        node("TreasurePos", rect(size=(10, 10), pos=(0, 60))),
        node("AwardPos", rect(size=(10, 10), pos=(0, -40))),
        items,
        hint,
        # Where the icons fly: the menu's coin display (top right) and lives (top left).
        node("CoinPos", rect((1, 1), (10, 10), (-350, -90))),
        node("HeartPos", rect((0, 1), (10, 10), (100, -90))),
    ])
    # The one dimming mask of every pop-up, with a canvas group so the flights leave over a lit menu.
    dim = mask()
    dim["components"].append({"type": "CanvasGroup"})
    return form("GetAwardForm", "GetAwardForm", [dim, content])


def card(kind, size, children):
    return {"name": "ShopItem_" + kind, "components": [rect(size=size), image("panel", ray=True, sliced=True),
                                                       {"type": "ShopItem_" + kind}], "children": children}


def buy_button(rt):
    return node("BuyButton", rt, image("button_green", ray=True, sliced=True), button(), children=[
        label("Price", rect(size=(rt["sizeDelta"][0] - 30, rt["sizeDelta"][1] - 20)), size=50)])


def tag(rt):
    return node("Tag", rt, image("button_red", sliced=True), children=[label("Text", stretch(), size=34)])


def shop_cards():
    # Small and wooden chests keep the wood, silver and golden ones have their own pictures, the
    # royal one is the chest in grey, tinted (a tint alone only darkens the brown).
    chest_looks = [("chest_closed", {}), ("chest_closed", {"color": "#D19B62"}), ("chest_silver_closed", {}),
                   ("chest_gold_closed", {}), ("chest_closed", {"grey": True, "color": "#C9A0FF"})]
    always = card("Always", (920, 560), [
        # Inside the card's rim, which is about 80 units wide.
        node("Badges", rect(size=(200, 200), pos=(-290, 10)), children=[
            node("Badge%d" % i, stretch(), image(chest_looks[i][0], aspect=True, **chest_looks[i][1]), active=i == 0)
            for i in range(5)]),
        label("Name", rect((0.5, 1), (560, 70), (-100, -55)), size=50, color=NAVY, outline=False),
        tag(rect((1, 1), (220, 64), (-140, -55))),
        awards("Awards0", rect(size=(550, 310), pos=(108, 10)), 7, (130, 145), spacing=8, icon=84, num_size=32,
               grid=4),
        awards("Awards1", rect(size=(550, 310), pos=(108, 10)), 8, (130, 145), spacing=8, icon=84, num_size=32,
               grid=4),
        buy_button(rect((0.5, 0), (340, 110), (130, 75))),
    ])
    beginner = card("Beginner", (920, 470), [
        label("Name", rect((0.5, 1), (600, 70), (-60, -55)), size=52, color=NAVY, outline=False),
        tag(rect((1, 1), (220, 64), (-140, -55))),
        node("Gift", rect(size=(180, 180), pos=(-300, 20)), image("gift", aspect=True)),
        awards("Awards0", rect(size=(570, 170), pos=(100, 25)), 4, (136, 160), spacing=8, icon=92, num_size=34),
        buy_button(rect((0.5, 0), (340, 110), (110, 75))),
    ])
    coin = card("CoinItem", (920, 210), [
        node("Badges", rect(size=(160, 160), pos=(-315, 0)), children=[
            node("Badge%d" % i, stretch(), image("shop_coin_pack_%d" % (1 + i // 2), aspect=True), active=i == 0)
            for i in range(6)]),
        node("Coin", rect(size=(70, 70), pos=(-180, 0)), image("coin", aspect=True)),
        label("CoinNum", rect(size=(260, 90), pos=(-10, 0)), size=60, color=GOLD, align="MiddleLeft"),
        buy_button(rect((1, 0.5), (260, 120), (-210, 0))),
    ])
    limit = card("Limit", (920, 470), [
        label("Name", rect((0.5, 1), (560, 70), (-100, -55)), size=50, color=NAVY, outline=False),
        tag(rect((1, 1), (220, 64), (-140, -55))),
        awards("Awards0", rect(size=(820, 170), pos=(0, 25)), 4, (160, 160), spacing=10, icon=96, num_size=34),
        awards("Awards1", rect(size=(760, 170), pos=(0, 25)), 5, (145, 160), spacing=6, icon=90, num_size=32),
        buy_button(rect((0.5, 0), (340, 110), (0, 75))),
    ])
    return [always, beginner, coin, limit]


def shop_page(name, rt):
    """The scrolling list of offer cards (MenuShopPage)."""
    return node(name, rt, {"type": "MenuShopPage"}, children=[
        node("List", stretch(), {"type": "ScrollRect", "content": "Viewport/Cards", "viewport": "Viewport",
                                 "movementType": "Clamped", "horizontal": False, "vertical": True}, children=[
            node("Viewport", stretch(), image(ray=True, color="#00000000"), {"type": "RectMask2D"}, children=[
                node("Cards", rect((0.5, 1), (940, 0), (0, 0), pivot=(0.5, 1)),
                     {"type": "VerticalLayoutGroup", "spacing": 24, "childAlignment": "UpperCenter",
                      "padding": {"top": 10, "bottom": 20}},
                     {"type": "ContentSizeFitter", "verticalFit": "PreferredSize"})])])])


def game_shop_form():
    content = panel("MenuForm.Shop", (1000, 1640), [
        coin_item("Coin", rect((0.5, 1), (360, 90), (0, -200)), can_add=False),
        shop_page("Shop", rect(size=(940, 1330), pos=(0, -100))),
        icon_button("CloseButton", rect((1, 1), (130, 130), (-30, -30)), "close_button", "CloseShop"),
    ])
    return form("GameShopForm", "GameShopForm", [mask(), content])


def task_row():
    def small_button(name, sprite, key, children=(), extra=()):
        return node(name, rect(size=(220, 100), pos=(0, 0)), image(sprite, ray=True, sliced=True), button(),
                    *extra, active=False, children=list(children) + [label("Label", rect(size=(190, 80)), key, size=42)])
    go_ad = node("GoAd", rect(size=(220, 100)), image("button_yellow", ray=True, sliced=True), button(),
                 {"type": "RewardedAdsButton", "rewardAdsType": 0}, active=False, children=[
                     node("Video", rect((0, 0.5), (64, 64), (44, 0)), image("icon_video", aspect=True)),
                     label("Label", rect(size=(130, 80), pos=(36, 0)), size=40)])
    claimed = node("Claimed", rect(size=(230, 120)), active=False, children=[
        node("Check", rect(size=(70, 70), pos=(0, 22)), image("check", aspect=True)),
        label("Time", rect(size=(230, 50), pos=(0, -34)), size=34, color=NAVY, outline=False)])
    # Everything stays inside the card's rim (about 80 units on each side).
    slider = node("Progress", rect(size=(500, 42), pos=(-130, 18)), image("progress_bar_bg", sliced=True),
                  {"type": "Slider", "minValue": 0, "maxValue": 1, "value": 0, "fillRect": "Fill", "interactable": False},
                  children=[node("Fill", stretch(), image("progress_bar_fill", sliced=True))])
    return {"name": "TaskDisplayItem", "components": [rect(size=(920, 270)), image("panel", sliced=True),
                                                      {"type": "TaskDisplayItem"}], "children": [
        node("GreenTitleBg", rect((0.5, 1), (530, 66), (-125, -50)), image("progress_bar_fill", sliced=True, color="#7BD67BAA")),
        node("RedTitleBg", rect((0.5, 1), (530, 66), (-125, -50)), image("progress_bar_fill", sliced=True, color="#FF8A8AAA")),
        label("Title", rect((0.5, 1), (490, 62), (-120, -50)), size=40, color=NAVY, outline=False, align="MiddleLeft"),
        slider,
        label("ProgressText", rect(size=(500, 42), pos=(-130, 18)), size=32),
        awards("Awards", rect(size=(500, 106), pos=(-130, -58)), 3, (120, 106), spacing=20, icon=62, num_size=28),
        node("Buttons", rect(size=(230, 140), pos=(268, -6)), children=[
            small_button("Go", "button_green", "Task.Go"),
            small_button("Claim", "button_yellow", "Task.Claim"),
            claimed, go_ad]),
    ]}


def task_page(name, rt):
    def box(i):
        # The page moves each chest along the bar to where its points lie; the last two are silver and gold.
        look = ["chest", "chest", "chest_silver", "chest_gold"][i]
        return node("Box%d" % i, rect(size=(120, 130), pos=(-215 + i * 175, -18)), {"type": "TaskTopboxItem"}, children=[
            node("icon", rect(size=(110, 110), pos=(0, 10)), image(look + "_closed", aspect=True)),
            node("iconopen", rect(size=(110, 110), pos=(0, 10)), image(look + "_open", aspect=True), active=False),
            node("redpoint", rect((1, 1), (34, 34), (-14, -14)), image("red_dot", aspect=True), active=False),
            label("num", rect((0.5, 0), (110, 44), (0, -6)), size=34),
            node("click", stretch(), image(ray=True, color="#00000000"), button(scale=0.95)),
        ])
    active = node("Active", rect((0.5, 1), (960, 240), (0, -120)), image("panel", sliced=True), children=[
        label("Title", rect((0.5, 1), (600, 56), (0, -34)), "Task.ActiveTitle", size=40, color=NAVY, outline=False),
        node("Star", rect(size=(76, 76), pos=(-348, -30)), image("star_on", aspect=True)),
        node("Slider", rect(size=(620, 40), pos=(30, -30)), image("progress_bar_bg", sliced=True),
             {"type": "Slider", "minValue": 0, "maxValue": 1, "value": 0, "fillRect": "Fill", "interactable": False},
             children=[node("Fill", stretch(), image("progress_bar_fill", sliced=True))]),
    ] + [box(i) for i in range(4)])
    # From below the activity bar down to just above the menu's bottom bar, so the last row can be
    # scrolled fully into view.
    listing = node("List", rect((0, 0), (0, -350), (0, -85), anchor_max=(1, 1)),
                   {"type": "ScrollRect", "content": "Viewport/Rows", "viewport": "Viewport", "movementType": "Clamped",
                    "horizontal": False, "vertical": True}, children=[
        node("Viewport", stretch(), image(ray=True, color="#00000000"), {"type": "RectMask2D"}, children=[
            node("Rows", rect((0.5, 1), (940, 0), (0, 0), pivot=(0.5, 1)),
                 {"type": "VerticalLayoutGroup", "spacing": 16, "childAlignment": "UpperCenter",
                  "padding": {"top": 10, "bottom": 20}},
                 {"type": "ContentSizeFitter", "verticalFit": "PreferredSize"})])])
    return node(name, rt, {"type": "MenuTaskPage"}, children=[active, listing])


def daily_entry():
    """The menu's daily-reward entry (ActivityDailyRewardEnter) on the home page, under the lives: a
    calendar page with the day's rewards, "Claim" in its header while they wait, or the time until
    the next day's once taken; the seventh day shows its gift instead."""
    return node("DailyEntry", rect((0, 1), (150, 170), (105, -248)), image("calendar_day", ray=True),
                button("EnterDailyActive"), {"type": "ActivityDailyRewardEnter"}, children=[
                    # Days 0 to 5 give one reward each; the seventh day's pair shows as the gift.
                    awards("Awards", rect(size=(136, 104), pos=(0, -22)), 1, (136, 104), icon=70, num_size=26),
                    node("FinalAwards", rect(size=(104, 104), pos=(0, -20)), image("gift", aspect=True),
                         active=False),
                    node("CanClaim", stretch(), children=[
                        label("Label", rect((0.5, 1), (130, 40), (0, -42)), "DailyRewardsForm.Claim", size=28),
                        node("RedPoint", rect((1, 1), (40, 40), (-6, -6)), image("red_dot", aspect=True)),
                    ]),
                    node("Claimed", stretch(), active=False, children=[
                        label("Time", rect((0.5, 1), (136, 40), (0, -42)), size=26)]),
                ])


def place_menu_parts():
    """Writes the task and shop pages into the menu where they stand (keeping their rectangles), and
    puts the daily-reward entry on the home page (it slides away with it), replacing any earlier one."""
    import json
    import os
    path = os.path.join(ROOT, "MenuForm.json")
    with open(path, encoding="utf-8") as f:
        menu = json.load(f)

    def drop(n):
        n["children"] = [c for c in n.get("children", []) if c["name"] != "DailyEntry"]
        for c in n["children"]:
            drop(c)

    def find(n, name):
        if n["name"] == name:
            return n
        for c in n.get("children", []):
            hit = find(c, name)
            if hit:
                return hit
        return None

    for name, make in (("Tasks", task_page), ("Shop", shop_page)):
        old = find(find(menu, "Pages"), name)
        rt = old["components"][0]
        old.clear()
        old.update(make(name, rt))
    drop(menu)
    home = find(menu, "HomePage")
    names = [c["name"] for c in home["children"]]
    home["children"].insert(names.index("SettingButton") + 1, daily_entry())
    write(menu)


def write_item(doc):
    import json
    import os
    from layout import ROOT
    folder = os.path.join(ROOT, "..", "UIItems")
    os.makedirs(folder, exist_ok=True)
    path = os.path.join(folder, doc["name"] + ".json")
    with open(path, "w", encoding="utf-8") as out:
        json.dump(doc, out, indent=2, ensure_ascii=False)
        out.write("\n")
    print("wrote", os.path.relpath(path))


def main():
    write(game_shop_form())
    write_item(task_row())
    for c in shop_cards():
        write_item(c)
    write(get_award_form())
    write(area_form())
    write_item(area_lv_item())
    write(daily_rewards_form())
    write(purchase_life_form())
    write(purchase_prop_form())
    write(common_hint_form())
    write(common_award_form())
    place_menu_parts()


if __name__ == "__main__":
    main()
