# Writes the cache and storage popups at the reference 1080 x 2160:
# assets/layouts/popups/cache_popup.json (the cache's info, the description and tip over the entry
# grid, the amount chooser and the open button), its cell and row (cache_element.json: the economy
# element on a hold button with its chance label and selection mark; cache_collection.json), and
# assets/layouts/popups/storage_popup.json (title, the filter bar, the grid and the empty
# placeholder) with its cell and row (storage_element.json: the economy element with its new mark;
# storage_collection.json). Run from the repository root after changing it. References are whole
# paths from the layout's root.
import copy
import json
import os

from layout_nodes import img, node, rect
from layout_nodes import text as plain_text

BUTTON = {"type": "Button", "props": {}}
CENTRE = (0.5, 0.5)
PANEL = "#F4EEE0FF"
DARK = "#3A2A1EFF"
MUTED = "#7A6A5AFF"


def text(t, size, align="MiddleCenter", color=DARK, **extra):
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


def plain_button(name, r, label, colour):
    return node(name, r, [img(color=colour, raycast=True), BUTTON], [
        node("Label", rect((0, 0), (1, 1)), [text(label, 52, color="#FFFFFFFF")])])


def general_button(path, r, label, colour):
    name = path.split("/")[-1]
    return node(name, r, [
        img(color=colour, raycast=True), {"type": "UIEffect", "props": {}}, BUTTON,
        {"type": "ButtonGeneral", "props": {"btn": path, "textTitle": path + "/Title", "btnImage": path,
                                            "outlineActive": "NotoSans-Bold - Style_01",
                                            "outlineInactive": "NotoSans-Bold - Style_09"}}], [
        node("Title", rect((0, 0), (1, 1)), [text(label, 44, color="#FFFFFFFF", material="NotoSans-Bold - Style_01")])])


def grid(path, r, kind, row_layout, cell_size, extra=None, children=()):
    props = {"scroller": path + "/List", "cellPrefab": path + "/Templates/Row", "isSetupDynamicElement": False,
             "cellPerRow": 4, "cellSize": cell_size, "elementScale": 1, "elementSpacing": 24}
    props.update(extra or {})
    return node(path.split("/")[-1], r, [{"type": kind, "props": props}], list(children) + [
        node("List", rect((0, 0), (1, 0), (0.5, 0), (0, 0), (0, r["size"][1])), [
            img(color="#00000014", raycast=True), {"type": "RectMask", "props": {}},
            {"type": "ScrollRect", "props": {"horizontal": False, "inertia": False, "content": path + "/List/Content"}},
            {"type": "VirtualList", "props": {"scrollRect": path + "/List"}},
        ], [node("Content", rect((0, 1), (1, 1), (0.5, 1), (0, 0), (0, 0)))]),
        node("Templates", rect((0, 0), (1, 1)), [], [{"name": "Row", "layout": row_layout}], active=False),
    ])


def info(at):
    # The cache's icon, kind and stock, as the resource information popup shows them.
    return node("Info", rect((0, 1), (1, 1), (0.5, 1), (0, 0), (0, 260)), [
        {"type": "ContainerInfo", "props": {"resourceElement": at + "Info/Icon", "textItemType": at + "Info/Type",
                                            "textItemStock": at + "Info/Stock"}}], [
        {"name": "Icon", "layout": "layouts/economy_element",
         "overrides": {"rect": {"anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1], "pos": [50, -40],
                                "size": [190, 190]}}},
        node("Type", rect((0, 1), (1, 1), (0, 1), (270, -70), (-380, 60)), [text("", 40, "MiddleLeft")]),
        node("Stock", rect((0, 1), (1, 1), (0, 1), (270, -150), (-380, 50)), [text("", 34, "MiddleLeft")]),
    ])


def element_from(kind, name, extra_props, extra_children, button=None):
    with open("assets/layouts/economy_element.json") as f:
        element = json.load(f)
    element["name"] = name
    comps = []
    for c in element["components"]:
        if c["type"] == "Button" and button:
            comps.append(button)
            continue
        if c["type"] == "EconomyElement":
            c["type"] = kind
            c["props"].update(extra_props)
        comps.append(c)
    element["components"] = comps
    content = next(ch for ch in element["children"] if ch["name"] == "Content")
    for where, child in extra_children:
        (content["children"] if where == "content" else element["children"]).insert(
            0 if where == "content" else len(element["children"]), child)
    return element


