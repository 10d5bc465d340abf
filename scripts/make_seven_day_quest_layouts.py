# Writes the fifteen-day event popup's layout at the reference 1080 x 2160:
# assets/layouts/popups/seven_day_quest_popup.json (the header, the two tabs, the day strip of 15
# buttons, the mission list with its cell template, the reward track with its cell template, the
# fixed last row and the points column, claim all and the premium purchase).
# Run from the repository root after changing it. References are whole paths from the layout's root.
import json
import os

from layout_nodes import img, node, rect
from layout_nodes import text as plain_text

BUTTON = {"type": "Button", "props": {}}
CENTRE = (0.5, 0.5)
TOP = (0.5, 1)
CARD = "#45406AFF"
DAYS = 15
ECONOMY = "layouts/economy_element"


def text(t, size, align="MiddleCenter", color="#FFFCDCFF", **extra):
    return plain_text(t, size, align, color, raycastTarget=False, **extra)


def write(path, layout):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(layout, f, indent=1, ensure_ascii=False)
        f.write("\n")


def effect():
    return {"type": "UIEffect", "props": {}}


def economy(name, pos, scale):
    return {"name": name, "layout": ECONOMY, "overrides": {"rect": {
        "anchorMin": [0, 0.5], "anchorMax": [0, 0.5], "pivot": [0.5, 0.5], "pos": list(pos), "size": [200, 200],
        "scale": [scale, scale, 1]}}}


def general_button(at, name, pos, size, label, colour, label_name="Title"):
    path = at + name
    return node(name, rect(CENTRE, CENTRE, CENTRE, pos, size), [
        img(color=colour, raycast=True), effect(), BUTTON,
        {"type": "ButtonGeneral", "props": {"btn": path, "textTitle": path + "/" + label_name, "btnImage": path,
                                            "outlineActive": "NotoSans-Bold - Style_01",
                                            "outlineInactive": "NotoSans-Bold - Style_09"}}], [
        node(label_name, rect((0, 0), (1, 1)), [text(label, 40, material="NotoSans-Bold - Style_01")])])


def plain_button(name, r, label, colour, size=40):
    return node(name, r, [img(color=colour, raycast=True), BUTTON], [
        node("Label", rect((0, 0), (1, 1)), [text(label, size)])])


C = "Content/"

# ---- Header: title, info and close, the event XP and the time left.
header = [
    node("Title", rect((0, 1), (1, 1), TOP, (0, -30), (-260, 90)), [text("15-Day Quest", 58)]),
    plain_button("btn_info", rect((0, 1), (0, 1), (0, 1), (24, -24), (96, 96)), "i", "#3A7BD5FF", 52),
    plain_button("btn_close", rect((1, 1), (1, 1), (1, 1), (-24, -24), (96, 96)), "X", "#9A8A7AFF"),
    node("Xp", rect((0, 1), (0, 1), (0, 1), (40, -140), (420, 80)), [img(color=CARD)], [
        node("Label", rect((0, 0), (0, 1), (0, 0.5), (20, 0), (120, 0)), [text("XP", 40, "MiddleLeft", "#F2C14EFF")]),
        node("Value", rect((0, 0), (1, 1), (0, 0.5), (130, 0), (-150, 0)), [text("0", 44, "MiddleLeft")]),
    ]),
    node("Timer", rect((1, 1), (1, 1), (1, 1), (-40, -140), (480, 80)), [
        text("", 34, "MiddleRight", "#C8CCD8FF"), {"type": "TimerCountdown", "props": {"timeFormat": 30}}]),
]


