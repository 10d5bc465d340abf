# Writes the shop's chest tab at the reference 1080 x 2160: assets/layouts/shop/container_equipment_chest.json
# (the header, the limited chest with the rate-up row above it, the legendary chest, the gold and
# silver chests side by side and the six daily offers below them).
# Run from the repository root after changing it. References are whole paths from the layout's root.
import copy
import json
import os

from layout_nodes import img, node, rect
from layout_nodes import text as plain_text

BUTTON = {"type": "Button", "props": {}}
CENTRE = (0.5, 0.5)
TOP = (0.5, 1)
CARD = "#3B2A4AFF"
CARD_LIGHT = "#4B3A5EFF"
INK = "#FFFCDCFF"
BUY = "#E0A526FF"
WATCH = "#2F7D4FFF"


def text(t, size, align="MiddleCenter", color=INK, **extra):
    return plain_text(t, size, align, color, raycastTarget=False, **extra)


def write(path, layout):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(layout, f, indent=1, ensure_ascii=False)
        f.write("\n")


def top_rect(y, height, inset=0):
    return rect((0, 1), (1, 1), TOP, (0, y), (-inset, height))


with open("assets/layouts/currency_element.json") as f:
    CURRENCY = json.load(f)


def price(path, r):
    # A price inside a button: it takes no taps itself, so a tap on it is the button's. Its
    # references are made whole paths from this layout's root.
    element = copy.deepcopy(CURRENCY)
    element["name"] = path.split("/")[-1]
    element["rect"] = r
    for c in element["components"]:
        if c["type"] == "Image":
            c["props"]["raycastTarget"] = False
        if c["type"] == "CurrencyElement":
            c["props"] = {k: (path + "/" + v if v else path) for k, v in c["props"].items()}
    for child in element["children"]:
        for c in child.get("components", []):
            c.setdefault("props", {})["raycastTarget"] = False
    return element


def info_button(name, r):
    return node(name, r, [img(color="#45406AFF", raycast=True), BUTTON], [
        node("Mark", rect((0, 0), (1, 1)), [text("i", 40)])])


# ---- A wide chest card (limited, legendary): 1020 x 360.
def horizontal_chest(path, title, icon, extra=()):
    p = path + "/"
    return node(path.split("/")[-1], top_rect(0, 360, 60), [
        img(color=CARD),
        {"type": "HorizontalChestPackElement", "props": {
            "btnInfo": p + "BtnInfo", "textDescription": p + "Description", "textBtnGet": p + "BtnGet/Label",
            "textBtnGets": p + "BtnGets/Label", "resourceGet": p + "BtnGet/Price", "resourceGets": p + "BtnGets/Price",
            "btnGet": p + "BtnGet", "btnGets": p + "BtnGets", "currentResource": p + "Owned"}},
    ], [
        node("Icon", rect((0, 0.5), (0, 0.5), CENTRE, (150, 20), (240, 240)), [img(sprite=icon)]),
        node("Title", rect((0, 1), (1, 1), (0, 1), (300, -20), (-320, 64)), [text(title, 46, "MiddleLeft")]),
        node("Description", rect((0, 1), (1, 1), (0, 1), (300, -92), (-320, 100)),
             [text("", 30, "UpperLeft", color="#C8CCD8FF")]),
        price(p + "Owned", rect((1, 1), (1, 1), (1, 1), (-20, -24), (180, 64))),
        info_button("BtnInfo", rect((0, 1), (0, 1), CENTRE, (40, -40), (60, 60))),
        node("BtnGet", rect((0, 0), (0, 0), (0, 0), (300, 24), (320, 130)), [img(color=BUY, raycast=True), BUTTON], [
            node("Label", rect((0, 1), (1, 1), TOP, (0, -8), (0, 50)), [text("", 36, color="#2B2740FF")]),
            price(p + "BtnGet/Price", rect(CENTRE, CENTRE, CENTRE, (0, -26), (200, 64)))]),
        node("BtnGets", rect((1, 0), (1, 0), (1, 0), (-40, 24), (320, 130)), [img(color=BUY, raycast=True), BUTTON], [
            node("Label", rect((0, 1), (1, 1), TOP, (0, -8), (0, 50)), [text("", 36, color="#2B2740FF")]),
            price(p + "BtnGets/Price", rect(CENTRE, CENTRE, CENTRE, (0, -26), (200, 64)))]),
    ] + list(extra))


