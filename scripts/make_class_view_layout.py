# Writes the class view's layouts: assets/layouts/views/class_view.json (under the main menu's
# currency row, 220 high; the view has no tabs below it), layouts/class_available_element.json,
# layouts/class_item_icon.json, layouts/class_perk_icon.json and layouts/class_claw_element.json.
# Run from the repository root after changing it.
import json
import os

from layout_nodes import img, node, rect, text

CENTRE = ((0.5, 0.5), (0.5, 0.5))
FILL = ((0, 0), (1, 1))
TOP = ((0.5, 1), (0.5, 1))
BOTTOM = ((0.5, 0), (0.5, 0))
TITLE = "#FFFCDCFF"
DIM = "#9AA4B5FF"


def instance(name, layout, r, active=True):
    n = {"name": name, "layout": layout, "overrides": {"rect": r}}
    if not active: n["active"] = False
    return n


def dot(pos=(-14, -14)):
    return node("Noti", rect((1, 1), (1, 1), (0.5, 0.5), pos, (44, 44)), [img("icon_red_dot")], active=False)


# One class of the row: the button (scaled while chosen) with the highlight under the picture, the
# grey tone and the lock sign of a locked class.
available = node("AvailableElement", rect(*CENTRE, size=(192, 192)), [
    {"type": "AvailableElement", "props": {
        "buttonClass": "Button", "selection": "Button/Selection", "uiLockEffect": "Button/Picture",
        "lockObject": "Button/Lock"}}], [
    node("Button", rect(*FILL), [img("frame_class_choice", raycast=True), {"type": "Button", "props": {}}], [
        node("Selection", rect(*FILL, size=(16, 16)), [img("frame_class_choice_selected")], active=False),
        node("Picture", rect(*CENTRE, size=(150, 150)), [img("icon_class_choice"), {"type": "UIEffect", "props": {}}]),
        node("Lock", rect((1, 0), (1, 0), (1, 0), (-8, 8), (64, 64)), [img("icon_padlock")], active=False),
    ]),
])


def level_text():
    # The class level that opens the icon, over its lower edge.
    return node("Level", rect((0, 0), (1, 0), (0.5, 0), (0, 4), (0, 44)), [text("", 32, color="#FFD75EFF")],
                active=False)


item_icon = node("ClassItemIcon", rect(*CENTRE, size=(168, 168)), [
    img(color="#00000000", raycast=True), {"type": "CanvasGroup", "props": {}},
    {"type": "AdvanceButton", "props": {"targetGraphic": ""}}, {"type": "UIEffect", "props": {}},
    {"type": "ClassItemIconElement", "props": {
        "_content": "Content", "_canvasGroup": "", "_shadeEffect": "", "_imageRarity": "Content/Frame",
        "_imageIcon": "Content/Icon", "_btnOnClick": "", "textAmount": "Content/Amount", "starSlot": "Content/Stars",
        "starFill": "Content/Stars/Fill", "textLevel": "Content/Level"}}], [
    node("Content", rect(*FILL), [], [
        node("Frame", rect(*FILL), [img()]),
        node("Icon", rect(*CENTRE, pos=(0, 6), size=(110, 110)), [img()]),
        node("Stars", rect((0, 1), (0, 1), (0, 1), (6, -6), (192, 12)), [], [
            node("Fill", rect((0, 0), (0, 1), (0, 0.5), (0, 0), (48, 0)), [img(color="#FFD75EFF")])]),
        node("Amount", rect((1, 1), (1, 1), (1, 1), (-6, -4), (60, 26)), [text("", 24)]),
        level_text(),
    ]),
])

perk_icon = node("ClassPerkIcon", rect(*CENTRE, size=(168, 168)), [
    img(color="#00000000", raycast=True), {"type": "CanvasGroup", "props": {}}, {"type": "AdvanceButton", "props": {"targetGraphic": ""}},
    {"type": "UIEffect", "props": {}},
    {"type": "ClassPerkIconElement", "props": {
        "_content": "Content", "_canvasGroup": "", "_shadeEffect": "", "_imageRarity": "Content/Frame",
        "_imageIcon": "Content/Icon", "_btnOnClick": "", "textAmount": "Content/Amount",
        "textLevel": "Content/Level"}}], [
    node("Content", rect(*FILL), [], [
        node("Frame", rect(*FILL), [img()]),
        node("Icon", rect(*FILL, size=(-36, -36)), [img()]),
        node("Amount", rect((1, 1), (1, 1), (1, 1), (-6, -4), (60, 26)), [text("", 24)]),
        level_text(),
    ]),
])