# ---- Tabs: element 0 Rewards (right), element 1 Missions (left); the marker slides under them.
def tab(name, x, label):
    path = C + "Tabs/" + name
    return node(name, rect(CENTRE, CENTRE, CENTRE, (x, 0), (440, 110)), [
        img(color="#2B2740FF", raycast=True), {"type": "Toggle", "props": {"group": C + "Tabs"}},
        {"type": "SevenQuestToggle", "props": {
            "toggle": path, "textTitle": path + "/Title", "imageSelection": path + "/Selection",
            "objectNoti": path + "/Noti", "textOnColor": "#FFFCDCFF", "textOffColor": "#9AA0B0FF"}},
    ], [
        node("Selection", rect((0, 0), (1, 1)), [img("bg_main_menu_tab_selected")]),
        node("Title", rect((0, 0), (1, 1)), [text(label, 44, material="NotoSans-Bold - Style_14")]),
        node("Noti", rect((1, 1), (1, 1), CENTRE, (-24, -20), (40, 40)), [img("icon_red_dot")], active=False),
    ])


tabs = node("Tabs", rect((0, 1), (1, 1), TOP, (0, -240), (-40, 130)), [
    {"type": "ToggleGroup", "props": {"allowSwitchOff": False}},
    {"type": "ContainerToggles", "props": {
        "toggles": [C + "Tabs/tab_Rewards", C + "Tabs/tab_Missions"], "rectSelection": C + "Tabs/Marker"}},
], [
    tab("tab_Rewards", 225, "Rewards"),
    tab("tab_Missions", -225, "Missions"),
    node("Marker", rect(CENTRE, CENTRE, CENTRE, (-225, -62), (400, 10)), [img(color="#F2C14EFF")]),
])

# ---- The day strip: one button per day of the event, 134 wide, the chosen one 172.
DS = C + "Days/"


def day(i):
    path = DS + "Content/Day" + str(i)
    return node("Day" + str(i), rect((0, 0.5), (0, 0.5), CENTRE, (0, 0), (134, 140)), [
        {"type": "LayoutElement", "props": {"minWidth": 134, "minHeight": 140}},
        img(color="#3B3552FF", raycast=True), effect(), BUTTON,
        {"type": "DayElement", "props": {
            "layoutElement": path, "selectionObject": path + "/Selection", "notiObject": path + "/Noti",
            "bgUiEffect": path, "iconLockUiEffect": path + "/Lock", "texts": [path + "/Label", path + "/Number"],
            "btnOnClick": path}},
    ], [
        node("Selection", rect((0, 0), (1, 1)), [img(color="#F2C14E66")], active=False),
        node("Label", rect((0, 1), (1, 1), TOP, (0, -14), (0, 40)), [text("Day", 28, color="#C8CCD8FF")]),
        node("Number", rect((0, 0), (1, 1), CENTRE, (0, -14), (0, -60)), [text(str(i + 1), 52)]),
        node("Lock", rect((1, 0), (1, 0), CENTRE, (-26, 26), (44, 44)), [img("icon_padlock"), effect()]),
        node("Noti", rect((1, 1), (1, 1), CENTRE, (-18, -18), (36, 36)), [img("icon_red_dot")], active=False),
    ])


days = node("Days", rect((0, 1), (1, 1), TOP, (0, -390), (-40, 160)), [
    img(color="#00000033"), {"type": "RectMask", "props": {}},
    {"type": "ScrollRect", "props": {"vertical": False, "content": DS + "Content"}},
    {"type": "ContainerDays", "props": {"days": [DS + "Content/Day" + str(i) for i in range(DAYS)]}},
], [
    node("Content", rect((0, 0), (0, 1), (0, 0.5), (0, 0), (0, 0)), [
        {"type": "HorizontalLayoutGroup", "props": {
            "padding": [10, 10, 10, 10], "spacing": 10, "childAlignment": "MiddleLeft",
            "childControlWidth": True, "childControlHeight": False,
            "childForceExpandWidth": False, "childForceExpandHeight": False}},
        {"type": "ContentSizeFitter", "props": {"horizontalFit": "PreferredSize"}},
    ], [day(i) for i in range(DAYS)]),
])

