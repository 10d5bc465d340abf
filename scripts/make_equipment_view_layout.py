# Writes the equipment view's layouts: assets/layouts/views/equipment_view.json (between the main
# menu's header, 220 high, and its tabs, 170 high), layouts/character_info.json,
# layouts/equipment_slot_element.json, layouts/container_equipment.json and the stand-ins of the
# ascension and class views. Run from the repository root after changing it.
import json
import os

from layout_nodes import img, node, rect, text

def instance(name, layout, r, active=True):
    n = {"name": name, "layout": layout, "overrides": {"rect": r}}
    if not active: n["active"] = False
    return n

def dot(pos=(-14, -14)):
    return node("Noti", rect((1, 1), (1, 1), (0.5, 0.5), pos, (40, 40)), [img("icon_red_dot")], active=False)

CENTRE = ((0.5, 0.5), (0.5, 0.5))
FILL = ((0, 0), (1, 1))

# One slot: the card over the empty frame, the level under it, the dot at its corner; the whole
# slot takes the tap of an empty slot (the card takes its own).
slot = node("EquipmentSlotElement", rect(*CENTRE, size=(180, 180)), [
    img(color="#00000000", raycast=True), {"type": "Button", "props": {}},
    {"type": "EquipmentSlotElement", "props": {
        "alphaContent": "Content", "rectContent": "Content", "rectEmpty": "Content/Empty",
        "item": "Content/Item", "textCurrentLevel": "Content/Level", "rectNoti": "Content/Noti",
        "btnEmpty": ""}}], [
    node("Content", rect(*FILL), [{"type": "CanvasGroup", "props": {}}], [
        node("Empty", rect(*FILL), [img("frame_equipment_slot")]),
        instance("Item", "layouts/equipment_element", rect(*CENTRE, size=(170, 170)), active=False),
        node("Level", rect((0, 0), (1, 0), (0.5, 0), (0, 6), (0, 36)), [text("", 28)], active=False),
        dot((-10, -10)),
    ]),
])

def holder(name, pos, size=(252, 64)):
    # The row rests at 0 in its holder; the entry motion slides it from below.
    return node(name, rect(*CENTRE, pos=pos, size=size), [], [
        instance("Row", "layouts/stat_element", rect(*FILL))])

SLOT_POS = [(-300, 250), (-300, 40), (-300, -170), (290, 250), (290, 40), (290, -170)]
SLOT_TYPES = ["weapon", "helmet", "ring", "armor", "boots", "amulet"]
slots = []
for i, pos in enumerate(SLOT_POS):
    s = instance("slot_%s" % SLOT_TYPES[i], "layouts/equipment_slot_element", rect(*CENTRE, pos=pos, size=(170, 170)))
    slots.append(s)

character_info = node("ContainerCharacterInfo", rect((0, 1), (1, 1), (0.5, 1), (0, 0), (0, 900)), [
    {"type": "ContainerCharacterInfo", "props": {
        "characterSkeleton": "Hero/Figure",
        "equipmentSlots": ["Slots/slot_%s" % t for t in SLOT_TYPES],
        "powerStatElement": "Power/Row",
        "basicStatElements": ["Stats/stat_attack/Row", "Stats/stat_defense/Row", "Stats/stat_health/Row",
                              "Stats/stat_heal/Row"],
        "btnDetailStat": "Stats/btn_detail_stat"}}], [
    node("Hero", rect(*CENTRE, pos=(0, 60), size=(420, 560)), [img("bg_equipment_hero", imageType="Sliced")], [
        node("Figure", rect(*CENTRE, pos=(0, -20), size=(360, 480)), [
            {"type": "SkeletonGraphic", "props": {"skeleton": "hero_warrior_SkeletonData"}}])]),
    holder("Power", (0, 380), (300, 64)),
    node("Slots", rect(*FILL), [], slots),
    node("Stats", rect((0, 0), (1, 0), (0.5, 0), (0, 30), (0, 160)), [], [
        holder("stat_attack", (-270, 40)), holder("stat_defense", (0, 40)),
        holder("stat_health", (-270, -40)), holder("stat_heal", (0, -40)),
        node("btn_detail_stat", rect(*CENTRE, pos=(230, 0), size=(96, 96)),
             [img("icon_equipment_detail_stat", raycast=True), {"type": "Button", "props": {}}]),
    ]),
])

