# Writes assets/layouts/popups/account_center.json (the account center: the sign-in buttons, the
# link-account area and the delete-account area stacked in the body) at the reference 1080 x 2160.
# Run from the repository root after changing it. References are whole paths from the layout's root.
#
# The body's areas add up to the popup's full height (1192): header 220, sign-in 380, link 340,
# delete 252. The body stacks its shown areas from the top, so hiding one shortens it.
import json
import os

from layout_nodes import img, node, rect
from layout_nodes import text as plain_text

BUTTON = {"type": "Button", "props": {}}
CENTRE = (0.5, 0.5)
TOP = (0.5, 1)
PANEL = "#2B2740FF"
BLOCK = "#3A3558FF"
GOLD = "#FFD24AFF"
GREY = "#C8CCD8FF"


def text(t, size, align="MiddleCenter", color="#FFFCDCFF"):
    # Labels never take taps.
    return plain_text(t, size, align, color, raycastTarget=False)


def write(path, layout):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(layout, f, indent=1, ensure_ascii=False)
        f.write("\n")


def area(name, height, children, components=()):
    return node(name, rect(TOP, TOP, TOP, (0, 0), (960, height)), list(components), children)


def sign_in_button(at, name, y, fill, label, height=150, label_color="#FFFCDCFF", active=True):
    b = at + name
    return node(name, rect(TOP, TOP, TOP, (0, y), (760, height)), [
        img(color=fill, raycast=True), BUTTON,
        {"type": "ButtonSignIn", "props": {"button": b, "text": b + "/Label", "goTick": b + "/Tick",
                                           "goDark": b + "/Dark"}},
    ], [
        node("Label", rect((0, 0), (1, 1), CENTRE, (0, 0), (-200, 0)), [text(label, 44, color=label_color)]),
        node("Tick", rect((1, 0.5), (1, 0.5), CENTRE, (-70, 0), (88, 88)), [img("icon_account_linked")],
             active=False),
        # Covers the button while it cannot be pressed.
        node("Dark", rect((0, 0), (1, 1)), [img(color="#000000A0")], active=False),
    ], active=active)


C = "Content/"
S = C + "SignIn/"
L = C + "LinkAccount/"
D = C + "DeleteAccount/"

popup = node("AccountCenterPopup", rect((0, 0), (1, 1)), [
    {"type": "CanvasGroup", "props": {"alpha": 0, "interactable": False}},
    {"type": "AccountCenterPopup", "props": {
        "popupTweening": "", "content": "Content", "rectLinkAccount": C + "LinkAccount",
        "rectDeleteAccount": C + "DeleteAccount", "btnQuendar": S + "btn_quendar", "btnGuest": S + "btn_guest",
        "btnGoogle": L + "btn_google", "btnApple": L + "btn_apple", "btnDelete": D + "btn_delete",
        "btnClose": C + "Header/btn_close", "btnHide": "btn_hide"}},
    {"type": "PopupTweening", "props": {
        "alphaGroup": "", "rectContent": "Content",
        "showStyle": {"type": "Scale", "initValue": [0.8, 0.8], "targetValue": [1, 1], "duration": 0.2,
                      "easeType": "OutBack"},
        "hideStyle": {"type": "Scale", "targetValue": [0.85, 0.85], "duration": 0.15, "easeType": "InQuad"}}},
], [
    node("btn_hide", rect((0, 0), (1, 1)), [img(color="#000000B3", raycast=True), BUTTON]),
    node("Content", rect(CENTRE, CENTRE, CENTRE, (0, 0), (960, 1192)), [
        img(color=PANEL, raycast=True),
        {"type": "VerticalLayoutGroup", "props": {
            "padding": [0, 0, 0, 0], "spacing": 0, "childAlignment": "UpperCenter", "childControlWidth": False,
            "childControlHeight": False, "childForceExpandWidth": False, "childForceExpandHeight": False}},
    ], [
        area("Header", 220, [
            node("Title", rect((0, 1), (1, 1), TOP, (0, -50), (-240, 100)), [text("Account Center", 60, color=GOLD)]),
            node("btn_close", rect((1, 1), (1, 1), CENTRE, (-70, -70), (96, 96)), [img("btn_popup_close", raycast=True),
                                                                                BUTTON]),
        ]),
        area("SignIn", 380, [
            node("Hint", rect((0, 1), (1, 1), TOP, (0, -10), (-120, 110)),
                 [text("Sign in to keep your progress safe and play it on any device.", 34, color=GREY)]),
            sign_in_button(S, "btn_quendar", -150, "#3D4A66FF", "Sign in with Quendar"),
            # Nothing offers a guest sign-in here: the title's Play is the guest's way in.
            sign_in_button(S, "btn_guest", -150, "#6A7080FF", "Play as guest", active=False),
        ]),
        area("LinkAccount", 340, [
            node("Title", rect((0, 1), (1, 1), TOP, (0, -5), (-120, 60)), [text("Link another account", 40, color=GOLD)]),
            sign_in_button(L, "btn_google", -70, "#F4F4F8FF", "Sign in with Google", 120, "#2B2740FF"),
            sign_in_button(L, "btn_apple", -205, "#1B1830FF", "Sign in with Apple", 120),
        ], [img(color=BLOCK)]),
        area("DeleteAccount", 252, [
            node("Hint", rect((0, 1), (1, 1), TOP, (0, -10), (-120, 70)),
                 [text("Deleting the account removes your progress for good.", 30, color=GREY)]),
            node("btn_delete", rect(TOP, TOP, TOP, (0, -90), (520, 130)), [img(color="#C0504DFF", raycast=True), BUTTON], [
                node("Label", rect((0, 0), (1, 1)), [text("Delete Account", 42, color="#FFFFFFFF")])]),
        ]),
    ]),
])
write("assets/layouts/popups/account_center.json", popup)
