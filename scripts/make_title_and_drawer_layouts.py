# Writes assets/layouts/views/authentication.json (the title view) and assets/layouts/popups/drawer.json
# (the home's side drawer), at the reference 1080 x 2160. Run from the repository root after changing it.
# References are whole paths from the layout's root.
import json
import os

from layout_nodes import img, node, rect
from layout_nodes import text as plain_text


def text(t, size, align="MiddleCenter", color="#FFFCDCFF"):
    # The title and drawer texts never take taps.
    return plain_text(t, size, align, color, raycastTarget=False)


BUTTON = {"type": "Button", "props": {}}
CENTRE = (0.5, 0.5)

def write(path, layout):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(layout, f, indent=1, ensure_ascii=False)
        f.write("\n")

# ---- The title view: the logo in the middle, sign-in and play below it, settings and report in
# the top corners. The layout shows both sign-in and play.
def corner(name, sprite, x, title):
    anchor = (0, 1) if x > 0 else (1, 1)
    return node(name, rect(anchor, anchor, CENTRE, (x, -120), (144, 144)), [img(sprite, raycast=True), BUTTON], [
        node("Label", rect((0, 0), (1, 0), (0.5, 1), (0, -4), (60, 40)), [text(title, 26)])])

B = "Buttons/"
title = node("AuthenticationsView", rect((0, 0), (1, 1)), [
    {"type": "CanvasGroup", "props": {"alpha": 1}},
    {"type": "AuthenticationsView", "props": {
        "canvasGroup": "", "btnSignIn": B + "btn_sign_in", "btnEnterGame": B + "btn_enter_game",
        "btnSetting": B + "btn_setting", "btnBugReport": B + "btn_bug_report"}},
], [
    node("Background", rect((0, 0), (1, 1)), [img("bg_chapter_0", raycast=True)]),
    node("Logo", rect(CENTRE, CENTRE, CENTRE, (0, 420), (420, 420)), [img("icon_title_logo")]),
    node("Title", rect(CENTRE, CENTRE, CENTRE, (0, 120), (900, 140)), [text("CLAW RUN", 110, color="#FFD24AFF")]),
    node("Subtitle", rect(CENTRE, CENTRE, CENTRE, (0, 20), (900, 60)), [text("Grab your gear. Survive the arcade.", 36, color="#C8CCD8FF")]),
    node("Buttons", rect((0, 0), (1, 1)), [], [
        node("btn_sign_in", rect((0.5, 0), (0.5, 0), CENTRE, (0, 640), (520, 162)), [img("btn_title_sign_in", raycast=True), BUTTON]),
        node("btn_enter_game", rect((0.5, 0), (0.5, 0), CENTRE, (0, 440), (520, 162)), [img("btn_title_enter_game", raycast=True), BUTTON]),
        corner("btn_setting", "icon_title_setting", -96, "Settings"),
        corner("btn_bug_report", "icon_title_bug_report", 96, "Report"),
    ]),
])
write("assets/layouts/views/authentication.json", title)

# ---- The drawer: a panel 760 wide sliding in from the left over a dimmed backdrop, which closes it
# when tapped. The player block and the UID on top, then the six options.
C = "Content/"
O = C + "Options/"
OPTIONS = [("btn_mail", "icon_drawer_mail", "Mail", True), ("btn_mission", "icon_drawer_mission", "Missions", False),
           ("btn_storage", "icon_drawer_storage", "Storage", True),
           ("btn_daily_reward", "icon_drawer_daily_reward", "Daily Reward", False),
           ("btn_tutorial", "icon_drawer_tutorial", "Tutorial", False), ("btn_setting", "icon_drawer_setting", "Settings", False)]

