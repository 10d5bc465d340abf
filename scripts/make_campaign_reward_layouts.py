# Writes assets/layouts/popups/idle_reward_popup.json (the idle rewards with their quick claims),
# assets/layouts/popups/confirm_quick_claim_popup.json (the energy quick claim's question) and
# assets/layouts/popups/chapter_clear_reward_popup.json (the chapter milestones), at the
# reference 1080 x 2160. Run from the repository root after changing it.
# References are whole paths from the layout's root.
import json
import os

from layout_nodes import img, node, rect
from layout_nodes import text as plain_text


def text(t, size, align="MiddleCenter", color="#FFFCDCFF"):
    # The popups' texts never take taps.
    return plain_text(t, size, align, color, raycastTarget=False)


BUTTON = {"type": "Button", "props": {}}
CENTRE = (0.5, 0.5)
FULL = rect((0, 0), (1, 1))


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


def general_button(path, name, pos, size, color, title):
    at = path + name
    return node(name, rect(CENTRE, CENTRE, CENTRE, pos, size), [
        img(color=color, raycast=True), {"type": "UIEffect", "props": {}}, BUTTON,
        {"type": "ButtonGeneral", "props": {"btn": at, "textTitle": at + "/Title", "btnImage": at,
                                            "outlineActive": "NotoSans-Bold - Style_01",
                                            "outlineInactive": "NotoSans-Bold - Style_09"}},
    ], [node("Title", rect((0, 1), (1, 1), (0.5, 1), (0, -10), (-16, 60)),
             [plain_text(title, 40, raycastTarget=False, material="NotoSans-Bold - Style_01")])])


def close_button(name, pos):
    return node(name, rect((1, 1), (1, 1), CENTRE, pos, (96, 96)), [img(color="#C8553DFF", raycast=True), BUTTON], [
        node("Cross", FULL, [text("X", 48, color="#FFFFFFFF")])])


# ---- The idle rewards: a panel 940 x 1640 with the title, the chest and its count-up, the chapter
# and the two hourly rates, the banked list, the two quick claims side by side and the claim below.
C = "Content/"
Q = C + "QuickClaims/"
rates = node("Rates", rect((0, 1), (1, 1), (0.5, 1), (0, -760), (-80, 90)), [], [
    node("Gold", rect((0, 0), (0.5, 1)), [], [
        node("Icon", rect((0, 0.5), (0, 0.5), CENTRE, (90, 0), (64, 64)), [img("icon_ccy_gold_56")]),
        node("Value", rect((0, 0), (1, 1), (0, 0.5), (140, 0), (-150, 0)), [text("0/h", 44, "MiddleLeft")]),
    ]),
    node("Exp", rect((0.5, 0), (1, 1)), [], [
        node("Icon", rect((0, 0.5), (0, 0.5), CENTRE, (90, 0), (64, 64)), [img("icon_idle_rate_exp")]),
        node("Value", rect((0, 0), (1, 1), (0, 0.5), (140, 0), (-150, 0)), [text("0/h", 44, "MiddleLeft")]),
    ]),
])

energy_claim = node("Energy", rect(CENTRE, CENTRE, CENTRE, (-215, 0), (400, 250)), [], [
    general_button(Q + "Energy/", "btn_quick_claim", (0, 0), (400, 170), "#3A7BD5FF", "Quick Claim"),
    node("Price", rect(CENTRE, CENTRE, CENTRE, (30, -30), (200, 64)), [
        img(color="#00000000"), BUTTON,
        {"type": "CurrencyElement", "props": {"rectContent": Q + "Energy/Price", "btnOnclick": Q + "Energy/Price",
                                              "textValue": Q + "Energy/Price/Value", "imageIcon": Q + "Energy/Price/Icon"}},
    ], [
        node("Icon", rect((0, 0.5), (0, 0.5), (0, 0.5), (4, 0), (56, 56)), [img("icon_energy_56")]),
        node("Value", rect((0, 0), (1, 1), (0, 0.5), (68, 0), (-72, 0)), [text("10", 38, "MiddleLeft")]),
    ]),
    node("Noti", rect(CENTRE, CENTRE, CENTRE, (185, 70), (44, 44)), [img("icon_red_dot")]),
    node("Attempts", rect(CENTRE, CENTRE, CENTRE, (0, -118), (400, 56)), [text("(<#9CE357>2</color>/2)", 36)]),
])

