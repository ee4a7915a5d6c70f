#!/usr/bin/env python3
"""Adds the texts of the in-level screens to the four dictionaries (keys already there are left as
they stand). Run: python3 tools/form_templates/hud_texts.py"""

from dictionary_texts import add_texts

TEXTS = {
    "PauseForm.Title": ("Paused", "暂停", "暫停", "일시 정지"),
    "PauseForm.Exit": ("Leave level", "退出关卡", "退出關卡", "레벨 나가기"),
    "PauseForm.Resume": ("Continue", "继续", "繼續", "계속하기"),
    "Common.Survive": ("Survive", "坚持", "堅持", "버티기"),
    "Common.Use": ("Use", "使用", "使用", "사용"),
    "Common.Free": ("Free", "免费", "免費", "무료"),
    "Common.PropUnlockLevel": ("Unlocks at level", "解锁关卡", "解鎖關卡", "잠금 해제 레벨"),
    "Common.BoosterTimeBomb": ("Time bomb", "定时炸弹", "定時炸彈", "시한폭탄"),
    "Common.BoosterTimeBombDes": ("Trail bombs hide in the chain and blast it apart.",
                                  "定时炸弹藏在弹珠中，把队伍炸开。", "定時炸彈藏在彈珠中，把隊伍炸開。",
                                  "시한폭탄이 구슬 사이에 숨어 줄을 터뜨려요."),
    "Common.BoosterEnergyDash": ("Energy dash", "能量冲刺", "能量衝刺", "에너지 대시"),
    "Common.BoosterEnergyDashDes": ("The energy meter fills up every time it runs dry.",
                                    "能量槽每次用完都会再次充满。", "能量槽每次用完都會再次充滿。",
                                    "에너지가 바닥날 때마다 다시 가득 차요."),
    "Common.BoosterTerminnal": ("Land mine", "地雷", "地雷", "지뢰"),
    "Common.BoosterTerminnalDes": ("A mine by the hole blows up the first marbles to reach it.",
                                   "洞口的地雷会炸掉最先到达的弹珠。", "洞口的地雷會炸掉最先到達的彈珠。",
                                   "구멍 앞 지뢰가 먼저 온 구슬을 터뜨려요."),
    "Common.BoosterFreeze": ("Freeze", "冰冻", "冰凍", "얼음"),
    "Common.BoosterFreezeDes": ("Stops the whole chain for 10 seconds.", "让整条弹珠队伍停住10秒。",
                                "讓整條彈珠隊伍停住10秒。", "구슬 줄 전체를 10초 동안 멈춰요."),
    "Common.BoosterMissile": ("Missile", "导弹", "導彈", "미사일"),
    "Common.BoosterMissileDes": ("Tap a marble: every marble of its colour goes up in smoke.",
                                 "点一颗弹珠：同色的弹珠全部消失。", "點一顆彈珠：同色的彈珠全部消失。",
                                 "구슬을 누르면 같은 색 구슬이 모두 사라져요."),
    "Common.BoosterHammer": ("Hammer", "锤子", "錘子", "망치"),
    "Common.BoosterHammerDes": ("Tap the board: the hammer smashes the marbles around the spot.",
                                "点一下棋盘：锤子砸碎周围的弹珠。", "點一下棋盤：錘子砸碎周圍的彈珠。",
                                "보드를 누르면 망치가 주변 구슬을 부숴요."),
    "Common.BoosterEnergyShoot": ("Energy shot", "能量弹", "能量彈", "에너지 샷"),
    "Common.BoosterEnergyShootDes": ("Clear marbles to fill the meter, then fire a blast.",
                                     "消除弹珠充满能量，然后发射能量弹。", "消除彈珠充滿能量，然後發射能量彈。",
                                     "구슬을 없애 에너지를 모아 한 방을 쏘세요."),
    "GameForm.EnergyHint": ("Full? Tap!", "满了就点！", "滿了就點！", "가득 차면 탭!"),
    "GameForm.AimHint": ("Tap the board to aim", "点击棋盘选择目标", "點擊棋盤選擇目標", "보드를 눌러 조준하세요"),
    "GameDefeatForm.Boosters": ("Boosters for the next try", "下次挑战的道具", "下次挑戰的道具",
                                "다음 도전에 쓸 아이템"),
    "GameDefeatForm.NoLife": ("No lives left. Wait for a heart to come back.", "没有生命了，等待爱心恢复吧。",
                              "沒有生命了，等待愛心恢復吧。", "생명이 없어요. 하트가 돌아올 때까지 기다리세요."),
    "GameDefeatForm.HintTitle": ("Boosters", "道具", "道具", "아이템"),
    "GameResurrectionForm.Bonus": ("Bonus", "奖励", "獎勵", "보너스"),
}


def main():
    add_texts(TEXTS)


if __name__ == "__main__":
    main()
