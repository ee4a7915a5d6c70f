/*
 * Gives the rest of the game one set of numbers for states, kinds and ids. The values are fixed
 * explicitly, and several are used as plain integers: the sprite atlas indexes an array by item
 * id, and sounds, scores and screens are found by table row. Renumbering an entry therefore
 * changes which row or name it reaches. These are scoped enumerations, so turning one into an int
 * takes a cast.
 */
#pragma once
// Enumerations shared by several subsystems (events, data rows, save record, play and screens).

// A ball's clear mark.
enum class ClearType : int
{
    None = 0,
    ThreeClear = 1,
    NormalClear = 2,
};

// The chain's phase.
enum class TailBallState : int
{
    // Zero is a real phase rather than "none", so a value-initialised TailBallState already means
    // Forward.
    Forward = 0,
    Supply = 1,
    Stop = 2,
    Back = 3,
};

enum class GameHintState : int
{
    Normal = 0,
    FreezeHint = 1,
    DeathHint = 2,
};

// Not interchangeable with TailBallState, although both have a Back equal to 3. Slow, Pause and
// Back have a marker template; SpriteAtlasComponent::GetRuleEffect throws for None and SkillPause.
enum class EffectRuleType : int
{
    None = 0,
    Slow = 1,
    Pause = 2,
    Back = 3,
    SkillPause = 4,
};

// Test states by name rather than by range: "at least Victory" would also take in Defeat,
// NextLevel, Retry and Resurrection.
enum class GameState : int
{
    None = 0,
    InitGame = 1,
    ReleaseData = 2,
    LoadLevel = 3,
    LoadTrail = 4,
    LoadBalls = 5,
    Focus = 6,
    ShooterFly = 7,
    PreGame = 8,
    Play = 9,
    PreSkill = 10,
    InSkill = 11,
    Pause = 12,
    PreVictory = 13,
    Victory = 14,
    Defeat = 15,
    NextLevel = 16,
    Retry = 17,
    Resurrection = 18,
};

enum class TargetType : int
{
    ClearAll = 0,
    Collections = 1,
    TimeOut = 2,
};

enum class CollectionType : int
{
    Fairy = 0,
    Bird = 1,
};

// The first six skills stand in the same order as their items but two lower: Freeze is 3 here and
// 5 in ItemType. The offset fails for EnergyShoot, since 6 + 2 is LimitTimeBomb.
enum class SkillType : int
{
    TimeBomb = 0,
    EnergyDash = 1,
    LandMine = 2,
    Freeze = 3,
    Missile = 4,
    Hammer = 5,
    EnergyShoot = 6,
    // Counts the seven skills 0 to 6. None comes after it, so a loop that stops below Count never
    // meets None.
    Count = 7,
    None = 8,
};

// Item ids: every award, price and inventory column holds one of these.
enum class ItemType : int
{
    None = 0,
    GoldCoins = 1,
    TimeBomb = 2,
    EnergyDash = 3,
    LandMine = 4,
    Freeze = 5,
    Missile = 6,
    Hammer = 7,
    LimitTimeBomb = 8,
    // The spelling matters: the sprite atlas holds the same text in kItemNames and looks the icon
    // up by it.
    LimitEnergyDask = 9,
    LimitLandMine = 10,
    Life = 11,
    LimitLife = 12,
    Active = 13,
    // Upper bound for SpriteAtlasComponent::ItemTypeName, with None counted, so valid ids are 0 to
    // 13. A new item goes before this entry and needs its name at the same position in kItemNames,
    // or the lookup reads the wrong name or runs past the array.
    Count = 14,
};

// Row ids of the score table.
enum class ScoreType : int
{
    None = 0,
    NormalBall = 1,
    Combox1 = 2,
    Combox2 = 3,
    Combox3 = 4,
    Combox4 = 5,
    Combox5 = 6,
    IceBall = 7,
    TengBall = 8,
    MaskBall = 9,
    LavaBall = 10,
    QuestionBall = 11,
    HammorSkill = 12,
    MissileSkill = 13,
    FreezeSkill = 14,
    EndBombSkill = 15,
    TrailBombSkill = 16,
    LightBugBall = 17,
    SharpBall = 18,
    FairyBall = 19,
    BirdBall = 20,
    VictoryTrail = 21,
    BubbleBall = 22,
    VictoryBall = 23,
    Good = 24,
    Great = 25,
    Perfect = 26,
    Ace = 27,
    // One past the last row id: the scores occupy 1 to 27.
    EndCount = 28,
};

// Starts at 1, so a zeroed value matches no effect. Values 1 to 5 follow the colour order of the
// sprite atlas: blue, green, red, orange, yellow.
enum class EffectType : int
{
    ClearBoom_Blue = 1,
    ClearBoom_Green = 2,
    ClearBoom_Red = 3,
    ClearBoom_Orange = 4,
    ClearBoom_Yellow = 5,
    ClearBoom_Zise = 6,
    SpecialBall_Teng = 7,
    SpecialBall_Ice = 8,
    Skill_TrailBall = 9,
    SpecialBall_Lava = 10,
    SpecialBall_Question = 11,
    SpecialBall_Sharp = 12,
    SpecialBall_Mask = 13,
    Skill_Hammer = 14,
    Skill_Missle = 15,
    Skill_EndBomb = 16,
    Skill_FreezeExplore = 17,
    SpecialBall_Bubble = 18,
    Skill_MissileExplore = 19,
    Skill_Hammer_Explore = 20,
    SpecialBall_Bird = 21,
};

