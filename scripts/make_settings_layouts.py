# Writes the settings screens' layouts at the reference 1080 x 2160: assets/layouts/popups/home_setting.json
# (the home settings with its Account, Game and Others tabs), setting_popup.json (the settings during a
# run: the same game block with Abandon and Quit) and language_popup.json (the two-column language
# list), report_popup.json and redeem_code_popup.json (the report and gift-code forms). Run from the
# repository root after changing it. References are whole paths from the layout's root.
import json
import os

from layout_nodes import img, node, rect
from layout_nodes import text as plain_text

BUTTON = {"type": "Button", "props": {}}
CENTRE = (0.5, 0.5)
TOP = (0.5, 1)
PANEL = "#2B2740FF"
BLOCK = "#3A3558FF"
GOLD = "#E0A526FF"
DARK_TEXT = "#2B2740FF"


def text(t, size, align="MiddleCenter", color="#FFFCDCFF"):
    # Labels never take taps.
    return plain_text(t, size, align, color, raycastTarget=False)


def write(path, layout):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(layout, f, indent=1, ensure_ascii=False)
        f.write("\n")


def tweening(content):
    return {"type": "PopupTweening", "props": {
        "alphaGroup": "", "rectContent": content,
        "showStyle": {"type": "Scale", "initValue": [0.8, 0.8], "targetValue": [1, 1], "duration": 0.2, "easeType": "OutBack"},
        "hideStyle": {"type": "Scale", "targetValue": [0.85, 0.85], "duration": 0.15, "easeType": "InQuad"}}}


def button(name, r, label, color=GOLD, label_color=DARK_TEXT, size=40):
    return node(name, r, [img(color=color, raycast=True), BUTTON], [
        node("Label", rect((0, 0), (1, 1)), [text(label, size, color=label_color)])])


def close_button(name):
    return button(name, rect((1, 1), (1, 1), CENTRE, (-70, -70), (96, 96)), "X", "#C0504DFF", "#FFFFFFFF", 44)


# ---- The game block: two volume rows, the language with Change, Tutorial and Report bugs.
def volume_row(at, name, label, y):
    row = at + name
    return node(name, rect((0, 1), (1, 1), (0.5, 1), (0, y), (-80, 200)), [
        img(color=BLOCK),
        {"type": "BaseContainerVolume", "props": {"switchUI": row + "/Switch", "slider": row + "/Slider",
                                                  "uiEffect": row + "/Slider/Fill"}},
    ], [
        node("Title", rect((0, 1), (1, 1), (0, 1), (40, -20), (-200, 70)), [text(label, 42, "MiddleLeft")]),
        {"name": "Switch", "layout": "layouts/switch",
         "overrides": {"rect": rect((1, 1), (1, 1), CENTRE, (-110, -55), (120, 52))}},
        node("Slider", rect((0, 0), (1, 0), (0.5, 0), (0, 30), (-80, 56)), [
            img(color="#1B1830FF", raycast=True),
            {"type": "Slider", "props": {"minValue": 0, "maxValue": 1, "value": 0, "transition": "None",
                                         "fill": row + "/Slider/Fill", "handle": row + "/Slider/Handle"}},
        ], [
            node("Fill", rect((0, 0), (1, 1), (0, 0.5)), [img(color="#52C46AFF"),
                                                          {"type": "UIEffect", "props": {"filterColor": "#000000FF"}}]),
            node("Handle", rect((0, 0.5), (0, 0.5), CENTRE, (0, 0), (64, 64)), [img(color="#F4F4F8FF")]),
        ]),
    ])


