# Writes the talent tree view's layouts: assets/layouts/views/talent_tree_view.json (the list
# between the main menu's header, 220 high, and its footer, 170 high; the tooltip, the two unlock
# particles) and assets/layouts/talent_tree_element.json (one 275-high row: the core icon on the
# trunk, the perk icon on its branch, the unlock-level badge). Run from the repository root after
# changing it. References are whole paths from the layout's root.
import json
import os

from layout_nodes import img, node, rect, text

CENTRE = ((0.5, 0.5), (0.5, 0.5))
FILL = ((0, 0), (1, 1))
BUTTON = {"type": "Button", "props": {}}


def icon(name, pos, picture):
    # One talent: the connector down to the level below (the perks' own line on the perk side),
    # the rings, the picture (its button) with the frame of an unlocked talent, and the notice.
    at = name + "/"
    return node(name, rect(*CENTRE, pos=pos, size=(180, 180)), [
        {"type": "TalentIconElement", "props": {
            "icon": at + "Icon", "iconEffect": at + "Icon", "connector": at + "Connector", "notice": at + "Notice",
            "border": at + "Border", "selectionCircle": at + "Ring", "selectionCircle1": at + "Ring1",
            "btn": at + "Icon"}}], [
        node("Connector", rect((0.5, 0.5), (0.5, 0.5), (0.5, 1), (0, -60), (18, 215)), [img("line_talent_connector")]),
        node("Ring1", rect(*CENTRE, size=(236, 236)), [img("ring_talent_selection_1")], active=False),
        node("Ring", rect(*CENTRE, size=(210, 210)), [img("ring_talent_selection")], active=False),
        node("Icon", rect(*CENTRE, size=(140, 140)), [img(picture, raycast=True), {"type": "UIEffect", "props": {}},
                                                     BUTTON]),
        node("Border", rect(*CENTRE, size=(192, 192)), [img("frame_talent_unlocked")], active=False),
        node("Notice", rect((1, 1), (1, 1), CENTRE[1], (-22, -22), (44, 44)), [img("icon_red_dot")], active=False),
    ])


row = node("TalentTreeElement", rect((0, 1), (1, 1), (0.5, 1), (0, 0), (0, 275)), [
    {"type": "TalentTreeElement", "props": {
        "statIconElement": "Core", "perkIconElement": "Perk", "levelImage": "Badge", "levelText": "Badge/Level"}}], [
    icon("Core", (-100, 0), "icon_talent_core_03"),
    icon("Perk", (160, 0), "icon_talent_perk"),
    node("Badge", rect((0, 0.5), (0, 0.5), CENTRE[1], (150, 0), (110, 110)), [img("ctn_gen_22-01")], [
        node("Caption", rect((0, 1), (1, 1), (0.5, 1), (0, -12), (0, 30)), [text("Lv", 24, color="#C8CCD8FF")]),
        node("Level", rect(*FILL, pos=(0, -10)), [text("0", 44)]),
    ], active=False),
])

T = "Tooltip/"
C = T + "Content/"
tooltip = node("Tooltip", rect(*CENTRE, size=(640, 0)), [
    {"type": "CanvasGroup", "props": {"alpha": 0, "interactable": False, "blocksRaycasts": False}},
    {"type": "TalentTreeTooltipElement", "props": {
        "rectContent": T + "Content", "canvasGroup": "Tooltip", "rectImage": T + "Content", "title": C + "Title",
        "description": C + "Description", "btnUnlock": C + "btn_unlock", "currencyElement": C + "Price/Currency",
        "paddingY": 150}}], [
    node("Content", rect(*CENTRE, size=(640, 400)), [
        img("ctn_gen_21-02", raycast=True, imageType="Sliced"),
        {"type": "VerticalLayoutGroup", "props": {
            "padding": [36, 36, 30, 30], "spacing": 0, "childAlignment": "UpperCenter", "childControlWidth": True,
            "childControlHeight": True, "childForceExpandWidth": True, "childForceExpandHeight": False}}], [
        node("Title", rect(*CENTRE), [text("", 46, color="#FFD75EFF")]),
        node("Description", rect(*CENTRE), [text("", 36)]),
        node("Price", rect(*CENTRE), [{"type": "LayoutElement", "props": {"preferredHeight": 90}}], [
            {"name": "Currency", "layout": "layouts/currency_element",
             "overrides": {"rect": rect(*CENTRE, pos=(-40, 0), size=(220, 64))}}]),
        node("btn_unlock", rect(*CENTRE), [img("btn_talent_unlock", raycast=True), BUTTON,
                                          {"type": "LayoutElement", "props": {"preferredHeight": 110}}]),
    ]),
])


def particle(name, sprite, colour):
    return node(name, rect(*CENTRE, size=(10, 10)), [
        {"type": "ParticleSystem", "props": {
            "duration": 1, "looping": False, "playOnAwake": False, "startLifetime": 0.6, "startSpeed": 520,
            "startSize": 40, "startColor": colour, "rate": 0, "bursts": [{"time": 0, "count": 28}],
            "shape": {"type": "Circle", "radius": 30}, "sprites": [sprite]}},
        {"type": "UIParticle"}])


L = "List/"
view = node("TalentTreeView", rect(*FILL), [
    {"type": "CanvasGroup", "props": {"alpha": 1}},
    img(color="#1E2A3CFF"),
    {"type": "TalentTreeView", "props": {
        "canvasGroup": "", "containerTalentTree": "List", "tooltipTrigger": "Trigger",
        "talentTreeTooltipElement": "Tooltip", "coreUIParticle": "CoreParticle", "perkUIParticle": "PerkParticle"}}], [
    node("Title", rect((0, 1), (1, 1), (0.5, 1), (0, -240), (0, 90)), [text("TALENTS", 60)]),
    node("List", rect(*FILL, pos=(0, -75), size=(0, -550)), [
        {"type": "CanvasGroup", "props": {"alpha": 0}},
        # Drags between the icons reach the scroll view.
        img(color="#00000000", raycast=True),
        {"type": "RectMask", "props": {}},
        {"type": "ScrollRect", "props": {"horizontal": False, "content": L + "Content"}},
        {"type": "VirtualList", "props": {"scrollRect": "List"}},
        {"type": "ContainerTalentTree", "props": {
            "canvasGroup": "List", "scroller": "List", "cellTemplate": "Templates/TalentTreeElement"}},
    ], [node("Content", rect((0, 1), (1, 1), (0.5, 1), (0, 0), (0, 0)))]),
    node("Templates", rect(*FILL), [], [{"name": "TalentTreeElement", "layout": "layouts/talent_tree_element"}],
         active=False),
    node("Trigger", rect(*CENTRE, size=(0, 0)), [{"type": "TooltipTrigger", "props": {}}]),
    particle("CoreParticle", "fx_talent_core_unlock", "#FFE9A8FF"),
    particle("PerkParticle", "fx_talent_perk_unlock", "#B9A2FFFF"),
    tooltip,
])


def write(path, doc):
    path = os.path.join("assets", path)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(doc, f, indent=1, ensure_ascii=False)
        f.write("\n")


write("layouts/talent_tree_element.json", row)
write("layouts/views/talent_tree_view.json", view)
