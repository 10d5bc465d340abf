# Writes the equipment item popup's layouts: assets/layouts/popups/selection_equipment_popup.json
# (a 960-wide panel whose height the popup sets: the 320 header, the scrolling stats and skills,
# the cost row of 100 and the button row of 150), layouts/equipment_info_header.json,
# layouts/basic_stat_element.json and layouts/equipment_skill_element.json. Run from the
# repository root after changing it.
import json
import os

from layout_nodes import img, node, rect, text

CENTRE = ((0.5, 0.5), (0.5, 0.5))
FILL = ((0, 0), (1, 1))
TOP = ((0, 1), (1, 1), (0.5, 1))
INK = "#4A3424FF"

def instance(name, layout, r, active=True):
    n = {"name": name, "layout": layout, "overrides": {"rect": r}}
    if not active: n["active"] = False
    return n

def top_left(pos, size):
    return rect((0, 1), (0, 1), (0, 1), pos, size)

header = node("EquipmentInfoHeader", rect(*TOP, size=(0, 320)), [
    {"type": "ContainerEquipmentInfo", "props": {
        "equipmentElement": "Item", "textName": "Name", "textRarity": "Rarity/Text", "textTagType": "Tag/Type",
        "textSlotLevel": "SlotLevel", "imageRarityIcon": "Rarity/Icon", "imagePlaceHolderTag": "Tag",
        "imageTagSymbolIcon": "Tag/Symbol", "imageLock": "BtnLock/Lock", "imageUnlock": "BtnLock/Unlock",
        "btnLockState": "BtnLock"}}], [
    instance("Item", "layouts/economy_element", top_left((40, -60), (220, 220))),
    node("Name", top_left((290, -56), (520, 64)), [text("", 46, align="MiddleLeft", material="NotoSans-Bold - Style_01")]),
    node("Rarity", top_left((290, -130), (520, 56)), [], [
        node("Icon", rect((0, 0.5), (0, 0.5), (0, 0.5), (0, 0), (52, 52)), [img("icon_rarity_C")]),
        node("Text", rect((0, 0), (1, 1), (0, 0.5), (64, 0), (-64, 0)), [text("", 36, align="MiddleLeft")])]),
    node("Tag", top_left((290, -204), (280, 64)), [img("ctn_equip-descr_01-01", imageType="Sliced")], [
        node("Symbol", rect((0, 0.5), (0, 0.5), (0, 0.5), (10, 0), (48, 48)), [img("icon_equip-syb_weapon")]),
        node("Type", rect((0, 0), (1, 1), (0, 0.5), (66, 0), (-76, 0)), [text("", 30, align="MiddleLeft")])]),
    node("SlotLevel", top_left((600, -204), (200, 64)), [text("", 34, align="MiddleLeft", color="#FFFCDCFF")]),
    node("BtnLock", rect((1, 1), (1, 1), (0.5, 0.5), (-150, -70), (88, 88)),
         [img(color="#00000000", raycast=True), {"type": "Button", "props": {}}], [
        node("Lock", rect(*FILL), [img("icon_equipment_lock")], active=False),
        node("Unlock", rect(*FILL), [img("icon_equipment_unlock")])]),
])

stat_row = node("BasicStatElement", rect(*TOP, size=(0, 80)), [
    img(color="#F2E3B8FF"),
    {"type": "BasicStatElement", "props": {"imageBackground": "", "textStatTitle": "Title", "textStatValue": "Value"}}], [
    node("Title", rect((0, 0), (0.6, 1), (0, 0.5), (40, 0), (-40, 0)), [text("", 32, align="MiddleLeft", color=INK)]),
    node("Value", rect((0.6, 0), (1, 1), (1, 0.5), (-40, 0), (-40, 0)), [text("", 32, align="MiddleRight", color=INK)]),
])

skill_row = node("EquipmentSkillsElement", rect(*TOP, size=(0, 125)), [
    img(color="#F2E3B8FF"),
    {"type": "EquipmentSkillsElement", "props": {
        "imageBackground": "", "imageRarityIcon": "Rarity", "imageLockIcon": "Lock", "textDescription": "Description"}}], [
    node("Rarity", rect((0, 0.5), (0, 0.5), (0.5, 0.5), (70, 0), (64, 64)), [img("icon_rarity_C")]),
    node("Lock", rect((0, 0.5), (0, 0.5), (0.5, 0.5), (70, 0), (64, 64)), [img("icon_lock_02-05")], active=False),
    # Centred with 120 on either side: the icon's column on the left, a margin on the right.
    node("Description", rect(*TOP, size=(-240, 125)), [text("", 30, align="MiddleLeft", color=INK)]),
])

def band(title):
    return node("Band", rect(*TOP, size=(0, 80)), [img(color="#D9B98AFF")], [
        node("Title", rect(*FILL, pos=(40, 0), size=(-80, 0)), [text(title, 34, align="MiddleLeft", color=INK)])])

def divider():
    return node("Divider", rect(*TOP, size=(-40, 4)), [img(color="#B88E5CFF")])