# ---- The mission list and its cell: the text with the count, the event XP, the bar, three
# rewards, the claim area (claim button, claimed mark), the lock mark and the hidden go-to button.
MS = C + "Missions/"
M = MS + "Templates/Mission/"
B = M + "Body/"
mission = node("Mission", rect((0, 1), (1, 1), TOP, (0, 0), (0, 285)), [
    {"type": "MissionElement", "props": {
        "rectContent": M + "Body", "alphaContent": M + "Body", "uiEffect": M + "Body",
        "claimObject": B + "Claim", "lockedObject": B + "Locked", "claimedObject": B + "Claim/Claimed",
        "rectProgressContainer": B + "Progress", "rectProgressFill": B + "Progress/Fill",
        "textTitle": B + "Title", "textPoint": B + "Point/Value",
        "economies": [B + "Rewards/Economy0", B + "Rewards/Economy1", B + "Rewards/Economy2"],
        "btnClaim": B + "Claim/btn_claim", "btnGoto": B + "btn_goto"}},
], [
    node("Body", rect((0, 0), (1, 1), CENTRE, (0, 0), (-20, -20)), [
        {"type": "CanvasGroup", "props": {}}, img(color=CARD), effect()], [
        node("Title", rect((0, 1), (1, 1), (0, 1), (24, -16), (-300, 60)), [
            text("", 34, "MiddleLeft", richText=True, parseEscapes=True)]),
        node("Progress", rect((0, 1), (1, 1), (0, 1), (24, -86), (-300, 24)), [img(color="#1E1B2EFF")], [
            node("Fill", rect((0, 0), (0, 1), (0, 0.5), (0, 0), (0, 0)), [img(color="#9CE357FF")])]),
        node("Point", rect((1, 1), (1, 1), (1, 1), (-24, -16), (240, 60)), [], [
            node("Label", rect((0, 0), (0, 1), (0, 0.5), (0, 0), (90, 0)), [text("XP", 32, "MiddleLeft", "#F2C14EFF")]),
            node("Value", rect((0, 0), (1, 1), (0, 0.5), (90, 0), (-90, 0)), [text("0", 40, "MiddleLeft")]),
        ]),
        node("Rewards", rect((0, 0), (1, 0), (0, 0), (24, 14), (-300, 140)), [], [
            economy("Economy0", (70, 0), 0.65), economy("Economy1", (220, 0), 0.65),
            economy("Economy2", (370, 0), 0.65)]),
        node("Claim", rect((1, 0), (1, 0), (1, 0), (-24, 24), (240, 130)), [], [
            plain_button("btn_claim", rect((0, 0), (1, 1)), "Claim", "#3E9E55FF"),
            node("Claimed", rect((0, 0), (1, 1)), [img(color="#2B2740FF")], [
                node("Label", rect((0, 0), (1, 1)), [text("Claimed", 36, color="#9CE357FF")])]),
        ]),
        node("Locked", rect((1, 0), (1, 0), (1, 0), (-110, 50), (80, 80)), [img("icon_padlock")]),
        plain_button("btn_goto", rect((1, 0), (1, 0), (1, 0), (-24, 24), (240, 130)), "Go", "#3A7BD5FF"),
    ]),
])

missions = node("Missions", rect((0, 0), (1, 1), TOP, (0, -570), (-40, -830)), [
    img(color="#00000033"), {"type": "RectMask", "props": {}},
    {"type": "ScrollRect", "props": {"horizontal": False, "content": MS + "List/Content"}},
    {"type": "VirtualList", "props": {"scrollRect": MS}},
    {"type": "ContainerMissions", "props": {"scroller": MS, "cellTemplate": MS + "Templates/Mission"}},
], [
    node("List", rect((0, 0), (1, 1)), [], [node("Content", rect((0, 1), (1, 1), TOP, (0, 0), (0, 0)))]),
    node("Templates", rect((0, 0), (1, 1)), [], [mission], active=False),
])

# ---- The reward track: the points column on the left (moving with the list), the standard
# reward, then the premium rewards with their locks; the last milestone in its own row below.
RS = C + "Rewards/"
L = RS + "Track/"
COLUMN_X = 90
STANDARD_X = 330
PREMIUM_X = (610, 800)