def option(i, name, sprite, label, with_dot):
    at = O + name
    children = [
        node("Icon", rect((0, 0.5), (0, 0.5), CENTRE, (90, 0), (120, 120)), [img(sprite), {"type": "UIEffect", "props": {"toneIntensity": 1}}]),
        node("Title", rect((0, 0), (1, 1), (0, 0.5), (180, 0), (-200, 0)), [text(label, 44, "MiddleLeft")]),
        node("Lock", rect((1, 0.5), (1, 0.5), CENTRE, (-70, 0), (72, 72)), [img("icon_padlock")], active=False),
    ]
    if with_dot:
        children.append(node("Noti", rect((0, 1), (0, 1), CENTRE, (140, -20), (40, 40)), [img("icon_red_dot")], active=False))
    return node(name, rect((0, 1), (1, 1), (0.5, 1), (0, -170 * i), (0, 150)), [
        img(color="#45406AFF", raycast=True), BUTTON,
        {"type": "DrawerOptionElement", "props": {"textTitle": at + "/Title", "imageIcon": at + "/Icon",
                                                  "imageLocked": at + "/Lock", "btnOnClick": at,
                                                  "uiEffect": at + "/Icon"}}], children)

P = C + "Player/"
player = node("Player", rect((0, 1), (1, 1), (0, 1), (40, -60), (-80, 172)), [
    {"type": "PlayerInfoElement", "props": {"textPlayerName": P + "Name", "textPlayerLevel": P + "Picture/Level",
                                            "sliderPlayerLevel": P + "Bar"}},
], [
    node("Picture", rect((0, 1), (0, 1), (0, 1), (0, 0), (130, 130)), [img("icon_avatar_N_1")], [
        node("Level", rect((0.5, 0), (0.5, 0), (0.5, 1), (0, -2), (130, 40)), [text("Lv.1", 30)])]),
    node("Name", rect((0, 1), (1, 1), (0, 1), (150, -10), (-250, 56)), [text("", 40, "MiddleLeft")]),
    node("btn_change_name", rect((1, 1), (1, 1), (1, 1), (0, 0), (88, 88)), [img(color="#E0A526FF", raycast=True), BUTTON], [
        node("Label", rect((0, 0), (1, 1)), [text("Edit", 28, color="#2B2740FF")])]),
    node("Bar", rect((0, 1), (1, 1), (0, 1), (150, -80), (-160, 26)), [
        img(color="#1B1830FF"),
        {"type": "Slider", "props": {"minValue": 0, "maxValue": 1, "value": 0, "interactable": False, "transition": "None",
                                     "fill": P + "Bar/Fill"}},
    ], [node("Fill", rect((0, 0), (1, 1), (0, 0.5), (0, 0), (0, 0)), [img(color="#52C46AFF")])]),
])

drawer = node("DrawerPopup", rect((0, 0), (1, 1)), [
    {"type": "CanvasGroup", "props": {"alpha": 0, "interactable": False}},
    {"type": "DrawerPopup", "props": {
        "popupTweening": "", "playerInfoElement": C + "Player", "btnChangePlayerName": P + "btn_change_name",
        "btnMail": O + "btn_mail", "btnMission": O + "btn_mission", "btnStorage": O + "btn_storage",
        "btnDailyReward": O + "btn_daily_reward", "btnTutorial": O + "btn_tutorial", "btnSetting": O + "btn_setting",
        "btnHide": "btn_hide", "containerNotis": "Content", "txtUID": C + "UID"}},
    {"type": "PopupTweening", "props": {
        "alphaGroup": "", "rectContent": "Content",
        "showStyle": {"type": "Position", "initValue": [-760, 0], "targetValue": [0, 0], "duration": 0.25, "easeType": "OutQuad"},
        "hideStyle": {"type": "Position", "targetValue": [-760, 0], "duration": 0.2, "easeType": "InQuad"}}},
], [
    node("btn_hide", rect((0, 0), (1, 1)), [img(color="#00000099", raycast=True), BUTTON]),
    node("Content", rect((0, 0), (0, 1), (0, 0.5), (0, 0), (760, 0)), [
        img("bg_drawer", raycast=True),
        {"type": "DrawerContainerNotis", "props": {"imageNotiMail": O + "btn_mail/Noti",
                                                   "imageNotiStorage": O + "btn_storage/Noti"}},
    ], [
        player,
        node("UID", rect((0, 1), (1, 1), (0, 1), (40, -250), (-80, 50)), [text("UID: ", 32, "MiddleLeft", "#C8CCD8FF")]),
        node("Options", rect((0, 1), (1, 1), (0.5, 1), (0, -340), (-60, 1020)), [],
             [option(i, *o) for i, o in enumerate(OPTIONS)]),
    ]),
])
write("assets/layouts/popups/drawer.json", drawer)
