/*
 * Tries the texts of a fixed set of screens in each language and reports the ones that do not fit
 * their labels. Check loads one dictionary per language folder, then flattens each form template
 * into labels with computed boxes. For each label it gathers sample texts, expands them through
 * the dictionaries and lays them out on a single shared UIText, which Overflow measures. Nothing
 * of the real form is built; only the label's box and text settings are carried over.
 */
#include "levels/FormTextCheck.h"

#include "platform/engine/Scene.h"
#include "platform/framework/Language.h"
#include "platform/framework/LocalizationComponent.h"
#include "platform/framework/Template.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIText.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <set>

using platform::Vec2;

namespace {

// What the screens write into the labels they fill: "{Key}" is the key's text (its "{0}" a wide
// number), the rest stands as written. Matched against the end of a label's path.
struct Filled
{
    const char* path;
    // May be empty: the label is then known but adds no sample, which keeps Check from reporting
    // it as one without texts.
    std::vector<const char*> texts;
    bool oneLine = false; // a count or time beside an icon: breaking it would split the pair
};

const std::vector<Filled>& filledLabels()
{
    static const std::vector<Filled> labels = {
        {"Top/LevelText", {"{Common.Level}"}},
        {"Top/ScoreText", {"8888888"}},
        {"Content/Score", {"8888888"}},
        {"GameVictoryForm/Content/Header/Title", {"{Common.Level}"}},
        {"GameDefeatForm/Content/Header/Title", {"{Common.Level}"}},
        {"Targets/ClearAll/Label", {"{Common.ClearAll}"}},
        {"Targets/Survive/Label", {"{Common.Survive}"}},
        {"Targets/Survive/Time", {"888{Common.Second}"}, true},
        {"Collect/Fairy/Count", {"x88"}, true},
        {"Collect/Bird/Count", {"x88"}, true},
        {"Bottom/Progress/Text", {"888/888", "888{Common.Second}"}, true},
        {"States/Locked/Level", {"88"}, true},
        {"States/Normal/Num", {"88"}, true},
        {"States/Add/Price/Text", {"8888"}, true},
        {"States/InTimeLimit/Time", {"88h88m88s", "88:88:88"}, true},
        {"SkillPop/Name", {"{Common.BoosterFreeze}", "{Common.BoosterMissile}", "{Common.BoosterHammer}"}},
        {"SkillPop/Describe",
         {"{Common.BoosterFreezeDes}", "{Common.BoosterMissileDes}", "{Common.BoosterHammerDes}"}},
        {"SkillPop/UseButton/Label", {"{Common.Use}"}},
        {"Content/Coins/Text", {"888888"}, true},
        {"Bonus/Item/Num", {"x88"}, true},
        {"ReviveButton/Price/Text", {"8888"}, true},
        {"Bottom/Skills/Price", {}}, // the booster guide's price tag, empty in play
    };
    return labels;
}

// Matches whole path segments from the end: "Content/Score" fits "Form/Content/Score" but not
// "Form/MyContent/Score", where the character before the match is not a slash. The first entry
// that matches wins, so a longer path must stand before a shorter one that it ends with.
const Filled* filledFor(const std::string& path)
{
    for (const Filled& f : filledLabels()) {
        const std::string end = f.path;
        if (path.size() >= end.size() && path.compare(path.size() - end.size(), end.size(), end) == 0 &&
            (path.size() == end.size() || path[path.size() - end.size() - 1] == '/'))
            return &f;
    }
    return nullptr;
}

// Replaces each "{Key}" by its text and copies the rest: "888{Common.Second}" becomes "888"
// followed by the dictionary's word. A key the dictionary lacks is named in missing, the last one
// if there are several, and the caller then drops the result.
std::string expand(const std::string& sample, const platform::LocalizationComponent& dictionary,
                   std::string& missing)
{
    std::string out;
    for (std::size_t i = 0; i < sample.size();) {
        const std::size_t open = sample.find('{', i);
        if (open == std::string::npos) {
            out += sample.substr(i);
            break;
        }
        out += sample.substr(i, open - i);
        const std::size_t close = sample.find('}', open);
        const std::string key = sample.substr(open + 1, close - open - 1);
        if (!dictionary.HasRawString(key))
            missing = key;
        // 888 goes in for a "{0}" inside the key's text, so "Level {0}" would be tried as "Level
        // 888". The inserted text is not searched for further keys.
        out += dictionary.GetString(key, 888);
        i = close + 1;
    }
    return out;
}

struct Label
{
    std::string path;
    // Width and height in canvas units; the position does not matter for the fit.
    Vec2 box;
    platform::TemplateProps text;
    // Dictionary key of the label's own localized text, empty when it has none.
    std::string key;
};

// The labels of a template with their boxes, the form laid out on the 1080 x 1920 canvas.
void collectLabels(const platform::TemplateNode& node, const std::string& parentPath, Vec2 parentSize,
                   std::vector<Label>& out)
{
    const std::string path = parentPath.empty() ? node.name : parentPath + "/" + node.name;
    // A node without a RectTransform passes its parent's size on to its children.
    Vec2 size = parentSize;
    // Kept until the loop ends, because the RectTransform or the key may come after the Text among
    // the components.
    const platform::TemplateProps* text = nullptr;
    std::string key;
    for (const platform::TemplateComponent& c : node.components) {
        if (c.type == "RectTransform") {
            Vec2 aMin{0.5f, 0.5f}, aMax{0.5f, 0.5f}, delta{100, 100};
            if (c.props.getBool("stretch")) {
                aMin = {0, 0};
                aMax = {1, 1};
                delta = {0, 0};
            }
            aMin = c.props.getVec2("anchorMin", aMin);
            aMax = c.props.getVec2("anchorMax", aMax);
            delta = c.props.getVec2("sizeDelta", delta);
            // The anchors take a share of the parent and sizeDelta is added to it. Stretched in a
            // parent 1080 wide with a delta of -80, the width is 1080 * 1 - 80 = 1000; with both
            // anchors at 0.5 the share is 0 and the delta alone is the width.
            size = {parentSize.x * (aMax.x - aMin.x) + delta.x, parentSize.y * (aMax.y - aMin.y) + delta.y};
        } else if (c.type == "Text")
            text = &c.props;
        else if (c.type == "LocalizationUguiText")
            key = c.props.getString("key");
    }
    if (text != nullptr)
        out.push_back({path, size, *text, key});
    for (const platform::TemplateNode& child : node.children)
        collectLabels(child, path, size, out);
}

std::string number(float v)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.0f", v);
    return buffer;
}

} // namespace

