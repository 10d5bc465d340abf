# Writes the privilege card popups' layouts at the reference 1080 x 2160:
# assets/layouts/popups/privilege_card_popup.json (the scroll view with the free, premium and
# monthly cards in the card table's order, each with its reward icons, privilege lines and button)
# and assets/layouts/popups/privilege_card_purchase_motion.json (the flying card, its glow, the light
# line and the burst).
# Run from the repository root after changing it. References are whole paths from the layout's root.
import json
import os

from layout_nodes import img, node, rect
from layout_nodes import text as plain_text

BUTTON = {"type": "Button", "props": {}}
CENTRE = (0.5, 0.5)
TOP = (0.5, 1)
ECONOMY = "layouts/economy_element"
LINES = 6
ICONS = 3
GOLD = "#F2C14EFF"


def text(t, size, align="MiddleCenter", color="#FFFCDCFF", **extra):
    return plain_text(t, size, align, color, raycastTarget=False, **extra)


def write(path, layout):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(layout, f, indent=1, ensure_ascii=False)
        f.write("\n")


def effect():
    return {"type": "UIEffect", "props": {}}


def economy(name, x, y=0):
    return {"name": name, "layout": ECONOMY, "overrides": {"rect": {
        "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "pivot": [0.5, 0.5], "pos": [x, y], "size": [200, 200],
        "scale": [0.65, 0.65, 1]}}}


def general_button(path, name, pos, size, label, colour):
    p = path + name
    return node(name, rect(CENTRE, CENTRE, CENTRE, pos, size), [
        img(color=colour, raycast=True), effect(), BUTTON,
        {"type": "ButtonGeneral", "props": {"btn": p, "textTitle": p + "/Title", "btnImage": p,
                                            "outlineActive": "NotoSans-Bold - Style_01",
                                            "outlineInactive": "NotoSans-Bold - Style_09"}}], [
        node("Title", rect((0, 0), (1, 1)), [text(label, 44, material="NotoSans-Bold - Style_01")])])


def lock(path, locked, unlocked):
    return {"type": "BaseLockElement", "props": {
        "lockObjects": [path + "/" + n for n in locked], "unlockObjects": [path + "/" + n for n in unlocked]}}


# One privilege line: the bullet or the owned mark (claimed), the gold band (gold), the text.
def privilege_line(at, i):
    p = at + "Line" + str(i)
    return node("Line" + str(i), rect((0, 1), (1, 1), TOP, (0, -i * 64), (0, 60)), [
        {"type": "PrivilegeText", "props": {"text": p + "/Text", "claimedElement": p + "/Claimed",
                                            "goldElement": p + "/Gold"}}], [
        node("Gold", rect((0, 0), (1, 1)), [lock(p + "/Gold", ["Band"], [])], [
            node("Band", rect((0, 0), (1, 1)), [img(color="#F2C14E33")])]),
        node("Claimed", rect((0, 0.5), (0, 0.5), CENTRE, (30, 0), (28, 28)), [
            lock(p + "/Claimed", ["Owned"], ["Bullet"])], [
            node("Owned", rect((0, 0), (1, 1)), [img(color="#9CE357FF")]),
            node("Bullet", rect((0.25, 0.25), (0.75, 0.75)), [img(color="#C8CCD8FF")]),
        ]),
        node("Text", rect((0, 0), (1, 1), (0, 0.5), (64, 0), (-80, 0)), [text("", 30, "MiddleLeft")]),
    ])


def reward_row(at, name, label, y):
    p = at + name
    return node(name, rect((0, 1), (1, 1), TOP, (0, y), (0, 170)), [], [
        node("Label", rect((0, 1), (1, 1), TOP, (0, 0), (0, 36)), [text(label, 30, color="#C8CCD8FF")]),
        node("Icons", rect((0, 0), (1, 1), CENTRE, (0, -18), (0, -36)), [], [
            economy("Icon" + str(k), k * 154) for k in range(ICONS)]),
    ])


def base_props(path):
    return {"rectContent": path + "/Content", "alphaContent": path + "/Content",
            "btnBuy": path + "/Content/btn_buy"}


SCROLL = "Content/Scroll/"
CARDS = SCROLL + "View/Cards/"
FREE_H, PREMIUM_H, MONTHLY_H = 420, 1120, 1120
GAP = 30