def reward_row(name, at):
    p = at + name + "/"
    return node(name, rect((0, 1), (1, 1), TOP, (0, 0), (0, 224)), [
        {"type": "RewardElement", "props": {"standardElement": p + "Standard", "premiumElement": p + "Premium"}},
    ], [
        node("Standard", rect((0, 0), (0, 1), (0, 0.5), (200, 0), (260, -16)), [
            img(color=CARD), {"type": "StandardElement", "props": {"economyElement": p + "Standard/Economy"}}], [
            economy("Economy", (130, 0), 0.85)]),
        node("Premium", rect((0, 0), (0, 1), (0, 0.5), (480, 0), (440, -16)), [
            img(color="#5A3F6AFF"),
            {"type": "PremiumElement", "props": {
                "economies": [p + "Premium/Economy0", p + "Premium/Economy1"],
                "lockObjects": [p + "Premium/Lock0", p + "Premium/Lock1"]}}], [
            economy("Economy0", (PREMIUM_X[0] - 480, 0), 0.85),
            economy("Economy1", (PREMIUM_X[1] - 480, 0), 0.85),
            node("Lock0", rect((0, 0.5), (0, 0.5), CENTRE, (PREMIUM_X[0] - 480 + 60, -60), (56, 56)), [img("icon_padlock")]),
            node("Lock1", rect((0, 0.5), (0, 0.5), CENTRE, (PREMIUM_X[1] - 480 + 60, -60), (56, 56)), [img("icon_padlock")]),
        ]),
    ])


point = node("Point", rect(TOP, TOP, TOP, (0, 0), (150, 224)), [
    {"type": "PointElement", "props": {"textValue": L + "Templates/Point/Value", "claimedXpObject": L + "Templates/Point/Reached"}},
], [
    node("Dot", rect(CENTRE, CENTRE, CENTRE, (0, 0), (110, 110)), [img(color="#2B2740FF")]),
    node("Reached", rect(CENTRE, CENTRE, CENTRE, (0, 0), (110, 110)), [img(color="#F2C14EFF")], active=False),
    node("Value", rect(CENTRE, CENTRE, CENTRE, (0, 0), (150, 80)), [text("0", 40)]),
])

last_row = reward_row("Reward", RS + "Last/")
last_row["rect"] = rect((0, 0), (1, 0), (0.5, 0), (0, 0), (0, 224))

