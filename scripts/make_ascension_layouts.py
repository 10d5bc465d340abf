# Writes the ascension screens' layouts: assets/layouts/views/ascend_equipment_view.json (the
# character and its dialog, the materials row, the equipment list with the ascend and return
# buttons), layouts/ascend_dialog.json, layouts/ascend_stat_element.json,
# layouts/material_element.json, layouts/container_materials.json and
# layouts/popups/ascend_result_popup.json. Run from the repository root after changing it.
import json
import os

from layout_nodes import img, node, rect, text

CENTRE = ((0.5, 0.5), (0.5, 0.5))
FILL = ((0, 0), (1, 1))
TOP = ((0, 1), (1, 1), (0.5, 1))
INK = "#F7EBCCFF"

def instance(name, layout, r, active=True):
    n = {"name": name, "layout": layout, "overrides": {"rect": r}}
    if not active: n["active"] = False
    return n

def tap(name, r, children=(), sprite=None, color="#00000000"):
    return node(name, r, [img(sprite, color=None if sprite else color, raycast=True), {"type": "Button", "props": {}}],
                list(children))

# One stat row: name, value now, an arrow, value after; the content slides and fades in.
stat_row = node("AscendStatElement", rect(*TOP, size=(0, 56)), [
    {"type": "AscendStatElement", "props": {
        "rectContent": "Content", "alphaContent": "Content", "textName": "Content/Name",
        "textBaseValue": "Content/Base", "textToValue": "Content/To"}}], [
    node("Content", rect(*FILL), [{"type": "CanvasGroup", "props": {}}], [
        node("Name", rect((0, 0), (0.45, 1), (0, 0.5), (24, 0), (-24, 0)), [text("", 30, align="MiddleLeft", color=INK)]),
        node("Base", rect((0.45, 0), (0.65, 1), (0.5, 0.5)), [text("", 30, color=INK)]),
        node("Arrow", rect((0.65, 0), (0.75, 1), (0.5, 0.5)), [text(">", 30, color="#40810DFF")]),
        node("To", rect((0.75, 0), (1, 1), (0.5, 0.5), (-12, 0), (-24, 0)), [text("", 30, color="#40810DFF")]),
    ]),
])

# The speech bubble: its height is the dialog's; the content moves and fades as a whole.
dialog = node("ContainerAscendDialog", rect((0.5, 1), (0.5, 1), (0.5, 1), (0, 0), (560, 120)), [
    {"type": "ContainerAscendDialog", "props": {
        "rectContainer": "", "rectContent": "Content", "alphaContent": "Content",
        "isLimitContainerSize": True, "minContainerSize": 120, "maxContainerSize": 560,
        "textName": "Content/Name", "textDescription": "Content/Scroll/Items/Description",
        "layoutTextDescription": "Content/Scroll/Items/Description", "scrollRect": "Content/Scroll",
        "statPrefab": "Templates/Row"}}], [
    node("Content", rect(*FILL), [{"type": "CanvasGroup", "props": {}}, img("ctn_e-descr_03_C", imageType="Sliced")], [
        node("Name", rect(*TOP, pos=(0, -8), size=(-40, 56)), [text("", 36, color=INK, material="NotoSans-Bold - Style_01")]),
        node("Scroll", rect(*FILL), [
            img(color="#00000000", raycast=True), {"type": "RectMask", "props": {}},
            {"type": "ScrollRect", "props": {"horizontal": False, "inertia": False, "content": "Content/Scroll/Items"}}], [
            node("Items", rect(*TOP), [], [
                node("Description", rect(*TOP, size=(-48, 60)), [
                    text("", 30, align="UpperLeft", color=INK), {"type": "LayoutElement", "props": {}}])])]),
    ]),
    node("Templates", rect(*FILL), [], [instance("Row", "layouts/ascend_stat_element", rect(*TOP, size=(0, 56)))],
         active=False),
])

# One element of the row: the card, a glow for nothing, and a tap over both.
material = node("MaterialElement", rect(*CENTRE, size=(180, 180)), [
    {"type": "MaterialElement", "props": {
        "equipment": "Item", "glowObject": "Glow", "btnOnClick": "Hit", "rectContent": "", "alphaContent": ""}},
    {"type": "CanvasGroup", "props": {}}], [
    node("Glow", rect(*FILL), [img("level_up_glow")], active=False),
    instance("Item", "layouts/equipment_element", rect(*CENTRE, size=(170, 170))),
    tap("Hit", rect(*FILL)),
])