ads_claim = node("Ads", rect(CENTRE, CENTRE, CENTRE, (215, 0), (400, 250)), [], [
    node("btn_quick_claim_ads", rect(CENTRE, CENTRE, CENTRE, (0, 0), (400, 170)), [
        img(color="#3E9E55FF", raycast=True), {"type": "UIEffect", "props": {}}, BUTTON,
        {"type": "BaseLockElement", "props": {"toneEffect": Q + "Ads/btn_quick_claim_ads", "grayScale": 1,
                                              "colorIntensity": 0.4}},
    ], [
        node("Title", rect((0, 1), (1, 1), (0.5, 1), (0, -10), (-16, 60)), [text("Quick Claim", 40)]),
        node("Icon", rect(CENTRE, CENTRE, CENTRE, (-40, -30), (64, 64)), [img("icon_idle_advert")]),
        node("Free", rect(CENTRE, CENTRE, CENTRE, (40, -30), (120, 64)), [text("Free", 38, "MiddleLeft")]),
    ]),
    node("Attempts", rect(CENTRE, CENTRE, CENTRE, (0, -118), (400, 56)), [text("(<#9CE357>2</color>/2)", 36)]),
])

idle = node("IdleRewardPopup", FULL, [
    {"type": "CanvasGroup", "props": {"alpha": 0, "interactable": False}},
    {"type": "IdleRewardPopup", "props": {
        "popupTweening": "", "chestClosed": C + "Chest/Closed", "chestOpen": C + "Chest/Open",
        "title": C + "Description", "textChapter": C + "Chapter", "textMoneyRate": C + "Rates/Gold/Value",
        "textExpRate": C + "Rates/Exp/Value", "timerCountdown": C + "Chest/Timer",
        "containerEconomy": C + "Rewards", "textAttemptCurrency": Q + "Energy/Attempts",
        "quickClaimCurrency": Q + "Energy/Price", "btnQuickClaim": Q + "Energy/btn_quick_claim",
        "objectQuickClaimNoti": Q + "Energy/Noti", "textAttemptAds": Q + "Ads/Attempts",
        "btnQuickClaimAds": Q + "Ads/btn_quick_claim_ads", "lockElementAds": Q + "Ads/btn_quick_claim_ads",
        "btnClaim": C + "btn_claim", "btnHide": C + "btn_hide"}},
    tweening(),
], [
    node("Backdrop", FULL, [img(color="#000000B3", raycast=True)]),
    node("Content", rect(CENTRE, CENTRE, CENTRE, (0, 0), (940, 1640)), [img(color="#2B2740FF", raycast=True)], [
        node("Header", rect((0, 1), (1, 1), (0.5, 1), (0, -30), (-200, 80)), [text("Idle Rewards", 60, color="#FFD24AFF")]),
        node("Description", rect((0, 1), (1, 1), (0.5, 1), (0, -120), (-100, 110)), [text("", 32, color="#C8CCD8FF")]),
        node("Chest", rect((0.5, 1), (0.5, 1), (0.5, 1), (0, -240), (600, 400)), [], [
            node("Closed", rect(CENTRE, CENTRE, CENTRE, (0, 30), (360, 300)), [img("icon_idle_chest_closed")]),
            node("Open", rect(CENTRE, CENTRE, CENTRE, (0, 30), (360, 300)), [img("icon_idle_chest_open")], active=False),
            node("TimerBack", rect((0.5, 0), (0.5, 0), (0.5, 0), (0, 0), (420, 70)), [img(color="#00000066")]),
            # Hours, minutes and seconds (8 + 4 + 2).
            node("Timer", rect((0.5, 0), (0.5, 0), (0.5, 0), (0, 0), (420, 70)), [
                text("00:00:00", 44, color="#FFFFFFFF"), {"type": "TimerCountdown", "props": {"timeFormat": 14}}]),
        ]),
        node("Chapter", rect((0, 1), (1, 1), (0.5, 1), (0, -660), (-100, 80)), [text("", 44, color="#FFD24AFF")]),
        rates,
        {"name": "Rewards", "layout": "layouts/container_economy",
         "overrides": {"rect": rect((0.5, 1), (0.5, 1), (0.5, 1), (0, -870), (900, 260))}},
        node("QuickClaims", rect((0, 0), (1, 0), (0.5, 0), (0, 230), (0, 260)), [], [energy_claim, ads_claim]),
        general_button(C, "btn_claim", (0, -700), (520, 150), "#E0A526FF", "Claim"),
        close_button("btn_hide", (-40, -40)),
    ]),
])
# The claim button sits at the panel's foot.
idle["children"][1]["children"][-2]["rect"] = rect((0.5, 0), (0.5, 0), CENTRE, (0, 110), (520, 150))
write("assets/layouts/popups/idle_reward_popup.json", idle)

