# Writes the combat-power toast at the reference 1080 x 2160: assets/layouts/power_notification.json
# (a strip under the header with the power, its arrow and the difference), which the persistent
# root holds. Run from the repository root after changing it. References are whole paths from the
# layout's root.
import json
import os

from layout_nodes import img, node, rect, text

CENTRE = (0.5, 0.5)


def write(path, layout):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(layout, f, indent=1, ensure_ascii=False)
        f.write("\n")


# The strip: the value right-aligned up to the arrow, the difference after it. The toast moves
# its content from (0, -500) below the top edge and the arrow from (20, -80) or (20, 80) to y 0.
content = node("Content", rect((0.5, 1), (0.5, 1), CENTRE, (0, -500), (680, 150)), [
    img(color="#1B1B1BD9"),
    {"type": "CanvasGroup", "props": {"interactable": False, "blocksRaycasts": False}},
], [
    node("Value", rect(CENTRE, CENTRE, (1, 0.5), (-20, 0), (320, 130)),
         [text("0", 65, "MiddleRight", "#FFFFFFFF", raycastTarget=False, wrap=False)]),
    node("Arrow", rect(CENTRE, CENTRE, CENTRE, (20, -80), (60, 60)), [
        {"type": "CanvasGroup", "props": {"interactable": False, "blocksRaycasts": False}},
    ], [
        node("Increase", rect((0, 0), (1, 1)), [img("icon_power_arrow_increase")]),
        node("Decrease", rect((0, 0), (1, 1)), [img("icon_power_arrow_decrease")], active=False),
    ]),
    node("Bonus", rect(CENTRE, CENTRE, (0, 0.5), (62, 0), (280, 100)),
         [text("0", 48, "MiddleLeft", "#FFFFFFFF", raycastTarget=False, wrap=False)]),
], active=False)

layout = {
    "name": "PowerNotification",
    "rect": rect((0, 0), (1, 1)),
    "components": [
        {"type": "Canvas", "props": {"sortingOrder": 60}},
        {"type": "CanvasScaler", "props": {"referenceResolution": [1080, 2160], "match": 0}},
        {"type": "CanvasGroup", "props": {"interactable": False, "blocksRaycasts": False}},
        {"type": "PowerNotification", "props": {
            "rectContent": "Content", "alphaContent": "Content",
            "textValue": "Content/Value", "textBonus": "Content/Bonus",
            "rectArrow": "Content/Arrow", "alphaArrow": "Content/Arrow",
            "arrowIncrease": "Content/Arrow/Increase", "arrowDecrease": "Content/Arrow/Decrease"}},
    ],
    "children": [content],
}

write("assets/layouts/power_notification.json", layout)
