# Writes assets/layouts/views/campaign_view.json: the home screen between the main menu's header
# (220 high) and its tabs (170 high). Run from the repository root after changing it.
import json
import os

from layout_nodes import img, node, rect, text

def dot():
    return node("Noti", rect((1, 1), (1, 1), (0.5, 0.5), (-12, -12), (40, 40)), [img("icon_red_dot")], active=False)

def label(t):
    return node("Label", rect((0, 0), (1, 0), (0.5, 1), (0, -4), (40, 40)), [text(t, 26)])

# A round side button: its picture takes the tap; a red dot and a label go with it.
def side_button(name, sprite, side, y, title, with_dot=True, extra=(), components=()):
    anchor = (0, 1) if side == "left" else (1, 1)
    x = 96 if side == "left" else -96
    children = [label(title)] + ([dot()] if with_dot else []) + list(extra)
    return node(name, rect(anchor, anchor, (0.5, 0.5), (x, y), (144, 144)),
                [img(sprite, raycast=True), {"type": "Button", "props": {}}] + list(components), children)

B = "Buttons/"
timer = node("Timer", rect((0, 0), (1, 0), (0.5, 1), (0, -44), (60, 40)),
             [text("", 28, color="#FFD24AFF"), {"type": "TimerCountdown", "props": {}}])

buttons = node("Buttons", rect((0, 0), (1, 1)), [
    {"type": "ContainerButtons", "props": {
        "btnDrawer": B + "btn_drawer", "btnStart": B + "btn_start",
        "imageBtnIdleReward": B + "btn_idle_reward", "uiEffectBtnIdleReward": B + "btn_idle_reward",
        "btnIdleReward": B + "btn_idle_reward", "btnChapterReward": B + "btn_chapter_reward",
        "btnChallenge": B + "btn_challenge", "imageBtnSevenQuest": B + "btn_seven_quest",
        "btnSevenQuest": B + "btn_seven_quest", "imageBtnChapterPack": B + "btn_chapter_pack",
        "btnChapterPack": B + "btn_chapter_pack", "timerChapterPack": B + "btn_chapter_pack/Timer",
        "imageBtnPrivilegeCard": B + "btn_privilege_card", "btnPrivilegeCard": B + "btn_privilege_card",
        "lockBtnStart": B + "btn_start"}},
    {"type": "ContainerNotis", "props": {
        "imageNotiIdleReward": B + "btn_idle_reward/Noti", "imageNotiChapterReward": B + "btn_chapter_reward/Noti",
        "imageNotiDrawer": B + "btn_drawer/Noti", "imageNotiPrivilegeCard": B + "btn_privilege_card/Noti",
        "imageNotiSevenDay": B + "btn_seven_quest/Noti"}},
], [
    side_button("btn_drawer", "icon_campaign_drawer", "left", -330, "Drawer"),
    side_button("btn_idle_reward", "icon_campaign_idle_reward", "left", -530, "Idle",
                components=[{"type": "UIEffect", "props": {"toneIntensity": 1}}]),
    side_button("btn_chapter_reward", "icon_campaign_chapter_reward", "left", -730, "Rewards"),
    side_button("btn_challenge", "icon_campaign_challenge", "left", -930, "Challenge", with_dot=False),
    side_button("btn_seven_quest", "icon_campaign_seven_quest", "right", -330, "7 Days"),
    side_button("btn_chapter_pack", "icon_campaign_chapter_pack", "right", -530, "Pack", with_dot=False,
                extra=[timer]),
    side_button("btn_privilege_card", "icon_campaign_privilege_card", "right", -730, "Privilege"),
    node("btn_start", rect((0.5, 0), (0.5, 0), (0.5, 0.5), (0, 470), (520, 162)), [
        img(color="#00000000", raycast=True), {"type": "Button", "props": {}},
        {"type": "BaseLockElement", "props": {"lockObjects": [B + "btn_start/Continue"],
                                              "unlockObjects": [B + "btn_start/Battle"]}}], [
        node("Battle", rect((0, 0), (1, 1)), [img("btn_campaign_start")]),
        node("Continue", rect((0, 0), (1, 1)), [img("btn_campaign_continue")], active=False),
        node("Cost", rect((0.5, 0), (0.5, 0), (0.5, 1), (0, -14), (200, 64)), [
            {"type": "CurrencyElement", "props": {"rectContent": B + "btn_start/Cost",
                                                  "textValue": B + "btn_start/Cost/Value",
                                                  "imageIcon": B + "btn_start/Cost/Icon"}}], [
            node("Icon", rect((0, 0.5), (0, 0.5), (0, 0.5), (4, 0), (56, 56)), [img("icon_energy_56")]),
            node("Value", rect((0, 0), (1, 1), (0, 0.5), (68, 0), (-72, 0)), [text("10", 40, "MiddleLeft")]),
        ]),
    ]),
])

chapter = node("Chapter", rect((0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, 0), (1080, 2160)), children=[
    node("Name", rect((0.5, 1), (0.5, 1), (0.5, 0.5), (0, -330), (640, 80)), [text("", 54)]),
    node("Days", rect((0.5, 1), (0.5, 1), (0.5, 0.5), (0, -400), (640, 50)), [text("", 34, color="#69E4F3FF")]),
    node("Emblem", rect((0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, 170), (460, 460)), [
        {"type": "SkeletonGraphic", "props": {"skeleton": "chapter_emblem_SkeletonData"}}]),
    node("Icon", rect((0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, 170), (460, 460)), [img("icon_chapter_Tranqil_Grove")],
         active=False),
])

layout = node("CampaignView", rect((0, 0), (1, 1)), [
    {"type": "CanvasGroup", "props": {"alpha": 1}},
    {"type": "CampaignView", "props": {
        "canvasGroup": "", "containerButtons": "Buttons", "containerNotis": "Buttons",
        "chapterNameText": "Chapter/Name", "chaptersurviveDayText": "Chapter/Days",
        "skeletonChapter": "Chapter/Emblem", "imageChapter": "Chapter/Icon", "imageBGChapter": "Background",
        "currencyStartBattle": B + "btn_start/Cost"}},
], [
    node("Background", rect((0, 0), (1, 1)), [img("bg_chapter_0")]),
    chapter,
    buttons,
])

os.makedirs("assets/layouts/views", exist_ok=True)
with open("assets/layouts/views/campaign_view.json", "w") as f:
    json.dump(layout, f, indent=1, ensure_ascii=False)
    f.write("\n")
