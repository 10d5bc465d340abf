# Writes the mailbox's layouts at the reference 1080 x 2160: assets/layouts/popups/mail_popup.json
# (the list with its row template), assets/layouts/popups/mail_info_popup.json (one mail in full),
# and the detail's reward cells (assets/layouts/mail_reward_element.json and
# mail_reward_collection.json, the economy element's and row's layouts with the mail's tick).
# Run from the repository root after changing it. References are whole paths from the layout's root.
import json
import os

from layout_nodes import img, node, rect
from layout_nodes import text as plain_text

BUTTON = {"type": "Button", "props": {}}
CENTRE = (0.5, 0.5)
CARD = "#45406AFF"


def text(t, size, align="MiddleCenter", color="#FFFCDCFF", **extra):
    # Mail texts never take taps.
    return plain_text(t, size, align, color, raycastTarget=False, **extra)


def write(path, layout):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(layout, f, indent=1, ensure_ascii=False)
        f.write("\n")


def general_button(at, name, pos, label, colour):
    path = at + name
    return node(name, rect(CENTRE, CENTRE, CENTRE, pos, (380, 110)), [
        img(color=colour, raycast=True), {"type": "UIEffect", "props": {}}, BUTTON,
        {"type": "ButtonGeneral", "props": {"btn": path, "textTitle": path + "/Title", "btnImage": path,
                                            "outlineActive": "NotoSans-Bold - Style_01",
                                            "outlineInactive": "NotoSans-Bold - Style_09"}}], [
        node("Title", rect((0, 0), (1, 1)), [text(label, 40, material="NotoSans-Bold - Style_01")])])


def plain_button(name, r, label, colour):
    return node(name, r, [img(color=colour, raycast=True), BUTTON], [
        node("Label", rect((0, 0), (1, 1)), [text(label, 36)])])


def tweening():
    return {"type": "PopupTweening", "props": {
        "alphaGroup": "", "rectContent": "Content",
        "showStyle": {"type": "Scale", "initValue": [0.8, 0.8], "targetValue": [1, 1], "duration": 0.2, "easeType": "OutBack"},
        "hideStyle": {"type": "Scale", "targetValue": [0.85, 0.85], "duration": 0.15, "easeType": "InQuad"}}}


# ---- The list: a panel with the title and close, the scrolling rows, the empty marker and the two
# buttons below. A row: the read marker and red dot on the left, title and expiry, then either the
# description or the reward icons (0.6 scale, middle-left anchored, placed by the row).
C = "Content/"
R = C + "Templates/Row/"
B = R + "Body/"
row = node("Row", rect((0, 1), (1, 1), (0.5, 1), (0, 0), (0, 275)), [
    {"type": "MailElement", "props": {
        "contentRect": R + "Body", "canvasGroup": R + "Body", "lockElement": R + "Body",
        "textTitle": B + "Title", "textDescription": B + "Description", "textTimer": B + "Timer",
        "economyTemplate": B + "Economies/Templates/Economy", "rectEconomies": B + "Economies",
        "rectUnread": B + "Unread", "rectRead": B + "Read", "rectNoti": B + "Noti", "button": R + "Body"}},
], [
    node("Body", rect((0, 0), (1, 1), CENTRE, (0, 0), (-40, -24)), [
        {"type": "CanvasGroup", "props": {}}, img("bg_mail_row", raycast=True), {"type": "UIEffect", "props": {}},
        BUTTON,
        {"type": "BaseLockElement", "props": {"toneEffect": R + "Body", "grayScale": 1, "colorIntensity": 0.45,
                                              "lockObjects": [], "unlockObjects": []}},
    ], [
        node("Unread", rect((0, 1), (0, 1), CENTRE, (80, -70), (104, 104)), [img("icon_mail_unread")]),
        node("Read", rect((0, 1), (0, 1), CENTRE, (80, -70), (104, 104)), [img("icon_mail_read")], active=False),
        node("Noti", rect((0, 1), (0, 1), CENTRE, (124, -26), (40, 40)), [img("icon_red_dot")]),
        node("Title", rect((0, 1), (1, 1), (0, 1), (160, -22), (-420, 60)), [text("", 40, "MiddleLeft")]),
        node("Timer", rect((1, 1), (1, 1), (1, 1), (-24, -26), (240, 50)), [text("", 28, "MiddleRight", "#C8CCD8FF")]),
        node("Description", rect((0, 0), (1, 1), (0, 1), (160, -90), (-190, -110)),
             [text("", 30, "UpperLeft", "#C8CCD8FF", overflow="Truncate")]),
        node("Economies", rect((0, 0), (1, 0), (0, 0.5), (150, 80), (-170, 130)), [], [
            node("Templates", rect((0, 0), (1, 1)), [], [
                {"name": "Economy", "layout": "layouts/economy_element"}], active=False)]),
    ]),
])

