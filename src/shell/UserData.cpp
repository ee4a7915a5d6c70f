/*
 * Turns the player record into one JSON object and back. Writing sets the keys in a fixed order on
 * an ordered JSON type. Reading first resets the record, then lets FieldReader overwrite one field
 * at a time, so a bad field costs only itself and leaves a line in the problem list. Nested
 * objects get their own FieldReader with a longer path but the same problem list. The key names
 * are spelled out in both functions and must agree, as a key that differs is read as missing.
 */
#include "shell/UserData.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>

using ojson = nlohmann::ordered_json;

namespace {

// Reads the fields of one JSON object; a key that is missing or of the wrong type keeps the
// field's current (initial) value and is noted.
class FieldReader
{
public:
    // Keeps a reference to obj, which must outlive the reader. path is a prefix ending in a dot,
    // or empty at the top, so notes read like "SaveLevelDatas[2].Star is missing".
    FieldReader(const ojson& obj, std::string path, std::vector<std::string>* problems)
        : obj_(obj), path_(std::move(path)), problems_(problems)
    {
    }

    void Int(const char* key, int& out)
    {
        const ojson* v = find(key);
        if (!v)
            return;
        // readInt writes to out only on success, which is what keeps the initial value here.
        if (!readInt(*v, out))
            note(key, "is not an integer");
    }

    void Double(const char* key, double& out)
    {
        const ojson* v = find(key);
        if (!v)
            return;
        if (!v->is_number() || !std::isfinite(v->get<double>())) {
            note(key, "is not a number");
            return;
        }
        out = v->get<double>();
    }

    void Bool(const char* key, bool& out)
    {
        const ojson* v = find(key);
        if (!v)
            return;
        if (!v->is_boolean()) {
            note(key, "is not a boolean");
            return;
        }
        out = v->get<bool>();
    }

    void IntList(const char* key, std::vector<int>& out, bool nullIsEmpty = false)
    {
        const ojson* v = find(key);
        if (!v)
            return;
        // Lets null stand for an empty list without a note; otherwise null is noted as not a list
        // and the old value stays.
        if (nullIsEmpty && v->is_null()) {
            out.clear();
            return;
        }
        if (!v->is_array()) {
            note(key, "is not a list");
            return;
        }
        // Filled aside and moved in at the end. Bad entries are skipped and the rest close up: [1,
        // "x", 3] gives {1, 3} and one note.
        std::vector<int> list;
        list.reserve(v->size());
        for (const auto& e : *v) {
            int n = 0;
            if (readInt(e, n))
                list.push_back(n);
            else
                note(key, "holds an entry that is not an integer (dropped)");
        }
        out = std::move(list);
    }

    template <class T, class Fn> void ObjectList(const char* key, std::vector<T>& out, Fn readOne)
    {
        const ojson* v = find(key);
        if (!v)
            return;
        if (!v->is_array()) {
            note(key, "is not a list");
            return;
        }
        std::vector<T> list;
        list.reserve(v->size());
        std::size_t i = 0;
        for (const auto& e : *v) {
            // The index also counts dropped entries, so the path names the place in the stored
            // text.
            std::string itemPath = path_ + key + "[" + std::to_string(i++) + "].";
            if (!e.is_object()) {
                if (problems_)
                    problems_->push_back(itemPath.substr(0, itemPath.size() - 1) +
                                         " is not an object (dropped)");
                continue;
            }
            // Starts from the type's initial values; an object with missing or bad fields is still
            // added, with those fields at their defaults.
            T item{};
            FieldReader r(e, itemPath, problems_);
            readOne(r, item);
            list.push_back(item);
        }
        out = std::move(list);
    }

    template <class Fn> void Object(const char* key, Fn readAll)
    {
        const ojson* v = find(key);
        if (!v)
            return;
        if (!v->is_object()) {
            note(key, "is not an object");
            return;
        }
        FieldReader r(*v, path_ + key + ".", problems_);
        readAll(r);
    }

private:
    static bool readInt(const ojson& v, int& out)
    {
        if (v.is_number_integer()) {
            // Unsigned values are checked in their own type, because one above the int64 range
            // would turn negative if read as signed. The range test comes before the cast:
            // 4294967297 is refused instead of being cut to 1.
            if (v.is_number_unsigned()) {
                auto u = v.get<std::uint64_t>();
                if (u > static_cast<std::uint64_t>(std::numeric_limits<int>::max()))
                    return false;
                out = static_cast<int>(u);
                return true;
            }
            auto n = v.get<std::int64_t>();
            if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max())
                return false;
            out = static_cast<int>(n);
            return true;
        }
        if (v.is_number_float()) {
            // A whole number written with a fraction part ("3.0") still counts.
            double d = v.get<double>();
            // Both int limits are exact in a double, so the cast cannot overflow; 3.5 fails the
            // floor test.
            if (std::isfinite(d) && d == std::floor(d) && d >= std::numeric_limits<int>::min() &&
                d <= std::numeric_limits<int>::max()) {
                out = static_cast<int>(d);
                return true;
            }
        }
        return false;
    }