def game_block(at, name, r):
    g = at + name
    c = g + "/Content/"
    return node(name, r, [
        img(color="#00000000", raycast=True),
        {"type": "RectMask", "props": {}},
        {"type": "ScrollRect", "props": {"content": g + "/Content", "horizontal": False, "vertical": True,
                                         "movementType": "Clamped"}},
        {"type": "HomeSettingTabGame", "props": {
            "scrollRect": g, "volumeSound": c + "Sound", "volumeBGM": c + "Music",
            "textLanguage": c + "Language/Value", "buttonChange": c + "Language/btn_change",
            "buttonTutorial": c + "btn_tutorial", "buttonReportBugs": c + "btn_report_bugs"}},
    ], [
        node("Content", rect((0, 1), (1, 1), TOP, (0, 0), (0, 980)), [], [
            volume_row(c, "Sound", "Sound effects", -20),
            volume_row(c, "Music", "Music", -240),
            node("Language", rect((0, 1), (1, 1), TOP, (0, -460), (-80, 150)), [img(color=BLOCK)], [
                node("Title", rect((0, 0), (0.4, 1), (0, 0.5), (40, 0), (0, 0)), [text("Language", 42, "MiddleLeft")]),
                node("Value", rect((0.4, 0), (0.7, 1), CENTRE), [text("English", 40, color="#FFD24AFF")]),
                button("btn_change", rect((1, 0.5), (1, 0.5), CENTRE, (-140, 0), (220, 100)), "Change", size=36),
            ]),
            button("btn_tutorial", rect((0.5, 1), (0.5, 1), TOP, (0, -650), (600, 120)), "Tutorial"),
            button("btn_report_bugs", rect((0.5, 1), (0.5, 1), TOP, (0, -800), (600, 120)), "Report bugs"),
        ]),
    ])


# ---- The home settings.
C = "Content/"
T = C + "Tabs/"
A = T + "Account/"
O = T + "Others/"
TAB_TITLES = [("tab_account", "Account"), ("tab_game", "Game"), ("tab_others", "Others")]


def tab_toggle(i, name, title):
    at = C + "Toggles/" + name
    return node(name, rect((0, 1), (0, 1), (0, 1), (40 + 300 * i, 0), (280, 110)), [
        img(color=BLOCK, raycast=True),
        {"type": "Toggle", "props": {"group": C + "Toggles"}},
        {"type": "HomeSettingToggle", "props": {"toggle": at, "textTitle": at + "/Title"}},
    ], [
        # The title's colour marks the tab shown.
        node("Title", rect((0, 0), (1, 1)), [text(title, 44, color="#ECBB94FF")]),
    ])


account = node("Account", rect((0, 0), (1, 1)), [
    {"type": "HomeSettingTabAccount", "props": {
        "rectAccountPanels": A + "AccountPanel", "rectAccountDetails": A + "AccountPanel/Details",
        "textUsername": A + "AccountPanel/Details/Username", "textGmail": A + "AccountPanel/Details/Email",
        "rectGameData": A + "GameData", "buttonAccount": A + "AccountPanel/btn_account",
        "buttonSave": A + "GameData/btn_save", "buttonLoad": A + "GameData/btn_load"}},
], [
    node("AccountPanel", rect(TOP, TOP, TOP, (0, -20), (860, 520)), [img(color=BLOCK)], [
        node("Title", rect((0, 1), (1, 1), TOP, (0, -20), (-60, 70)), [text("Account", 46, color="#FFD24AFF")]),
        node("Details", rect((0, 1), (1, 1), TOP, (0, -110), (-80, 200)), [img(color="#2B274099")], [
            node("UsernameLabel", rect((0, 1), (1, 1), (0, 1), (30, -20), (-60, 50)), [text("Name", 30, "MiddleLeft", "#C8CCD8FF")]),
            node("Username", rect((0, 1), (1, 1), (0, 1), (30, -62), (-60, 50)), [text("", 40, "MiddleLeft")]),
            node("EmailLabel", rect((0, 1), (1, 1), (0, 1), (30, -110), (-60, 40)), [text("E-mail", 30, "MiddleLeft", "#C8CCD8FF")]),
            node("Email", rect((0, 1), (1, 1), (0, 1), (30, -145), (-60, 50)), [text("", 36, "MiddleLeft")]),
        ]),
        button("btn_account", rect((0.5, 0), (0.5, 0), (0.5, 0), (0, 40), (600, 120)), "Account center"),
    ]),
    node("GameData", rect(TOP, TOP, TOP, (0, -611), (860, 360)), [img(color=BLOCK)], [
        node("Title", rect((0, 1), (1, 1), TOP, (0, -20), (-60, 70)), [text("Game data", 46, color="#FFD24AFF")]),
        node("Hint", rect((0, 1), (1, 1), TOP, (0, -95), (-60, 60)), [text("Keep your progress on the game server", 30, color="#C8CCD8FF")]),
        button("btn_save", rect((0.5, 0), (0.5, 0), (0.5, 0), (-210, 50), (380, 120)), "Save"),
        button("btn_load", rect((0.5, 0), (0.5, 0), (0.5, 0), (210, 50), (380, 120)), "Load"),
    ]),
])

