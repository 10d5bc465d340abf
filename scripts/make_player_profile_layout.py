# Writes the player profile popup's layouts: assets/layouts/popups/player_profile.json (the bag tab
# and the equipment tab over one panel, the tab bar at its foot) and layouts/container_curses.json
# (the curse grid on the recycling list). Run from the repository root after changing it.
import json
import os

from layout_nodes import img, node, rect, text

CENTRE = ((0.5, 0.5), (0.5, 0.5))
FILL = ((0, 0), (1, 1))
TOP = ((0.5, 1), (0.5, 1))

def instance(name, layout, r, active=True):
    n = {"name": name, "layout": layout, "overrides": {"rect": r}}
    if not active: n["active"] = False
    return n

curses = node("ContainerCurses", rect(*CENTRE, size=(600, 220)), [
    {"type": "ContainerCurses", "props": {
        "emptyItem": "Empty", "scroller": "List", "rowTemplate": "Templates/Row", "isSetupDynamicElement": True,
        "cellSize": 200, "cellPerRow": 4, "elementScale": 1, "elementSpacing": 24}}], [
    node("List", rect(*FILL), [
        img(color="#00000033"), {"type": "RectMask", "props": {}},
        {"type": "ScrollRect", "props": {"horizontal": False, "inertia": False, "content": "List/Content"}},
        {"type": "VirtualList", "props": {"scrollRect": "List"}}], [
        node("Content", rect((0, 1), (1, 1), (0.5, 1)))]),
    node("Empty", rect(*CENTRE, size=(400, 60)), [text("No curses", 28, color="#9AA4B5FF")], active=False),
    node("Templates", rect(*FILL), [], [
        node("Row", rect((0, 1), (1, 1), (0.5, 1), size=(0, 200)), [
            {"type": "CurseIconCollection", "props": {"container": "Templates/Row", "elementPrefab": "Templates/Row/Icon"}}], [
            {"name": "Icon", "layout": "layouts/curse_icon", "active": False}])], active=False),
])

# The six slots left and right of the power line, the stats below; the slots' order is the slot order.
SLOT_POS = [(-300, 380), (-300, 170), (-300, -40), (300, 380), (300, 170), (300, -40)]
slots = [instance("slot_%d" % i, "layouts/equipment_slot_element", rect(*CENTRE, pos=p, size=(170, 170)))
         for i, p in enumerate(SLOT_POS)]
stat_cells = [instance("stat_%d" % i, "layouts/stat_element", rect(*CENTRE, size=(215, 64))) for i in range(6)]

equipments = node("Equipments", rect((0, 1), (1, 1), (0.5, 1), (0, -150), (0, 1250)), [
    {"type": "ContainerEquipments", "props": {
        "equipmentSlots": ["Content/Equipments/Slots/slot_%d" % i for i in range(6)],
        "statElements": ["Content/Equipments/Stats/stat_%d" % i for i in range(6)],
        "powerStatElement": "Content/Equipments/Power"}}], [
    node("Slots", rect(*FILL), [], slots),
    node("PowerTitle", rect(*CENTRE, pos=(0, 250), size=(300, 44)), [text("Power", 30, color="#C8BEDCFF")]),
    instance("Power", "layouts/stat_element", rect(*CENTRE, pos=(0, 190), size=(300, 64))),
    node("StatsTitle", rect(*CENTRE, pos=(0, -230), size=(400, 44)), [text("Stats in the run", 30, color="#C8BEDCFF")]),
    node("Stats", rect(*CENTRE, pos=(0, -340), size=(900, 150)), [], stat_cells),
], active=False)

def tab(name, icon, x):
    return node(name, rect(*CENTRE, pos=(x, 0), size=(240, 120)), [
        img(color="#00000000", raycast=True), {"type": "Button", "props": {}}], [
        node("Icon", rect(*CENTRE, size=(96, 96)), [img(icon)])])

tabs = node("Tabs", rect((0.5, 0), (0.5, 0), (0.5, 0.5), (0, 140), (480, 120)), [
    img(color="#1E1828FF"), {"type": "CanvasGroup", "props": {"alpha": 0}}], [
    node("Fill", rect(*CENTRE, pos=(120, 0), size=(230, 110)), [img("bg_main_menu_tab_selected", imageType="Sliced")]),
    tab("btn_tab_bag", "icon_profile_tab_bag", -120),
    tab("btn_tab_equipment", "icon_profile_tab_equipment", 120),
])

content = node("Content", rect(*CENTRE, size=(960, 1700)), [img(color="#2B2238FF")], [
    node("Header", rect((0, 1), (1, 1), (0.5, 1), size=(0, 140)), [img(color="#3F3352FF")]),
    node("Title", rect((0, 1), (1, 1), (0.5, 0.5), (0, -70), (-320, 100)), [text("Hero", 52, color="#FFF3D6FF")]),
    node("btn_close", rect((1, 1), (1, 1), (0.5, 0.5), (-70, -70), (88, 88)), [
        img("btn_popup_close", raycast=True), {"type": "Button", "props": {}}]),
    instance("Currencies", "layouts/container_game_currency", rect(*TOP, (0.5, 1), (0, -170), (440, 64))),
    instance("Items", "layouts/container_item", rect(*TOP, (0.5, 1), (0, -300), (880, 420))),
    instance("Perks", "layouts/container_perk", rect(*TOP, (0.5, 1), (0, -750), (880, 210))),
    instance("Curses", "layouts/container_curses", rect(*TOP, (0.5, 1), (0, -990), (880, 420))),
    equipments,
    tabs,
])

popup = node("PlayerProfilePopup", rect(*FILL), [
    {"type": "CanvasGroup", "props": {"alpha": 0, "interactable": False}},
    {"type": "PlayerProfilePopup", "props": {
        "alphaPopup": "", "containerPerk": "Content/Perks", "containerItem": "Content/Items",
        "containerCurses": "Content/Curses", "containerEquipments": "Content/Equipments",
        "containerCurrencies": "Content/Currencies", "btnClose": "Content/btn_close",
        "btnTabBag": "Content/Tabs/btn_tab_bag", "btnTabEquipment": "Content/Tabs/btn_tab_equipment",
        "rectButtonTab": "Content/Tabs", "alphaBtnChangeTab": "Content/Tabs", "rectFillBtnChange": "Content/Tabs/Fill",
        "rectIconChangeBag": "Content/Tabs/btn_tab_bag/Icon",
        "rectIconChangeEquipment": "Content/Tabs/btn_tab_equipment/Icon"}}], [
    node("Backdrop", rect(*FILL), [img(color="#000000B3", raycast=True)]),
    content,
])

def write(path, doc):
    path = os.path.join("assets", path)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(doc, f, indent=1, ensure_ascii=False)
        f.write("\n")

write("layouts/container_curses.json", curses)
write("layouts/popups/player_profile.json", popup)
