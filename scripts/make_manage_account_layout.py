# Writes the manage-account popup's layout at the reference 1080 x 2160:
# assets/layouts/popups/manage_account.json, one panel holding the four contents (sign-in, sign-up,
# recovery, change of password) with their steps and validated fields. Run from the repository root
# after changing it. References are whole paths from the layout's root.
import json
import os

from layout_nodes import img, node, rect
from layout_nodes import text as plain_text

BUTTON = {"type": "Button", "props": {}}
CENTRE = (0.5, 0.5)
TOP = (0.5, 1)
PANEL = "#2B2740FF"
GOLD = "#E0A526FF"
GREY = "#6A7080FF"
DARK_TEXT = "#2B2740FF"
HINT = "#8E8AA8FF"
# The message colours of the fields: green for an accepted text, red for a failed check.
CORRECT = "#52C46AFF"
ERROR = "#E05050FF"
# The checks of our fields: an e-mail is a whole address; a password has at least 8 characters and
# mixes letters with digits; a user name or a code only needs to be there.
MAIL = "Empty, Mail"
PASSWORD = "Empty, Minimum, NumbersAndCharacters"
PRESENT = "Empty"
PASSWORD_MINIMUM = 8


def text(t, size, align="MiddleCenter", color="#FFFCDCFF"):
    # Labels never take taps.
    return plain_text(t, size, align, color, raycastTarget=False)


def write(path, layout):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(layout, f, indent=1, ensure_ascii=False)
        f.write("\n")


def plain_button(name, r, label, color=GREY, label_color="#FFFFFFFF", size=36):
    return node(name, r, [img(color=color, raycast=True), BUTTON], [
        node("Label", rect((0, 0), (1, 1)), [text(label, size, color=label_color)])])


def general_button(at, name, r, label, color=GOLD):
    path = at + name
    return node(name, r, [
        img(color=color, raycast=True), {"type": "UIEffect", "props": {}}, BUTTON,
        {"type": "ButtonGeneral", "props": {"btn": path, "textTitle": path + "/Title", "btnImage": path}}], [
        node("Title", rect((0, 0), (1, 1)), [text(label, 40, color=DARK_TEXT)])])


def field(at, name, y, placeholder, checks, password=False, minimum=0):
    """A validated field: the frame with the text entry, the mark on its right, the eye inside a
    password frame and the message line under it."""
    f = at + name
    props = {
        "inputField": f + "/Frame", "type": "Password" if password else "Standard", "inputCheck": checks,
        "imgBackground": f + "/Frame", "normalFrame": "frame_input_normal", "errorFrame": "frame_input_error",
        "textDescription": f + "/Message", "correctColor": CORRECT, "errorColor": ERROR,
        "imgCheck": f + "/Mark", "checkMark": "icon_input_check", "errorMark": "icon_input_error",
        "placeHolder": f + "/Frame/Placeholder", "minimumCharacter": minimum,
    }
    if password:
        props["toggle"] = f + "/Frame/Eye"
    entry = {"type": "InputField", "props": {"textComponent": f + "/Frame/Text",
                                             "placeholder": f + "/Frame/Placeholder",
                                             # E-mail addresses and passwords fit in 64 characters.
                                             "characterLimit": 64}}
    if password:
        entry["props"]["contentType"] = "Password"
    frame_children = [
        node("Text", rect((0, 0), (1, 1), CENTRE, (-20 if password else 10, 0), (-100 if password else -40, 0)),
             [text("", 38, "MiddleLeft")]),
        node("Placeholder", rect((0, 0), (1, 1), CENTRE, (10, 0), (-40, 0)), [text(placeholder, 36, "MiddleLeft", HINT)]),
    ]
    if password:
        eye = f + "/Frame/Eye"
        frame_children.append(node("Eye", rect((1, 0.5), (1, 0.5), CENTRE, (-50, 0), (72, 72)), [
            img("icon_password_hidden", raycast=True),
            {"type": "Toggle", "props": {"isOn": False}},
            {"type": "TriggerHiddenTextToggle", "props": {
                "toggle": eye, "icon": eye, "sprites": ["icon_password_hidden", "icon_password_shown"]}}]))
    return node(name, rect((0, 1), (1, 1), TOP, (0, y), (-100, 170)), [
        {"type": "BaseInputField", "props": props}], [
        node("Frame", rect((0, 1), (1, 1), (0, 1), (0, 0), (-90, 110)),
             [img("frame_input_normal", raycast=True), entry], frame_children),
        node("Mark", rect((1, 1), (1, 1), CENTRE, (-40, -55), (64, 64)), [img("icon_input_check")], active=False),
        node("Message", rect((0, 1), (1, 1), (0, 1), (10, -112), (-100, 56)), [text("", 40, "MiddleLeft")],
             active=False),
    ])


def step(at, name, children, next_label, previous_label=None, active=True):
    s = at + name
    props = {"btnNext": s + "/btn_next"}
    kids = list(children)
    if previous_label:
        props["btnPrevious"] = s + "/btn_previous"
        kids.append(general_button(s + "/", "btn_previous", rect((0.5, 0), (0.5, 0), (0.5, 0), (-210, 30), (380, 120)),
                                   previous_label, GREY))
        kids.append(general_button(s + "/", "btn_next", rect((0.5, 0), (0.5, 0), (0.5, 0), (210, 30), (380, 120)),
                                   next_label))
    else:
        kids.append(general_button(s + "/", "btn_next", rect((0.5, 0), (0.5, 0), (0.5, 0), (0, 30), (600, 120)),
                                   next_label))
    return node(name, rect((0, 0), (1, 1)), [{"type": "ManageAccountStep", "props": props}], kids, active=active)