others = node("Others", rect((0, 0), (1, 1)), [
    {"type": "HomeSettingTabOthers", "props": {"buttonVisit": O + "btn_visit", "buttonRedeem": O + "btn_redeem",
                                               "buttonCredits": O + "btn_credits"}},
], [
    button("btn_visit", rect(TOP, TOP, TOP, (0, -60), (700, 130)), "Visit our community"),
    button("btn_redeem", rect(TOP, TOP, TOP, (0, -230), (700, 130)), "Redeem a gift code"),
    button("btn_credits", rect(TOP, TOP, TOP, (0, -400), (700, 130)), "Credits"),
], active=False)

home = node("HomeSettingPopup", rect((0, 0), (1, 1)), [
    {"type": "CanvasGroup", "props": {"alpha": 0, "interactable": False}},
    {"type": "HomeSettingPopup", "props": {
        "popupTweening": "", "toggles": [C + "Toggles/" + n for n, _ in TAB_TITLES],
        "homeSettingTabAccount": T + "Account", "homeSettingTabGame": T + "Game",
        "homeSettingTabOthers": T + "Others", "buttonClose": C + "btn_close", "buttonHide": "btn_hide"}},
    tweening("Content"),
], [
    node("btn_hide", rect((0, 0), (1, 1)), [img(color="#000000B3", raycast=True), BUTTON]),
    node("Content", rect(CENTRE, CENTRE, CENTRE, (0, 0), (960, 1560)), [img(color=PANEL, raycast=True)], [
        node("Title", rect((0, 1), (1, 1), TOP, (0, -30), (-200, 90)), [text("Settings", 60, color="#FFD24AFF")]),
        close_button("btn_close"),
        node("Toggles", rect((0, 1), (1, 1), TOP, (0, -150), (0, 110)), [{"type": "ToggleGroup", "props": {}}],
             [tab_toggle(i, n, t) for i, (n, t) in enumerate(TAB_TITLES)]),
        node("Tabs", rect((0, 0), (1, 1), TOP, (0, -290), (0, -320)), [], [
            account,
            game_block(T, "Game", rect((0, 0), (1, 1))),
            others,
        ]),
    ]),
])
home["children"][1]["children"][3]["children"][1]["active"] = False
write("assets/layouts/popups/home_setting.json", home)

# ---- The settings during a run: the game block, then Abandon and Quit.
S = "Content/"
in_run = node("SettingPopup", rect((0, 0), (1, 1)), [
    {"type": "CanvasGroup", "props": {"alpha": 0, "interactable": False}},
    {"type": "SettingPopup", "props": {"popupTweening": "", "tabGame": S + "Game", "btnHide": S + "btn_close",
                                       "btnAbandon": S + "btn_abandon", "btnQuit": S + "btn_quit"}},
    tweening("Content"),
], [
    node("Backdrop", rect((0, 0), (1, 1)), [img(color="#000000B3", raycast=True)]),
    node("Content", rect(CENTRE, CENTRE, CENTRE, (0, 0), (960, 1500)), [img(color=PANEL, raycast=True)], [
        node("Title", rect((0, 1), (1, 1), TOP, (0, -30), (-200, 90)), [text("Settings", 60, color="#FFD24AFF")]),
        close_button("btn_close"),
        node("ContainerGameSetting", rect((0, 0), (1, 1), TOP, (0, -150), (0, -420)), [], [
            game_block(S + "ContainerGameSetting/", "Game", rect((0, 0), (1, 1))),
        ]),
        button("btn_abandon", rect((0.5, 0), (0.5, 0), (0.5, 0), (-210, 60), (380, 130)), "Abandon", "#C0504DFF", "#FFFFFFFF"),
        button("btn_quit", rect((0.5, 0), (0.5, 0), (0.5, 0), (210, 60), (380, 130)), "Quit", "#6A7080FF", "#FFFFFFFF"),
    ]),
])
# The block sits inside its container: its references carry the container's path.
in_run["components"][1]["props"]["tabGame"] = S + "ContainerGameSetting/Game"
write("assets/layouts/popups/setting_popup.json", in_run)