enum class FirstGuideType : int
{
    // Minus one because 0 is already the ThreeClear guide; a zeroed field would therefore name a
    // guide, not the absence of one.
    None = -1,
    ThreeClear = 0,
    Energy = 1,
    Rule = 2,
    Teng = 3,
    Stone = 4,
    Bird = 5,
    Ice = 6,
    Bubble = 7,
    LightBug = 8,
    Lava = 9,
    Mask = 10,
    Question = 11,
    Lightning = 12,
    Rule_Pause = 13,
    Rule_Slow = 14,
    Rule_Reserve = 15,
    TailBomb = 16,
    ExchangeBullet = 17,
    TargetAndEndGuide = 18,
    ComboGuide = 19,
    NormalGradeGuide = 20,
    GoodGradeGuide = 21,
    GreatGradeGuide = 22,
    PerfectGradeGuide = 23,
    ShootUselessGuide = 24,
    ExchangeBullet_Shoot = 25,
    ExchangeBullet_1 = 26,
    ExchangeBullet_1_Shoot = 27,
    ShootUselessGuide_1 = 28,
    ShootUselessGuide_2 = 29,
    EnergyShoot = 30,
    FreezeGuide = 31,
    MissileGuide = 32,
    HammerGuide = 33,
    EndBombGuide = 34,
    TimeModeGuide = 35,
    CollectModeGuide = 36,
};

// State of a task, a task chest or a treasure box.
enum class ItemState : int
{
    None = 0,
    NotComplete = 1,
    Complete = 2,
    Claimed = 3,
};

// Has no "none" entry: zero is TaskReward, so the absence of an advert has to be held some other
// way.
enum class RewardAdsType : int
{
    TaskReward = 0,
    RefillLife = 1,
    Revive = 2,
    DoubleDaily = 3,
    FreeProp = 4,
};

// Sound ids: the row ids of the sound table.
enum class SoundType : int
{
    // The ids run without a gap from 10001 to 10050. Cast to int, one is the soundId for
    // SoundExtension::PlaySound, which searches the DRSound rows; PlayUISound and PlayMusic search
    // other tables.
    Click = 10001,
    HitBall = 10002,
    ExploreBall = 10003,
    ExploreBubble = 10004,
    Combo1 = 10005,
    Combo2 = 10006,
    Combo3 = 10007,
    Combo4 = 10008,
    Combo5 = 10009,
    Combo6 = 10010,
    Combo7 = 10011,
    Ace = 10012,
    Reward = 10013,
    RewardBoxOut = 10014,
    Good = 10015,
    Great = 10016,
    Perfect = 10017,
    TrailScore = 10018,
    SkillEnergy = 10019,
    SkillMissileShoot = 10020,
    SkillMissileExplore = 10021,
    SkillTrailBomb = 10022,
    SkillEndBomb = 10023,
    SkillFreeze = 10024,
    SkillHammer = 10025,
    Star1 = 10026,
    Star2 = 10027,
    Star3 = 10028,
    FireWork = 10029,
    Failed = 10030,
    UnlockNewArea = 10031,
    Shoot = 10032,
    LightningExplore = 10033,
    ExploreLava = 10034,
    ExchangeBullet = 10035,
    LightBug = 10036,
    BallUptohole = 10037,
    ExploreSoul = 10038,
    StoneRoll = 10039,
    TargetFailed = 10040,
    TreasureBoxOpen = 10041,
    GetCoin = 10042,
    MenuStar = 10043,
    MenuStarFly = 10044,
    ExchangeSeat = 10045,
    TargetEnter = 10046,
    TargetComplete = 10047,
    BirdExplore = 10048,
    GetCollects = 10049,
    GetStar = 10050,
};

// Numeric id of every screen: the key of the form table.
enum class UIFormId : int
{
    Undefined = 0,
    DialogForm = 1,
    LoadingForm = 2,
    SplashForm = 3,
    CommonHintForm = 4,
    CommonAwardForm = 5,
    GetAwardForm = 6,
    FirstGuideForm = 7,
    // The numbering jumps from 7 to 100 here, so the ids can't serve as a dense array index.
    MenuForm = 100,
    SettingForm = 101,
    PlayGameForm = 102,
    GameForm = 103,
    GameDefeatForm = 104,
    GameVictoryForm = 105,
    PauseForm = 106,
    RateUsForm = 107,
    NoviceGuidanceForm = 108,
    ReviveForm = 109,
    PurchasePropForm = 110,
    ConfirmExitForm = 111,
    GameShopForm = 112,
    PurchaseLifeForm = 113,
    ConfirmChangename = 114,
    AreaForm = 115,
    DailyRewardsForm = 116,
};