S = "Content/Scroll/Items/"
stats = node("Stats", rect(*TOP, pos=(0, -32), size=(-48, 0)), [
    {"type": "ContainerBasicStat", "props": {
        "rectContent": S + "Stats", "statContent": S + "Stats/Rows", "elementPrefab": S + "Stats/Templates/Row",
        "dividePrefab": S + "Stats/Templates/Divider"}}], [
    band("Stats"),
    node("Rows", rect(*FILL)),
    node("Templates", rect(*FILL), [], [instance("Row", "layouts/basic_stat_element", rect(*TOP, size=(0, 80))), divider()],
         active=False),
])
skills = node("Skills", rect(*TOP, pos=(0, -200), size=(-48, 0)), [
    {"type": "ContainerEquipmentSkills", "props": {
        "rectContent": S + "Skills", "skillContent": S + "Skills/Rows", "elementPrefab": S + "Skills/Templates/Row",
        "dividePrefab": S + "Skills/Templates/Divider"}}], [
    band("Skills"),
    node("Rows", rect(*FILL)),
    node("Templates", rect(*FILL), [], [instance("Row", "layouts/equipment_skill_element", rect(*TOP, size=(0, 125))),
                                         divider()], active=False),
])

def button(name, sprite, pos, general=False):
    comps = [img(sprite, raycast=True)]
    if general: comps.append({"type": "UIEffect", "props": {}})
    comps.append({"type": "Button", "props": {}})
    if general:
        comps.append({"type": "ButtonGeneral", "props": {"btn": "Content/Buttons/" + name, "btnImage": "Content/Buttons/" + name}})
    return node(name, rect(*CENTRE, pos=pos, size=(320, 112)), comps)

popup = node("SelectionEquipmentPopup", rect(*FILL), [
    {"type": "CanvasGroup", "props": {"alpha": 0, "interactable": False}},
    {"type": "SelectionEquipmentPopup", "props": {
        "popupTweening": "", "rectContent": "Content", "scrollRect": "Content/Scroll", "imageBackground": "Content",
        "containerEquipmentInfo": "Content/Header", "containerBasicStat": S + "Stats",
        "containerEquipmentSkills": S + "Skills", "rectContainerButton": "Content/Buttons",
        "rectContainerCost": "Content/Cost", "materialCurrency": "Content/Cost/Material",
        "goldCurrency": "Content/Cost/Gold", "btnClose": "Content/BtnClose", "btnUnequip": "Content/Buttons/BtnUnequip",
        "btnEquip": "Content/Buttons/BtnEquip", "btnUpgrade": "Content/Buttons/BtnUpgrade"}},
    {"type": "PopupTweening", "props": {
        "alphaGroup": "", "rectContent": "Content",
        "showStyle": {"type": "Scale", "initValue": [0.8, 0.8], "targetValue": [1, 1], "duration": 0.2, "easeType": "OutBack"},
        "hideStyle": {"type": "Scale", "targetValue": [0.85, 0.85], "duration": 0.15, "easeType": "InQuad"}}}], [
    node("Backdrop", rect(*FILL), [img(color="#000000B3", raycast=True)]),
    node("Content", rect(*CENTRE, size=(960, 1200)), [img("ctn_e-descr_03_C", raycast=True, imageType="Sliced")], [
        instance("Header", "layouts/equipment_info_header", rect(*TOP, size=(0, 320))),
        node("Scroll", rect(*TOP, pos=(0, -320), size=(0, 600)), [
            img(color="#00000000", raycast=True), {"type": "RectMask", "props": {}},
            {"type": "ScrollRect", "props": {"horizontal": False, "inertia": False, "content": "Content/Scroll/Items"}}], [
            node("Items", rect(*TOP), [img(color="#F7EBCCFF")], [stats, skills])]),
        node("Cost", rect((0, 0), (1, 0), (0.5, 0), (0, 166), (-48, 100)), [img(color="#00000040")], [
            node("Label", rect((0, 0), (0.3, 1), (0, 0.5), (24, 0), (-24, 0)), [text("Upgrade", 32, align="MiddleLeft")]),
            instance("Material", "layouts/currency_element", rect(*CENTRE, pos=(0, 0), size=(240, 64))),
            instance("Gold", "layouts/currency_element", rect(*CENTRE, pos=(260, 0), size=(240, 64)))]),
        node("Buttons", rect((0, 0), (1, 0), (0.5, 0), (0, 16), (0, 150)), [], [
            button("BtnUnequip", "btn_equipment_unequip", (-200, 0)),
            button("BtnEquip", "btn_equipment_equip", (0, 0)),
            button("BtnUpgrade", "btn_equipment_upgrade", (200, 0), general=True)]),
        node("BtnClose", rect((1, 1), (1, 1), (0.5, 0.5), (-50, -50), (80, 80)),
             [img(color="#C8553DFF", raycast=True), {"type": "Button", "props": {}}], [
            node("Cross", rect(*FILL), [text("X", 42, color="#FFFFFFFF")])]),
    ]),
])

def write(path, doc):
    path = os.path.join("assets", path)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(doc, f, indent=1, ensure_ascii=False)
        f.write("\n")

write("layouts/equipment_info_header.json", header)
write("layouts/basic_stat_element.json", stat_row)
write("layouts/equipment_skill_element.json", skill_row)
write("layouts/popups/selection_equipment_popup.json", popup)