# ---- The language popup: a scrolled list of two columns, Save and Cancel below.
L = "Content/"
LIST = L + "List"
ELEMENT = LIST + "/Content/Templates/Element"
language = node("LanguagePopup", rect((0, 0), (1, 1)), [
    {"type": "CanvasGroup", "props": {"alpha": 0, "interactable": False}},
    {"type": "LanguagePopup", "props": {"popupTweening": "", "languageCollection": LIST, "buttonSave": L + "btn_save",
                                        "buttonCancel": L + "btn_cancel", "buttonHide": "btn_hide"}},
    tweening("Content"),
], [
    node("btn_hide", rect((0, 0), (1, 1)), [img(color="#000000B3", raycast=True), BUTTON]),
    node("Content", rect(CENTRE, CENTRE, CENTRE, (0, 0), (960, 1400)), [img(color=PANEL, raycast=True)], [
        node("Title", rect((0, 1), (1, 1), TOP, (0, -30), (-200, 90)), [text("Language", 60, color="#FFD24AFF")]),
        node("List", rect(TOP, TOP, TOP, (0, -140), (900, 961)), [
            img(color=BLOCK, raycast=True),
            {"type": "RectMask", "props": {}},
            {"type": "ScrollRect", "props": {"content": LIST + "/Content", "horizontal": False, "vertical": True,
                                             "movementType": "Clamped"}},
            {"type": "LanguageCollection", "props": {"scrollRect": LIST, "contentRect": LIST + "/Content",
                                                     "elementTemplate": ELEMENT}},
        ], [
            node("Content", rect((0, 1), (1, 1), TOP, (0, 0), (0, 961)), [], [
                node("Templates", rect((0, 1), (1, 1), TOP), [], [
                    node("Element", rect(TOP, TOP, TOP, (0, 0), (400, 128)), [
                        img(color="#45406AFF", raycast=True), BUTTON,
                        {"type": "LanguageElement", "props": {"textLanguage": ELEMENT + "/Name",
                                                              "goSelected": ELEMENT + "/Selected", "button": ELEMENT}},
                    ], [
                        node("Selected", rect((0, 0), (1, 1)), [img(color="#E0A52699")], active=False),
                        node("Name", rect((0, 0), (1, 1)), [text("", 42)]),
                    ]),
                ], active=False),
            ]),
        ]),
        button("btn_save", rect((0.5, 0), (0.5, 0), (0.5, 0), (210, 60), (380, 130)), "Save"),
        button("btn_cancel", rect((0.5, 0), (0.5, 0), (0.5, 0), (-210, 60), (380, 130)), "Cancel", "#6A7080FF", "#FFFFFFFF"),
    ]),
])
write("assets/layouts/popups/language_popup.json", language)


# ---- The report form and the gift-code form: one-line input fields with a grey placeholder.
def input_field(at, name, r, hint, size=38, align="MiddleLeft"):
    field = at + name
    return node(name, r, [
        img(color="#F4F4F8FF", raycast=True),
        {"type": "InputField", "props": {"textComponent": field + "/Text", "placeholder": field + "/Placeholder"}},
    ], [
        node("Placeholder", rect((0, 0), (1, 1), CENTRE, (0, 0), (-40, -20)), [text(hint, size, align, "#8A8FA0FF")]),
        node("Text", rect((0, 0), (1, 1), CENTRE, (0, 0), (-40, -20)), [text("", size, align, DARK_TEXT)]),
    ])


R = "Content/"
FORM = R + "Form/"
REPORT_KINDS = [("toggle_bug", "Bug"), ("toggle_suggestion", "Suggestion")]


def report_toggle(i, name, title):
    at = R + "Toggles/" + name
    return node(name, rect((0.5, 1), (0.5, 1), TOP, (-210 + 420 * i, 0), (400, 110)), [
        img(color=BLOCK, raycast=True),
        {"type": "Toggle", "props": {"group": R + "Toggles", "graphic": at + "/On"}},
        {"type": "ReportToggle", "props": {"toggle": at}},
    ], [
        # Shown by the toggle when on (the toggle sets its alpha).
        node("On", rect((0, 0), (1, 1)), [img(color="#E0A52600")]),
        node("Title", rect((0, 0), (1, 1)), [text(title, 42)]),
    ])


