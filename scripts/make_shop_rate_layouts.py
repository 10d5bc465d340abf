# Writes the shop's drop-rate popup at the reference 1080 x 2160: assets/layouts/popups/equipment_rate.json
# (the chest's title and icon, the groups in a scroll view, the group template with its entry
# template), the entry (assets/layouts/popups/equipment_rate_element.json: the economy element with
# its chance under it).
# Run from the repository root after changing it. References are whole paths from the layout's root.
import json
import os

from layout_nodes import img, node, rect
from layout_nodes import text as plain_text

BUTTON = {"type": "Button", "props": {}}
CENTRE = (0.5, 0.5)
PANEL = "#2B2740FF"
INK = "#FFFCDCFF"


def text(t, size, align="MiddleCenter", color=INK, **extra):
    # These texts never take taps.
    return plain_text(t, size, align, color, raycastTarget=False, **extra)


def write(path, layout):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(layout, f, indent=1, ensure_ascii=False)
        f.write("\n")


def tweening():
    return {"type": "PopupTweening", "props": {
        "alphaGroup": "", "rectContent": "Content",
        "showStyle": {"type": "Scale", "initValue": [0.8, 0.8], "targetValue": [1, 1], "duration": 0.2, "easeType": "OutBack"},
        "hideStyle": {"type": "Scale", "targetValue": [0.85, 0.85], "duration": 0.15, "easeType": "InQuad"}}}


def close_button(name, r):
    return node(name, r, [img(color="#C8553DFF", raycast=True), BUTTON], [
        node("Cross", rect((0, 0), (1, 1)), [text("X", 44, color="#FFFFFFFF")])])


# ---- The entry: the economy element (200 x 200) with its chance in the 70 below it (so 200 x 270).
with open("assets/layouts/economy_element.json") as f:
    element = json.load(f)
element["name"] = "RateElement"
for c in element["components"]:
    if c["type"] == "EconomyElement":
        c["type"] = "RateElement"
        c["props"]["textRate"] = "Rate"
element["children"].append(
    node("Rate", rect((0, 0), (1, 0), (0.5, 1), (0, -6), (40, 60)), [text("", 30, color="#6DE1F2FF")]))
write("assets/layouts/popups/equipment_rate_element.json", element)

# ---- The popup: a panel with the chest's icon and name, the groups in a scroll view, close.
# A group: its header (tier label, S mark, tier name, the group's chance) and its entries below,
# four to a row, placed by the group.
C = "Content/"
G = C + "Templates/Group/"
group = node("Group", rect((0.5, 1), (0.5, 1), (0.5, 1), (0, 0), (960, 400)), [
    {"type": "ContainerRate", "props": {
        "imageTier": G + "Header/Label", "iconTierS": G + "Header/TierS", "textTier": G + "Header/Tier",
        "textRateDes": G + "Header/Rate", "rectHeader": G + "Header", "rectRate": G + "Rates",
        "elementTemplate": G + "Templates/Element"}},
], [
    node("Header", rect((0, 1), (1, 1), (0.5, 1), (0, 0), (0, 96)), [img(color="#3B3552FF")], [
        node("Label", rect((0, 0.5), (0, 0.5), (0, 0.5), (24, 0), (320, 72)), [img(color="#45406AFF")]),
        node("TierS", rect((0, 0.5), (0, 0.5), (0.5, 0.5), (72, 0), (60, 60)), [img(color="#E0A526FF")], [
            node("Mark", rect((0, 0), (1, 1)), [text("S", 40, color="#2B2740FF")])], active=False),
        node("Tier", rect((0, 0.5), (0, 0.5), (0, 0.5), (50, 0), (300, 60)), [text("", 40, "MiddleLeft")]),
        node("Rate", rect((1, 0.5), (1, 0.5), (1, 0.5), (-24, 0), (560, 60)), [text("", 28, "MiddleRight")]),
    ]),
    node("Rates", rect((0.5, 1), (0.5, 1), (0.5, 1), (0, -96), (960, 0))),
    node("Templates", rect((0, 0), (1, 1)), [], [
        {"name": "Element", "layout": "layouts/popups/equipment_rate_element",
         "overrides": {"rect": {"anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "pivot": [0.5, 1], "pos": [0, 0],
                                "size": [200, 200], "scale": 0.945}}}], active=False),
])

popup = node("EquipmentRatePopup", rect((0, 0), (1, 1)), [
    {"type": "CanvasGroup", "props": {"alpha": 0, "interactable": False}},
    {"type": "EquipmentRatePopup", "props": {
        "popupTweening": "", "textType": C + "Title", "imageIconChest": C + "Icon", "scrollRect": C + "List",
        "groupTemplate": C + "Templates/Group", "btnClose": C + "BtnClose"}},
    tweening(),
], [
    node("Backdrop", rect((0, 0), (1, 1)), [img(color="#000000B3", raycast=True)]),
    node("Content", rect(CENTRE, CENTRE, CENTRE, (0, 0), (1020, 1760)), [img(color=PANEL, raycast=True)], [
        node("Icon", rect((0, 1), (0, 1), (0.5, 0.5), (110, -96), (140, 140)), [img()]),
        node("Title", rect((0, 1), (1, 1), (0.5, 1), (0, -40), (-400, 80)), [text("", 56)]),
        node("Subtitle", rect((0, 1), (1, 1), (0.5, 1), (0, -118), (-400, 50)), [text("Drop rates", 34, color="#C8CCD8FF")]),
        close_button("BtnClose", rect((1, 1), (1, 1), CENTRE, (-56, -56), (88, 88))),
        node("List", rect((0, 0), (1, 1), (0.5, 1), (0, -200), (-30, -230)), [
            img(color="#00000033", raycast=True), {"type": "RectMask", "props": {}},
            {"type": "ScrollRect", "props": {"horizontal": False, "movementType": "Elastic", "content": C + "List/Content"}},
        ], [node("Content", rect((0, 1), (1, 1), (0.5, 1), (0, 0), (0, 0)))]),
        node("Templates", rect((0, 0), (1, 1)), [], [group], active=False),
    ]),
])
write("assets/layouts/popups/equipment_rate.json", popup)