container = node("ContainerEquipment", rect((0, 0), (1, 1)), [
    img(color="#1B2533CC"),
    {"type": "ContainerEquipment", "props": {
        "emptyEquipmentObject": "Empty", "scroller": "List", "cellPrefab": "Templates/Row",
        "toggleControl": "Bar/Filter", "btnAscend": "Bar/btn_ascend", "notiAscendObject": "Bar/btn_ascend/Noti"}}], [
    node("Bar", rect((0, 1), (1, 1), (0.5, 1), (0, 0), (0, 120)), [], [
        instance("Filter", "layouts/equipment_toggle_control", rect((0, 0.5), (0, 0.5), (0, 0.5), (30, 0), (240, 96))),
        node("btn_ascend", rect((1, 0.5), (1, 0.5), (1, 0.5), (-30, 0), (280, 98)), [
            img("btn_equipment_ascend", raycast=True), {"type": "UIEffect", "props": {}}, {"type": "Button", "props": {}},
            {"type": "ButtonGeneral", "props": {"btn": "Bar/btn_ascend", "btnImage": "Bar/btn_ascend"}}], [dot()]),
    ]),
    node("List", rect((0, 0), (1, 1), (0.5, 0.5), (0, -60), (0, -120)), [
        img(color="#00000033"), {"type": "RectMask", "props": {}},
        {"type": "ScrollRect", "props": {"horizontal": False, "inertia": False, "content": "List/Content"}},
        {"type": "VirtualList", "props": {"scrollRect": "List"}}], [
        node("Content", rect((0, 1), (1, 1), (0.5, 1)))]),
    node("Empty", rect(*CENTRE, pos=(0, -60), size=(800, 80)), [text("No equipment to show", 34, color="#9AA4B5FF")],
         active=False),
    node("Templates", rect(*FILL), [], [{"name": "Row", "layout": "layouts/equipment_collection"}], active=False),
])

def side(name, sprite, y, title):
    return node(name, rect((0.5, 1), (0.5, 1), (0.5, 0.5), (0, y), (112, 112)),
                [img(sprite, raycast=True), {"type": "Button", "props": {}}], [
        node("Label", rect((0, 0), (1, 0), (0.5, 1), (0, -2), (40, 34)), [text(title, 24)]),
        dot((-10, -10))])

SIDE = [("btn_class", "icon_equipment_class", "Class"), ("btn_skin", "icon_equipment_skin", "Skin"),
        ("btn_spell", "icon_equipment_spell", "Spell"), ("btn_encounter", "icon_equipment_encounter", "Encounter"),
        ("btn_recipe", "icon_equipment_recipe", "Recipe")]
S = "SideButtons/Content/"
buttons = node("SideButtons", rect((1, 1), (1, 1), (1, 1), (-4, -230), (130, 760)), [
    {"type": "ContainerButton", "props": {
        "rectContent": "SideButtons/Content", "alphaContent": "SideButtons/Content", "btnClass": S + "btn_class", "btnSkin": S + "btn_skin",
        "btnSpell": S + "btn_spell", "btnEncounter": S + "btn_encounter", "btnRecipe": S + "btn_recipe"}},
    {"type": "EquipmentContainerNotis", "props": {
        "imageNotiClass": S + "btn_class/Noti", "imageNotiSkin": S + "btn_skin/Noti",
        "imageNotiSpell": S + "btn_spell/Noti", "imageNotiEncounter": S + "btn_encounter/Noti"}}], [
    node("Content", rect(*FILL), [{"type": "CanvasGroup", "props": {}}],
         [side(n, sp, -70 - 150 * i, t) for i, (n, sp, t) in enumerate(SIDE)])])

view = node("EquipmentView", rect(*FILL), [
    {"type": "CanvasGroup", "props": {"alpha": 1}},
    img(color="#24344AFF"),
    {"type": "EquipmentView", "props": {
        "canvasGroup": "", "containerCharacterInfo": "CharacterInfo", "containerButton": "SideButtons",
        "containerEquipment": "Equipment", "containerNotis": "SideButtons"}}], [
    instance("CharacterInfo", "layouts/character_info", rect((0, 1), (1, 1), (0.5, 1), (0, -220), (0, 900))),
    instance("Equipment", "layouts/container_equipment", rect((0, 0), (1, 1), (0.5, 0), (0, 170), (0, -1290))),
    buttons,
])

def stand_in(name, index, label):
    return node(name, rect(*FILL), [
        {"type": "CanvasGroup", "props": {"alpha": 1}}, img(color="#24344AFF"),
        {"type": "StandInView", "props": {"index": index, "canvasGroup": ""}}], [
        node("Label", rect(*CENTRE, size=(900, 120)), [text(label, 72, color="#F4F1EAFF")]),
        node("Note", rect(*CENTRE, pos=(0, -110), size=(900, 60)), [text("stand-in view", 36, color="#9AA4B5FF")])])

def write(path, doc):
    path = os.path.join("assets", path)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(doc, f, indent=1, ensure_ascii=False)
        f.write("\n")

write("layouts/equipment_slot_element.json", slot)
write("layouts/character_info.json", character_info)
write("layouts/container_equipment.json", container)
write("layouts/views/equipment_view.json", view)
write("layouts/stand_in_views/ascendequipment.json", stand_in("StandInViewAscendEquipment", "AscendEquipment", "AscendEquipment"))
write("layouts/stand_in_views/class.json", stand_in("StandInViewClass", "Class", "Class"))