def form_label(name, label):
    # Top-anchored: the popup places the fields by the labels' preferred heights.
    return node(name, rect((0, 1), (1, 1), TOP, (0, 0), (0, 60)), [text(label, 36, "UpperLeft", "#C8CCD8FF")])


report = node("ReportPopup", rect((0, 0), (1, 1)), [
    {"type": "CanvasGroup", "props": {"alpha": 0, "interactable": False}},
    {"type": "ReportPopup", "props": {
        "popupTweening": "", "toggles": [R + "Toggles/" + n for n, _ in REPORT_KINDS], "rectContent": R + "Form",
        "textEmail": FORM + "EmailLabel", "textDescription": FORM + "DescriptionLabel",
        "inputFieldEmail": FORM + "Email", "inputFieldDescription": FORM + "Description",
        "buttonCancel": R + "btn_cancel", "buttonHide": "btn_hide", "buttonSend": R + "btn_send"}},
    tweening("Content"),
], [
    node("btn_hide", rect((0, 0), (1, 1)), [img(color="#000000B3", raycast=True), BUTTON]),
    node("Content", rect(CENTRE, CENTRE, CENTRE, (0, 0), (960, 1400)), [img(color=PANEL, raycast=True)], [
        node("Title", rect((0, 1), (1, 1), TOP, (0, -30), (-200, 90)), [text("Report", 60, color="#FFD24AFF")]),
        node("Toggles", rect((0, 1), (1, 1), TOP, (0, -150), (0, 110)), [{"type": "ToggleGroup", "props": {}}],
             [report_toggle(i, n, t) for i, (n, t) in enumerate(REPORT_KINDS)]),
        node("Form", rect((0, 1), (1, 1), TOP, (0, -300), (-80, 860)), [], [
            form_label("EmailLabel", "Your e-mail"),
            input_field(FORM, "Email", rect((0, 1), (1, 1), TOP, (0, -60), (0, 110)), "name@example.org"),
            form_label("DescriptionLabel", "What happened?"),
            input_field(FORM, "Description", rect((0, 1), (1, 1), TOP, (0, -230), (0, 600)),
                        "Tell us what you saw", align="UpperLeft"),
        ]),
        button("btn_cancel", rect((0.5, 0), (0.5, 0), (0.5, 0), (-210, 60), (380, 130)), "Cancel", "#6A7080FF", "#FFFFFFFF"),
        button("btn_send", rect((0.5, 0), (0.5, 0), (0.5, 0), (210, 60), (380, 130)), "Send"),
    ]),
])
write("assets/layouts/popups/report_popup.json", report)

G = "Content/"
redeem = node("RedeemCodePopup", rect((0, 0), (1, 1)), [
    {"type": "CanvasGroup", "props": {"alpha": 0, "interactable": False}},
    {"type": "RedeemCodePopup", "props": {
        "popupTweening": "", "rectContent": "Content", "textTitle": G + "Title", "inputField": G + "Code",
        "buttonCancel": G + "btn_cancel", "buttonHide": "btn_hide", "buttonSend": G + "btn_send"}},
    tweening("Content"),
], [
    node("btn_hide", rect((0, 0), (1, 1)), [img(color="#000000B3", raycast=True), BUTTON]),
    # The panel's height follows the title's.
    node("Content", rect(CENTRE, CENTRE, CENTRE, (0, 0), (900, 560)), [img(color=PANEL, raycast=True)], [
        node("Title", rect((0, 1), (1, 1), TOP, (0, -40), (-120, 80)), [text("Redeem a gift code", 54, color="#FFD24AFF")]),
        input_field(G, "Code", rect((0.5, 0), (0.5, 0), (0.5, 0), (0, 230), (760, 120)), "Enter your code",
                    44, "MiddleCenter"),
        button("btn_cancel", rect((0.5, 0), (0.5, 0), (0.5, 0), (-200, 50), (360, 130)), "Cancel", "#6A7080FF", "#FFFFFFFF"),
        button("btn_send", rect((0.5, 0), (0.5, 0), (0.5, 0), (200, 50), (360, 130)), "Redeem"),
    ]),
])
write("assets/layouts/popups/redeem_code_popup.json", redeem)