// Returns how the laid-out text leaves its box, or empty when it fits. The text, font, size and
// box must be set on the label beforehand. Text that is both too wide and too tall is reported as
// "sideways".
std::string FormTextCheck::Overflow(platform::UIText& label, const TextFitTolerance& tolerance)
{
    const auto& lines = label.lines();
    const float used = label.usedFontSize();
    const float scale = platform::canvasScaleOf(label.gameObject());
    // The font is measured at a whole pixel size of at least 1, and the result is divided by the
    // scale to return to canvas units. With size 30 and scale 0.5 it is measured at 15 px, and a
    // line of 18 px counts as 36 units before line spacing.
    const float px = std::fmax(1.0f, std::round(used * scale));
    const float lineH =
        platform::UIText::measurer().lineHeight(label.font(), px) / scale * label.lineSpacing();
    const Vec2 box = label.rectTransform().size();
    bool wide = false;
    for (const auto& line : lines)
        wide = wide || line.width > box.x + tolerance.slack;
    if (!wide && lineH * static_cast<float>(lines.size()) <= box.y * tolerance.heightShare + tolerance.slack)
        return "";
    const float size = label.fontSize();
    return "leaves its " + number(box.x) + " x " + number(box.y) + " box " + (wide ? "sideways" : "below") +
           " at size " + number(used) + (used < size ? " (shrunk from " + number(size) + ")" : "");
}

// File names without extension under UI/UIForms; problems are reported in this order.
const std::vector<std::string>& FormTextCheck::Forms()
{
    static const std::vector<std::string> forms = {
        "GameForm", "PauseForm", "ReviveForm", "GameResurrectionForm", "GameVictoryForm", "GameDefeatForm"};
    return forms;
}