# ---- A tall chest card (gold, silver): 495 x 640, two pity lines centred in their band. The buy
# button is pivoted at its centre: the tutorial points at it by its pivot.
def vertical_chest(path, title, icon, left):
    p = path + "/"
    anchor = (0, 1) if left else (1, 1)
    return node(path.split("/")[-1], rect(anchor, anchor, anchor, (30 if left else -30, -375), (495, 640)), [
        img(color=CARD),
        {"type": "VerticalChestPackElement", "props": {
            "btnInfo": p + "BtnInfo", "btnBuy": p + "BtnBuy", "btnWatch": p + "BtnWatch",
            "effectBtnWatch": p + "BtnWatch", "textRerollTimes": p + "BtnWatch/Times",
            "freeObject": p + "BtnBuy/Free", "costObject": p + "BtnBuy/Cost", "textCurrency": p + "BtnBuy/Cost/Amount",
            "imageIconCurrency": p + "BtnBuy/Cost/Icon",
            "descriptionRect0": p + "Lines/Line0", "descriptionText0": p + "Lines/Line0",
            "descriptionRect1": p + "Lines/Line1", "descriptionText1": p + "Lines/Line1"}},
    ], [
        node("Title", top_rect(-16, 60), [text(title, 42)]),
        node("Icon", rect(TOP, TOP, TOP, (0, -86), (200, 200)), [img(sprite=icon)]),
        info_button("BtnInfo", rect((0, 1), (0, 1), CENTRE, (40, -40), (60, 60))),
        node("Lines", rect(TOP, TOP, CENTRE, (0, -350), (460, 120)), [], [
            node("Line%d" % i, rect(CENTRE, CENTRE, CENTRE, (0, 0), (460, 56)),
                 [text("", 28, color="#C8CCD8FF")]) for i in range(2)]),
        node("BtnBuy", rect((0, 0), (1, 0), CENTRE, (0, 180), (-60, 100)), [img(color=BUY, raycast=True), BUTTON], [
            node("Cost", rect((0, 0), (1, 1)), [], [
                node("Icon", rect(CENTRE, CENTRE, CENTRE, (-110, 0), (64, 64)), [img()]),
                node("Amount", rect(CENTRE, CENTRE, (0, 0.5), (-70, 0), (240, 64)),
                     [text("", 38, "MiddleLeft", color="#2B2740FF", richText=True)])]),
            node("Free", rect((0, 0), (1, 1)), [text("Free", 44, color="#2B2740FF")], active=False)]),
        node("BtnWatch", rect((0, 0), (1, 0), CENTRE, (0, 68), (-60, 96)),
             [img(color=WATCH, raycast=True), BUTTON, {"type": "UIEffect", "props": {"toneIntensity": 0}}], [
                 node("Label", rect((0, 0), (0.6, 1), CENTRE, (0, 0), (0, 0)), [text("Watch ad", 34)]),
                 node("Times", rect((0.6, 0), (1, 1), CENTRE, (0, 0), (0, 0)), [text("", 32, richText=True)])]),
    ])


# ---- The rate-up row above the limited chest: the raised rewards and the rotation's countdown.
def rate_up(path):
    p = path + "/"
    element = {"name": "Element", "layout": "layouts/economy_element",
               "overrides": {"rect": {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "pivot": [0.5, 0.5],
                                      "pos": [0, 0], "size": [200, 200]}}}
    return node("RateUp", rect((0, 1), (1, 1), (0.5, 0), (0, 0), (0, 250)), [
        img(color="#2B2740FF"),
        {"type": "ContainerRateUpEquipment", "props": {
            "elementTemplate": p + "Templates/Element", "scrollRect": p + "Row", "timerCountdown": p + "Header/Timer"}},
    ], [
        node("Header", top_rect(0, 56), [], [
            node("Title", rect((0, 0), (0.6, 1), (0, 0.5), (20, 0), (0, 0)), [text("Rate up!", 36, "MiddleLeft", color="#F2A93BFF")]),
            node("Timer", rect((0.6, 0), (1, 1), (1, 0.5), (-20, 0), (0, 0)),
                 [text("", 32, "MiddleRight"), {"type": "TimerCountdown", "props": {"prefix": "Ends in ", "timeFormat": 14}}])]),
        node("Row", rect((0, 0), (1, 1), CENTRE, (0, -28), (0, -56)), [
            {"type": "RectMask", "props": {}},
            {"type": "ScrollRect", "props": {"horizontal": True, "vertical": False, "movementType": "Elastic",
                                             "content": p + "Row/Content"}},
        ], [node("Content", rect(CENTRE, CENTRE, CENTRE, (0, 0), (960, 194)))]),
        node("Templates", rect((0, 0), (1, 1)), [], [element], active=False),
    ])