def row_from(name, kind, element_layout):
    with open("assets/layouts/economy_collection.json") as f:
        collection = json.load(f)
    collection = copy.deepcopy(collection)
    collection["name"] = name
    for c in collection["components"]:
        if c["type"] == "EconomyCollection":
            c["type"] = kind
    for child in collection["children"]:
        child["layout"] = element_layout
    return collection


# ---- The cache cell: a hold button, the chance below the cell, the selection glow behind it.
cache_element = element_from("CacheElement", "CacheElement", {
    "btnHolding": "", "rectRate": "Rate", "textRate": "Rate/Text", "selections": ["Content/Selected"]},
    [("content", node("Selected", rect((0, 0), (1, 1), CENTRE, (0, 0), (28, 28)), [img(color="#FFD23FFF")],
                      active=False)),
     ("root", node("Rate", rect((0, 0), (1, 0), (0.5, 1), (0, -6), (0, 54)), [img(color="#3B3552FF")], [
         node("Text", rect((0, 0), (1, 1)), [text("", 30, color="#6DE1F2FF")])], active=False))],
    button={"type": "AdvanceButton", "props": {"type": "SinglePress"}})
write("assets/layouts/popups/cache_element.json", cache_element)
cache_row = row_from("CacheCollection", "CacheCollection", "layouts/popups/cache_element")
# The cells hang from the row's top so the chance fits under them in the taller random rows.
for child in cache_row["children"]:
    r = child["overrides"]["rect"]
    r["anchorMin"], r["anchorMax"], r["pivot"] = [0.5, 1], [0.5, 1], [0.5, 1]
    r["pos"] = [r["pos"][0], -5]
write("assets/layouts/popups/cache_collection.json", cache_row)

# ---- The cache popup: the panel is resized per look; the grid area hangs under the info and the
# chooser and the open button stand on the panel's bottom.
C = "Content/"
G = C + "Cache/"
P = C + "Chooser/"
chooser = node("Chooser", rect((0.5, 0), (0.5, 0), (0.5, 0), (0, 190), (900, 170)), [
    {"type": "CacheProgressControl", "props": {
        "rectContainer": C + "Chooser", "btnDecrease": P + "Minus", "btnIncrease": P + "Plus", "slider": P + "Slider"}}], [
    node("Amount", rect((0, 1), (1, 1), (0.5, 1), (0, 0), (0, 60)), [text("", 38)]),
    plain_button("Minus", rect((0, 0), (0, 0), (0, 0), (0, 0), (96, 96)), "-", "#8C7A66FF"),
    plain_button("Plus", rect((1, 0), (1, 0), (1, 0), (0, 0), (96, 96)), "+", "#8C7A66FF"),
    node("Slider", rect((0, 0), (1, 0), (0.5, 0), (0, 28), (-250, 40)), [
        img(color="#C9BBA6FF", raycast=True),
        {"type": "Slider", "props": {"minValue": 1, "maxValue": 1, "wholeNumbers": True, "value": 1,
                                     "fill": P + "Slider/Fill", "handle": P + "Slider/Handle"}}], [
        node("Fill", rect((0, 0), (0, 1), (0, 0.5), (0, 0), (0, 0)), [img(color="#5E9033FF")]),
        node("Handle", rect((0, 0.5), (0, 0.5), CENTRE, (0, 0), (56, 56)), [img(color="#FFFCDCFF")]),
    ]),
])
cache_popup = node("CachePopup", rect((0, 0), (1, 1)), [
    {"type": "CanvasGroup", "props": {"alpha": 0, "interactable": False}},
    {"type": "CachePopup", "props": {
        "popupTweening": "", "rectContent": "Content", "textDesc": G + "Desc", "textTip": G + "Tip",
        "containerInfo": C + "Info", "containerCache": C + "Cache", "progressControl": C + "Chooser",
        "textProgress": P + "Amount", "btnHide": C + "BtnHide", "btnOpen": C + "BtnOpen"}},
    tweening(),
], [
    node("Backdrop", rect((0, 0), (1, 1)), [img(color="#000000B3", raycast=True)]),
    node("Content", rect(CENTRE, CENTRE, CENTRE, (0, 0), (1020, 1212)), [img(color=PANEL, raycast=True)], [
        info(C),
        grid(C + "Cache", rect((0, 1), (1, 1), (0.5, 1), (0, -270), (-60, 660)), "ContainerCache",
             "layouts/popups/cache_collection", 210, {"rectScrollView": G + "List"}, [
                 node("Desc", rect((0, 1), (1, 1), (0.5, 1), (0, 0), (0, 60)), [text("", 36)]),
                 node("Tip", rect((0, 1), (1, 1), (0.5, 1), (0, -60), (0, 50)),
                      [text("Tap a reward to pick it, hold it to read about it", 28, color=MUTED)]),
             ]),
        chooser,
        general_button(C + "BtnOpen", rect((0.5, 0), (0.5, 0), (0.5, 0), (0, 40), (420, 120)), "Open", "#5E9033FF"),
        close_button("BtnHide", rect((1, 1), (1, 1), CENTRE, (-24, -24), (88, 88))),
    ]),
])
write("assets/layouts/popups/cache_popup.json", cache_popup)