def message(name, y, t):
    return node(name, rect((0, 1), (1, 1), TOP, (0, y), (-120, 200)), [text(t, 40)])


def password_pair(at, name, y):
    g = at + name
    return node(name, rect((0, 1), (1, 1), TOP, (0, y), (0, 360)), [
        {"type": "PasswordInputGroup", "props": {"inpPassword": g + "/Password", "inpConfirmPassword": g + "/Repeat"}}], [
        field(g + "/", "Password", 0, "Password", PASSWORD, True, PASSWORD_MINIMUM),
        field(g + "/", "Repeat", -180, "Re-enter password", PASSWORD, True, PASSWORD_MINIMUM),
    ])


C = "Content/"
L = C + "Login/"
S = C + "SignUp/"
R = C + "Recovery/"
P = C + "ChangePassword/"
BODY = rect((0, 0), (1, 1), TOP, (0, -150), (0, -150))

login = node("Login", BODY, [
    {"type": "LoginContainer", "props": {
        "inpUsername": L + "Email", "inpPassword": L + "Password", "btnLogin": L + "btn_login",
        "btnSignUp": L + "btn_sign_up", "btnRecovery": L + "btn_recovery"}}], [
    field(L, "Email", -40, "E-mail", MAIL),
    field(L, "Password", -220, "Password", PASSWORD, True, PASSWORD_MINIMUM),
    plain_button("btn_recovery", rect((1, 1), (1, 1), (1, 1), (-50, -400), (420, 70)), "Forgot password?", "#00000000",
                 "#FFD24AFF", 32),
    general_button(L, "btn_login", rect(TOP, TOP, TOP, (0, -520), (600, 130)), "Sign in"),
    plain_button("btn_sign_up", rect(TOP, TOP, TOP, (0, -690), (600, 110)), "Create an account"),
])

signup = node("SignUp", BODY, [
    {"type": "SignUpContainer", "props": {
        "steps": [S + "Step1", S + "Step2"], "inpEmail": S + "Step1/Email", "inpPassword": S + "Step1/Passwords",
        "btnSwitchToLogin": S + "btn_switch_to_login"}}], [
    step(S, "Step1", [field(S + "Step1/", "Email", -40, "E-mail", MAIL), password_pair(S + "Step1/", "Passwords", -220)],
         "Next"),
    step(S, "Step2", [message("Confirm", -200, "Create an account with this e-mail and password?")], "Sign up", "Back",
         active=False),
    plain_button("btn_switch_to_login", rect(TOP, TOP, TOP, (0, -860), (600, 90)), "I have an account"),
], active=False)

recovery = node("Recovery", BODY, [
    {"type": "RecoveryContainer", "props": {
        "steps": [R + "Step1", R + "Step2", R + "Step3"], "inpUsername": R + "Step1/Username",
        "inpCode": R + "Step2/Code", "inpPassword": R + "Step2/Passwords"}}], [
    step(R, "Step1", [field(R + "Step1/", "Username", -40, "User name", PRESENT)], "Next"),
    step(R, "Step2", [field(R + "Step2/", "Code", -40, "Recovery code", PRESENT), password_pair(R + "Step2/", "Passwords", -220)],
         "Next", "Back", active=False),
    step(R, "Step3", [message("Done", -200, "Your new password is set.")], "Sign in", "Back", active=False),
], active=False)

change = node("ChangePassword", BODY, [
    {"type": "ChangePasswordContainer", "props": {
        "steps": [P + "Step1", P + "Step2"], "inpCurrentPassword": P + "Step1/Current"}}], [
    step(P, "Step1", [field(P + "Step1/", "Current", -40, "Current password", PASSWORD, True, PASSWORD_MINIMUM)], "Next"),
    step(P, "Step2", [message("Done", -200, "Your password is confirmed.")], "Done", "Back", active=False),
], active=False)

popup = node("ManageAccountPopup", rect((0, 0), (1, 1)), [
    {"type": "ManageAccountPopup", "props": {
        "textTitle": C + "Title", "contents": [C + "Login", C + "SignUp", C + "Recovery", C + "ChangePassword"],
        "btnCloses": ["btn_hide", C + "btn_close"]}}], [
    node("btn_hide", rect((0, 0), (1, 1)), [img(color="#000000B3", raycast=True), BUTTON]),
    node("Content", rect(CENTRE, CENTRE, CENTRE, (0, 0), (960, 1300)), [img(color=PANEL, raycast=True)], [
        node("Title", rect((0, 1), (1, 1), TOP, (0, -30), (-200, 90)), [text("Sign in", 60, color="#FFD24AFF")]),
        plain_button("btn_close", rect((1, 1), (1, 1), CENTRE, (-70, -70), (96, 96)), "X", "#C0504DFF", "#FFFFFFFF", 44),
        login, signup, recovery, change,
    ]),
])
write("assets/layouts/popups/manage_account.json", popup)