# ---- A daily offer: the piece, its price (a tap buys), sold out, the sale badge.
def daily_card(path, i):
    p = path + "/"
    column, row = i % 3, i // 3
    return node("Card%d" % i, rect(TOP, TOP, TOP, ((column - 1) * 330, -80 - row * 430), (310, 410)), [
        img(color=CARD_LIGHT),
        {"type": "DailyEquipmentPackElement", "props": {
            "btnSoldOut": p + "BtnSoldOut", "btnBuy": p + "BtnBuy", "textTitleBtnBuy": p + "BtnBuy/Title",
            "currencyElement": p + "BtnBuy/Price", "equipmentElement": p + "Equipment",
            "saleObject": p + "Sale", "textValueSale": p + "Sale/Value"}},
    ], [
        {"name": "Equipment", "layout": "layouts/equipment_element",
         "overrides": {"rect": {"anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "pivot": [0.5, 1], "pos": [0, -30],
                                "size": [200, 200]}}},
        node("BtnBuy", rect((0, 0), (1, 0), (0.5, 0), (0, 24), (-40, 100)), [img(color=BUY, raycast=True), BUTTON], [
            node("Title", rect((0, 0), (1, 1)), [text("Buy", 36, color="#2B2740FF")], active=False),
            price(p + "BtnBuy/Price", rect(CENTRE, CENTRE, CENTRE, (0, 0), (200, 64)))]),
        node("BtnSoldOut", rect((0, 0), (1, 1)), [img(color="#1A1424CC", raycast=True), BUTTON], [
            node("Label", rect((0, 0), (1, 1)), [text("Sold out", 44, color="#C8CCD8FF")])], active=False),
        node("Sale", rect((1, 1), (1, 1), CENTRE, (-30, -30), (90, 60)), [img(color="#E5483CFF")], [
            node("Value", rect((0, 0), (1, 1)), [text("", 30)])], active=False),
    ])


R = "Content/Chests/"
B = R + "BaseChest/"
D = B + "Daily/"
limited = horizontal_chest(R + "Limited", "Limited Chest", "icon_chest_06", [rate_up(R + "Limited/RateUp")])
limited["rect"] = top_rect(-395, 360, 60)  # header (20 + 110) + 15 + the rate-up row (250)
legendary = horizontal_chest(B + "Legendary", "Legendary Chest", "icon_chest_05")
daily = node("Daily", top_rect(-1030, 960), [
    img(color="#2B274080"),
    {"type": "ContainerDailyEquipment", "props": {"dailyPackElements": [D + "Card%d" % i for i in range(6)]}},
], [node("Title", top_rect(-10, 60), [text("Daily equipment", 42)])] + [daily_card(D + "Card%d" % i, i) for i in range(6)])

container = node("ContainerEquipmentChest", top_rect(0, 2400), [
    {"type": "ContainerEquipmentChest", "props": {
        "alphaContent": "Content", "rectContent": "Content", "rectHeader": R + "Header", "rectChests": "Content/Chests",
        "rectBaseChest": R + "BaseChest", "containerRateUpEquipment": R + "Limited/RateUp",
        "limitedChest": R + "Limited", "legendaryChest": B + "Legendary", "goldChest": B + "Gold",
        "silverChest": B + "Silver", "containerDailyEquipment": B + "Daily"}},
], [
    node("Content", rect((0, 0), (1, 1)), [{"type": "CanvasGroup", "props": {"alpha": 1}}], [
        node("Chests", top_rect(0, 2400), [], [
            node("Header", top_rect(-20, 110), [text("Equipment Chests", 54)]),
            limited,
            node("BaseChest", top_rect(-770, 1990), [], [
                legendary,
                vertical_chest(B + "Gold", "Gold Chest", "icon_chest_04", True),
                vertical_chest(B + "Silver", "Silver Chest", "icon_chest_03", False),
                daily,
            ]),
        ]),
    ]),
])
write("assets/layouts/shop/container_equipment_chest.json", container)
