# Writes the shop's money-side layouts at the reference 1080 x 2160: the top-up tab
# (assets/layouts/shop/container_top_up.json: the gold row with the advert card first, the
# diamond rows), the chapter pack card (assets/layouts/shop/chapter_pack_element.json), the pack
# tab (assets/layouts/shop/container_pack.json) and the chapter pack popup
# (assets/layouts/popups/chapter_pack.json). Run from the repository root after changing it.
# References are whole paths from the layout's root.
import json
import os

from layout_nodes import img, node, rect
from layout_nodes import text as plain_text

BUTTON = {"type": "Button", "props": {}}
CENTRE = (0.5, 0.5)
PANEL = "#2B2740FF"
CARD = "#3B3552FF"
INK = "#FFFCDCFF"


def text(t, size, align="MiddleCenter", color=INK, **extra):
    # These texts never take taps.
    return plain_text(t, size, align, color, raycastTarget=False, **extra)


def write(path, layout):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(layout, f, indent=1, ensure_ascii=False)
        f.write("\n")


def nested(name, layout, r, active=True):
    n = {"name": name, "layout": layout, "overrides": {"rect": r}}
    if not active:
        n["active"] = False
    return n


def button(name, r, label, color="#E0A526FF", title="Title", children=()):
    return node(name, r, [img(color=color, raycast=True), BUTTON],
                [node(title, rect((0, 0), (1, 1)), [text(label, 38, color="#2B2740FF")])] + list(children))


# ---- The top-up tab: one card is 320 x 440; three to a row.
CARD_W, CARD_H, GAP = 320, 440, 24


def top_up_card(path, name, x, y, icon, ads=False):
    p = path + name + "/"
    props = {
        "btnSoldOut": p + "BtnSoldOut", "btnBuy": p + "BtnBuy", "textTitleBtnBuy": p + "BtnBuy/Title",
        "currencyElement": p + "BtnBuy/Cost", "isPackAds": ads, "textAmount": p + "Amount",
        "rectBonus": p + "Bonus", "textBonus": p + "Bonus/Text"}
    if ads:
        props["btnWatchAds"] = p + "BtnWatchAds"
        props["timerDaily"] = p + "BtnWatchAds/Timer"
    children = [
        node("Icon", rect((0.5, 1), (0.5, 1), (0.5, 1), (0, -40), (180, 180)), [img(sprite=icon)]),
        node("Amount", rect((0, 1), (1, 1), (0.5, 1), (0, -200), (-20, 70)), [text("", 48)]),
        node("Bonus", rect((1, 1), (1, 1), (1, 1), (6, 6), (150, 110)), [img(color="#C8553DFF")], [
            node("Text", rect((0, 0), (1, 1)), [text("", 30, richText=True)])]),
        button("BtnBuy", rect((0.5, 0), (0.5, 0), (0.5, 0), (0, 26), (270, 96)), "", children=[
            nested("Cost", "layouts/currency_element", rect(CENTRE, CENTRE, CENTRE, (0, 0), (220, 64)), active=False)]),
        node("BtnSoldOut", rect((0.5, 0), (0.5, 0), (0.5, 0), (0, 26), (270, 96)), [img(color="#5D6D7EFF", raycast=True), BUTTON], [
            node("Title", rect((0, 0), (1, 1)), [text("Sold out", 36)])], active=False),
    ]
    if ads:
        children.append(button("BtnWatchAds", rect((0.5, 0), (0.5, 0), (0.5, 0), (0, 26), (270, 96)), "Watch", color="#52C46AFF", children=[
            node("Timer", rect((0.5, 1), (0.5, 1), (0.5, 0), (0, 4), (270, 40)),
                 [text("", 30, color="#F4F1EAFF"), {"type": "TimerCountdown", "props": {"timeFormat": 14}}], active=False)]))
    return node(name, rect((0.5, 1), (0.5, 1), (0.5, 1), (x, y), (CARD_W, CARD_H)),
                [img(color=CARD, raycast=True), {"type": "TopUpPackElement", "props": props}], children)