    const ojson* find(const char* key)
    {
        auto it = obj_.find(key);
        if (it == obj_.end()) {
            note(key, "is missing");
            return nullptr;
        }
        return &*it;
    }

    void note(const char* key, const char* what)
    {
        if (problems_)
            problems_->push_back(path_ + key + " " + what);
    }

    const ojson& obj_;
    std::string path_;
    std::vector<std::string>* problems_;
};

} // namespace

std::string ToLocalDataText(const UserData& d)
{
    ojson j = ojson::object();
    j["PassedMaxId"] = d.PassedMaxId;
    j["CurLevelId"] = d.CurLevelId;
    j["LifeUsedTime"] = d.LifeUsedTime;
    // Created as an array so that an empty list is written as []; a default JSON value would be
    // null, which ObjectList refuses.
    ojson levels = ojson::array();
    for (const auto& l : d.SaveLevelDatas)
        levels.push_back(ojson{{"Id", l.Id}, {"Star", l.Star}});
    j["SaveLevelDatas"] = std::move(levels);
    ojson items = ojson::array();
    for (const auto& i : d.SkillDatas)
        items.push_back(ojson{{"Id", i.Id}, {"Data", i.Data}});
    j["SkillDatas"] = std::move(items);
    ojson purchases = ojson::array();
    for (const auto& p : d.PurchaseDatas)
        purchases.push_back(ojson{{"Id", p.Id}, {"Num", p.Num}, {"TotalMinutes", p.TotalMinutes}});
    j["PurchaseDatas"] = std::move(purchases);
    j["LastInGameTime"] = d.LastInGameTime;
    ojson tasks = ojson::array();
    for (const auto& t : d.TaskDatas)
        tasks.push_back(ojson{{"TaskId", t.TaskId}, {"Count", t.Count}, {"HasGetAward", t.HasGetAward}});
    j["TaskDatas"] = std::move(tasks);
    j["FirstGuideDatas"] = d.FirstGuideDatas;
    const auto& daily = d.DailyRewardSaveData;
    j["DailyRewardSaveData"] = ojson{{"HasShowedRewards", daily.HasShowedRewards},
                                     {"FirstLoginTime", daily.FirstLoginTime},
                                     {"GetRewardDays", daily.GetRewardDays}};
    j["LevelAttendNums"] = d.LevelAttendNums;
    // The library writes a NaN or infinite double as null, which reads back as a noted problem and
    // the initial value.
    return j.dump();
}

bool FromLocalDataText(std::string_view text, UserData& out, std::vector<std::string>* problems)
{
    // Reset before parsing, so both failure returns and every skipped field leave initial values.
    out = UserData{};
    ojson j = ojson::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
    if (j.is_discarded()) {
        if (problems)
            problems->push_back("the text is not valid JSON");
        return false;
    }
    if (!j.is_object()) {
        if (problems)
            problems->push_back("the JSON is not an object");
        return false;
    }
    // From here on the result is true whatever the fields hold: {} gives the initial record and
    // eleven notes. Unknown keys are ignored and so are not written back by a later save. Level
    // ids and counts are not range-checked beyond fitting an int.
    FieldReader r(j, "", problems);
    r.Int("PassedMaxId", out.PassedMaxId);
    r.Int("CurLevelId", out.CurLevelId);
    r.Double("LifeUsedTime", out.LifeUsedTime);
    r.ObjectList("SaveLevelDatas", out.SaveLevelDatas, [](FieldReader& f, LevelData& l) {
        f.Int("Id", l.Id);
        f.Int("Star", l.Star);
    });
    r.ObjectList("SkillDatas", out.SkillDatas, [](FieldReader& f, ItemData& i) {
        f.Int("Id", i.Id);
        f.Double("Data", i.Data);
    });
    r.ObjectList("PurchaseDatas", out.PurchaseDatas, [](FieldReader& f, PurchaseData& p) {
        f.Int("Id", p.Id);
        f.Int("Num", p.Num);
        f.Double("TotalMinutes", p.TotalMinutes);
    });
    r.Double("LastInGameTime", out.LastInGameTime);
    r.ObjectList("TaskDatas", out.TaskDatas, [](FieldReader& f, TaskSaveData& t) {
        f.Int("TaskId", t.TaskId);
        f.Int("Count", t.Count);
        f.Bool("HasGetAward", t.HasGetAward);
    });
    r.IntList("FirstGuideDatas", out.FirstGuideDatas);
    r.Object("DailyRewardSaveData", [&out](FieldReader& f) {
        auto& daily = out.DailyRewardSaveData;
        f.Bool("HasShowedRewards", daily.HasShowedRewards);
        f.Double("FirstLoginTime", daily.FirstLoginTime);
        f.IntList("GetRewardDays", daily.GetRewardDays, /*nullIsEmpty=*/true);
    });
    r.IntList("LevelAttendNums", out.LevelAttendNums);
    return true;
}
