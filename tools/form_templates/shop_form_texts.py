#!/usr/bin/env python3
"""Adds the texts of the calendar, purchase, reward, shop and area screens to the four dictionaries
(keys already there are left as they stand). Run: python3 tools/form_templates/shop_form_texts.py"""

from dictionary_texts import add_texts

TEXTS = {
    "Common.Minute": ("m", "分钟", "分鐘", "분"),
    "Common.Hour": ("h", "小时", "小時", "시간"),
    "DailyRewardsForm.Title": ("Daily rewards", "每日奖励", "每日獎勵", "출석 보상"),
    "DailyRewardsForm.Hint": ("Come back every day for a gift!", "每天回来领取礼物！", "每天回來領取禮物！",
                              "매일 돌아와 선물을 받으세요!"),
    "DailyRewardsForm.Day": ("Day {0}", "第{0}天", "第{0}天", "{0}일차"),
    "DailyRewardsForm.Claim": ("Claim", "领取", "領取", "받기"),
    "DailyRewardsForm.Double": ("Claim x2", "双倍领取", "雙倍領取", "2배 받기"),
    "DailyRewardsForm.Claimed": ("Claimed! Next gift in", "已领取！下一份礼物", "已領取！下一份禮物", "받았어요! 다음 선물까지"),
    "PurchaseLifeForm.Title": ("More lives", "补充生命", "補充生命", "생명 충전"),
    "PurchaseLifeForm.Next": ("Next life in", "下一颗爱心恢复还需", "下一顆愛心恢復還需", "다음 생명까지"),
    "PurchaseLifeForm.Refill": ("Refill", "补满", "補滿", "충전"),
    "PurchasePropForm.Title": ("Get boosters", "购买道具", "購買道具", "아이템 구매"),
    "PurchasePropForm.Buy": ("Buy", "购买", "購買", "구매"),
    "Common.Free": ("Free", "免费", "免費", "무료"),
    "AreaForm.Title": ("Area levels", "区域关卡", "區域關卡", "지역 레벨"),
    "AreaForm.HelpTitle": ("Area stars", "区域星星", "區域星星", "지역 별"),
    "AreaForm.Help": ("Win levels to earn up to three stars each. Collect the area's stars to open its treasure chests.",
                      "通关可获得最多三颗星。收集区域星星即可打开宝箱。", "過關可獲得最多三顆星。收集區域星星即可打開寶箱。",
                      "레벨을 깨면 최대 별 세 개를 얻어요. 지역의 별을 모아 보물 상자를 여세요."),
    "GetAwardForm.TapToClose": ("Tap to collect", "点击领取", "點擊領取", "눌러서 받기"),
    "Shop.DailyGift": ("Daily pack", "每日礼包", "每日禮包", "일일 패키지"),
    "Shop.WeeklyGift": ("Weekly pack", "每周礼包", "每週禮包", "주간 패키지"),
    "Shop.TreasureGift1": ("Small chest", "小宝箱", "小寶箱", "작은 상자"),
    "Shop.TreasureGift2": ("Wooden chest", "木宝箱", "木寶箱", "나무 상자"),
    "Shop.TreasureGift3": ("Silver chest", "银宝箱", "銀寶箱", "은 상자"),
    "Shop.TreasureGift4": ("Golden chest", "金宝箱", "金寶箱", "황금 상자"),
    "Shop.TreasureGift5": ("Royal chest", "皇家宝箱", "皇家寶箱", "왕실 상자"),
    "Shop.Coins": ("Coins", "金币", "金幣", "코인"),
    "Shop.TagDaily": ("Daily", "每日", "每日", "일일"),
    "Shop.TagWeekly": ("Weekly", "每周", "每週", "주간"),
    "Shop.TagHot": ("Hot", "热卖", "熱賣", "인기"),
    "Shop.TagBest": ("Best value", "超值", "超值", "최고 가치"),
    "Task.Go": ("Go", "前往", "前往", "이동"),
    "Task.Claim": ("Claim", "领取", "領取", "받기"),
    "Task.ActiveTitle": ("Daily activity", "每日活跃度", "每日活躍度", "일일 활동"),
    "Task.ActiveBox": ("Reach {0} activity points", "活跃度达到{0}", "活躍度達到{0}", "활동 포인트 {0} 달성"),
    "Task.WatchAds": ("Watch {0} videos", "观看{0}次视频", "觀看{0}次影片", "영상 {0}회 시청"),
    "Task.ClearBlueBall": ("Clear {0} blue marbles", "消除{0}颗蓝色弹珠", "消除{0}顆藍色彈珠", "파란 구슬 {0}개 제거"),
    "Task.PassLevel": ("Win {0} levels", "通过{0}个关卡", "通過{0}個關卡", "레벨 {0}개 클리어"),
    "Task.GetLevelStar": ("Earn {0} stars", "获得{0}颗星星", "獲得{0}顆星星", "별 {0}개 획득"),
    "Task.LoginGame": ("Log in today", "今日登录", "今日登入", "오늘 접속하기"),
    "Task.UseProps": ("Use {0} boosters", "使用{0}个道具", "使用{0}個道具", "아이템 {0}개 사용"),
    "Task.UseCoins": ("Spend {0} coins", "花费{0}金币", "花費{0}金幣", "코인 {0}개 사용"),
    "Task.ChargeDollar": ("Make a purchase", "完成一次购买", "完成一次購買", "구매하기"),
    "Task.PassDifficultLevel": ("Win {0} hard level", "通过{0}个困难关卡", "通過{0}個困難關卡", "어려운 레벨 {0}개 클리어"),
}


def main():
    add_texts(TEXTS)


if __name__ == "__main__":
    main()
