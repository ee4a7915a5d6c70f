// Template factories for the UI toolkit's components.
#include "platform/framework/TemplateRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIText.h"

namespace platform {

namespace {

void graphicProps(Graphic& g, const TemplateProps& p)
{
    g.setColor(p.getColor("color", g.color()));
    g.setRaycastTarget(p.getBool("raycastTarget", g.raycastTarget()));
}

void addRectTransform(GameObject& go, const TemplateProps& p)
{
    RectTransform& rt = requireRectTransform(go);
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
    CanvasDef d;
    d.sortingOrder = p.getInt("sortingOrder", d.sortingOrder);
    d.overrideSorting = p.getBool("overrideSorting", d.overrideSorting);
    d.referenceResolution = p.getVec2("referenceResolution", d.referenceResolution);
    d.matchWidthOrHeight = p.getFloat("matchWidthOrHeight", d.matchWidthOrHeight);
    go.addComponent<Canvas>(d);
}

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
    if (p.has("sprite"))
        img.setSprite(p.getString("sprite"));
    img.setType(p.getEnum<ImageType>(
        "imageType",
        {{"Simple", ImageType::Simple}, {"Sliced", ImageType::Sliced}, {"Filled", ImageType::Filled}},
        ImageType::Simple));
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
    if (p.getBool("bestFit"))
        t.setBestFit(true, p.getFloat("bestFitMinSize", 10));
    if (p.has("outline")) {
        TemplateProps o = p.getObject("outline");
        t.setOutline(true, o.getColor("color", Color::black()), o.getFloat("width", 2));
    }
}

void selectableProps(Selectable& s, const TemplateProps& p, TemplateBuildContext& ctx)
{
    s.setInteractable(p.getBool("interactable", true));
    s.setTransition(p.getEnum<SelectableTransition>("transition",
                                                    {{"None", SelectableTransition::None},
                                                     {"ColorTint", SelectableTransition::ColorTint},
                                                     {"Scale", SelectableTransition::Scale}},
                                                    SelectableTransition::ColorTint));
    TemplateProps colors = p.getObject("colors");
    s.colors().normal = colors.getColor("normal", s.colors().normal);
    s.colors().pressed = colors.getColor("pressed", s.colors().pressed);
    s.colors().disabled = colors.getColor("disabled", s.colors().disabled);
    s.setPressedScale(p.getFloat("pressedScale", s.pressedScale()));
    if (p.has("targetGraphic")) {
        std::string path = p.getString("targetGraphic");
        std::string where = p.where();
        GameObject* self = &s.gameObject();
        ctx.defer([&s, self, path, where] {
            GameObject* target = path.empty() ? self : self->find(path);
            Graphic* g = target ? target->getComponent<Graphic>() : nullptr;
            if (g == nullptr)
                throw TemplateError(where + "/targetGraphic: no graphic at '" + path + "'");
            s.setTargetGraphic(g);
        });
    }
}

void addButton(GameObject& go, const TemplateProps& p, TemplateBuildContext& ctx)
{
    auto& b = go.addComponent<Button>();
    selectableProps(b, p, ctx);
    for (const TemplateProps& a : p.getArray("onClick")) {
        if (a.isString())
            b.addAction(a.asString());
        else if (a.isObject()) {
            std::string action = a.getString("action");
            if (action.empty())
                a.fail("action", "an action needs a name");
            // The argument may be written as a number ("PlayUISound", 10001).
            std::string arg = a.getText("argument");
            b.addAction(action, arg);
        } else
            a.fail("", "an action is a name or {\"action\", \"argument\"}");
    }
}

} // namespace

void RegisterUIComponentFactories()
{
    TemplateRegistry::RegisterComponent("RectTransform", addRectTransform);
    TemplateRegistry::RegisterComponent("Canvas", addCanvas);
    TemplateRegistry::RegisterComponent("CanvasGroup", addCanvasGroup);
    TemplateRegistry::RegisterComponent("Image", addImage);
    TemplateRegistry::RegisterComponent("Text", addText);
    TemplateRegistry::RegisterComponent("Button", addButton);
}

} // namespace platform