# ---- The energy quick claim's question: the price and the hours, the claims left, the reminder
# toggle, cancel and confirm.
confirm = node("ConfirmQuickClaimPopup", FULL, [
    {"type": "CanvasGroup", "props": {"alpha": 0, "interactable": False}},
    {"type": "ConfirmQuickClaimPopup", "props": {
        "popupTweening": "", "textSpend": C + "Spend", "textAttempt": C + "Attempt", "btnCancel": C + "btn_cancel",
        "btnConfirm": C + "btn_confirm", "btnHide": C + "btn_hide", "toggle": C + "Remind"}},
    tweening(),
], [
    node("Backdrop", FULL, [img(color="#000000B3", raycast=True)]),
    node("Content", rect(CENTRE, CENTRE, CENTRE, (0, 0), (900, 720)), [img(color="#2B2740FF", raycast=True)], [
        node("Header", rect((0, 1), (1, 1), (0.5, 1), (0, -30), (-200, 80)), [text("Quick Claim", 56, color="#FFD24AFF")]),
        node("Spend", rect((0, 1), (1, 1), (0.5, 1), (0, -140), (-100, 160)), [text("", 40)]),
        node("Attempt", rect((0, 1), (1, 1), (0.5, 1), (0, -310), (-100, 60)), [text("", 36, color="#C8CCD8FF")]),
        node("Remind", rect((0.5, 1), (0.5, 1), (0.5, 1), (0, -400), (640, 80)), [
            img(color="#00000000", raycast=True),
            {"type": "Toggle", "props": {"isOn": False, "graphic": C + "Remind/Box/Tick"}},
        ], [
            node("Box", rect((0, 0.5), (0, 0.5), (0, 0.5), (0, 0), (64, 64)), [img(color="#FFFCDCFF")], [
                node("Tick", rect((0, 0), (1, 1), CENTRE, (0, 0), (-16, -16)), [img(color="#3E9E5500")])]),
            node("Label", rect((0, 0), (1, 1), (0, 0.5), (84, 0), (-84, 0)),
                 [text("Don't ask again this week", 34, "MiddleLeft", "#C8CCD8FF")]),
        ]),
        node("btn_cancel", rect((0.5, 0), (0.5, 0), CENTRE, (-200, 110), (320, 120)), [img(color="#9A8A7AFF", raycast=True), BUTTON], [
            node("Title", FULL, [text("Cancel", 40)])]),
        node("btn_confirm", rect((0.5, 0), (0.5, 0), CENTRE, (200, 110), (320, 120)), [img(color="#3A7BD5FF", raycast=True), BUTTON], [
            node("Title", FULL, [text("Confirm", 40)])]),
        close_button("btn_hide", (-40, -40)),
    ]),
])
write("assets/layouts/popups/confirm_quick_claim_popup.json", confirm)

# ---- The chapter milestones: a panel 1020 x 1560 with the chapter's picture, the row of three
# milestone cards and a spare (clipped, so the leaving and entering cards slide out of and into
# view), the middle milestone's rewards, and the claim or the condition still to meet.
R = C + "Row/"
CARD_X = (-344, 0, 344, 688)