def row_x(i):
    return (i - 1) * (CARD_W + GAP)


C = "Content/"
gold_cards = [top_up_card(C + "Gold/", "Card%d" % i, row_x(i), -100, "icon_ccy_gold_256", ads=(i == 0)) for i in range(3)]
diamond_cards = [top_up_card(C + "Diamond/", "Card%d" % i, row_x(i % 3), -100 - (i // 3) * (CARD_H + GAP),
                             "icon_ccy_diamond_256") for i in range(6)]
GOLD_H = 100 + CARD_H + 40
DIAMOND_H = 100 + 2 * CARD_H + GAP + 40
TOP_UP_H = 40 + GOLD_H + DIAMOND_H + 60
top_up = node("ContainerTopUp", rect((0, 1), (1, 1), (0.5, 1), (0, 0), (0, TOP_UP_H)), [
    {"type": "ContainerTopUp", "props": {
        "alphaContent": "Content", "rectContent": "Content", "goldPacks": "Content/Gold",
        "diamondPacks": "Content/Diamond"}},
], [
    node("Content", rect((0, 0), (1, 1)), [{"type": "CanvasGroup", "props": {}}], [
        node("Gold", rect((0, 1), (1, 1), (0.5, 1), (0, -40), (0, GOLD_H)),
             [{"type": "PackCollection", "props": {"packs": [C + "Gold/Card%d" % i for i in range(3)]}}],
             [node("Header", rect((0, 1), (1, 1), (0.5, 1), (0, 0), (-60, 80)), [img(color="#6B4E1EFF")], [
                 node("Text", rect((0, 0), (1, 1)), [text("Gold", 46)])])] + gold_cards),
        node("Diamond", rect((0, 1), (1, 1), (0.5, 1), (0, -40 - GOLD_H), (0, DIAMOND_H)),
             [{"type": "PackCollection", "props": {"packs": [C + "Diamond/Card%d" % i for i in range(6)]}}],
             [node("Header", rect((0, 1), (1, 1), (0.5, 1), (0, 0), (-60, 80)), [img(color="#2F6DB5FF")], [
                 node("Text", rect((0, 0), (1, 1)), [text("Diamonds", 46)])])] + diamond_cards),
    ]),
])
write("assets/layouts/shop/container_top_up.json", top_up)

# ---- The chapter pack card, 960 x 595: chapter, countdown, sale badge, rewards, limit, price.
K = "Content/"
card = node("ChapterPackElement", rect(CENTRE, CENTRE, CENTRE, (0, 0), (960, 595)), [
    {"type": "ChapterPackElement", "props": {
        "rectContent": "Content", "alphaContent": "Content", "textChapter": K + "Chapter",
        "timerCountdown": K + "Timer", "itemContentRect": K + "Items", "iconTemplate": K + "Items/Templates/Icon",
        "textLimit": K + "Limit", "btnBuy": K + "BtnBuy", "textSale": K + "Sale/Text", "goSoldout": K + "SoldOut"}},
], [
    node("Content", rect((0, 0), (1, 1)), [img(color=CARD, raycast=True), {"type": "CanvasGroup", "props": {}}], [
        node("Banner", rect((0, 1), (1, 1), (0.5, 1), (0, 0), (0, 110)), [img(color="#45406AFF")]),
        node("Chapter", rect((0, 1), (1, 1), (0, 1), (40, -20), (-300, 70)), [text("", 50, "MiddleLeft")]),
        node("Timer", rect((1, 1), (1, 1), (1, 1), (-40, -30), (300, 50)),
             [text("", 34, "MiddleRight", color="#FFB020FF"), {"type": "TimerCountdown", "props": {"timeFormat": 14}}]),
        node("Sale", rect((0, 1), (0, 1), (0.5, 0.5), (90, -190), (150, 150)), [img(color="#C8553DFF")], [
            node("Text", rect((0, 0), (1, 1)), [text("", 30, richText=True)])]),
        node("Items", rect((0, 1), (1, 1), (0.5, 0.5), (60, -260), (-240, 160)), [], [
            node("Templates", rect((0, 0), (1, 1)), [], [
                nested("Icon", "layouts/economy_element", rect(CENTRE, CENTRE, CENTRE, (0, 0), (200, 200)))], active=False)]),
        node("Limit", rect((0, 0), (0.5, 0), (0, 0), (40, 40), (0, 80)), [text("", 38, "MiddleLeft", richText=True)]),
        nested("BtnBuy", "layouts/button_general", rect((1, 0), (1, 0), (1, 0), (-40, 30), (320, 100))),
        node("SoldOut", rect((0, 0), (1, 1)), [img(color="#000000A6", raycast=True)], [
            node("Text", rect(CENTRE, CENTRE, CENTRE, (0, 0), (600, 120)), [text("Sold out", 70, color="#FF5752FF")])],
             active=False),
    ]),
])
write("assets/layouts/shop/chapter_pack_element.json", card)

# ---- The pack tab: its header and empty message, the card template; the cards go under the
# tab's own rectangle from y -100 down, 643 apart.
pack = node("ContainerPack", rect((0, 1), (1, 1), (0.5, 1), (0, 0), (0, 1200)), [
    {"type": "ContainerPack", "props": {
        "rectContent": "", "elementTemplate": "Templates/Card", "headerPack": "Header", "empty": "Empty"}},
], [
    node("Header", rect((0, 1), (1, 1), (0.5, 1), (0, -10), (-60, 80)), [img(color="#45406AFF")], [
        node("Text", rect((0, 0), (1, 1)), [text("Chapter packs", 46)])]),
    node("Empty", rect((0, 1), (1, 1), (0.5, 1), (0, -200), (-60, 200)), [], [
        node("Text", rect((0, 0), (1, 1)), [text("No packs for now.\nClear chapters to unlock more.", 42, color="#C8CCD8FF")])]),
    node("Templates", rect((0, 0), (1, 1)), [], [
        nested("Card", "layouts/shop/chapter_pack_element", rect((0.5, 1), (0.5, 1), (0.5, 1), (0, 0), (960, 595)))],
         active=False),
])
write("assets/layouts/shop/container_pack.json", pack)

# ---- The popup: a full-screen list over a backdrop that closes it; the list catches touches
# only while it scrolls, so with one or two cards a tap beside them reaches the backdrop.
L = "List/"
popup = node("ChapterPackPopup", rect((0, 0), (1, 1)), [
    {"type": "ChapterPackPopup", "props": {
        "chapterPackCollection": "List", "btnHide": "Backdrop", "btnClose": "BtnClose"}},
], [
    node("Backdrop", rect((0, 0), (1, 1)), [img(color="#000000C0", raycast=True), BUTTON]),
    node("List", rect((0, 0), (1, 1)), [
        img(color="#00000000", raycast=True), {"type": "RectMask", "props": {}},
        {"type": "ScrollRect", "props": {"horizontal": False, "movementType": "Elastic", "content": L + "Content"}},
        {"type": "ChapterPackCollection", "props": {
            "scrollRect": "List", "clickableArea": "List", "contentRect": L + "Content",
            "elementTemplate": L + "Templates/Card"}},
    ], [
        node("Content", rect((0.5, 1), (0.5, 1), (0.5, 1), (0, 0), (960, 2150))),
        node("Templates", rect((0, 0), (1, 1)), [], [
            nested("Card", "layouts/shop/chapter_pack_element", rect(CENTRE, CENTRE, CENTRE, (0, 0), (960, 595)))],
             active=False),
    ]),
    node("Title", rect((0, 1), (1, 1), (0.5, 1), (0, -60), (-300, 90)), [text("Chapter Packs", 60)]),
    node("BtnClose", rect((1, 1), (1, 1), CENTRE, (-80, -100), (100, 100)), [img(color="#C8553DFF", raycast=True), BUTTON], [
        node("Cross", rect((0, 0), (1, 1)), [text("X", 50, color="#FFFFFFFF")])]),
])
write("assets/layouts/popups/chapter_pack.json", popup)
