# Writes the class progression popup's layouts at the reference 1080 x 2160:
# assets/layouts/popups/class_progression_reward_popup.json (the header, the track's list and its six
# cell templates) and the widgets of its grids: layouts/class_progression/reward_element.json (the
# economy element with the step's lock look and claimed mark), item_icon.json and perk_icon.json
# (the shared icons with a tone effect on their picture, anchored top left for the grid).
# Run from the repository root after changing it. References are whole paths from the layout's root.
import copy
import json
import os

from layout_nodes import img, node, rect
from layout_nodes import text as plain_text

BUTTON = {"type": "Button", "props": {}}
CENTRE = (0.5, 0.5)
FILL = ((0, 0), (1, 1))
TOP_LEFT = ((0, 1), (0, 1), (0, 1))
DIM = "#C8CCD8FF"
SLOT = 150
SPACING = (16, 16)
Y_OFFSET = -20
LIST_SPACING = 20


def text(t, size, align="MiddleCenter", color="#FFFCDCFF", **extra):
    return plain_text(t, size, align, color, raycastTarget=False, **extra)


def write(path, layout):
    full = os.path.join("assets", path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as f:
        json.dump(layout, f, indent=1, ensure_ascii=False)
        f.write("\n")


def read(path):
    with open(os.path.join("assets", path)) as f:
        return json.load(f)


def grid_widget(layout, name, kind, extra_components=(), extra_props=None):
    # A shared widget resized to one grid slot, hanging from its top-left corner, with a tone effect
    # on its content for the step's unreached look.
    w = copy.deepcopy(layout)
    w["name"] = name
    w["rect"] = {"anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1], "pos": [0, 0], "size": [SLOT, SLOT]}
    # The effect acts on its own node's graphic: the icon's picture.
    content = next(c for c in w["children"] if c["name"] == "Content")
    picture = next(c for c in content["children"] if c["name"] == "Icon")
    picture.setdefault("components", []).append({"type": "UIEffect", "props": {}})
    for c in w["components"]:
        if c["type"] in ("ItemIconElement", "PerkIconElement", "EconomyElement"):
            c["type"] = kind
            if kind in ("ItemIconElement", "PerkIconElement"):
                c["props"]["_shadeEffect"] = "Content/Icon"
            c["props"].update(extra_props or {})
    w["components"].extend(extra_components)
    return w


# ---- The grid widgets.
item_icon = grid_widget(read("layouts/item_icon.json"), "ProgressionItemIcon", "ItemIconElement")
perk_icon = grid_widget(read("layouts/perk_icon.json"), "ProgressionPerkIcon", "PerkIconElement")
reward = grid_widget(read("layouts/economy_element.json"), "ProgressionRewardElement", "ProgressionRewardElement",
                     extra_components=[
                         {"type": "BaseLockElement", "props": {"toneEffect": "Content/Icon", "grayScale": 1,
                                                               "colorIntensity": 0.45}},
                     ],
                     extra_props={"lockElement": "", "claimElement": "Content/Claimed"})
reward_content = next(c for c in reward["children"] if c["name"] == "Content")
reward_content["children"].append(
    node("Claimed", rect(*FILL), [{"type": "BaseLockElement", "props": {"lockObjects": ["Content/Claimed/Mark"],
                                                                         "unlockObjects": []}}], [
        node("Mark", rect(*FILL), [img(color="#00000080")], [
            node("Tick", rect(CENTRE, CENTRE, CENTRE, (0, 0), (96, 66)), [img("icon_progression_claimed")])],
             active=False)]))
write("layouts/class_progression/item_icon.json", item_icon)
write("layouts/class_progression/perk_icon.json", perk_icon)
write("layouts/class_progression/reward_element.json", reward)


# ---- The cells. Each: the level badge on the left over the connector, the body on the right (its
# tone follows the lock look), the divider along the bottom.
T = "Content/Templates/"


def cell(name, kind, props, body_children, height=200):
    at = T + name + "/"
    base = {"canvasGroup": at[:-1], "lockElement": at + "Body", "goLock": at + "Badge/Lock",
            "goUnlock": at + "Badge/Reached", "divider": at + "Divider", "textLevel": at + "Badge/Level",
            "fillBar": at + "Track/Fill"}
    base.update(props)
    return node(name, rect((0, 1), (1, 1), (0.5, 1), (0, 0), (0, height)), [
        {"type": "CanvasGroup", "props": {}}, {"type": kind, "props": base}], [
        node("Track", rect((0, 1), (0, 1), (0.5, 1), (80, LIST_SPACING + 7.5), (14, 0)), [img(color="#00000000")], [
            node("Fill", rect((0.5, 1), (0.5, 1), (0.5, 1), (0, 0), (14, 0)), [img("bar_progression_connector")])]),
        node("Badge", rect((0, 1), (0, 1), CENTRE, (80, -70), (120, 120)), [img("bg_progression_level")], [
            node("Reached", rect(*FILL, size=(12, 12)), [img("frame_progression_level_reached")], active=False),
            node("Level", rect(*FILL), [text("", 44)]),
            node("Lock", rect((1, 0), (1, 0), CENTRE, (-12, 12), (52, 52)), [img("icon_padlock")]),
        ]),
        node("Body", rect((0, 0), (1, 1), (0, 0.5), (160, 0), (-180, 0)), [
            img("bg_progression_cell", imageType="Sliced"), {"type": "UIEffect", "props": {}},
            {"type": "BaseLockElement", "props": {"toneEffect": at + "Body", "grayScale": 1, "colorIntensity": 0.45}},
        ], body_children(at + "Body/")),
        node("Divider", rect((0, 0), (1, 0), (0.5, 0), (80, -LIST_SPACING / 2), (-200, 4)), [img(color="#908B84FF")]),
    ], active=True)


def grid_body(template_layout, title):
    def children(at):
        return [
            node("Title", rect((0, 1), (1, 1), (0, 1), (24, -20), (-48, 0)), [text(title, 38, "UpperLeft")]),
            node("Grid", rect((0, 1), (1, 1), (0, 1), (24, -70), (-48, 0)), [], [
                node("Templates", rect(*FILL), [], [{"name": "Widget", "layout": template_layout}], active=False)]),
        ]
    return children


def grid_props(name, template_layout, title):
    at = T + name + "/Body/"
    return {"contentRect": at + "Grid", "elements": [], "elementTemplate": at + "Grid/Templates/Widget",
            "cellSpacing": list(SPACING), "cellSize": SLOT, "cellScale": 1, "cellYOffset": Y_OFFSET,
            "textUnlockItem": at + "Title", "lowerPaddingY": 24}


def claim_body(at):
    return [
        node("Grid", rect((0, 1), (1, 1), (0, 1), (24, 0), (-300, 0)), [], [
            node("Templates", rect(*FILL), [], [{"name": "Widget", "layout": "layouts/class_progression/reward_element"}],
                 active=False)]),
        node("btn_claim", rect((1, 0.5), (1, 0.5), (1, 0.5), (-24, 0), (220, 100)),
             [img("btn_progression_claim", raycast=True), BUTTON]),
        node("Locked", rect((1, 0.5), (1, 0.5), (1, 0.5), (-80, 0), (96, 96)), [img("icon_padlock")], active=False),
        node("Claimed", rect((1, 0.5), (1, 0.5), (1, 0.5), (-60, 0), (140, 96)), [img("icon_progression_claimed")],
             active=False),
    ]


claim_at = T + "ClaimReward/Body/"
claim = cell("ClaimReward", "ContainerClaimRewardElement", {
    "contentRect": claim_at + "Grid", "elements": [], "elementTemplate": claim_at + "Grid/Templates/Widget",
    "cellSpacing": list(SPACING), "cellSize": SLOT, "cellScale": 1, "cellYOffset": Y_OFFSET,
    "buttonClaim": claim_at + "btn_claim", "imageLock": claim_at + "Locked", "imageClaimed": claim_at + "Claimed"},
    claim_body)

unlock_item = cell("UnlockItem", "ContainerUnlockItem",
                   grid_props("UnlockItem", "layouts/class_progression/item_icon", ""),
                   grid_body("layouts/class_progression/item_icon", ""))
unlock_recipe = cell("UnlockRecipe", "ContainerUnlockRecipe",
                     grid_props("UnlockRecipe", "layouts/class_progression/item_icon", ""),
                     grid_body("layouts/class_progression/item_icon", ""))
unlock_perk = cell("UnlockPerk", "ContainerUnlockPerk",
                   grid_props("UnlockPerk", "layouts/class_progression/perk_icon", ""),
                   grid_body("layouts/class_progression/perk_icon", ""))


def passive_body(at):
    # The margins make the text's preferred height the cell's: room for the level badge.
    return [node("Description", rect((0, 0), (1, 1), (0, 0.5), (24, 0), (-48, 0)),
                 [text("", 36, "MiddleLeft", margins=[0, 44, 0, 44])])]


passive = cell("GainPassive", "ContainerGainPassive",
               {"textDescription": T + "GainPassive/Body/Description"}, passive_body)


def claw_body(at):
    return [
        node("Text", rect((0, 1), (1, 1), (0, 1), (24, -20), (-48, 0)), [text("", 38, "UpperLeft")]),
        node("Claw", rect((0.5, 0.5), (0.5, 0.5), CENTRE, (-120, -30), (200, 200)), [img("icon_class_claw")]),
        {"name": "Token", "layout": "layouts/class_progression/item_icon",
         "overrides": {"rect": rect((0.5, 0.5), (0.5, 0.5), (0, 1), (60, 70), (SLOT, SLOT))}},
    ]


claw_at = T + "UnlockClaw/Body/"
claw = cell("UnlockClaw", "ContainerUnlockClaw", {
    "textUnlockClaw": claw_at + "Text", "imageClaw": claw_at + "Claw", "imageClawToken": claw_at + "Token"},
    claw_body, height=356)


def old_recipe_body(at):
    return [
        node("Text", rect((0, 1), (1, 1), (0, 1), (24, -20), (-48, 0)), [text("", 38, "UpperLeft")]),
        {"name": "Icon", "layout": "layouts/class_progression/item_icon",
         "overrides": {"rect": rect((0, 1), (0, 1), (0, 1), (24, -80), (SLOT, SLOT))}},
    ]


old_at = T + "UnlockRecipeObsolete/Body/"
old_recipe = cell("UnlockRecipeObsolete", "ContainerUnlockRecipeObsolete", {
    "itemIconElement": old_at + "Icon", "textDescription": old_at + "Text"}, old_recipe_body, height=262)

# The template list: the first template of a kind serves it, so the grid recipe cell comes before the
# old one.
templates = [T + n for n in ("ClaimReward", "UnlockItem", "UnlockRecipe", "UnlockPerk", "GainPassive",
                             "UnlockClaw", "UnlockRecipeObsolete")]

C = "Content/"
H = C + "Header/"
popup = node("ClassProgressionRewardPopup", rect(*FILL), [
    {"type": "CanvasGroup", "props": {"alpha": 0, "interactable": False}},
    {"type": "ClassProgressionRewardPopup", "props": {
        "popupTweening": "", "textLevel": H + "Level/Value", "textHeroType": H + "HeroType",
        "imageFill": H + "Level/Ring", "progressBarExp": H + "Exp", "classProgressionReward": C + "List",
        "buttonClose": C + "btn_close", "buttonHide": "btn_hide"}},
    {"type": "PopupTweening", "props": {
        "alphaGroup": "", "rectContent": "Content",
        "showStyle": {"type": "Scale", "initValue": [0.8, 0.8], "targetValue": [1, 1], "duration": 0.2,
                      "easeType": "OutBack"},
        "hideStyle": {"type": "Scale", "targetValue": [0.85, 0.85], "duration": 0.15, "easeType": "InQuad"}}},
], [
    node("btn_hide", rect(*FILL), [img(color="#000000A0", raycast=True), BUTTON]),
    node("Content", rect(CENTRE, CENTRE, CENTRE, (0, -40), (1000, 1900)), [img("bg_progression_panel", raycast=True,
                                                                                 imageType="Sliced")], [
        node("Title", rect((0, 1), (1, 1), (0.5, 1), (0, -30), (-200, 80)), [text("Class Progression", 54)]),
        node("btn_close", rect((1, 1), (1, 1), (1, 1), (-24, -24), (96, 96)),
             [img("btn_progression_close", raycast=True), BUTTON]),
        node("Header", rect((0, 1), (1, 1), (0.5, 1), (0, -130), (-60, 200)), [img(color="#00000033")], [
            node("Level", rect((0, 0.5), (0, 0.5), CENTRE, (110, 0), (170, 170)), [img("bg_progression_level")], [
                node("Ring", rect(*FILL, size=(-20, -20)),
                     [img("ring_progression_level", imageType="Filled", fillMethod="Radial360")]),
                node("Caption", rect((0, 1), (1, 1), (0.5, 1), (0, -22), (0, 30)), [text("LEVEL", 24, color=DIM)]),
                node("Value", rect(*FILL, pos=(0, -18)), [text("1", 52)]),
            ]),
            node("HeroType", rect((0, 1), (1, 1), (0, 1), (230, -24), (-260, 60)), [text("", 36, "MiddleLeft", DIM)]),
            node("Exp", rect((0, 0.5), (0, 0.5), (0, 0.5), (230, -30), (670, 44)), [
                img("bar_class_level_bg", imageType="Sliced"),
                {"type": "ProgressBar", "props": {"fillContainer": H + "Exp", "fill": H + "Exp/Fill", "isHasValueText": True,
                                                  "valueTxt": H + "Exp/Value"}}], [
                node("Fill", rect((0, 0), (0, 1), (0, 0.5), (0, 0), (20, 0)), [img("bar_class_level_fill")]),
                node("Value", rect(*FILL), [text("", 30)]),
            ]),
        ]),
        node("List", rect((0, 0), (1, 1), (0.5, 1), (0, -350), (-40, -390)), [
            img(color="#00000022", raycast=True), {"type": "RectMask", "props": {}},
            {"type": "ScrollRect", "props": {"horizontal": False, "content": C + "List/Content"}},
            {"type": "VirtualList", "props": {"scrollRect": C + "List", "spacing": LIST_SPACING, "paddingTop": 30,
                                              "paddingBottom": 30}},
            {"type": "CanvasGroup", "props": {}},
            {"type": "ContainerClassProgressionReward", "props": {
                "canvasGroup": C + "List", "scroller": C + "List", "templates": templates}},
        ], [node("Content", rect((0, 1), (1, 1), (0.5, 1), (0, 0), (0, 0)))]),
        node("Templates", rect((0, 0), (1, 1), (0.5, 1), (0, -350), (-40, -390)), [], [
            claim, unlock_item, unlock_recipe, unlock_perk, passive, claw, old_recipe], active=False),
    ]),
])
write("layouts/popups/class_progression_reward_popup.json", popup)