def chapter_card(i):
    at = R + "Card%d/" % i
    return node("Card%d" % i, rect(CENTRE, CENTRE, CENTRE, (CARD_X[i], 0), (260, 280)), [
        {"type": "CanvasGroup", "props": {"alpha": 1}},
        {"type": "ChapterElement", "props": {
            "canvasGroup": at[:-1], "textDay": at + "Day", "textChapter": at + "Chapter",
            "imageSelected": at + "Selected", "darkensObjects": [at + "Darken"]}},
    ], [
        node("Selected", rect(CENTRE, CENTRE, CENTRE, (0, 0), (284, 304)), [img(color="#FFD24A00")]),
        node("Back", FULL, [img(color="#3D3660FF")]),
        node("Chest", rect((0.5, 1), (0.5, 1), (0.5, 1), (0, -14), (96, 96)), [img("icon_chapter_milestone")]),
        node("Day", rect((0, 0), (1, 1), CENTRE, (0, -24), (0, -120)), [text("", 82, color="#FFFFFFFF")]),
        node("Chapter", rect((0, 0), (1, 0), (0.5, 0), (0, 10), (-12, 44)), [text("", 30, color="#C8CCD8FF")]),
        node("Darken", FULL, [img(color="#00000066")]),
    ])


row = node("Row", rect((0.5, 1), (0.5, 1), (0.5, 1), (0, -600), (1000, 420)), [
    img(color="#00000000"), {"type": "RectMask", "props": {}},
    {"type": "CanvasGroup", "props": {"alpha": 1}},
    {"type": "ContainerChapterElement", "props": {
        "canvasGroup": C + "Row", "chapterElements": [R + "Card%d" % i for i in range(4)]}},
], [chapter_card(i) for i in range(4)])

chapter = node("ChapterClearRewardPopup", FULL, [
    {"type": "CanvasGroup", "props": {"alpha": 0, "interactable": False}},
    {"type": "ChapterClearRewardPopup", "props": {
        "canvasGroup": "", "popupTweening": "", "buttonHide": C + "btn_hide", "buttonBack": "btn_back",
        "buttonClaim": C + "btn_claim", "imageIconChapter": C + "Picture/Icon",
        "skeletonChapter": C + "Picture/Emblem", "containerChapterElement": C + "Row",
        "containerRewards": C + "Rewards", "textSurvive": C + "Survive"}},
    tweening(),
], [
    # A tap beside the panel closes it.
    node("btn_back", FULL, [img(color="#000000B3", raycast=True), BUTTON]),
    node("Content", rect(CENTRE, CENTRE, CENTRE, (0, 0), (1020, 1560)), [img(color="#2B2740FF", raycast=True)], [
        node("Header", rect((0, 1), (1, 1), (0.5, 1), (0, -30), (-200, 80)), [text("Chapter Rewards", 60, color="#FFD24AFF")]),
        node("Picture", rect((0.5, 1), (0.5, 1), (0.5, 1), (0, -130), (400, 400)), [], [
            node("Emblem", FULL, [{"type": "SkeletonGraphic", "props": {"skeleton": "chapter_emblem_SkeletonData"}}]),
            node("Icon", FULL, [img("icon_chapter_Tranqil_Grove")], active=False),
        ]),
        row,
        node("RewardsTitle", rect((0, 1), (1, 1), (0.5, 1), (0, -1040), (-100, 60)), [text("Rewards", 40, color="#C8CCD8FF")]),
        {"name": "Rewards", "layout": "layouts/container_economy",
         "overrides": {"rect": rect((0.5, 1), (0.5, 1), (0.5, 1), (0, -1100), (900, 220))}},
        node("Survive", rect((0.5, 0), (0.5, 0), CENTRE, (0, 110), (900, 120)), [text("", 40)]),
        general_button(C, "btn_claim", (0, 0), (520, 150), "#E0A526FF", "Claim"),
        close_button("btn_hide", (-40, -40)),
    ]),
])
# The claim button sits at the panel's foot, where the condition text stands when there is none.
chapter["children"][1]["children"][-2]["rect"] = rect((0.5, 0), (0.5, 0), CENTRE, (0, 110), (520, 150))
write("assets/layouts/popups/chapter_clear_reward_popup.json", chapter)