def free_card(y):
    p = CARDS + "CardFree"
    props = base_props(p)
    props.update({"economyElement": p + "/Content/Reward", "noti": p + "/Content/btn_buy/Noti",
                  "timerCountdown": p + "/Content/Timer"})
    button = general_button(p + "/Content/", "btn_buy", (300, -90), (340, 120), "Free", "#3E9E55FF")
    button["children"].append(node("Noti", rect((1, 1), (1, 1), CENTRE, (-12, -12), (44, 44)), [img("icon_red_dot")]))
    return node("CardFree", rect(TOP, TOP, TOP, (0, y), (960, FREE_H)), [{"type": "FreeCardElement", "props": props}], [
        node("Content", rect((0, 0), (1, 1)), [{"type": "CanvasGroup", "props": {}}, img(color="#3B3552FF")], [
            node("Face", rect((0, 0.5), (0, 0.5), CENTRE, (130, 20), (200, 270)), [img("icon_shop_pc00_front")]),
            node("Title", rect((0, 1), (1, 1), TOP, (90, -20), (-300, 70)), [text("Daily Gift", 50, color=GOLD)]),
            node("Caption", rect((0, 1), (1, 1), TOP, (90, -90), (-300, 50)), [
                text("A free reward every day", 32, color="#C8CCD8FF")]),
            economy("Reward", -40, -60),
            node("Timer", rect(CENTRE, CENTRE, CENTRE, (300, 10), (340, 50)), [
                text("", 30, color="#C8CCD8FF"), {"type": "TimerCountdown", "props": {"timeFormat": 30}}]),
            button,
        ]),
    ])


def premium_card(name, y, height, title, face, kind, monthly=False):
    p = CARDS + name
    c = p + "/Content/"
    props = base_props(p)
    props.update({
        "privilegeTexts": [c + "Lines/Line" + str(i) for i in range(LINES)],
        "instantRewards": [c + "Instant/Icons/Icon" + str(k) for k in range(ICONS)],
        "dailyRewards": [c + "Daily/Icons/Icon" + str(k) for k in range(ICONS)],
        "goSoldout": c + "Soldout", "textActive": c + "Active", "recrIconCard": c + "Face"})
    children = [
        node("Face", rect((0, 1), (0, 1), CENTRE, (130, -150), (200, 270)), [img(face)]),
        node("Title", rect((0, 1), (1, 1), TOP, (90, -24), (-300, 70)), [text(title, 50, color=GOLD)]),
        node("Active", rect((0, 1), (1, 1), TOP, (90, -96), (-300, 50)), [
            text("", 34, richText=True)]),
        node("Lines", rect((0, 1), (1, 1), TOP, (100, -160), (-260, LINES * 64)), [], [
            privilege_line(c + "Lines/", i) for i in range(LINES)]),
        reward_row(c, "Instant", "On purchase", -560),
        reward_row(c, "Daily", "Every day", -750),
        node("Soldout", rect((1, 1), (1, 1), CENTRE, (-170, -835), (300, 50)), [img(color="#2B2740FF")], [
            node("Label", rect((0, 0), (1, 1)), [text("Claimed today", 30, color="#9CE357FF")])]),
        general_button(c, "btn_buy", (0, -height / 2 + 80), (400, 120), "", "#E8A23CFF"),
    ]
    component = {"type": kind, "props": props}
    if monthly:
        props.update({"timerElement": c + "Timer", "textTimer": c + "Timer/Left/Days"})
        children.append(node("Timer", rect((1, 1), (1, 1), (1, 1), (-30, -92), (260, 56)), [
            lock(c + "Timer", ["Locked"], ["Left"])], [
            node("Locked", rect((0, 0), (1, 1)), [text("30 days", 32, "MiddleRight", "#C8CCD8FF")]),
            node("Left", rect((0, 0), (1, 1)), [], [
                node("Label", rect((0, 0), (1, 1), (1, 0.5), (-70, 0), (-70, 0)), [
                    text("Days left", 32, "MiddleRight", "#C8CCD8FF")]),
                node("Days", rect((1, 0), (1, 1), (1, 0.5), (0, 0), (64, 0)), [text("", 36, "MiddleRight", GOLD)]),
            ]),
        ]))
    return node(name, rect(TOP, TOP, TOP, (0, y), (960, height)), [component], [
        node("Content", rect((0, 0), (1, 1)), [{"type": "CanvasGroup", "props": {}}, img(color="#45406AFF")], children),
    ])