SLOTS = 4
materials = node("ContainerMaterials", rect((0, 1), (1, 1), (0.5, 1), (0, 0), (0, 470)), [
    {"type": "ContainerMaterials", "props": {
        "fromEquipment": "Main/From", "toEquipment": "Main/To",
        "materialElements": ["Slots/Slot%d" % i for i in range(SLOTS)],
        "rectMaterials": "Slots", "rectIconDecor": "Slots/Decor",
        "alphaEffectAscentable": "Main/Effect", "rectEffectAscendable": "Main/Effect",
        "particleAscendable": "Main/Effect/Particles", "rectDecorAscendable": "Main/Decor",
        "alphaDecordAscentable": "Main/Decor", "rectArrowPrepareAscendable": "Main/Arrow",
        "imageArrowPrepareAscendable": "Main/Arrow/Image", "trailElement": "Trail", "raycastTrail": "Blocker"}}], [
    node("Main", rect((0.5, 1), (0.5, 1), (0.5, 1), (0, -10), (700, 230)), [], [
        node("Decor", rect(*CENTRE, size=(0, 425)), [{"type": "CanvasGroup", "props": {"alpha": 0}},
                                                     img(color="#E0A52633")]),
        node("Effect", rect(*CENTRE, pos=(170, 0), size=(230, 230)), [{"type": "CanvasGroup", "props": {"alpha": 0}},
                                                                       img(color="#FFB02055")], [
            node("Particles", rect(*FILL), [
                {"type": "ParticleSystem", "props": {"looping": True, "duration": 1, "rate": 8, "seed": 5}},
                {"type": "UIParticle"}], active=False)], active=False),
        instance("From", "layouts/material_element", rect(*CENTRE, pos=(-170, 0), size=(200, 200))),
        node("Arrow", rect(*CENTRE, size=(90, 90)), [], [
            node("Image", rect(*FILL), [img("icon_chip_arrow")])], active=False),
        instance("To", "layouts/material_element", rect(*CENTRE, pos=(170, 0), size=(200, 200))),
    ]),
    node("Slots", rect((0.5, 0), (0.5, 0), (0.5, 0), (0, 10), (725, 210)), [img(color="#00000033")], [
        node("Decor", rect((0, 0.5), (0, 0.5), (0.5, 0.5), (-20, 0), (40, 40)), [text("+", 40)], active=False)] + [
        instance("Slot%d" % i, "layouts/material_element", rect((0, 0.5), (0, 0.5), (0.5, 0.5), (110 + 225 * i, 0), (180, 180)))
        for i in range(SLOTS)]),
    instance("Trail", "layouts/equipment_element", rect(*CENTRE, size=(170, 170)), active=False),
    node("Blocker", rect((-1, -4), (2, 1)), [img(color="#00000000", raycast=True)], active=False),
])