mail_popup = node("MailPopup", rect((0, 0), (1, 1)), [
    {"type": "CanvasGroup", "props": {"alpha": 0, "interactable": False}},
    {"type": "MailPopup", "props": {
        "popupTweening": "", "goEmpty": C + "Empty", "containerMailElement": C + "List",
        "buttonDeleteAll": C + "Buttons/btn_delete_all", "buttonClaimAll": C + "Buttons/btn_claim_all",
        "buttonBack": C + "btn_back", "buttonHide": "btn_hide"}},
    tweening(),
], [
    node("btn_hide", rect((0, 0), (1, 1)), [img(color="#000000A0", raycast=True), BUTTON]),
    node("Content", rect(CENTRE, CENTRE, CENTRE, (0, 0), (980, 1720)), [img("bg_mail_panel", raycast=True)], [
        node("Title", rect((0, 1), (1, 1), (0.5, 1), (0, -30), (-200, 90)), [text("Mail", 56)]),
        plain_button("btn_back", rect((1, 1), (1, 1), (1, 1), (-24, -24), (96, 96)), "X", "#9A8A7AFF"),
        node("List", rect((0, 0), (1, 1), (0.5, 1), (0, -150), (-40, -380)), [
            img(color="#00000033"), {"type": "RectMask", "props": {}},
            {"type": "ScrollRect", "props": {"horizontal": False, "content": C + "List/Content"}},
            {"type": "VirtualList", "props": {"scrollRect": C + "List"}},
            {"type": "ContainerMailElement", "props": {"cellTemplate": C + "Templates/Row", "scroller": C + "List"}},
        ], [node("Content", rect((0, 1), (1, 1), (0.5, 1), (0, 0), (0, 0)))]),
        node("Empty", rect(CENTRE, CENTRE, CENTRE, (0, 60), (700, 200)), [], [
            node("Icon", rect((0.5, 1), (0.5, 1), (0.5, 1), (0, 0), (120, 120)), [img("icon_mail_read")]),
            node("Label", rect((0, 0), (1, 0), (0.5, 0), (0, 0), (0, 70)), [text("No mail yet", 40, color="#C8CCD8FF")]),
        ], active=False),
        node("Buttons", rect((0, 0), (1, 0), (0.5, 0), (0, 40), (0, 150)), [], [
            general_button(C + "Buttons/", "btn_delete_all", (-220, 0), "Delete all", "#9A8A7AFF"),
            general_button(C + "Buttons/", "btn_claim_all", (220, 0), "Claim all", "#3A7BD5FF"),
        ]),
        node("Templates", rect((0, 0), (1, 1)), [], [row], active=False),
    ]),
])
write("assets/layouts/popups/mail_popup.json", mail_popup)

# ---- The reward cells: the economy element and its row, with the element reading the mail's tick.
with open("assets/layouts/economy_element.json") as f:
    element = json.load(f)
element["name"] = "MailRewardElement"
for c in element["components"]:
    if c["type"] == "EconomyElement":
        c["type"] = "MailRewardElement"
write("assets/layouts/mail_reward_element.json", element)
with open("assets/layouts/economy_collection.json") as f:
    collection = json.load(f)
collection["name"] = "MailRewardCollection"
for child in collection["children"]:
    child["layout"] = "layouts/mail_reward_element"
write("assets/layouts/mail_reward_collection.json", collection)

