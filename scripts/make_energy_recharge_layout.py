# Writes the energy recharge popup at the reference 1080 x 2160: assets/layouts/popups/energy_recharge_popup.json
# (the energy against its capacity with the countdowns to the next point and to a full bar, and the
# advert, currency and free packs side by side). Run from the repository root after changing it.
# References are whole paths from the layout's root.
import json
import os

from layout_nodes import img, node, rect
from layout_nodes import text as plain_text

BUTTON = {"type": "Button", "props": {}}
CENTRE = (0.5, 0.5)
PANEL = "#2B2740FF"
INK = "#FFFCDCFF"


def text(t, size, align="MiddleCenter", color=INK):
    # The popup's texts never take taps.
    return plain_text(t, size, align, color, raycastTarget=False)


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


def currency(path, name, r, icon, value, size):
    at = path + name
    return node(name, r, [
        img(color="#00000000"), BUTTON,
        {"type": "CurrencyElement", "props": {"rectContent": at, "btnOnclick": at,
                                              "textValue": at + "/Value", "imageIcon": at + "/Icon"}},
    ], [
        node("Icon", rect((0, 0.5), (0, 0.5), (0, 0.5), (0, 0), (size, size)), [img(icon)]),
        node("Value", rect((0, 0), (1, 1), (0, 0.5), (size + 12, 0), (-(size + 12), 0)), [text(value, 40, "MiddleLeft")]),
    ])


# ---- One pack: a card 300 x 520 with its title, the energy it grants, the day's count, the buy
# button (an advert label, the price, or "Free") and, over it all, the sold-out mark; the red dot at
# the top right corner.
P = "Content/Packs/"


def pack(name, x, title, color, buy, price=None, noti=True):
    at = P + name + "/"
    props = {"economyElement": at + "Economy", "textPackage": at + "Count", "button": at + "Buy",
             "rectSoldOut": at + "SoldOut", "uiEffect": at}
    if price:
        props["currencyElement"] = at + "Buy/Price"
    if noti:
        props["iconNoti"] = at + "Noti"
    buy_children = [node("Title", rect((0, 0), (1, 1)), [text(buy, 40, color="#FFFFFFFF")])] if not price else [
        currency(at + "Buy/", "Price", rect(CENTRE, CENTRE, CENTRE, (-20, 0), (180, 64)), price, "0", 56)]
    children = [
        node("Title", rect((0, 1), (1, 1), (0.5, 1), (0, -24), (-20, 60)), [text(title, 38, color="#FFD24AFF")]),
        {"name": "Economy", "layout": "layouts/economy_element",
         "overrides": {"rect": rect((0.5, 1), (0.5, 1), (0.5, 1), (0, -100), (200, 200))}},
        node("Count", rect((0, 1), (1, 1), (0.5, 1), (0, -320), (-20, 56)), [text("", 36)]),
        node("Buy", rect((0.5, 0), (0.5, 0), (0.5, 0), (0, 24), (260, 110)), [img(color=color, raycast=True), BUTTON],
             buy_children),
        node("SoldOut", rect(CENTRE, CENTRE, CENTRE, (0, 40), (280, 90)), [img(color="#3B3552E6")], [
            node("Label", rect((0, 0), (1, 1)), [text("Sold out", 44, color="#FF5752FF")])], active=False),
    ]
    if noti:
        children.append(node("Noti", rect((1, 1), (1, 1), CENTRE, (-14, -14), (44, 44)), [img("icon_red_dot")]))
    return node(name, rect(CENTRE, CENTRE, CENTRE, (x, 0), (300, 520)), [
        img(color="#3B3552FF", raycast=True), {"type": "UIEffect", "props": {}},
        {"type": "EnergyPackElement", "props": props}], children)


C = "Content/"
E = C + "Energy/"
popup = node("EnergyRechargePopup", rect((0, 0), (1, 1)), [
    {"type": "CanvasGroup", "props": {"alpha": 0, "interactable": False}},
    {"type": "EnergyRechargePopup", "props": {
        "popupTweening": "", "nextEnergyTimer": E + "Next/Timer", "fullEnergyTimer": E + "Full/Timer",
        "energyElement": E + "Amount", "energyPackAds": P + "Ads", "energyPackCurrency": P + "Currency",
        "energyPackFree": P + "Free", "buttonHide": C + "BtnHide"}},
    tweening(),
], [
    node("Backdrop", rect((0, 0), (1, 1)), [img(color="#000000B3", raycast=True)]),
    node("Content", rect(CENTRE, CENTRE, CENTRE, (0, 0), (1000, 1000)), [img(color=PANEL, raycast=True)], [
        node("Title", rect((0, 1), (1, 1), (0.5, 1), (0, -36), (-200, 80)), [text("Energy", 60, color="#FFD24AFF")]),
        node("BtnHide", rect((1, 1), (1, 1), CENTRE, (-56, -56), (96, 96)), [img(color="#C8553DFF", raycast=True), BUTTON], [
            node("Cross", rect((0, 0), (1, 1)), [text("X", 48, color="#FFFFFFFF")])]),
        node("Energy", rect((0, 1), (1, 1), (0.5, 1), (0, -140), (-80, 220)), [img(color="#00000033")], [
            currency(E, "Amount", rect((0.5, 1), (0.5, 1), (0.5, 1), (-90, -20), (260, 80)), "icon_energy_56", "0/0", 64),
            # Minutes and seconds (4 + 2) to the next point; hours, minutes and seconds to a full bar.
            node("Next", rect((0, 0), (0.5, 0), (0.5, 0), (0, 24), (0, 90)), [], [
                node("Label", rect((0, 1), (1, 1), (0.5, 1), (0, 0), (0, 40)), [text("Next energy", 30, color="#C8CCD8FF")]),
                node("Timer", rect((0, 0), (1, 0), (0.5, 0), (0, 0), (0, 50)), [
                    text("00:00", 40, color="#FFFFFFFF"), {"type": "TimerCountdown", "props": {"timeFormat": 6}}]),
            ]),
            node("Full", rect((0.5, 0), (1, 0), (0.5, 0), (0, 24), (0, 90)), [], [
                node("Label", rect((0, 1), (1, 1), (0.5, 1), (0, 0), (0, 40)), [text("Full energy", 30, color="#C8CCD8FF")]),
                node("Timer", rect((0, 0), (1, 0), (0.5, 0), (0, 0), (0, 50)), [
                    text("00:00:00", 40, color="#FFFFFFFF"), {"type": "TimerCountdown", "props": {"timeFormat": 14}}]),
            ]),
        ]),
        node("Packs", rect((0, 0), (1, 1), (0.5, 0.5), (0, -150), (-40, -440)), [], [
            pack("Ads", -320, "Advert", "#3A7BD5FF", "Watch"),
            pack("Currency", 0, "Diamonds", "#E0A526FF", None, price="icon_ccy_diamond_56"),
            pack("Free", 320, "Free", "#4CAF50FF", "Free"),
        ]),
    ]),
])
write("assets/layouts/popups/energy_recharge_popup.json", popup)