view = node("AscendEquipmentView", rect(*FILL), [
    {"type": "CanvasGroup", "props": {"alpha": 1}},
    img(color="#24344AFF"),
    {"type": "AscendEquipmentView", "props": {
        "canvasGroup": "", "canTransitionToSelf": True, "skeletonGraphic": "Stage/Character",
        "containerMaterials": "Materials", "containerEquipment": "Equipment",
        "containerAscendDialog": "Stage/Dialog", "rectArrowDialogBottom": "Stage/ArrowBottom",
        "rectArrowDialogRight": "Stage/ArrowRight", "btnAscend": "BtnAscend", "btnReturn": "BtnReturn"}}], [
    node("Stage", rect((0, 1), (1, 1), (0.5, 1), (0, 0), (0, 620)), [img(color="#2E4A5CFF")], [
        node("Character", rect((0.5, 0), (0.5, 0), (0.5, 0), (50, 70), (320, 480)), [
            {"type": "SkeletonGraphic", "props": {"skeleton": "npc_501_SkeletonData"}}]),
        instance("Dialog", "layouts/ascend_dialog", rect((0.5, 1), (0.5, 1), (0.5, 1), (230, -120), (560, 120))),
        # Pointers from the bubble to the character: below a short bubble, beside a tall one.
        node("ArrowBottom", rect((0.5, 1), (0.5, 1), (0.5, 1), (110, -244), (40, 30)), [text("v", 36, color="#F7EBCCFF")]),
        node("ArrowRight", rect((0.5, 1), (0.5, 1), (1, 0.5), (-52, -300), (30, 40)), [text("<", 36, color="#F7EBCCFF")],
             active=False),
    ]),
    instance("Materials", "layouts/container_materials", rect((0, 1), (1, 1), (0.5, 1), (0, -620), (0, 470))),
    instance("Equipment", "layouts/container_equipment", rect((0, 0), (1, 1), (0.5, 0), (0, 0), (0, -1090))),
    node("BtnAscend", rect((1, 0), (1, 0), (1, 0), (-30, 965), (280, 98)), [
        img("btn_equipment_ascend", raycast=True), {"type": "UIEffect", "props": {}}, {"type": "Button", "props": {}},
        {"type": "ButtonGeneral", "props": {"btn": "BtnAscend", "btnImage": "BtnAscend"}}], active=False),
    tap("BtnReturn", rect((0, 1), (0, 1), (0, 1), (24, -24), (120, 96)), [
        node("Label", rect(*FILL), [text("<", 56, color="#FFFFFFFF")])], color="#3D4A66FF"),
])
# The result: the character's attack, then the item over its dialog, or a grid of cells.
popup = node("AscendResultPopup", rect(*FILL), [
    {"type": "CanvasGroup", "props": {"alpha": 0, "interactable": False}},
    {"type": "AscendResultPopup", "props": {
        "canvasGroup": "", "alphaEffect": "Effect", "rectContent": "Content", "rectSingle": "Content/Single",
        "rectMulti": "Content/Multi", "npcSkeleton": "Npc", "currentEquipment": "Content/Single/Item",
        "ascendDialog": "Content/Single/Dialog", "effectEquipment": "Content/Single/Effect",
        "materialElements": ["Content/Multi/Scroll/Cells/Cell0"], "scrollRect": "Content/Multi/Scroll",
        "textTitle": "Content/Title", "btnClose": "BtnClose"}}], [
    node("Backdrop", rect(*FILL), [img(color="#000000CC", raycast=True)]),
    node("Effect", rect(*CENTRE, pos=(0, 300), size=(900, 900)), [{"type": "CanvasGroup", "props": {"alpha": 0}},
                                                                  img(color="#FFB02022")]),
    node("Content", rect(*FILL, size=(-60, 0)), [], [
        node("Title", rect((0.5, 1), (0.5, 1), (0.5, 1), (0, -260), (900, 120)),
             [text("ASCENDED!", 80, color="#FFFFFFFF", material="NotoSans-Bold - Style_01")]),
        node("Single", rect(*FILL), [], [
            node("Effect", rect(*CENTRE, pos=(0, 200), size=(300, 300)), [
                {"type": "ParticleSystem", "props": {"looping": False, "duration": 1.2, "rate": 20, "seed": 7}},
                {"type": "UIParticle"}], active=False),
            instance("Item", "layouts/economy_element", rect(*CENTRE, size=(220, 220))),
            instance("Dialog", "layouts/ascend_dialog", rect((0.5, 0.5), (0.5, 0.5), (0.5, 1), (0, 40), (700, 120))),
        ]),
        node("Multi", rect(*FILL), [], [
            node("Scroll", rect((0, 0.5), (1, 0.5), (0.5, 0.5), (0, 0), (0, 228)), [
                img(color="#00000000", raycast=True), {"type": "RectMask", "props": {}},
                {"type": "ScrollRect", "props": {"horizontal": False, "inertia": False,
                                                 "content": "Content/Multi/Scroll/Cells"}}], [
                node("Cells", rect(*TOP), [], [
                    instance("Cell0", "layouts/economy_element", rect((0.5, 1), (0.5, 1), (0.5, 1), (0, -24), (200, 200)))])]),
        ], active=False),
    ]),
    node("Npc", rect(*CENTRE, pos=(350, -125), size=(320, 480)), [
        {"type": "SkeletonGraphic", "props": {"skeleton": "npc_501_SkeletonData"}}], active=False),
    tap("BtnClose", rect((0.5, 0), (0.5, 0), (0.5, 0), (0, 120), (320, 112)), [
        node("Label", rect(*FILL), [text("Close", 40, color="#FFFFFFFF")])], color="#C8553DFF"),
])

def write(path, doc):
    path = os.path.join("assets", path)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(doc, f, indent=1, ensure_ascii=False)
        f.write("\n")

write("layouts/ascend_stat_element.json", stat_row)
write("layouts/ascend_dialog.json", dialog)
write("layouts/material_element.json", material)
write("layouts/container_materials.json", materials)
write("layouts/views/ascend_equipment_view.json", view)
write("layouts/popups/ascend_result_popup.json", popup)