def icon_list(name, kind, collection, icon_layout, empty):
    # A recycling list of rows of five icons, its empty placeholder and its row template.
    at = "Lists/" + name + "/"
    return node(name, rect(*FILL), [
        {"type": kind, "props": {
            "emptyItem": at + "Empty", "scroller": at + "List", "rowTemplate": at + "Templates/Row",
            "isSetupDynamicElement": True, "cellSize": 200, "cellPerRow": 5, "elementScale": 1, "elementSpacing": 24}}], [
        node("List", rect(*FILL), [
            img(color="#00000033"), {"type": "RectMask", "props": {}},
            {"type": "ScrollRect", "props": {"horizontal": False, "inertia": False, "content": at + "List/Content"}},
            {"type": "VirtualList", "props": {"scrollRect": at + "List"}}], [
            node("Content", rect((0, 1), (1, 1), (0.5, 1)))]),
        node("Empty", rect(*CENTRE, size=(700, 60)), [text(empty, 34, color=DIM)], active=False),
        node("Templates", rect(*FILL), [], [
            node("Row", rect((0, 1), (1, 1), (0.5, 1), size=(0, 200)), [
                {"type": collection, "props": {"container": at + "Templates/Row",
                                               "elementPrefab": at + "Templates/Row/Icon",
                                               "elements": [at + "Templates/Row/Icon"]}}], [
                {"name": "Icon", "layout": icon_layout}])], active=False),
    ])


# One claw slot: the claw's picture in its frame and how many of it the class has.
claw = node("ClawElement", rect((0, 0.5), (0, 0.5), (0, 0.5), size=(170, 170)), [
    {"type": "ClawElement", "props": {
        "content": "Content", "button": "Content", "imageIcon": "Content/Frame", "textIcon": "Content/Count",
        "imageClaw": "Content/Claw"}}], [
    node("Content", rect(*FILL, size=(-14, -14)), [img(color="#00000000", raycast=True), {"type": "Button", "props": {}}], [
        node("Frame", rect(*FILL), [img("frame_class_claw_slot")]),
        node("Claw", rect(*CENTRE, pos=(0, 8), size=(104, 104)), [img("icon_class_claw")]),
        node("Count", rect((1, 0), (1, 0), (1, 0), (-8, 4), (70, 40)), [text("x1", 30, align="MiddleRight")]),
    ]),
])

HERO = "HeroInfo/"
hero = node("HeroInfo", rect((0, 1), (1, 1), (0.5, 1), (0, -370), (0, 480)), [
    {"type": "ContainerHeroInfo", "props": {
        "textLv": HERO + "Level/Value", "textClassName": HERO + "Name", "imageLv": HERO + "Bar/Fill",
        "btnInfo": HERO + "btn_hero_info"}}], [
    node("Hero", rect(*CENTRE, pos=(-250, 0), size=(380, 460)), [img("bg_class_hero", imageType="Sliced")], [
        node("Figure", rect(*CENTRE, pos=(0, -20), size=(320, 400)), [
            {"type": "SkeletonGraphic", "props": {"skeleton": "hero_warrior_SkeletonData"}}])]),
    node("Name", rect(*CENTRE, pos=(250, 150), size=(480, 80)), [text("", 54)]),
    node("Level", rect(*CENTRE, pos=(110, 20), size=(130, 130)), [img("bg_class_level")], [
        node("Caption", rect((0, 1), (1, 1), (0.5, 1), (0, -10), (0, 30)), [text("LEVEL", 22, color=DIM)]),
        node("Value", rect(*FILL, pos=(0, -10)), [text("1", 48)])]),
    node("Bar", rect(*CENTRE, pos=(330, 20), size=(300, 36)), [img("bar_class_level_bg", imageType="Sliced")], [
        node("Fill", rect(*FILL, size=(-8, -8)), [img("bar_class_level_fill", imageType="Filled")])]),
    node("btn_hero_info", rect(*CENTRE, pos=(250, -140), size=(300, 110)),
         [img("btn_class_hero_info", raycast=True), {"type": "Button", "props": {}}], [dot()]),
])

CLAW = "Claws/"
claws = node("Claws", rect((0, 1), (1, 1), (0.5, 1), (0, -860), (0, 200)), [
    img(color="#1B253399"),
    {"type": "ContainerClaw", "props": {
        "clawContent": CLAW + "Content", "clawElements": [CLAW + "Content/claw_%d" % i for i in range(4)]}}], [
    node("Title", rect((0, 1), (0, 1), (0, 1), (40, 30), (300, 36)), [text("CLAWS", 28, align="MiddleLeft", color=DIM)]),
    node("Content", rect((0, 0.5), (0, 0.5), (0, 0.5), (0, 0), (760, 0)), [],
         [instance("claw_%d" % i, "layouts/class_claw_element",
                   rect((0, 0.5), (0, 0.5), (0, 0.5), (0, 0), (170, 170))) for i in range(4)]),
])

TABS = "Tabs/"