# ---- The storage cell and row: the economy element with a red new mark in its corner.
storage_element = element_from("StorageEconomyElement", "StorageEconomyElement", {"noti": "Content/Noti"},
                               [("content", node("Noti", rect((1, 1), (1, 1), CENTRE, (-16, -16), (40, 40)),
                                                 [img(color="#E8413CFF")], active=False))])
# The mark sits on top of the cell.
content = next(ch for ch in storage_element["children"] if ch["name"] == "Content")
content["children"].append(content["children"].pop(0))
write("assets/layouts/popups/storage_element.json", storage_element)
write("assets/layouts/popups/storage_collection.json",
      row_from("StorageCollection", "EconomyCollection", "layouts/popups/storage_element"))

# ---- The storage popup: the title, the filter bar (all kinds, then the kinds in value order), the
# grid and the placeholder over it.
S = "Content/"
T = S + "Toggles/"


def toggle(name, label, x):
    path = T + name
    return node(name, rect((0, 0.5), (0, 0.5), (0, 0.5), (x, 0), (220, 90)), [
        img(color="#8C7A66FF", raycast=True), {"type": "Toggle", "props": {"isOn": False}},
        {"type": "StorageToggle", "props": {"toggle": path, "selectionObject": path + "/Selected"}}], [
        node("Selected", rect((0, 0), (1, 1)), [img(color="#5E9033FF")], active=False),
        node("Label", rect((0, 0), (1, 1)), [text(label, 34, color="#FFFFFFFF")]),
    ])


storage_popup = node("StoragePopup", rect((0, 0), (1, 1)), [
    {"type": "CanvasGroup", "props": {"alpha": 0, "interactable": False}},
    {"type": "StoragePopup", "props": {
        "popupTweening": "", "containerEconomy": S + "Grid", "goEmpty": S + "Empty",
        "storageToggleControl": S + "Toggles", "textTitlePopup": S + "Title", "btnClose": S + "BtnClose"}},
    tweening(),
], [
    node("Backdrop", rect((0, 0), (1, 1)), [img(color="#000000B3", raycast=True)]),
    node("Content", rect(CENTRE, CENTRE, CENTRE, (0, 0), (1020, 1500)), [img(color=PANEL, raycast=True)], [
        node("Title", rect((0, 1), (1, 1), (0.5, 1), (0, -40), (-240, 80)), [text("Storage", 56)]),
        node("Toggles", rect((0, 1), (1, 1), (0.5, 1), (0, -150), (-60, 100)), [
            {"type": "StorageToggleControl", "props": {
                "toggleAll": T + "All", "elements": [T + "Usables", T + "Materials", T + "Currency"],
                "textTitleAll": T + "All/Label", "selectionColor": "#FFFFFFFF", "disabledColor": "#D9CBB8FF"}}], [
            toggle("All", "All", 0), toggle("Usables", "Usables", 240), toggle("Materials", "Materials", 480),
            toggle("Currency", "Currency", 720),
        ]),
        grid(S + "Grid", rect((0, 1), (1, 1), (0.5, 1), (0, -280), (-60, 1160)), "ContainerStorageEconomy",
             "layouts/popups/storage_collection", 200),
        node("Empty", rect((0, 1), (1, 1), (0.5, 1), (0, -700), (-60, 120)),
             [text("Nothing in storage yet", 40, color=MUTED)], active=False),
        close_button("BtnClose", rect((1, 1), (1, 1), CENTRE, (-24, -24), (88, 88))),
    ]),
])
write("assets/layouts/popups/storage_popup.json", storage_popup)