y_free = -20
y_premium = y_free - FREE_H - GAP
y_monthly = y_premium - PREMIUM_H - GAP
cards_height = -y_monthly + MONTHLY_H + 20

cards = node("Cards", rect((0, 1), (1, 1), TOP, (0, 0), (0, cards_height)), [], [
    free_card(y_free),
    premium_card("CardPremium", y_premium, PREMIUM_H, "Ad-Free Card", "icon_shop_pc01_front", "PremiumCardElement"),
    premium_card("CardMonthly", y_monthly, MONTHLY_H, "Monthly Card", "icon_shop_pc02_front", "MonthlyCardElement",
                 monthly=True),
])

scroll = node("Scroll", rect((0, 0), (1, 1), TOP, (0, -140), (-40, -170)), [], [
    node("View", rect((0, 0), (1, 1)), [
        img(color="#00000033", raycast=True), {"type": "RectMask", "props": {}},
        {"type": "ScrollRect", "props": {"horizontal": False, "content": SCROLL + "View/Cards"}}], [cards]),
])

popup = node("PrivilegeCardPopup", rect((0, 0), (1, 1)), [
    {"type": "PrivilegeCardPopup", "props": {
        "scrollRect": SCROLL + "View",
        "basePrivilegeCardElements": [CARDS + "CardFree", CARDS + "CardPremium", CARDS + "CardMonthly"],
        "buttonClose": "Content/btn_close", "buttonHide": "btn_hide"}},
], [
    node("btn_hide", rect((0, 0), (1, 1)), [img(color="#000000A0", raycast=True), BUTTON]),
    node("Content", rect(CENTRE, CENTRE, CENTRE, (0, 0), (1000, 1960)), [img(color="#2B2740FF", raycast=True)], [
        node("Title", rect((0, 1), (1, 1), TOP, (0, -20), (-260, 100)), [text("Privilege Cards", 60, color=GOLD)]),
        scroll,
        node("btn_close", rect((1, 1), (1, 1), (1, 1), (-24, -24), (96, 96)), [
            img(color="#9A8A7AFF", raycast=True), BUTTON], [
            node("Label", rect((0, 0), (1, 1)), [text("X", 48)])]),
    ]),
])
write("assets/layouts/popups/privilege_card_popup.json", popup)

# ---- The purchase motion: the card in the middle of the screen, the glow behind, the light line
# through it and the burst; the dim and the whole screen close it.
motion = node("PrivilegeCardPurchaseMotionPopup", rect((0, 0), (1, 1)), [
    {"type": "PrivilegeCardPurchaseMotionPopup", "props": {
        "rectCard": "Card", "imageIconCard": "Card/Icon", "uiEffectCard": "Card/Icon", "imageGlow": "Glow",
        "imageLine": "Line", "particleExplosion": "Burst", "btnClose": "btn_close"}},
], [
    node("btn_close", rect((0, 0), (1, 1)), [img(color="#000000C0", raycast=True), BUTTON]),
    node("Glow", rect(CENTRE, CENTRE, CENTRE, (0, 0), (900, 900)), [img("level_up_glow")]),
    node("Line", rect(CENTRE, CENTRE, CENTRE, (0, 0), (40, 1000)), [img(color="#FFFFFFFF")]),
    node("Card", rect(CENTRE, CENTRE, CENTRE, (0, 0), (400, 540)), [], [
        node("Icon", rect((0, 0), (1, 1)), [img("icon_shop_pc02_front"), effect()])]),
    node("Burst", rect(CENTRE, CENTRE, CENTRE, (0, 0), (10, 10)), [
        {"type": "ParticleSystem", "props": {
            "duration": 0.5, "looping": False, "startLifetime": 0.9, "startSpeed": 700, "startSize": 30,
            "startColor": "#FFE9A8FF", "rate": 0, "bursts": [{"time": 0, "count": 60}],
            "shape": {"type": "Circle", "radius": 60}, "sprites": ["fx_spark"]}},
        {"type": "UIParticle"}], active=False),
])
write("assets/layouts/popups/privilege_card_purchase_motion.json", motion)
