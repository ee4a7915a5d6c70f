#!/usr/bin/env python3
"""Adds the texts of the level-start, settings, name, exit and small screens to the four
dictionaries (keys already there are left as they stand). Run: python3 tools/form_templates/small_form_texts.py"""

from dictionary_texts import add_texts

TEXTS = {
    "Common.Confirm": ("OK", "确定", "確定", "확인"),
    "SettingForm.ColorBlind": ("Colour-blind marbles", "色盲模式", "色盲模式", "색약 모드"),
    "SettingForm.Language": ("Language", "语言", "語言", "언어"),
    "SettingForm.UserName": ("Name", "名字", "名字", "이름"),
    "SettingForm.ChangeName": ("Change", "修改", "修改", "변경"),
    "SettingForm.DefaultName": ("Player", "玩家", "玩家", "플레이어"),
    "SettingForm.Version": ("Version {0}", "版本 {0}", "版本 {0}", "버전 {0}"),
    "ConfirmChangenameForm.Title": ("Your name", "修改名字", "修改名字", "이름 변경"),
    "ConfirmChangenameForm.Hint": ("Type a new name", "输入新名字", "輸入新名字", "새 이름을 입력하세요"),
    "ConfirmExitForm.Title": ("Leave level?", "退出关卡？", "退出關卡？", "레벨을 나갈까요?"),
    "ConfirmExitForm.Content": ('Your progress in this level will be lost, and the life you spent stays spent.', '本关进度将会丢失，已用掉的生命不会返还。', '本關進度將會遺失，已用掉的生命不會返還。', '이 레벨의 진행이 사라지고, 사용한 생명은 돌아오지 않아요.'),
    "ConfirmExitForm.Exit": ("Leave", "退出", "退出", "나가기"),
    "ConfirmExitForm.Stay": ("Keep playing", "继续游戏", "繼續遊戲", "계속하기"),
    "PlayGameForm.Target": ("Target", "目标", "目標", "목표"),
    "PlayGameForm.Boosters": ('Choose boosters', '选择道具', '選擇道具', '아이템 선택'),
    "PlayGameForm.Start": ("Play", "开始", "開始", "시작"),
    "PlayGameForm.NoLifeTitle": ('Out of lives', '生命不足', '生命不足', '생명 부족'),
    "PlayGameForm.NoLife": ('No lives left. A heart comes back every 30 minutes.', '没有生命了，每30分钟恢复一颗爱心。', '沒有生命了，每30分鐘恢復一顆愛心。', '생명이 없어요. 30분마다 하트가 하나씩 돌아와요.'),
    "RateUsForm.Title": ("Enjoying the isles?", "喜欢这座群岛吗？", "喜歡這座群島嗎？", "섬이 마음에 드나요?"),
    "RateUsForm.Content": ("Tell us what you think!", "告诉我们你的想法！", "告訴我們你的想法！",
                           "생각을 들려주세요!"),
    "MakersForm.Title": ("Made by", "制作", "製作", "만든 사람들"),
    "MakersForm.Credits": ("Marble Isles\nThe Marble Isles team", "弹珠群岛\n弹珠群岛制作组", "彈珠群島\n彈珠群島製作組",
                           "마블 아일즈\n마블 아일즈 팀"),
    "LevelForm.Title": ("Levels", "关卡", "關卡", "레벨"),
}


def main():
    add_texts(TEXTS)


if __name__ == "__main__":
    main()