rewards = node("Rewards", rect((0, 0), (1, 1), TOP, (0, -390), (-40, -650)), [
    {"type": "ContainerRewards", "props": {
        "scroller": L, "cellTemplate": L + "Templates/Reward", "lastReward": RS + "Last/Reward",
        "iconLockPremium": RS + "Heads/Lock", "points": L + "Column"}},
], [
    node("Heads", rect((0, 1), (1, 1), TOP, (0, 0), (0, 70)), [img(color="#00000055")], [
        node("Xp", rect((0, 0), (0, 1), (0.5, 0.5), (COLUMN_X, 0), (180, 0)), [text("XP", 36, color="#F2C14EFF")]),
        node("Free", rect((0, 0), (0, 1), (0.5, 0.5), (STANDARD_X, 0), (260, 0)), [text("Free", 36)]),
        node("Premium", rect((0, 0), (0, 1), (0.5, 0.5), (700, 0), (300, 0)), [text("Premium", 36, color="#E8A23CFF")]),
        node("Lock", rect((0, 0.5), (0, 0.5), CENTRE, (880, 0), (56, 56)), [img("icon_padlock")]),
    ]),
    node("Track", rect((0, 0), (1, 1), TOP, (0, -80), (0, -340)), [
        img(color="#00000033"), {"type": "RectMask", "props": {}},
        {"type": "ScrollRect", "props": {"horizontal": False, "content": L + "List/Content"}},
        {"type": "VirtualList", "props": {"scrollRect": L, "paddingTop": 20, "paddingBottom": 20, "spacing": 16}},
    ], [
        node("Column", rect((0, 1), (0, 1), TOP, (COLUMN_X, 0), (150, 0)), [
            {"type": "ContainerPoints", "props": {
                "pointTemplate": L + "Templates/Point", "rectContainerFill": L + "Column/Fill",
                "rectFill": L + "Column/Fill/Bar", "textTargetPoint": RS + "Last/Target"}}], [
            node("Fill", rect(TOP, TOP, TOP, (0, 0), (150, 0)), [], [
                node("Track", rect((0.5, 0), (0.5, 1), TOP, (0, 0), (36, 0)), [img(color="#1E1B2EFF")]),
                node("Bar", rect(TOP, TOP, TOP, (0, 0), (36, 0)), [img(color="#9CE357FF")]),
            ]),
        ]),
        node("List", rect((0, 0), (1, 1)), [], [node("Content", rect((0, 1), (1, 1), TOP, (0, 0), (0, 0)))]),
        node("Templates", rect((0, 0), (1, 1)), [], [reward_row("Reward", L + "Templates/"), point], active=False),
    ]),
    node("Last", rect((0, 0), (1, 0), (0.5, 0), (0, 20), (0, 300)), [img(color="#00000055")], [
        node("Target", rect((0, 1), (0, 1), (0.5, 1), (COLUMN_X, -6), (180, 60)), [text("0", 40, color="#F2C14EFF")]),
        node("Mark", rect((0, 0), (0, 0), CENTRE, (COLUMN_X, 112), (110, 110)), [img(color="#F2C14E66")]),
        last_row,
    ]),
], active=False)

# ---- Bottom: claim all on the left, mirrored by the premium purchase with its price.
buttons = node("Buttons", rect((0, 0), (1, 0), (0.5, 0), (0, 60), (0, 150)), [], [
    general_button(C + "Buttons/", "btn_claim_all", (-230, 0), (400, 130), "Claim all", "#3A7BD5FF"),
    general_button(C + "Buttons/", "btn_premium", (230, 0), (400, 130), "", "#E8A23CFF", "Price"),
])
buttons["children"][1]["children"].append(
    node("Caption", rect((0, 1), (1, 1), (0.5, 0), (0, 4), (0, 44)), [text("Unlock premium", 30, color="#E8A23CFF")]))

popup = node("SevenDayQuestPopup", rect((0, 0), (1, 1)), [
    {"type": "CanvasGroup", "props": {"alpha": 0, "interactable": False}},
    {"type": "SevenDayQuestPopup", "props": {
        "popupTweening": "", "containerToggles": C + "Tabs", "containerMissions": C + "Missions",
        "containerRewards": C + "Rewards", "containerDays": C + "Days", "textCurrentXp": C + "Xp/Value",
        "timerCountdown": C + "Timer", "btnInfo": C + "btn_info", "btnHide": C + "btn_close",
        "btnClaimAll": C + "Buttons/btn_claim_all", "btnPurchasePremium": C + "Buttons/btn_premium",
        "textPurchasePremium": C + "Buttons/btn_premium/Price"}},
    {"type": "PopupTweening", "props": {
        "alphaGroup": "", "rectContent": "Content",
        "showStyle": {"type": "Scale", "initValue": [0.8, 0.8], "targetValue": [1, 1], "duration": 0.2, "easeType": "OutBack"},
        "hideStyle": {"type": "Scale", "targetValue": [0.85, 0.85], "duration": 0.15, "easeType": "InQuad"}}},
], [
    node("Dim", rect((0, 0), (1, 1)), [img(color="#000000A0", raycast=True)]),
    node("Content", rect(CENTRE, CENTRE, CENTRE, (0, 0), (1000, 1960)), [img("bg_seven_day_panel", raycast=True)],
         header + [tabs, days, missions, rewards, buttons]),
])
write("assets/layouts/popups/seven_day_quest_popup.json", popup)