std::vector<ContentProblem> FormTextCheck::Check(const std::string& assetsDir)
{
    namespace fs = std::filesystem;
    std::vector<ContentProblem> out;
    const fs::path root = fs::path(assetsDir) / "GameMain";

    // One dictionary per language folder.
    struct Language
    {
        std::string name;
        // Owned through a pointer so that the scene stays in place when the entry is moved into
        // the vector or sorted, which keeps the dictionary pointer valid.
        std::unique_ptr<platform::Scene> scene;
        platform::LocalizationComponent* dictionary = nullptr;
    };
    std::vector<Language> languages;
    std::error_code ec;
    // With an error_code, a folder that cannot be opened gives an empty loop instead of an
    // exception.
    for (const auto& folder : fs::directory_iterator(root / "Localization", ec)) {
        Language lang{folder.path().filename().string(), std::make_unique<platform::Scene>()};
        lang.dictionary = &lang.scene->create("Dictionary").addComponent<platform::LocalizationComponent>();
        const platform::Language id = platform::LanguageFromVariant(lang.name);
        // A folder name that maps to no known language is treated as English.
        lang.dictionary->SetLanguage(id == platform::Language::Unspecified ? platform::Language::English
                                                                           : id);
        for (const auto& f : fs::directory_iterator(folder.path() / "Dictionaries", ec)) {
            std::string text;
            if (LevelCatalog::ReadFile(f.path().string(), text))
                lang.dictionary->ParseData(text); // a bad dictionary is reported with the data files
        }
        languages.push_back(std::move(lang));
    }
    // Directory order is unspecified. Sorting keeps the report the same between runs and decides
    // which language is named when several share a text.
    std::sort(languages.begin(), languages.end(), [](auto& a, auto& b) { return a.name < b.name; });

    // The labels are laid out on a canvas of the reference size.
    platform::Scene scene;
    platform::GameObject& canvas = scene.create("Canvas");
    canvas.addComponent<platform::RectTransform>().setSizeDelta({1080, 1920});
    canvas.addComponent<platform::Canvas>();
    // One label serves all the tries, so each setting that affects the fit must be set again for
    // each template label, or the previous one's value would carry over.
    platform::GameObject& host = scene.create("Label", &canvas);
    auto& rt = host.addComponent<platform::RectTransform>();
    auto& label = host.addComponent<platform::UIText>();

    for (const std::string& form : Forms()) {
        const std::string file = "UI/UIForms/" + form + ".json";
        std::string error;
        auto tpl = platform::Template::LoadFile((root / file).string(), file, error);
        if (!tpl) {
            // A template that does not load counts as one problem and the other forms are still
            // checked.
            out.push_back({ContentIssueKind::MalformedFile, file, error});
            continue;
        }
        std::vector<Label> labels;
        collectLabels(tpl->root(), "", {1080, 1920}, labels);
        for (const Label& l : labels) {
            std::vector<std::string> samples;
            bool oneLine = false;
            if (!l.key.empty())
                samples.push_back("{" + l.key + "}");
            // The filled texts are added to the label's own key, not put in its place, since the
            // label may show either.
            if (const Filled* f = filledFor(l.path)) {
                samples.insert(samples.end(), f->texts.begin(), f->texts.end());
                oneLine = f->oneLine;
            } else if (l.key.empty() && l.text.getString("text").empty()) {
                out.push_back({ContentIssueKind::TextOverflow, file + ": " + l.path,
                               "a label the screen fills in, with no texts to try it with"});
                continue;
            }
            // The text written in the template is tried as well, as one more sample.
            if (!l.text.getString("text").empty())
                samples.push_back(l.text.getString("text"));

            const float size = l.text.getFloat("fontSize", 14);
            rt.setSizeDelta(l.box);
            label.setFont(l.text.getString("font"));
            label.setLineSpacing(l.text.getFloat("lineSpacing", 1));
            label.setWrap(l.text.getBool("wrap", true));
            const bool bestFit = l.text.getBool("bestFit");
            // The smallest size the text may shrink to. Without bestFit it equals the full size,
            // so there is no room to shrink; with it, the template's minimum is raised to size *
            // MinShrink if that is larger, so text that fits only when tiny is still reported.
            const float smallest =
                bestFit ? std::fmax(l.text.getFloat("bestFitMinSize", 10), size * MinShrink) : size;
            label.setBestFit(true, smallest);
            label.setFontSize(size);
            std::set<std::string> tried; // a number reads the same in every language
            for (const std::string& sample : samples)
                for (const Language& lang : languages) {
                    std::string missing;
                    const std::string text = expand(sample, *lang.dictionary, missing);
                    if (!missing.empty()) {
                        // Comes before the check for repeats, so each language lacking the key
                        // gets its own problem.
                        out.push_back({ContentIssueKind::TextOverflow, file + ": " + l.path,
                                       lang.name + " has no text for " + missing});
                        continue;
                    }
                    // The settings are the same for all tries of this label, so an equal text
                    // would give an equal result. "x88" is measured once, and a problem with it
                    // names the first language only.
                    if (!tried.insert(text).second)
                        continue;
                    label.setText(text);
                    std::string why = FormTextCheck::Overflow(label);
                    // A wrapped text can stay inside its box and pass Overflow, so a count such as
                    // "x88" split over two lines has to be caught here.
                    if (why.empty() && oneLine && label.lines().size() > 1)
                        why = "breaks over " + std::to_string(label.lines().size()) + " lines";
                    if (!why.empty())
                        out.push_back({ContentIssueKind::TextOverflow, file + ": " + l.path,
                                       lang.name + " \"" + text + "\" " + why});
                }
        }
    }
    return out;
}