def tab(i, name, title):
    at = TABS + name
    return node(name, rect((0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (-160 + 320 * i, 0), (300, 100)), [
        img("bg_class_tab", raycast=True),
        {"type": "Toggle", "props": {"group": "Tabs"}},
        {"type": "ClassToggle", "props": {"toggle": at, "textTitle": at + "/Title"}}], [
        node("Title", rect(*FILL), [text(title, 40, color="#ECBB94FF")])])


tabs = node("Tabs", rect((0, 1), (1, 1), (0.5, 1), (0, -1070), (0, 100)),
            [{"type": "ToggleGroup", "props": {"allowSwitchOff": True}}],
            [tab(0, "toggle_Items", "Items"), tab(1, "toggle_Perks", "Perks")])

# The lists take the space between the tabs (1190 from the top) and the class row (410 from the
# bottom).
lists = node("Lists", rect((0, 0), (1, 1), (0.5, 0), (0, 410), (-60, -1600)), [], [
    icon_list("Items", "ClassContainerItem", "ClassItemIconCollection", "layouts/class_item_icon", "No items"),
    icon_list("Perks", "ClassContainerPerk", "ClassPerkIconCollection", "layouts/class_perk_icon", "No perks"),
])

ROW = "Row/"
row = node("Row", rect((0, 0), (1, 0), (0.5, 0), (0, 160), (0, 240)), [
    img(color="#1B253399"),
    {"type": "ContainerAvailable", "props": {
        "elementContent": ROW + "Scroll/Content", "elementTemplate": ROW + "Templates/AvailableElement",
        "scrollRect": ROW + "Scroll"}}], [
    node("Scroll", rect(*FILL), [
        {"type": "RectMask", "props": {}},
        {"type": "ScrollRect", "props": {"horizontal": False, "vertical": False, "content": ROW + "Scroll/Content"}}], [
        node("Content", rect(*CENTRE, size=(1080, 0)))]),
    node("Templates", rect(*FILL), [], [{"name": "AvailableElement", "layout": "layouts/class_available_element"}],
         active=False),
])

INFO = "ClawInfo/"
claw_info = node("ClawInfo", rect(*CENTRE, size=(820, 420)), [
    {"type": "ContainerClawInfo", "props": {
        "canvasGroup": INFO + "Panel", "rectContainer": INFO + "Panel", "rectContent": INFO + "Panel/Content",
        "textDescription": INFO + "Panel/Content/Text"}}], [
    node("Panel", rect(*CENTRE, size=(820, 420)), [{"type": "CanvasGroup", "props": {"alpha": 0}}], [
        node("Content", rect(*CENTRE, size=(820, 420)), [img("bg_class_claw_info", imageType="Sliced", raycast=True)], [
            node("Title", rect((0, 1), (1, 1), (0.5, 1), (0, -24), (-60, 60)), [text("Claw", 44)]),
            node("Text", rect(*FILL, pos=(0, -30), size=(-80, -140)),
                 [text("Grabs the prizes of the machine. The more claws a class brings, the more it can grab "
                       "in a turn.", 32, align="UpperLeft")]),
        ]),
    ]),
], active=True)

view = node("ClassView", rect(*FILL), [
    {"type": "CanvasGroup", "props": {"alpha": 1}},
    img(color="#24344AFF"),
    {"type": "ClassView", "props": {
        "canvasGroup": "", "containerItem": "Lists/Items", "containerPerk": "Lists/Perks",
        "containerHeroInfo": "HeroInfo", "containerClawInfo": "ClawInfo", "containerClaw": "Claws",
        "containerAvailable": "Row", "containerNotis": "",
        "classToggles": [TABS + "toggle_Items", TABS + "toggle_Perks"], "btnBack": "btn_back",
        "btnSelect": "btn_select"}},
    {"type": "ClassContainerNotis", "props": {"imageNotiClass": "HeroInfo/btn_hero_info/Noti"}}], [
    node("btn_back", rect((0, 1), (0, 1), (0.5, 0.5), (100, -290), (120, 120)),
         [img("btn_class_back", raycast=True), {"type": "Button", "props": {}}]),
    node("Title", rect(TOP[0], TOP[1], (0.5, 0.5), (0, -290), (600, 90)), [text("CLASS", 60)]),
    hero, claws, tabs, lists, row,
    node("btn_select", rect(*BOTTOM, pos=(0, 85), size=(400, 120)),
         [img("btn_class_select", raycast=True), {"type": "Button", "props": {}}]),
    claw_info,
])


def write(path, doc):
    path = os.path.join("assets", path)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(doc, f, indent=1, ensure_ascii=False)
        f.write("\n")


write("layouts/class_available_element.json", available)
write("layouts/class_item_icon.json", item_icon)
write("layouts/class_perk_icon.json", perk_icon)
write("layouts/class_claw_element.json", claw)
write("layouts/views/class_view.json", view)