# ---- The detail: title and sender, when it was sent and expires, the text in a scroll view 516
# high, the rewards below it (their area's height is what the text gains without rewards), then
# claim or close.
I = "Content/"
D = I + "Description/"
RW = I + "Rewards/"
info = node("MailInfoPopup", rect((0, 0), (1, 1)), [
    {"type": "CanvasGroup", "props": {"alpha": 0, "interactable": False}},
    {"type": "MailInfoPopup", "props": {
        "popupTweening": "", "textTitle": I + "Title", "textSender": I + "Sender", "textTimer": I + "Sent",
        "textExpire": I + "Expire", "scrollRectDescription": I + "Description", "textDescription": D + "Text",
        "containerRewards": I + "Rewards", "containerMailReward": RW + "Grid",
        "buttonClaimAll": I + "btn_claim", "buttonClose": I + "btn_close", "buttonHide": "btn_hide"}},
    tweening(),
], [
    node("btn_hide", rect((0, 0), (1, 1)), [img(color="#000000A0", raycast=True), BUTTON]),
    node("Content", rect(CENTRE, CENTRE, CENTRE, (0, 0), (980, 1560)), [img("bg_mail_panel", raycast=True)], [
        node("Title", rect((0, 1), (1, 1), (0.5, 1), (0, -40), (-80, 80)), [text("", 52)]),
        node("Sender", rect((0, 1), (1, 1), (0, 1), (40, -140), (-80, 50)), [text("", 34, "MiddleLeft", "#C8CCD8FF")]),
        node("Sent", rect((0, 1), (1, 1), (0, 1), (40, -200), (-80, 44)), [text("", 30, "MiddleLeft", "#C8CCD8FF")]),
        node("Expire", rect((0, 1), (1, 1), (1, 1), (-40, -200), (-80, 44)), [text("", 30, "MiddleRight", "#E8A23CFF")]),
        node("Description", rect((0, 1), (1, 1), (0.5, 1), (0, -270), (-80, 516)), [
            img(color=CARD), {"type": "RectMask", "props": {}},
            {"type": "ScrollRect", "props": {"horizontal": False, "content": D + "Text"}},
        ], [node("Text", rect((0, 1), (1, 1), (0.5, 1), (0, -16), (-40, 0)), [
            text("", 34, "UpperLeft"), {"type": "ContentSizeFitter", "props": {"verticalFit": "PreferredSize"}}])]),
        node("Rewards", rect((0, 1), (1, 1), (0.5, 1), (0, -806), (-80, 500)), [img(color="#00000033")], [
            node("Label", rect((0, 1), (1, 1), (0.5, 1), (0, -10), (0, 50)), [text("Rewards", 34)]),
            node("Grid", rect((0, 0), (1, 1), (0.5, 1), (0, -70), (0, -80)), [
                {"type": "ContainerMailReward", "props": {
                    "scroller": RW + "Grid/List", "cellPrefab": RW + "Grid/Templates/Row", "isSetupDynamicElement": False,
                    "cellPerRow": 4, "cellSize": 200, "elementScale": 1, "elementSpacing": 24}},
            ], [
                node("List", rect((0, 0), (1, 1)), [
                    {"type": "RectMask", "props": {}},
                    {"type": "ScrollRect", "props": {"horizontal": False, "inertia": False, "content": RW + "Grid/List/Content"}},
                    {"type": "VirtualList", "props": {"scrollRect": RW + "Grid/List"}},
                ], [node("Content", rect((0, 1), (1, 1), (0.5, 1), (0, 0), (0, 0)))]),
                node("Templates", rect((0, 0), (1, 1)), [], [
                    {"name": "Row", "layout": "layouts/mail_reward_collection"}], active=False),
            ]),
        ]),
        plain_button("btn_claim", rect((0.5, 0), (0.5, 0), (0.5, 0), (0, 50), (420, 120)), "Claim", "#3A7BD5FF"),
        plain_button("btn_close", rect((0.5, 0), (0.5, 0), (0.5, 0), (0, 50), (420, 120)), "Close", "#9A8A7AFF"),
    ]),
])
write("assets/layouts/popups/mail_info_popup.json", info)
