// Template factories for the UI toolkit's components.
#include "platform/framework/TemplateRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/InputField.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextGradient.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIText.h"

namespace platform {

namespace {

// Shared by images, raw images and text. The current value serves as the fallback, so a missing
// key leaves the component as it was built.
void graphicProps(Graphic& g, const TemplateProps& p)
{
    g.setColor(p.getColor("color", g.color()));
    g.setRaycastTarget(p.getBool("raycastTarget", g.raycastTarget()));
}

void addRectTransform(GameObject& go, const TemplateProps& p)
{
    RectTransform& rt = requireRectTransform(go);
    // Stretching comes first because the setters below fall back to the current values. With
    // stretch and a sizeDelta given, the stretched anchors stay and only the size is replaced.
    if (p.getBool("stretch"))
        rt.stretchToParent();
    rt.setAnchors(p.getVec2("anchorMin", rt.anchorMin()), p.getVec2("anchorMax", rt.anchorMax()));
    rt.setPivot(p.getVec2("pivot", rt.pivot()));
    rt.setSizeDelta(p.getVec2("sizeDelta", rt.sizeDelta()));
    // Without an anchored position the node's position is taken as one.
    rt.setAnchoredPosition(p.getVec2("anchoredPosition", go.transform().localPosition().xy()));
}

void addCanvas(GameObject& go, const TemplateProps& p)
{
    // The settings are gathered first because the canvas receives them when it is created. A
    // missing key keeps the CanvasDef default.
    CanvasDef d;
    d.sortingOrder = p.getInt("sortingOrder", d.sortingOrder);
    d.overrideSorting = p.getBool("overrideSorting", d.overrideSorting);
    d.referenceResolution = p.getVec2("referenceResolution", d.referenceResolution);
    d.matchWidthOrHeight = p.getFloat("matchWidthOrHeight", d.matchWidthOrHeight);
    go.addComponent<Canvas>(d);
}

// With no keys at all the group is fully opaque, interactable, blocks raycasts and still obeys its
// parent groups.
void addCanvasGroup(GameObject& go, const TemplateProps& p)
{
    auto& g = go.addComponent<CanvasGroup>();
    g.setAlpha(p.getFloat("alpha", 1));
    g.setInteractable(p.getBool("interactable", true));
    g.setBlocksRaycasts(p.getBool("blocksRaycasts", true));
    g.setIgnoreParentGroups(p.getBool("ignoreParentGroups", false));
}

void addImage(GameObject& go, const TemplateProps& p)
{
    auto& img = go.addComponent<UIImage>();
    graphicProps(img, p);
    // Without the key setSprite is not called, so an image meant as a plain coloured area needs no
    // sprite entry.
    if (p.has("sprite"))
        img.setSprite(p.getString("sprite"));
    img.setType(p.getEnum<ImageType>(
        "imageType",
        {{"Simple", ImageType::Simple}, {"Sliced", ImageType::Sliced}, {"Filled", ImageType::Filled}},
        ImageType::Simple));
    // The fill settings are stored whatever imageType says, so a template may give them for an
    // image that is switched to Filled later. The default amount of 1 shows the whole image.
    img.setFillMethod(p.getEnum<FillMethod>("fillMethod",
                                            {{"Horizontal", FillMethod::Horizontal},
                                             {"Vertical", FillMethod::Vertical},
                                             {"Radial90", FillMethod::Radial90},
                                             {"Radial180", FillMethod::Radial180},
                                             {"Radial360", FillMethod::Radial360}},
                                            FillMethod::Horizontal));
    img.setFillOrigin(p.getInt("fillOrigin", 0));
    img.setFillAmount(p.getFloat("fillAmount", 1));
    img.setFillClockwise(p.getBool("fillClockwise", true));
    img.setFillCenter(p.getBool("fillCenter", true));
    img.setPreserveAspect(p.getBool("preserveAspect", false));
    img.setGrey(p.getBool("grey", false));
}

void addText(GameObject& go, const TemplateProps& p)
{
    auto& t = go.addComponent<UIText>();
    graphicProps(t, p);
    t.setText(p.getString("text"));
    t.setFont(p.getString("font"));
    t.setFontSize(p.getFloat("fontSize", t.fontSize()));
    // The fallback is the component's own alignment, while wrap and line spacing below fall back
    // to fixed values.
    t.setAlignment(p.getEnum<TextAnchor>("alignment",
                                         {{"UpperLeft", TextAnchor::UpperLeft},
                                          {"UpperCenter", TextAnchor::UpperCenter},
                                          {"UpperRight", TextAnchor::UpperRight},
                                          {"MiddleLeft", TextAnchor::MiddleLeft},
                                          {"MiddleCenter", TextAnchor::MiddleCenter},
                                          {"MiddleRight", TextAnchor::MiddleRight},
                                          {"LowerLeft", TextAnchor::LowerLeft},
                                          {"LowerCenter", TextAnchor::LowerCenter},
                                          {"LowerRight", TextAnchor::LowerRight}},
                                         t.alignment()));
    t.setLineSpacing(p.getFloat("lineSpacing", 1));
    t.setWrap(p.getBool("wrap", true));
    // bestFitMinSize is read only when bestFit is on; given alone it has no effect.
    if (p.getBool("bestFit"))
        t.setBestFit(true, p.getFloat("bestFitMinSize", 10));
    // The presence of the object turns the outline on. An empty one, {}, gives a black outline of
    // width 2.
    if (p.has("outline")) {
        TemplateProps o = p.getObject("outline");
        t.setOutline(true, o.getColor("color", Color::black()), o.getFloat("width", 2));
    }
}

// Reads what buttons, toggles, sliders and input fields have in common. Their factories call it
// right after adding the component, so they can still override a value, as addSlider does with the
// transition.
void selectableProps(Selectable& s, const TemplateProps& p, TemplateBuildContext& ctx)
{
    s.setInteractable(p.getBool("interactable", true));
    s.setTransition(p.getEnum<SelectableTransition>("transition",
                                                    {{"None", SelectableTransition::None},
                                                     {"ColorTint", SelectableTransition::ColorTint},
                                                     {"Scale", SelectableTransition::Scale}},
                                                    SelectableTransition::ColorTint));
    // Each colour falls back by itself, so giving just "pressed" leaves the normal and disabled
    // colours as they were.
    TemplateProps colors = p.getObject("colors");
    s.colors().normal = colors.getColor("normal", s.colors().normal);
    s.colors().pressed = colors.getColor("pressed", s.colors().pressed);
    s.colors().disabled = colors.getColor("disabled", s.colors().disabled);
    s.setPressedScale(p.getFloat("pressedScale", s.pressedScale()));
    // The path may name a child that is not built yet, so the lookup is deferred. Unlike
    // deferPath, this needs a Graphic on the object it finds: an existing "Icon" without one fails
    // the template as well.
    if (p.has("targetGraphic")) {
        std::string path = p.getString("targetGraphic");
        std::string where = p.where();
        GameObject* self = &s.gameObject();
        // The path and the location text are copied, since p is only borrowed for this call. The
        // component is held by reference and must stay in place until the deferred step runs.
        ctx.defer([&s, self, path, where] {
            GameObject* target = path.empty() ? self : self->find(path);
            Graphic* g = target ? target->getComponent<Graphic>() : nullptr;
            if (g == nullptr)
                throw TemplateError(where + "/targetGraphic: no graphic at '" + path + "'");
            s.setTargetGraphic(g);
        });
    }
}

// Each onClick entry is either a bare action name or an object with an action and an argument, and
// both kinds may be mixed in one array. Actions are added in the order they are written.
void addButton(GameObject& go, const TemplateProps& p, TemplateBuildContext& ctx)
{
    auto& b = go.addComponent<Button>();
    selectableProps(b, p, ctx);
    for (const TemplateProps& a : p.getArray("onClick")) {
        if (a.isString())
            b.addAction(a.asString());
        else if (a.isObject()) {
            std::string action = a.getString("action");
            // A missing action key and an empty name both end here; the failure is reported on the
            // array entry, not on the button.
            if (action.empty())
                a.fail("action", "an action needs a name");
            // The argument may be written as a number ("PlayUISound", 10001).
            std::string arg = a.getText("argument");
            b.addAction(action, arg);
        } else
            a.fail("", "an action is a name or {\"action\", \"argument\"}");
    }
}

// A child path resolved once the whole tree exists ("" is the object itself); a missing one fails
// the template.
template <class Fn>
void deferPath(TemplateBuildContext& ctx, GameObject& self, const TemplateProps& p, const char* key, Fn fn)
{
    // A missing key defers nothing, so the reference stays unset and the template does not fail.
    if (!p.has(key))
        return;
    std::string path = p.getString(key);
    // Built now so that a failure in the deferred step can still name the property it came from.
    std::string where = p.where() + "/" + key;
    // A pointer is captured because capturing self by value would copy the object.
    GameObject* obj = &self;
    ctx.defer([obj, path, where, fn] {
        GameObject* target = path.empty() ? obj : obj->find(path);
        if (target == nullptr)
            throw TemplateError(where + ": no object at '" + path + "'");
        fn(*target);
    });
}

// Namespace scope gives the list and the array behind it static lifetime, so the layout factories
// can pass it on whenever they run. A list returned from a function would be left without its
// array.
const std::initializer_list<std::pair<std::string_view, TextAnchor>> kAnchors = {
    {"UpperLeft", TextAnchor::UpperLeft},       {"UpperCenter", TextAnchor::UpperCenter},
    {"UpperRight", TextAnchor::UpperRight},     {"MiddleLeft", TextAnchor::MiddleLeft},
    {"MiddleCenter", TextAnchor::MiddleCenter}, {"MiddleRight", TextAnchor::MiddleRight},
    {"LowerLeft", TextAnchor::LowerLeft},       {"LowerCenter", TextAnchor::LowerCenter},
    {"LowerRight", TextAnchor::LowerRight}};

// The state is applied once here and again after each graphic is attached. With isOn true and a
// "graphic" path, the first call comes before the graphic is known, and the deferred one brings
// the graphic in line with the state.
void addToggle(GameObject& go, const TemplateProps& p, TemplateBuildContext& ctx)
{
    auto& t = go.addComponent<Toggle>();
    selectableProps(t, p, ctx);
    bool on = p.getBool("isOn", false);
    // Building a template must not look like a user's click, so the state is set without
    // notifying.
    t.SetIsOnWithoutNotify(on);
    for (const std::string& a : p.getStringArray("onValueChanged"))
        t.addAction(a);
    deferPath(ctx, go, p, "graphic", [&t, on](GameObject& g) {
        t.setGraphic(&g);
        t.SetIsOnWithoutNotify(on);
    });
    deferPath(ctx, go, p, "offGraphic", [&t, on](GameObject& g) {
        t.setOffGraphic(&g);
        t.SetIsOnWithoutNotify(on);
    });
}

void addSlider(GameObject& go, const TemplateProps& p, TemplateBuildContext& ctx)
{
    auto& s = go.addComponent<Slider>();
    selectableProps(s, p, ctx);
    // selectableProps has already read this key with ColorTint as the fallback. Reading it again
    // makes None the fallback for sliders, while a transition written in the template gives the
    // same result both times.
    s.setTransition(p.getEnum<SelectableTransition>("transition",
                                                    {{"None", SelectableTransition::None},
                                                     {"ColorTint", SelectableTransition::ColorTint},
                                                     {"Scale", SelectableTransition::Scale}},
                                                    SelectableTransition::None));
    s.setDirection(p.getEnum<SliderDirection>("direction",
                                              {{"LeftToRight", SliderDirection::LeftToRight},
                                               {"RightToLeft", SliderDirection::RightToLeft},
                                               {"BottomToTop", SliderDirection::BottomToTop},
                                               {"TopToBottom", SliderDirection::TopToBottom}},
                                              SliderDirection::LeftToRight));
    // The range and the whole-number mode go in before the value. A value of 5 with a range of 0
    // to 10 is therefore not judged against the range the slider starts with.
    s.setRange(p.getFloat("minValue", 0), p.getFloat("maxValue", 1));
    s.setWholeNumbers(p.getBool("wholeNumbers", false));
    s.SetValueWithoutNotify(p.getFloat("value", 0));
    // The rects usually name children of the slider, so they are attached after the value has been
    // set.
    deferPath(ctx, go, p, "fillRect", [&s](GameObject& g) { s.setFillRect(&g); });
    deferPath(ctx, go, p, "handleRect", [&s](GameObject& g) { s.setHandleRect(&g); });
}

// Without the key the LayoutPadding defaults are returned; with it, a side left out becomes 0. So
// {"left": 8} gives 8 on the left and 0 on the other three sides.
LayoutPadding paddingOf(const TemplateProps& p)
{
    LayoutPadding pad;
    if (!p.has("padding"))
        return pad;
    TemplateProps o = p.getObject("padding");
    pad.left = o.getFloat("left", 0);
    pad.right = o.getFloat("right", 0);
    pad.top = o.getFloat("top", 0);
    pad.bottom = o.getFloat("bottom", 0);
    return pad;
}

// One body serves the horizontal and the vertical group, so T must offer the same setters and
// child flags. The four flags are off unless the template turns them on.
template <class T> void addLine(GameObject& go, const TemplateProps& p)
{
    auto& g = go.addComponent<T>();
    g.setPadding(paddingOf(p));
    g.setSpacing(p.getFloat("spacing", 0));
    g.setChildAlignment(p.getEnum<TextAnchor>("childAlignment", kAnchors, TextAnchor::UpperLeft));
    g.childControlWidth = p.getBool("childControlWidth", false);
    g.childControlHeight = p.getBool("childControlHeight", false);
    g.childForceExpandWidth = p.getBool("childForceExpandWidth", false);
    g.childForceExpandHeight = p.getBool("childForceExpandHeight", false);
}

void addGrid(GameObject& go, const TemplateProps& p)
{
    auto& g = go.addComponent<GridLayoutGroup>();
    g.setPadding(paddingOf(p));
    g.setChildAlignment(p.getEnum<TextAnchor>("childAlignment", kAnchors, TextAnchor::UpperLeft));
    g.cellSize = p.getVec2("cellSize", g.cellSize);
    // Here "spacing" is a pair, one number per axis, while addLine reads the same key as a single
    // number.
    g.cellSpacing = p.getVec2("spacing", g.cellSpacing);
    g.constraint = p.getEnum<GridConstraint>("constraint",
                                             {{"Flexible", GridConstraint::Flexible},
                                              {"FixedColumnCount", GridConstraint::FixedColumnCount},
                                              {"FixedRowCount", GridConstraint::FixedRowCount}},
                                             GridConstraint::Flexible);
    // Read for each constraint, Flexible included, and left at the component's own value when the
    // key is missing.
    g.constraintCount = p.getInt("constraintCount", g.constraintCount);
}

void addFitter(GameObject& go, const TemplateProps& p)
{
    auto& f = go.addComponent<ContentSizeFitter>();
    // Both axes accept the same names and are read separately. Giving only verticalFit as
    // PreferredSize leaves the width unconstrained.
    auto mode = [&](const char* key) {
        return p.getEnum<FitMode>(
            key, {{"Unconstrained", FitMode::Unconstrained}, {"PreferredSize", FitMode::PreferredSize}},
            FitMode::Unconstrained);
    };
    f.horizontalFit = mode("horizontalFit");
    f.verticalFit = mode("verticalFit");
}

// A template with no keys scrolls vertically and not horizontally, with elastic movement.
// Elasticity, inertia and deceleration fall back to the component's own values instead.
void addScrollRect(GameObject& go, const TemplateProps& p, TemplateBuildContext& ctx)
{
    auto& s = go.addComponent<ScrollRect>();
    s.horizontal = p.getBool("horizontal", false);
    s.vertical = p.getBool("vertical", true);
    s.movementType = p.getEnum<ScrollMovement>("movementType",
                                               {{"Unrestricted", ScrollMovement::Unrestricted},
                                                {"Elastic", ScrollMovement::Elastic},
                                                {"Clamped", ScrollMovement::Clamped}},
                                               ScrollMovement::Elastic);
    s.elasticity = p.getFloat("elasticity", s.elasticity);
    s.inertia = p.getBool("inertia", s.inertia);
    s.decelerationRate = p.getFloat("decelerationRate", s.decelerationRate);
    // Content and viewport are named by path, so they are attached once the tree is complete; a
    // path that finds no object fails the template.
    deferPath(ctx, go, p, "content", [&s](GameObject& g) { s.setContent(&g); });
    deferPath(ctx, go, p, "viewport", [&s](GameObject& g) { s.setViewport(&g); });
}

// The text is set directly and then again when the text component is attached. The direct call
// covers a field without a "textComponent" key; the deferred one passes the text on to a component
// that was unknown before.
void addInputField(GameObject& go, const TemplateProps& p, TemplateBuildContext& ctx)
{
    auto& f = go.addComponent<InputField>();
    selectableProps(f, p, ctx);
    // Set before the text, so the starting text is taken with the limit already in place.
    f.setCharacterLimit(p.getInt("characterLimit", 0));
    std::string text = p.getString("text");
    deferPath(ctx, go, p, "textComponent", [&f, text](GameObject& g) {
        f.setTextComponent(&g);
        f.SetTextWithoutNotify(text);
    });
    deferPath(ctx, go, p, "placeholder", [&f](GameObject& g) { f.setPlaceholder(&g); });
    f.SetTextWithoutNotify(text);
}

void addRawImage(GameObject& go, const TemplateProps& p)
{
    auto& r = go.addComponent<RawImage>();
    graphicProps(r, p);
    if (p.has("sprite"))
        r.setSprite(p.getString("sprite"));
    if (p.has("uvRect")) {
        std::vector<float> uv = p.getFloatArray("uvRect");
        // The count is checked before the four numbers are indexed below. For example, [0, 0, 0.5,
        // 1] takes half the width of the texture at its full height.
        if (uv.size() != 4)
            p.fail("uvRect", "four numbers: x, y, width, height");
        r.setUvRect({uv[0], uv[1], uv[2], uv[3]});
    }
}

void addTextGradient(GameObject& go, const TemplateProps& p)
{
    // The two colours fall back separately, so a template may change one end of the gradient and
    // keep the other.
    auto& g = go.addComponent<TextGradient>();
    g.top = p.getColor("top", g.top);
    g.bottom = p.getColor("bottom", g.bottom);
}

} // namespace

// Binds the component names written in templates to the factories above. It must run before a
// template using these names is built. The names are part of the template format and need not
// match the classes: "Image" adds a UIImage and "Text" a UIText, so renaming a class must leave
// its string alone.
void RegisterUIComponentFactories()
{
    TemplateRegistry::RegisterComponent("RectTransform", addRectTransform);
    TemplateRegistry::RegisterComponent("Canvas", addCanvas);
    TemplateRegistry::RegisterComponent("CanvasGroup", addCanvasGroup);
    TemplateRegistry::RegisterComponent("Image", addImage);
    TemplateRegistry::RegisterComponent("Text", addText);
    // Factories that resolve paths to other objects take the build context as a third argument;
    // the rest take just the object and its properties. Both shapes are registered through the
    // same call.
    TemplateRegistry::RegisterComponent("Button", addButton);
    TemplateRegistry::RegisterComponent("Toggle", addToggle);
    TemplateRegistry::RegisterComponent("Slider", addSlider);
    // This component has no settings to read, so its properties are ignored; LayoutIgnore below is
    // treated the same way.
    TemplateRegistry::RegisterComponent(
        "RectMask2D", [](GameObject& go, const TemplateProps&) { go.addComponent<RectMask2D>(); });
    // The class is fixed by the template argument here, so both names lead to the same property
    // reading.
    TemplateRegistry::RegisterComponent("HorizontalLayoutGroup", addLine<HorizontalLayoutGroup>);
    TemplateRegistry::RegisterComponent("VerticalLayoutGroup", addLine<VerticalLayoutGroup>);
    TemplateRegistry::RegisterComponent("GridLayoutGroup", addGrid);
    TemplateRegistry::RegisterComponent(
        "LayoutIgnore", [](GameObject& go, const TemplateProps&) { go.addComponent<LayoutIgnore>(); });
    TemplateRegistry::RegisterComponent("ContentSizeFitter", addFitter);
    TemplateRegistry::RegisterComponent("ScrollRect", addScrollRect);
    TemplateRegistry::RegisterComponent("InputField", addInputField);
    TemplateRegistry::RegisterComponent("RawImage", addRawImage);
    TemplateRegistry::RegisterComponent("TextGradient", addTextGradient);
}

} // namespace platform
